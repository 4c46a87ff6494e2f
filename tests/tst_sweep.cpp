// Every screen of the suite, pressed all over on an empty database, on rows
// whose optional fields are all empty and on the demonstration data: each
// button, each box with odd input, each choice, each label (day columns,
// grid rows), each list row. Nothing may crash or hang.
// Built twice: the partner masters (SWEEP_PARTNERS) and the other screens,
// each with the libraries of its own programs.
#include "clock.h"
#include "demodata.h"
#include "frame.h"
#include "kit.h"
#include "printservice.h"
#include "testkit.h"
#ifdef SWEEP_PARTNERS
#include "accountmaster.h"
#include "itemmaster.h"
#include "partnermaster.h"
#include "staffmaster.h"
#else
#include "controlmaster.h"
#include "holiday.h"
#include "loadchart.h"
#include "orderentry.h"
#include "orderplan.h"
#include "processmaster.h"
#include "procplan.h"
#include "productmaster.h"
#include "progresslist.h"
#include "scheduler.h"
#include "workticket.h"
#endif

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace UserInput;

namespace {

// Stands in for the message boxes so that no screen waits on a person, and keeps every title and
// text it is given in lines. An exclamation is always answered with 1. Any other kind flips yes
// first and then answers, so the replies run 6, 7, 6, and so on, because yes starts out false.
class AnyMessages : public Messages::Backend
{
public:
    // Registers itself on construction and unregisters on destruction, so the object must outlive
    // the screen it answers for. In press it is a local declared before the screen is hosted,
    // which keeps it in place until after the screen is deleted.
    AnyMessages() { Messages::setBackend(this); }
    ~AnyMessages() override { Messages::setBackend(nullptr); }
    int show(Messages::Kind kind, const QString &text, const QString &title) override
    {
        lines << title + QStringLiteral(": ") + text;
        if (kind == Messages::Kind::Exclamation)
            return 1;
        // Flipping before answering means two questions in a row get different answers, so a
        // screen that asks repeatedly receives both 6 and 7 over one sweep.
        yes = !yes;
        return yes ? 6 : 7;
    }
    QStringList lines;
    bool yes = false;
};

using Factory = std::function<QWidget *()>;

} // namespace

// Runs every compiled screen against four databases, with one data row per screen and data-set
// pair. Each row builds its own database in press, so no row sees what an earlier row wrote.
class SweepTest : public QObject
{
    Q_OBJECT

    void fillNulls(TestDb &db)
    {
        // Reads each table's layout from the SysDb connection and writes through db. For every
        // listed table the result is one row whose key columns hold a placeholder and whose other
        // columns are all NULL.
        QSqlDatabase sys = QSqlDatabase::database(QStringLiteral("SysDb"));
        for (const char *table : {"kot", "cal", "ctl", "smm", "smk", "zmm", "zdl", "sgf", "ksf", "tmm", "sim", "tan", "kam", "hnm"}) {
            QSqlQuery info(sys);
            info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table)));
            QStringList cols, vals;
            while (info.next()) {
                if (info.value(5).toInt() > 0) {   // part of the key
                    cols << info.value(1).toString();
                    // A key of a TEXT column and an INTEGER column therefore gets the values 'A'
                    // and 1. Only the declared type TEXT, spelled exactly, is given a quoted
                    // value.
                    vals << (info.value(2).toString() == QLatin1String("TEXT") ? QStringLiteral("'A'") : QStringLiteral("1"));
                }
            }
            // A table with no declared key gets a row of its column defaults instead.
            if (cols.isEmpty()) {
                db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(table)));
                db.exec(QStringLiteral("UPDATE %1 SET rowid = rowid").arg(QLatin1String(table)));
            } else {
                // For a key of columns a and b this runs INSERT INTO t (a,b) VALUES ('A',1).
                db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), cols.join(','), vals.join(',')));
            }
            // every other column NULL
            QSqlQuery all(sys);
            // A second pass over the same layout sets each non-key column to NULL, one statement
            // per column. This overwrites any default the insert put there.
            all.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table)));
            while (all.next())
                if (all.value(5).toInt() == 0)
                    db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(QLatin1String(table), all.value(1).toString()));
        }
    }

    // Odd but legal rows: fifteen lines to an order, lines whose process is
    // gone, texts of 200+ characters with quotes, month ends and a leap day,
    // a calendar month missing, hours with many decimals, negative numbers.
    void fillOdd(TestDb &db)
    {
        // Builds a 213-character text: 100 single quotes, 110 copies of one wide character, then a
        // double quote, a percent sign and an underscore. Quote characters and LIKE wildcards
        // therefore reach every screen that shows or searches this text.
        const QString longText = QString(100, QLatin1Char('\'')) + QString(110, QChar(0x6F22)) + QStringLiteral("\"%_");
        // Each entry is year times 100 plus month, so 202611 becomes year 2026, month 11. January
        // 2027 is left out between December 2026 and February 2027, and February 2028 is a
        // leap-year month.
        for (int ym : {202611, 202612, 202702, 202802})
            db.exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (?, ?, ?)"),
                    {ym / 100, ym % 100, TestData::monthFlags(ym / 100, ym % 100)});
        // Two kot rows: key 10 with hours 7.123456789, and key -5 with hours -3.
        db.exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot3) VALUES (10, ?, 7.123456789), (-5, ?, -3)"),
                {longText, longText});
        db.exec(QStringLiteral("INSERT INTO ctl (ctl1, ctl12) VALUES (-1, ?)"), {longText});
        db.exec(QStringLiteral("INSERT INTO smm (smm1, smm2) VALUES (1, ?)"), {longText});
        // Fifteen smk lines under smm key 1. smk2 runs from 0 to 14, smk3 alternates 10 (odd k)
        // and 999 (even k), and smk6 climbs from -1.5 to 12.5.
        for (int k = 0; k < 15; ++k)
            db.exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk6, smk8) VALUES (1, ?, ?, ?, ?)"),
                    {k, k % 2 ? 10 : 999, -1.5 + k, longText});
        // Each order is a key plus two dates. The third order's second date falls before its
        // first, and the dates cover two month ends and a leap day.
        const QList<QVariantList> orders = {{2612345, "2026-11-30", "2027-01-31"}, {2612346, "2026-12-31", "2028-02-29"},
                                            {2612347, "2028-02-29", "2026-11-01"}};
        for (const QVariantList &o : orders) {
            // The key is split as in the data: 2612345 gives zmm2 = 26 and zmm3 = 12345.
            const int key = o[0].toInt();
            db.exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm7, zmm8, zmm9, zmm30, zmm12) "
                                   "VALUES (?, ?, ?, ?, ?, 1, -3.25, ?, ?, ?, ?)"),
                    {key, key / 100000, key % 100000, longText, o[2], o[1], o[2], o[2], longText});
            for (int k = 0; k < 15; ++k)
                db.exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl4, zdl5, zdl6, zdl7, zdl8, zdl9, zdl10, zdl11, zdl16, zdl12) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {key, k, k % 3 ? 10 : 777, o[1], o[2], 12.3456789 - k, o[1], k % 2 ? o[2] : QVariant(),
                         -0.123456 * k, longText, k % 3 ? 10 : 777, k * 10, k == 7 ? -20 : 50});
        }
        // One sgf row on the last day of 2026, tied to order 2612345, with times '0800' and '2359'
        // and a value with many decimals.
        db.exec(QStringLiteral("INSERT INTO sgf (sgf1, sgf2, sgf3, sgf4, sgf5, sgf6, sgf7, sgf8, sgf9, sgf10, sgf13) "
                               "VALUES ('2026-12-31', 1, 1, 2612345, 1, 3, ?, '0800', '2359', 1.23456789, ?)"),
                {longText, longText});
        db.exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (1, ?)"), {longText});
    }

    // The data name picks the filler. Any other name, including "empty", leaves the fresh database
    // as created. After filling, press installs the message, print and end stubs, hosts the screen
    // and sweeps it for up to three rounds.
    void press(const Factory &make, const QString &data)
    {
        TestDb db;
        if (data == QLatin1String("odd"))
            fillOdd(db);
        else if (data == QLatin1String("nulls"))
            fillNulls(db);
        else if (data == QLatin1String("demo")) {
            // Thirty demonstration orders. If filling fails, QVERIFY2 fails the row and returns
            // from press before any screen is built.
            DemoCounts counts;
            counts.orders = 30;
            QString error;
            QVERIFY2(fillDemo(db.path(), counts, &error), qPrintable(error));
        }
        // The stubs are in place before the screen is made, so messages and printing during
        // construction are caught as well.
        AnyMessages messages;
        PrintService::Sink sink;
        PrintService::setBackend(&sink);
        Frame::setEndHandler([] {});
        // A QPointer clears itself if the frame is destroyed during the sweep. Every loop below
        // tests main, so the sweep stops as soon as a press closes the screen.
        QPointer<MDIForm1> main = host(make());
        // Eleven inputs. The pairs "26" with "12345" and "26" with "12346" are the split keys of
        // orders 2612345 and 2612346 from fillOdd.
        const QStringList inputs = {QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("0"),
                                    QStringLiteral("2004/02/29"), QStringLiteral("12.3456789"),
                                    QString(210, QLatin1Char('\'')), QStringLiteral("999999999999"),
                                    QStringLiteral("26"), QStringLiteral("12345"), QStringLiteral("26"), QStringLiteral("12346")};
        for (int round = 0; round < 3 && main; ++round) {
            // Takes a snapshot of all widgets at the start of each round. Widgets destroyed by an
            // earlier press come back null and are skipped. Widgets created during a round are
            // only reached in the next round.
            QList<QPointer<QWidget>> targets;
            for (QWidget *w : QApplication::allWidgets())
                targets << w;
            for (const QPointer<QWidget> &w : targets) {
                if (!w || !w->isVisible() || !w->isEnabled() || !main)
                    continue;
                if (auto *b = qobject_cast<QPushButton *>(w.data())) {
                    // Buttons, and below also labels, whose text contains 終 are never pressed.
                    if (b->text().contains(QStringLiteral("終")))
                        continue;
                    click(b);
                } else if (auto *e = qobject_cast<QLineEdit *>(w.data())) {
                    if (e->isReadOnly())
                        continue;
                    // The input index is (round × 3 + snapshot index) mod 11. For example, the
                    // widget at snapshot index 4 gets inputs[4] "12.3456789" in round 0 and
                    // inputs[7] "26" in round 1.
                    type(e, inputs.at((round * 3 + targets.indexOf(w)) % inputs.size()));
                    if (e)
                        tab(e);
                } else if (auto *c = qobject_cast<QComboBox *>(w.data())) {
                    // Round 0 picks the second item, or the only item when the list holds just
                    // one.
                    if (c->count() > 0)
                        choose(c, c->itemText((round + 1) % c->count()));
                } else if (auto *label = qobject_cast<QLabel *>(w.data())) {
                    if (!label->text().contains(QStringLiteral("終")))
                        click(label);
                } else if (auto *l = qobject_cast<QListWidget *>(w.data())) {
                    if (l->count() > 0)
                        doubleClickRow(l, round % l->count());
                }
                // Runs the queued events after every action, so anything a press starts is handled
                // before the next widget is touched.
                QApplication::processEvents();
            }
        }
        // If the screen already closed itself, main is null here and the delete does nothing. The
        // print backend and end handler are then cleared, and the message stub unregisters when
        // press returns.
        delete main.data();
        PrintService::setBackend(nullptr);
        Frame::setEndHandler(nullptr);
    }

private slots:
    void initTestCase()
    {
        Kit::setupApplication();
        // A fixed today, 2026-12-14, gives date-dependent screens the same input on every run.
        // That day falls in December 2026, which fillOdd puts in the calendar.
        Clock::setToday(QDate(2026, 12, 14));
    }

    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("data");
        // Row names join screen and data, for example "orderentry/odd".
        for (const QString &n : factories().keys())
            for (const char *d : {"empty", "nulls", "odd", "demo"})
                QTest::newRow(qPrintable(n + QLatin1Char('/') + QLatin1String(d))) << n << QString::fromLatin1(d);
    }
    void screens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, data);
        press(factories().value(screen), data);
    }

private:
    // Which screens are listed depends on SWEEP_PARTNERS, so each build of this file runs only its
    // own set. Each factory call makes a new widget.
    static QMap<QString, Factory> factories()
    {
        return {
#ifndef SWEEP_PARTNERS
            {"processmaster", [] { return new ProcessMaster; }},
            {"calendarmaster", [] { return new Holiday(Holiday::EndMode::EndProgram); }},
            {"controlmaster", [] { return new ControlMaster; }},
            {"productmaster", [] { return new ProductMaster; }},
            {"orderentry", [] { return new OrderEntry; }},
            {"scheduler", [] { return new Scheduler; }},
            {"workticket", [] { return new WorkTicket; }},
            {"procplan", [] { return new ProcPlan(false); }},
            {"orderplan", [] { return new OrderPlan(false); }},
            {"progresslist", [] { return new ProgressList(false); }},
            {"loadchart", [] { return new LoadChart; }},
#else
            {"customermaster", [] { return new PartnerMaster(PartnerSetup::customers()); }},
            {"suppliermaster", [] { return new PartnerMaster(PartnerSetup::suppliers()); }},
            {"staffmaster", [] { return new StaffMaster; }},
            {"accountmaster", [] { return new AccountMaster; }},
            {"itemmaster", [] { return new ItemMaster; }},
#endif
        };
    }
};

QTEST_MAIN(SweepTest)
#include "tst_sweep.moc"
