// The two schedules: open lines of one process and open orders on the
// month's bar grid, paging, the row click, the month steps, printing and the
// program's start.
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "orderplan.h"
#include "printservice.h"
#include "procplan.h"
#include "testkit.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace UserInput;

namespace {
QVariant day(const char *iso) { return iso ? QVariant(QString::fromLatin1(iso)) : QVariant(); }
} // namespace

class SchedulesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    MDIForm1 *main = nullptr;

    void order(qint64 number, const char *due, const char *done = nullptr, const char *from = nullptr,
               const char *to = nullptr, const QString &item = QStringLiteral("品"))
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm8, zmm9, zmm12) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {number, number / 100000, number % 100000, item, day(due), day(done), day(from), day(to),
                  QStringLiteral(" 顧客%1").arg(number % 100000)});
    }
    void line(qint64 order, int no, int process, const char *from, const char *to, const char *first = nullptr,
              const char *last = nullptr, int done = 0)
    {
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl4, zdl5, zdl7, zdl8, zdl18) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {order, no, process, day(from), day(to), day(first), day(last), done});
    }
    template <typename S> S *show(S *screen)
    {
        main = host(screen);
        return screen;
    }
    QPushButton *button(QWidget *s, const char *name) { return s->findChild<QPushButton *>(QLatin1String(name)); }
    QStringList row(ScheduleScreen *s, int n)
    {
        QStringList out;
        for (int k = 0; k < 4; ++k)
            out << s->grid()->cell(n, k)->text();
        return out;
    }
    QStringList numbers(ScheduleScreen *s)
    {
        QStringList out;
        for (int n = 1; n <= 24 && !s->grid()->cell(n, 0)->text().isEmpty(); ++n)
            out << s->grid()->cell(n, 0)->text();
        return out;
    }
    void chooseProcess(ProcPlan *s, int items)
    {
        focus(s->processChoice());
        for (int i = 0; i < items; ++i)
            QTest::keyClick(s->processChoice(), Qt::Key_Down);
    }
    QRect twips(int left, int top, int width, int height) { return Kit::rect(left, top, width, height); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        Clock::setToday(QDate(2003, 4, 10));
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2) VALUES (5, '旋盤'), (12, '研削')"));
    }
    void cleanup()
    {
        delete main;
        main = nullptr;
        db.reset();
        Clock::setToday(QDate());
    }

    // The open lines of the chosen process, by planned end, order and line;
    // completed lines, closed orders and other processes stay out.
    void procplanListsOpenLinesOfOneProcess()
    {
        order(300012, "2003-04-20", nullptr, nullptr, nullptr, QStringLiteral("ギヤ"));
        line(300012, 0, 5, "2003-04-10", "2003-04-12", "2003-04-09", "2003-04-11");
        line(300012, 1, 5, "2003-04-01", "2003-04-12");   // same end, same order: by line
        line(300012, 2, 5, "2003-04-01", "2003-04-02", nullptr, nullptr, 1); // completed
        line(300012, 3, 12, "2003-04-01", "2003-04-02");  // another process
        order(300003, "2003-04-09");
        line(300003, 0, 5, nullptr, "2003-04-12");        // same end, earlier order
        order(300020, "2003-05-01", "2003-04-30");        // closed
        line(300020, 0, 5, "2003-04-01", "2003-04-02");
        line(300099, 0, 5, "2003-03-01", "2003-03-05");   // its order row is missing
        order(300030, nullptr);
        line(300030, 0, 5, nullptr, nullptr);             // unplanned: first

        ProcPlan *s = show(new ProcPlan);
        QCOMPARE(s->processChoice()->count(), 2);
        QCOMPARE(s->processChoice()->itemText(0), QStringLiteral(" 005 : 旋盤"));
        QCOMPARE(s->processChoice()->itemText(1), QStringLiteral(" 012 : 研削"));
        chooseProcess(s, 1);
        QVERIFY(!s->grid()->isFilled(1));  // choosing alone lists nothing
        click(button(s, "Command3"));
        QCOMPARE(numbers(s), (QStringList{"03-00030", "03-00099", "03-00003", "03-00012", "03-00012"}));
        QCOMPARE(row(s, 1), (QStringList{"03-00030", "品", "～", ""}));
        QCOMPARE(row(s, 2), (QStringList{"03-00099", "", "03/01～03/05", ""}));
        QCOMPARE(row(s, 3), (QStringList{"03-00003", "品", "～04/12", "04/09"}));
        QCOMPARE(row(s, 4), (QStringList{"03-00012", "ギヤ", "04/10～04/12", "04/20"}));
        QCOMPARE(row(s, 5), (QStringList{"03-00012", "ギヤ", "04/01～04/12", "04/20"}));
        QCOMPARE(s->grid()->cell(4, 0)->toolTip(), QStringLiteral(" 顧客12"));
        // bars as placed on April 2003: planned 10..12, actual 9..11; the
        // line with only an end date is one day; the missing order's line a stub
        QCOMPARE(s->grid()->plannedBar(4)->geometry(), twips(9120, 1140 + 3 * 360, 735, 120));
        QCOMPARE(s->grid()->actualBar(4)->geometry(), twips(8880, 1280 + 3 * 360, 735, 120));
        QCOMPARE(s->grid()->plannedBar(3)->geometry(), twips(9600, 1140 + 2 * 360, 255, 120));
        QCOMPARE(s->grid()->plannedBar(2)->geometry(), twips(6960, 1140 + 360, 135, 120));
        QVERIFY(!s->grid()->plannedBar(1)->isVisible());
        QVERIFY(!s->grid()->actualBar(3)->isVisible());
        // due yesterday is pink, later due dates and a missing one are not
        const QColor pink = Kit::vb(0x00C0C0FF), rest = Kit::vb(0x00FFFFC0);
        QCOMPARE(s->grid()->cell(3, 3)->palette().color(QPalette::Window), pink);
        QCOMPARE(s->grid()->cell(4, 3)->palette().color(QPalette::Window), rest);
        QCOMPARE(s->grid()->cell(1, 3)->palette().color(QPalette::Window), rest);

        // the other process
        QTest::keyClick(s->processChoice(), Qt::Key_Down);
        click(button(s, "Command3"));
        QCOMPARE(numbers(s), (QStringList{"03-00012"}));
        QCOMPARE(s->grid()->cell(2, 0)->toolTip(), QString());
    }

    void nothingToList_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("no process chosen: code 0") << false;
        QTest::newRow("a process without open lines") << true;
    }
    void nothingToList()
    {
        QFETCH(bool, choose);
        order(300001, "2003-04-20");
        line(300001, 0, 12, "2003-04-01", "2003-04-02");
        ProcPlan *s = show(new ProcPlan);
        if (choose)
            chooseProcess(s, 1);
        ScriptedMessages messages;
        click(button(s, "Command3"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("表示確認: 表示データが存在しません。")});
        QVERIFY(numbers(s).isEmpty());
    }

    // 30 lines: 24 on the first screen, six on the second; the buttons are
    // enabled only towards a page that exists.
    void procplanPagesThroughItsListing()
    {
        for (int i = 1; i <= 30; ++i) {
            order(300000 + i, "2003-05-01");
            line(300000 + i, 0, 5, "2003-04-01", QDate(2003, 4, i).toString(Qt::ISODate).toLatin1().constData());
        }
        ProcPlan *s = show(new ProcPlan);
        chooseProcess(s, 1);
        QVERIFY(!button(s, "Command5")->isEnabled());
        click(button(s, "Command3"));
        QCOMPARE(numbers(s).size(), 24);
        QCOMPARE(numbers(s).last(), QStringLiteral("03-00024"));
        QVERIFY(button(s, "Command5")->isEnabled());
        QVERIFY(!button(s, "Command6")->isEnabled());
        db->exec(QStringLiteral("DELETE FROM zdl WHERE zdl1 = 300025")); // paging does not read again
        click(button(s, "Command5"));
        QCOMPARE(numbers(s), (QStringList{"03-00025", "03-00026", "03-00027", "03-00028", "03-00029", "03-00030"}));
        QVERIFY(!s->grid()->plannedBar(7)->isVisible());
        QVERIFY(!button(s, "Command5")->isEnabled());
        QVERIFY(button(s, "Command6")->isEnabled());
        click(button(s, "Command6"));
        QCOMPARE(numbers(s).first(), QStringLiteral("03-00001"));
        QVERIFY(!button(s, "Command6")->isEnabled());
        // a new listing starts on its first screen
        click(button(s, "Command5"));
        click(button(s, "Command3"));
        QCOMPARE(s->page(), 0);
        QCOMPARE(numbers(s).size(), 24);
    }

    // The paging button that reaches the last (or the first) screen passes
    // the focus to the other one, so Enter pages back.
    void pagingKeepsTheFocusOnItsButtons()
    {
        for (int i = 1; i <= 30; ++i) {
            order(300000 + i, "2003-05-01");
            line(300000 + i, 0, 5, "2003-04-01", "2003-04-20");
        }
        ProcPlan *s = show(new ProcPlan);
        chooseProcess(s, 1);
        click(button(s, "Command3"));
        click(button(s, "Command5"));
        QCOMPARE(numbers(s).first(), QStringLiteral("03-00025"));
        QCOMPARE(focused(), button(s, "Command6"));
        enter(focused());
        QCOMPARE(numbers(s).first(), QStringLiteral("03-00001"));
        QCOMPARE(focused(), button(s, "Command5"));
    }

    // Open orders by due date and number; the actual bar spans the earliest
    // first and the latest last work date of all lines.
    void orderplanListsOpenOrders()
    {
        order(300005, "2003-04-20", nullptr, "2003-04-01", "2003-04-15");
        line(300005, 0, 5, nullptr, nullptr, "2003-04-08", "2003-04-09", 1);
        line(300005, 1, 5, nullptr, nullptr, nullptr, nullptr);
        line(300005, 2, 5, nullptr, nullptr, "2003-04-03", "2003-04-05", 1);
        line(300005, 3, 5, nullptr, nullptr, "2003-04-10", nullptr);
        order(300002, "2003-04-20", nullptr, "2003-03-01", "2003-05-05"); // same due: by number
        order(300001, "2003-05-01", "2003-04-01");                       // closed
        line(300001, 0, 5, nullptr, nullptr, "2003-04-01", "2003-04-02");
        order(300009, nullptr);                                           // no due date
        line(300009, 0, 5, nullptr, nullptr, nullptr, "2003-05-03", 1);  // all lines completed
        OrderPlan *s = show(new OrderPlan);
        click(button(s, "Command3"));
        QCOMPARE(numbers(s), (QStringList{"03-00009", "03-00002", "03-00005"}));
        QCOMPARE(row(s, 1), (QStringList{"03-00009", "品", "～", ""}));
        QCOMPARE(row(s, 2), (QStringList{"03-00002", "品", "03/01～05/05", "04/20"}));
        QCOMPARE(row(s, 3), (QStringList{"03-00005", "品", "04/01～04/15", "04/20"}));
        QCOMPARE(s->grid()->actualBar(3)->geometry(), twips(7440, 1280 + 2 * 360, 1695, 120)); // 3..9
        QVERIFY(!s->grid()->actualBar(2)->isVisible());                                        // no lines
        QCOMPARE(s->grid()->actualBar(1)->geometry(), twips(14280, 1280, 135, 120));           // May: stub
        QCOMPARE(s->grid()->plannedBar(2)->geometry(), twips(6960, 1140 + 360, 7205, 120));    // past both ends
        QVERIFY(!s->grid()->plannedBar(1)->isVisible());
        QCOMPARE(s->grid()->cell(2, 0)->toolTip(), QStringLiteral(" 顧客2"));

        // a month step redraws the bars of the same rows, the captions stay
        click(s->month()->forwardButton());
        QCOMPARE(s->month()->caption()->text(), QStringLiteral("03 年 05 月"));
        QCOMPARE(row(s, 3).first(), QStringLiteral("03-00005"));
        QCOMPARE(s->grid()->actualBar(1)->geometry(), twips(7440, 1280, 255, 120)); // only May 3: one day
        QCOMPARE(s->grid()->actualBar(3)->geometry(), twips(6960, 1280 + 2 * 360, 135, 120));

        // orders closed elsewhere leave at the next listing; none left: emptied and told
        db->exec(QStringLiteral("UPDATE zmm SET zmm6 = '2003-04-10'"));
        ScriptedMessages messages;
        click(button(s, "Command3"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("表示確認: 表示データが存在しません。")});
        QVERIFY(numbers(s).isEmpty());
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(!s->grid()->plannedBar(n)->isVisible());
            QVERIFY(!s->grid()->actualBar(n)->isVisible());
            QCOMPARE(s->grid()->cell(n, 0)->toolTip(), QString());
        }
    }

    void orderplanPages()
    {
        for (int i = 1; i <= 25; ++i)
            order(2400000 + i, "2024-01-10");
        OrderPlan *s = show(new OrderPlan);
        click(button(s, "Command3"));
        QCOMPARE(numbers(s).size(), 24);
        click(button(s, "Command5"));
        QCOMPARE(numbers(s), QStringList{QStringLiteral("24-00025")});
        QVERIFY(!button(s, "Command5")->isEnabled());
    }

    // A click on any cell of a listed row opens that order's sheet; a second
    // click replaces it; an empty row does nothing.
    void rowClickOpensTheSheet()
    {
        order(300012, "2003-04-20", nullptr, "2003-04-01", "2003-04-15", QStringLiteral("ギヤ"));
        order(300013, "2003-04-21", nullptr, nullptr, nullptr, QStringLiteral("軸"));
        OrderPlan *s = show(new OrderPlan);
        click(s->grid()->cell(1, 0)); // before a listing: nothing
        QVERIFY(!s->sheet());
        click(button(s, "Command3"));
        click(s->grid()->cell(1, 1));
        QVERIFY(s->sheet());
        QCOMPARE(s->sheet()->objectName(), QStringLiteral("orderplan_01"));
        QCOMPARE(s->sheet()->box(QStringLiteral("Text19"))->text(), QStringLiteral("ギヤ"));
        click(s->grid()->cell(2, 3));
        QCOMPARE(s->sheet()->box(QStringLiteral("Text19"))->text(), QStringLiteral("軸"));
        QCOMPARE(wk_DB::SheetOrderPrefix, 3);
        QCOMPARE(wk_DB::SheetOrderSerial, 13);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main->area()->subWindowList().size(), 2);
        ProgressSheet *before = s->sheet();
        click(s->grid()->cell(3, 0));
        QCOMPARE(s->sheet(), before);
    }

    // A listing that cannot be read says so and leaves the rows on the screen.
    void failedReadKeepsTheListing()
    {
        order(300001, "2003-04-20");
        OrderPlan *s = show(new OrderPlan);
        click(button(s, "Command3"));
        QCOMPARE(numbers(s), QStringList{QStringLiteral("03-00001")});
        db->exec(QStringLiteral("ALTER TABLE zmm RENAME TO zmm_gone"));
        ScriptedMessages messages;
        click(button(s, "Command3"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("予期せぬエラー: データが読み込めません。")});
        QCOMPARE(numbers(s), QStringList{QStringLiteral("03-00001")});
    }

    void printsTheWindow()
    {
        OrderPlan *s = show(new OrderPlan);
        PrintService::Sink sink;
        click(button(s, "Command7"));
        QCOMPARE(sink.jobs.size(), 1);
        QCOMPARE(sink.jobs[0].title, QStringLiteral("納期別受注別作業予定表"));
        QCOMPARE(sink.jobs[0].image.size(), s->size() * s->devicePixelRatio());
    }

    // The start: the month from the clock first, then the database named by
    // devuzo.ini, then the process choices.
    void startsWithMonthThenDatabaseThenLists()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QFile ini(dir.filePath(QStringLiteral("devuzo.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[DatabaseName]\nDBDir=%1\n").arg(db->path()).toUtf8());
        ini.close();
        QDir::setCurrent(dir.path());
        Db::closeSys();
        ProcPlan *s = new ProcPlan(true);
        QVERIFY(Db::sys());
        QCOMPARE(s->processChoice()->count(), 2);
        QCOMPARE(s->month()->caption()->text(), QStringLiteral("03 年 04 月"));
        delete s;

        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("devuzo.ini"))));
        {
            ScriptedMessages messages;
            OrderPlan *failed = new OrderPlan(true);
            QCOMPARE(messages.lines(), QStringList{QStringLiteral("初期エラー: データベースが不正です。")});
            QVERIFY(!Db::sys());
            QCOMPARE(failed->month()->caption()->text(), QStringLiteral("03 年 04 月"));
            delete failed;
        }
        QDir::setCurrent(previous);
        QString reason;
        QVERIFY(Db::openSys(db->path(), &reason));
    }
};

QTEST_MAIN(SchedulesTest)
#include "tst_schedules.moc"
