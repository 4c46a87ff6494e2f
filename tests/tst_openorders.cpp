// Which orders count as open: an order whose completion date holds no date
// shows as open alike in the schedule by process, the schedule by order, the
// progress list (no completion date) and the workload chart with its day
// breakdown, whatever else its completion field holds.
#include "chartvalues.h"
#include "clock.h"
#include "daybreakdown.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "loadchart.h"
#include "orderplan.h"
#include "procplan.h"
#include "progresslist.h"
#include "schedulegrid.h"
#include "testkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace UserInput;
using TestData::monthFlags;

class OpenOrdersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    MDIForm1 *main = nullptr;

    template <typename S> S *show(S *screen)
    {
        delete main;
        main = host(screen);
        return screen;
    }
    static QPushButton *button(QWidget *s, const char *name) { return s->findChild<QPushButton *>(QLatin1String(name)); }
    // The order numbers listed, in number order.
    static QStringList numbers(ScheduleScreen *s)
    {
        QStringList out;
        for (int n = 1; n <= 24 && !s->grid()->cell(n, 0)->text().isEmpty(); ++n)
            out << s->grid()->cell(n, 0)->text();
        out.sort();
        return out;
    }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void cleanup()
    {
        if (DayBreakdown::sheet())
            delete DayBreakdown::sheet().data();
        delete main;
        main = nullptr;
        db.reset();
        Clock::setToday(QDate());
    }

    void completionFieldDecidesAlikeEverywhere_data()
    {
        QTest::addColumn<QVariant>("completion");   // zmm6 of order 03-00001 as stored
        QTest::addColumn<QString>("shown");          // its progress list completion cell; empty: open

        auto text = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
        QTest::newRow("no value") << QVariant() << QString();
        QTest::newRow("empty text") << text("") << QString();
        QTest::newRow("a word") << text("未定") << QString();
        QTest::newRow("a day that does not exist") << text("2003-02-30") << QString();
        QTest::newRow("now") << text("now") << QString();
        QTest::newRow("a day number") << text("2452788") << QString();
        QTest::newRow("slashes") << text("2003/05/28") << QString();
        QTest::newRow("closed") << text("2003-05-28") << QStringLiteral("完了日 : 05/28 ");
        QTest::newRow("closed with a time of day") << text("2003-05-28 17:30") << QStringLiteral("完了日 : 05/28 ");
    }
    void completionFieldDecidesAlikeEverywhere()
    {
        QFETCH(QVariant, completion);
        QFETCH(QString, shown);
        const bool open = shown.isEmpty();

        Clock::setToday(QDate(2003, 5, 20));
        wk_DB::DailyHours.fill(0);
        db = std::make_unique<TestDb>();
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2003, 5, ?)"),
                 {monthFlags(2003, 5, {3, 4, 5, 6})});
        db->exec(QStringLiteral("INSERT INTO ctl (ctl5, ctl6) VALUES (8, 20)"));
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot3, kot6) VALUES (5, '旋盤', 8, 8)"));
        // the order under test: 8 hours over 12..15 May; beside it an open
        // order of 4 hours on the 12th, so that every listing has a row
        const QString insertOrder = QStringLiteral(
            "INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm8, zmm9) VALUES (?, 3, ?, ?, ?, ?, '2003-05-12', '2003-05-15')");
        const QString insertLine = QStringLiteral(
            "INSERT INTO zdl (zdl1, zdl2, zdl3, zdl4, zdl5, zdl6, zdl10) VALUES (?, 0, 5, ?, ?, ?, '旋盤')");
        db->exec(insertOrder, {300001, 1, QStringLiteral("フランジ"), QStringLiteral("2003-05-30"), completion});
        db->exec(insertLine, {300001, QStringLiteral("2003-05-12"), QStringLiteral("2003-05-15"), 8});
        db->exec(insertOrder, {300002, 2, QStringLiteral("ギヤ"), QStringLiteral("2003-05-31"), QVariant()});
        db->exec(insertLine, {300002, QStringLiteral("2003-05-12"), QStringLiteral("2003-05-12"), 4});
        const QStringList listed = open ? QStringList{"03-00001", "03-00002"} : QStringList{"03-00002"};

        // 納期別工程別作業予定表, process 005
        ProcPlan *byProcess = show(new ProcPlan);
        focus(byProcess->processChoice());
        QTest::keyClick(byProcess->processChoice(), Qt::Key_Down);
        QCOMPARE(byProcess->processChoice()->currentText(), QStringLiteral(" 005 : 旋盤"));
        click(button(byProcess, "Command3"));
        QCOMPARE(numbers(byProcess), listed);

        // 納期別受注別作業予定表
        OrderPlan *byOrder = show(new OrderPlan);
        click(button(byOrder, "Command3"));
        QCOMPARE(numbers(byOrder), listed);

        // 作業進捗一覧表: every order, the completion date shown as read
        ProgressList *progress = show(new ProgressList);
        click(button(progress, "Command3"));
        QCOMPARE(progress->headerCell(1, 0)->text(), QStringLiteral("03-00001"));
        QCOMPARE(progress->headerCell(1, 5)->text(), shown);

        // 工数山積み表: 2 hours a day of the order on 12..15 May when it is open
        LoadChart *chart = show(new LoadChart);
        click(button(chart, "Command3"));
        QCOMPARE(wk_DB::DailyHours[12], open ? 6 : 4);
        QCOMPARE(wk_DB::DailyHours[13], open ? 2 : 0);
        QCOMPARE(wk_DB::DailyHours[15], open ? 2 : 0);
        click(chart->cell(12, 1));
        DayBreakdown *day = chart->breakdown();
        QVERIFY(day);
        QStringList booked;
        for (int k = 1; k <= DayBreakdown::Rows && !day->cell(k, 0)->text().isEmpty(); ++k)
            booked << day->cell(k, 0)->text() + QLatin1Char(' ') + day->cell(k, 5)->text();
        QCOMPARE(booked, open ? QStringList({"03-00001 2", "03-00002 4"}) : QStringList({"03-00002 4"}));
    }
};

QTEST_MAIN(OpenOrdersTest)
#include "tst_openorders.moc"
