// The slips and the roll-up of actuals: scenario tables with the tickets,
// lines and orders expected after each step, on a small fixture of orders.
#include "db.h"
#include "testkit.h"
#include "textrules.h"
#include "ticketbook.h"

#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <functional>

namespace {

// One step of a scenario: write or delete a slip, then the expected state.
struct Step
{
    // Write posts the slip with the order/line keys the editor loaded, Delete removes it with
    // those keys, and WriteStale posts it with an empty key list; scenarios() maps each kind onto
    // SlipBook::write or SlipBook::remove.
    enum Kind { Write, Delete, WriteStale } kind = Write;
    QString date;              // yy/mm/dd
    qint64 slip = 0;
    QList<TicketRow> rows;     // for a write
    // Only the lines named here are read back, each by the part before its colon; a line whose
    // hours are NULL prints an empty hours field, as in "2/1: ..  0 0".
    QStringList lines;         // "order/line: first..last hours minutes flag" of the lines named
    QStringList orders;        // "order: hours minutes"
    QStringList tickets;       // "date #slip.row order/line process name hours mark" of every ticket
    // Zero-based indexes into the slip's rows, compared with the list SlipBook::write returns;
    // delete steps leave it empty.
    QList<int> missing = {};   // rows reported without a line
};

// Every row gets the same 08:30 to 17:00 day with a one-hour break, so the scenarios differ only
// in order, line, hours and mark.
TicketRow row(qint64 order, qint64 line, const char *hours, int mark = 0)
{
    TicketRow t;
    t.order = order;
    t.line = line;
    // The hours come as text so the tables can give decimals such as "3.25" or "0.12345" and have
    // Fixed parse them as written.
    t.hours = Fixed::fromDecimal(QLatin1String(hours));
    t.mark = mark;
    t.start = QStringLiteral("08:30");
    t.end = QStringLiteral("17:00");
    t.breakHours = Fixed::fromInt(1);
    // the line's process as the line list offers it (the fixture's lines)
    const struct { qint64 order, line, process; const char *name; } lines[] = {
        {1, 0, 10, "切断"}, {1, 1, 20, "ＮＣ旋盤加工（精密仕上）"}, {1, 2, 30, "組立"}, {2, 0, 10, "切断"}, {2, 1, 40, "溶接"}};
    // The table mirrors the zdl rows of fixture(); a row whose order and line match none of it,
    // such as 3/0 or 9/5, keeps the process and name TicketRow starts with, and its expected
    // ticket shows process 0 and an empty name.
    for (const auto &l : lines)
        if (l.order == order && l.line == line) {
            t.process = l.process;
            // left(10) keeps ten characters, so the twelve-character "ＮＣ旋盤加工（精密仕上）" turns into the
            // l1 text that the expected tickets use.
            t.processName = QString::fromUtf8(l.name).left(10);
        }
    return t;
}

// Renders one zdl row in the Step::lines form: first and last dates from zdl7 and zdl8, hours from
// zdl9, minutes from zdl17 and the flag from zdl18; a key with no row gives "missing" instead of
// failing.
QString lineState(const QString &key)
{
    const qint64 order = key.section(QLatin1Char('/'), 0, 0).toLongLong();
    const qint64 line = key.section(QLatin1Char('/'), 1, 1).toLongLong();
    const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM zdl WHERE zdl1 = ? AND zdl2 = ?"), {order, line});
    if (!r)
        return key + QStringLiteral(": missing");
    return QStringLiteral("%1: %2..%3 %4 %5 %6")
        .arg(key, TextRules::dateText(r->date(QStringLiteral("zdl7"))), TextRules::dateText(r->date(QStringLiteral("zdl8"))),
             r->plain(QStringLiteral("zdl9")), r->plain(QStringLiteral("zdl17")), r->plain(QStringLiteral("zdl18")));
}

// Gives the order's totals in the Step::orders form: zmm7 holds the hours and zmm31 the minutes.
QString orderState(const QString &key)
{
    const auto r = Db::sys()->first(QStringLiteral("SELECT zmm7, zmm31 FROM zmm WHERE zmm1 = ?"), {key.toLongLong()});
    return QStringLiteral("%1: %2 %3").arg(key, r->plain(QStringLiteral("zmm7")), r->plain(QStringLiteral("zmm31")));
}

// Lists every sgf row, sorted by date, slip number and row number, in the Step::tickets form; rows
// are numbered from 1 within a slip, as "#1.2" shows.
QStringList ticketStates()
{
    QStringList out;
    for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM sgf ORDER BY sgf1, sgf2, sgf3")))
        out << QStringLiteral("%1 #%2.%3 %4/%5 %6 %7 %8 %9")
                   .arg(TextRules::dateText(r.date(QStringLiteral("sgf1"))), r.plain(QStringLiteral("sgf2")),
                        r.plain(QStringLiteral("sgf3")), r.plain(QStringLiteral("sgf4")), r.plain(QStringLiteral("sgf5")),
                        r.plain(QStringLiteral("sgf6")), r.text(QStringLiteral("sgf7")), r.plain(QStringLiteral("sgf10")),
                        r.plain(QStringLiteral("sgf14")));
    return out;
}

// Reduces loaded rows to their order/line keys, the form in which SlipBook::write and
// SlipBook::remove take the lines the slip held when it was read.
QList<LineKey> keysOf(const QList<TicketRow> &rows)
{
    QList<LineKey> keys;
    for (const TicketRow &t : rows)
        keys << LineKey{t.order, t.line};
    return keys;
}

} // namespace

// Registers the step list so that QTest::addColumn and QFETCH can carry a whole scenario as one
// data value.
Q_DECLARE_METATYPE(QList<Step>)

class TicketBookTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    void fixture()
    {
        // Order 1: three lines; order 2: two lines, one of them with no
        // actual hours yet (NULL); order 3: no lines.
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm4) VALUES (1, '架台'), (2, 'ブラケット'), (3, '治具')"));
        // The process numbers and names match the table in row(), so a ticket's stored process and
        // name can be compared with those of the line it lands on.
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl10) VALUES (1, 0, 10, '切断'), "
                                "(1, 1, 20, 'ＮＣ旋盤加工（精密仕上）'), (1, 2, 30, '組立'), (2, 0, 10, '切断'), (2, 1, 40, '溶接')"));
        db->exec(QStringLiteral("UPDATE zdl SET zdl9 = NULL WHERE zdl1 = 2 AND zdl2 = 1"));
        db->exec(QStringLiteral("UPDATE zmm SET zmm7 = NULL WHERE zmm1 = 2"));
    }

private slots:
    // Each test function gets a new TestDb with the fixture, so no test sees another's tickets;
    // the tests that compare two runs call cleanup() and init() themselves to start again.
    void init()
    {
        db = std::make_unique<TestDb>();
        fixture();
    }
    void cleanup() { db.reset(); }

    // Each row is one scenario: a list of steps run in order against the same database, each one
    // checked before the next runs.
    void scenarios_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        const QString l1 = QStringLiteral("ＮＣ旋盤加工（精密仕"); // the first ten characters

        QTest::newRow("first ticket on a new order") << QList<Step>{
            {Step::Write, "26/05/13", 1, {row(1, 0, "7.5")},
             {"1/0: 26/05/13..26/05/13 7.5 450 0", "1/1: .. 0 0 0"},
             {"1: 7.5 450", "2:  0"},
             {"26/05/13 #1.1 1/0 10 切断 7.5 0"}}};

        // The two rows add up to 3.25 + 2 = 5.25 hours (315 minutes), and the line takes mark 0
        // from the second row; the later slip dated 26/05/10 widens the range back to 26/05/10 and
        // sets mark 1, although its date is the earliest.
        QTest::newRow("two rows on one line, the mark of the row posted last") << QList<Step>{
            {Step::Write, "26/05/13", 1, {row(1, 1, "3.25", 1), row(1, 1, "2", 0)},
             {"1/1: 26/05/13..26/05/13 5.25 315 0"},
             {"1: 5.25 315"},
             {"26/05/13 #1.1 1/1 20 " + l1 + " 3.25 1", "26/05/13 #1.2 1/1 20 " + l1 + " 2 0"}},
            {Step::Write, "26/05/10", 2, {row(1, 1, "1", 1)},
             {"1/1: 26/05/10..26/05/13 6.25 375 1"},
             {"1: 6.25 375"},
             {"26/05/10 #2.1 1/1 20 " + l1 + " 1 1", "26/05/13 #1.1 1/1 20 " + l1 + " 3.25 1",
              "26/05/13 #1.2 1/1 20 " + l1 + " 2 0"}}};

        QTest::newRow("a rewritten slip moves a row to another line") << QList<Step>{
            {Step::Write, "26/05/13", 1, {row(1, 1, "4", 1), row(1, 2, "2")},
             {"1/1: 26/05/13..26/05/13 4 240 1", "1/2: 26/05/13..26/05/13 2 120 0"},
             {"1: 6 360"}, {"26/05/13 #1.1 1/1 20 " + l1 + " 4 1", "26/05/13 #1.2 1/2 30 組立 2 0"}},
            {Step::Write, "26/05/14", 7, {row(1, 1, "1.5")},
             {"1/1: 26/05/13..26/05/14 5.5 330 0"}, {"1: 7.5 450"},
             {"26/05/13 #1.1 1/1 20 " + l1 + " 4 1", "26/05/13 #1.2 1/2 30 組立 2 0",
              "26/05/14 #7.1 1/1 20 " + l1 + " 1.5 0"}},
            {Step::Write, "26/05/13", 1, {row(1, 2, "4", 1), row(1, 2, "2")},
             {"1/1: 26/05/14..26/05/14 1.5 90 0", "1/2: 26/05/13..26/05/13 6 360 0"},
             {"1: 7.5 450"},
             {"26/05/13 #1.1 1/2 30 組立 4 1", "26/05/13 #1.2 1/2 30 組立 2 0",
              "26/05/14 #7.1 1/1 20 " + l1 + " 1.5 0"}}};

        QTest::newRow("a deleted slip leaves the other slips' actuals") << QList<Step>{
            {Step::Write, "26/05/11", 1, {row(1, 0, "3", 1), row(2, 0, "1.25")},
             {"1/0: 26/05/11..26/05/11 3 180 1", "2/0: 26/05/11..26/05/11 1.25 75 0"}, {"1: 3 180", "2: 1.25 75"},
             {"26/05/11 #1.1 1/0 10 切断 3 1", "26/05/11 #1.2 2/0 10 切断 1.25 0"}},
            {Step::Write, "26/05/12", 1, {row(2, 0, "2", 1)},
             {"2/0: 26/05/11..26/05/12 3.25 195 1"}, {"2: 3.25 195"},
             {"26/05/11 #1.1 1/0 10 切断 3 1", "26/05/11 #1.2 2/0 10 切断 1.25 0", "26/05/12 #1.1 2/0 10 切断 2 1"}},
            {Step::Delete, "26/05/11", 1, {},
             {"1/0: .. 0 0 0", "2/0: 26/05/12..26/05/12 2 120 1", "2/1: ..  0 0"}, {"1: 0 0", "2: 2 120"},
             {"26/05/12 #1.1 2/0 10 切断 2 1"}}};

        // Rows 0 and 2 (orders 3 and 9) match no line: they are still stored as tickets with
        // process 0 and no name and are reported in missing, but they move no actuals, so order 3
        // stays at 0 0.
        QTest::newRow("rows without a line") << QList<Step>{
            // order 3 has no line at all; order 2's row without a chosen line goes to its line 0
            {Step::Write, "26/05/13", 4, {row(3, 0, "2"), row(2, 0, "1.5", 1), row(9, 5, "1")},
             {"2/0: 26/05/13..26/05/13 1.5 90 1"}, {"2: 1.5 90", "3: 0 0"},
             {"26/05/13 #4.1 3/0 0  2 0", "26/05/13 #4.2 2/0 10 切断 1.5 1", "26/05/13 #4.3 9/5 0  1 0"},
             {0, 2}},
            {Step::Delete, "26/05/13", 4, {}, {"2/0: .. 0 0 0"}, {"2: 0 0", "3: 0 0"}, {}}};

        QTest::newRow("a completion mark posted, then recomputed away") << QList<Step>{
            {Step::Write, "26/05/13", 1, {row(1, 2, "3", 1)}, {"1/2: 26/05/13..26/05/13 3 180 1"}, {"1: 3 180"},
             {"26/05/13 #1.1 1/2 30 組立 3 1"}},
            {Step::Write, "26/05/14", 2, {row(1, 2, "1")}, {"1/2: 26/05/13..26/05/14 4 240 0"}, {"1: 4 240"},
             {"26/05/13 #1.1 1/2 30 組立 3 1", "26/05/14 #2.1 1/2 30 組立 1 0"}},
            // recomputing: any remaining ticket marked complete marks the line
            {Step::Delete, "26/05/14", 2, {}, {"1/2: 26/05/13..26/05/13 3 180 1"}, {"1: 3 180"},
             {"26/05/13 #1.1 1/2 30 組立 3 1"}},
            {Step::Write, "26/05/13", 1, {row(1, 2, "3", 0)}, {"1/2: 26/05/13..26/05/13 3 180 0"}, {"1: 3 180"},
             {"26/05/13 #1.1 1/2 30 組立 3 0"}}};

        QTest::newRow("a slip written without rows is removed") << QList<Step>{
            {Step::Write, "26/05/13", 3, {row(1, 0, "2", 1), row(2, 1, "1")},
             {"1/0: 26/05/13..26/05/13 2 120 1", "2/1: 26/05/13..26/05/13 1 60 0"}, {"1: 2 120", "2: 1 60"},
             {"26/05/13 #3.1 1/0 10 切断 2 1", "26/05/13 #3.2 2/1 40 溶接 1 0"}},
            {Step::Write, "26/05/13", 3, {}, {"1/0: .. 0 0 0", "2/1: .. 0 0 0"}, {"1: 0 0", "2: 0 0"}, {}}};

        // 0.12345 is held to four decimal places as 0.1234; its minutes are 0.1234 × 60 = 7.404,
        // and order 2 sums 0.1 + 0.2 + 0.1234 = 0.4234 hours and 18 + 7.404 = 25.404 minutes.
        QTest::newRow("hours stay exact in four places") << QList<Step>{
            {Step::Write, "26/05/13", 1, {row(2, 1, "0.1"), row(2, 1, "0.2"), row(2, 0, "0.12345")},
             {"2/1: 26/05/13..26/05/13 0.3 18 0", "2/0: 26/05/13..26/05/13 0.1234 7.404 0"}, {"2: 0.4234 25.404"},
             {"26/05/13 #1.1 2/1 40 溶接 0.1 0", "26/05/13 #1.2 2/1 40 溶接 0.2 0", "26/05/13 #1.3 2/0 10 切断 0.1234 0"}}};

        QTest::newRow("a slip changed elsewhere since it was read") << QList<Step>{
            {Step::Write, "26/05/13", 1, {row(1, 0, "2")}, {"1/0: 26/05/13..26/05/13 2 120 0"}, {"1: 2 120"},
             {"26/05/13 #1.1 1/0 10 切断 2 0"}},
            // another program rewrote the slip onto line 1; this editor still holds line 0
            {Step::WriteStale, "26/05/13", 1, {row(1, 1, "5")}, {"1/0: .. 0 0 0", "1/1: 26/05/13..26/05/13 5 300 0"},
             {"1: 5 300"}, {"26/05/13 #1.1 1/1 20 " + l1 + " 5 0"}},
            {Step::Write, "26/05/13", 1, {row(1, 2, "1")},
             {"1/0: .. 0 0 0", "1/1: .. 0 0 0", "1/2: 26/05/13..26/05/13 1 60 0"}, {"1: 1 60"},
             {"26/05/13 #1.1 1/2 30 組立 1 0"}}};
    }

    // Each step runs in its own transaction and is committed before the named lines, the named
    // orders and every ticket are compared with the step's expectations.
    void scenarios()
    {
        QFETCH(QList<Step>, steps);
        for (int s = 0; s < steps.size(); ++s) {
            const Step &step = steps.at(s);
            const QDate date = TextRules::parseDateText(step.date);
            QList<int> missing;
            Db *d = Db::sys();
            Transaction txn(d);
            // the editor reads the slip before changing it, as the screen does
            const QList<LineKey> loaded = keysOf(SlipBook::load(*d, date, step.slip));
            if (step.kind == Step::Delete) {
                // remove returns true here because every delete step names a stored slip;
                // storedRowsReadBack shows it returns false for a slip that is absent.
                QVERIFY(SlipBook::remove(*d, date, step.slip, loaded));
            } else {
                Slip slip;
                slip.date = date;
                slip.number = step.slip;
                slip.worker = 12;
                slip.workerName = QStringLiteral("山田 太郎");
                slip.rows = step.rows;
                // The returned indexes name the rows that found no line; after a delete, missing
                // stays empty, as the delete steps expect.
                missing = SlipBook::write(*d, slip, step.kind == Step::WriteStale ? QList<LineKey>{} : loaded);
            }
            txn.commit();
            QStringList lines, orders;
            for (const QString &l : step.lines)
                lines << lineState(l.section(QLatin1Char(':'), 0, 0));
            for (const QString &o : step.orders)
                orders << orderState(o.section(QLatin1Char(':'), 0, 0));
            // each list starts with the step's number, so a failure names the step
            const QStringList at{QStringLiteral("step %1").arg(s + 1)};
            QCOMPARE(at + lines, at + step.lines);
            QCOMPARE(at + orders, at + step.orders);
            QCOMPARE(at + ticketStates(), at + step.tickets);
            QCOMPARE(missing, step.missing);
        }
    }

    // A posting or a recomputation whose hours or minutes would leave the
    // range of the suite's amounts throws before they are written; the
    // transaction then rolls back tickets and actuals alike.
    void totalsBeyondTheRange_data()
    {
        QTest::addColumn<QStringList>("slips");  // stored first: "slip line hours" on order 1, 26/05/13
        QTest::addColumn<QString>("action");     // the same form: a write; "slip": a delete
        const QString most = QStringLiteral("15372286728091");  // its minutes just fit
        QTest::newRow("a posting past the line's minutes") << QStringList{"1 0 " + most} << "2 0 1";
        QTest::newRow("a posting past the order's minutes") << QStringList{"1 0 " + most} << "2 1 1";
        QTest::newRow("a rewrite past the line's minutes") << QStringList{"1 0 15372286728088", "2 0 3"} << "2 0 4";
        QTest::newRow("a delete past the line's minutes") << QStringList{"3 0 -1", "1 0 " + most, "2 0 1"} << "3";
        QTest::newRow("a delete past the order's minutes") << QStringList{"3 1 -1", "1 0 " + most, "2 1 1"} << "3";
    }
    void totalsBeyondTheRange()
    {
        QFETCH(QStringList, slips);
        QFETCH(QString, action);
        const QDate date(2026, 5, 13);
        // Parses "slip line hours" into a one-row slip for order 1 on 2026-05-13, with no worker
        // name.
        auto slipOf = [&](const QString &text) {
            const QStringList f = text.split(QLatin1Char(' '));
            Slip slip;
            slip.date = date;
            slip.number = f.at(0).toLongLong();
            slip.worker = 12;
            slip.rows << row(1, f.at(1).toLongLong(), f.at(2).toLatin1().constData());
            return slip;
        };
        Db *d = Db::sys();
        // Each stored slip is committed on its own, so the state captured afterwards is the
        // baseline the failing action must leave unchanged.
        for (const QString &text : slips) {
            Transaction txn(d);
            SlipBook::write(*d, slipOf(text), {});
            txn.commit();
        }
        auto state = [] {
            return QStringList{lineState(QStringLiteral("1/0")), lineState(QStringLiteral("1/1")),
                               orderState(QStringLiteral("1"))}
                   + ticketStates();
        };
        const QStringList before = state();
        bool thrown = false;
        try {
            Transaction txn(d);
            // A delete action gives only the slip number, so " 0 0" is added to give slipOf a line
            // and hours to parse; that row is never written.
            const Slip slip = slipOf(action.contains(QLatin1Char(' ')) ? action : action + QStringLiteral(" 0 0"));
            const QList<LineKey> loaded = keysOf(SlipBook::load(*d, date, slip.number));
            if (action.contains(QLatin1Char(' ')))
                SlipBook::write(*d, slip, loaded);
            else
                SlipBook::remove(*d, date, slip.number, loaded);
            // The commit is skipped when the write or delete throws; the expected state afterwards
            // equals the one before, so the uncommitted Transaction has rolled back tickets and
            // actuals when the try block ends.
            txn.commit();
        } catch (const Fixed::TooLarge &) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(state(), before);
    }

    void storedRowsReadBack()
    {
        Slip slip;
        slip.date = QDate(2026, 5, 13);
        slip.number = -4; // negative slip numbers pass
        slip.worker = 12;
        // The apostrophe checks that a quote in the worker's name is stored and read back
        // unchanged.
        slip.workerName = QStringLiteral("O'Brien");
        TicketRow t = row(1, 2, "7.75", 1);
        // A partly typed start "08:3_" is kept as typed in sgf8, while the untyped end "__:__" is
        // stored as NULL in sgf9 and loads back as an empty string.
        t.start = QStringLiteral("08:3_");
        t.end = QStringLiteral("__:__");
        t.breakHours = Fixed::fromDecimal(QStringLiteral("0.5"));
        slip.rows << t;
        {
            Transaction txn(Db::sys());
            SlipBook::write(*Db::sys(), slip, {});
            txn.commit();
        }
        QCOMPARE(db->value(QStringLiteral("SELECT sgf8 FROM sgf")).toString(), QStringLiteral("08:3_"));
        QVERIFY(db->value(QStringLiteral("SELECT sgf9 FROM sgf")).isNull());
        // Loading by the stored number −4 finds the row; 4 is another slip, so exists and remove
        // both report false for it.
        const QList<TicketRow> back = SlipBook::load(*Db::sys(), slip.date, -4);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].workerName, QStringLiteral("O'Brien"));
        QCOMPARE(back[0].hours.toText(), QStringLiteral("7.75"));
        QCOMPARE(back[0].breakHours.toText(), QStringLiteral("0.5"));
        QCOMPARE(back[0].start, QStringLiteral("08:3_"));
        QCOMPARE(back[0].end, QString());
        QCOMPARE(back[0].mark, 1);
        QVERIFY(!SlipBook::exists(*Db::sys(), slip.date, 4));
        QVERIFY(!SlipBook::remove(*Db::sys(), slip.date, 4, {}));
    }

    // Many new slips written at once end as if each had been written on its
    // own: the same tickets, the same actuals on every line and order.
    void newSlipsWrittenAtOnceAsOneByOne()
    {
        db->exec(QStringLiteral("UPDATE zdl SET zdl7 = '2026-05-20', zdl8 = '2026-05-21', zdl9 = 2, zdl17 = 120, "
                                "zdl18 = 1 WHERE zdl1 = 1 AND zdl2 = 2"));
        db->exec(QStringLiteral("UPDATE zmm SET zmm7 = 2, zmm31 = 120 WHERE zmm1 = 1"));
        auto slip = [](const char *date, qint64 number, const QList<TicketRow> &rows) {
            Slip s;
            s.date = TextRules::parseDateText(QLatin1String(date));
            s.number = number;
            s.worker = 12;
            s.workerName = QStringLiteral("山田 太郎");
            s.rows = rows;
            return s;
        };
        // dates out of order, marks set and cleared again, a line that
        // already holds actuals, rows without a line, one order on its own
        const QList<Slip> slips = {
            slip("26/05/13", 1, {row(1, 1, "3.25", 1), row(1, 0, "2"), row(9, 5, "1")}),
            slip("26/05/13", 2, {row(1, 1, "2", 0), row(2, 1, "0.1"), row(1, 2, "1.5")}),
            slip("26/05/10", 1, {row(1, 1, "1", 1), row(2, 1, "0.2"), row(3, 0, "4")}),
            slip("26/05/25", 1, {row(1, 2, "0.12345", 0), row(2, 0, "8", 1)}),
        };
        auto state = [] {
            QStringList lines;
            for (const Row &r : Db::sys()->query(QStringLiteral("SELECT zdl1, zdl2 FROM zdl ORDER BY zdl1, zdl2")))
                lines << lineState(r.plain(QStringLiteral("zdl1")) + QLatin1Char('/') + r.plain(QStringLiteral("zdl2")));
            for (const char *order : {"1", "2", "3"})
                lines << orderState(QLatin1String(order));
            return lines + ticketStates();
        };

        // Adds up the row indexes each write reports: slip 1's row 9/5 and the 26/05/10 slip's row
        // 3/0 are the two rows without a line.
        int missing = 0;
        {
            Transaction txn(Db::sys());
            for (const Slip &s : slips)
                missing += int(SlipBook::write(*Db::sys(), s, {}).size());
            txn.commit();
        }
        const QStringList oneByOne = state();
        QCOMPARE(missing, 2);

        // cleanup() and init() give a new database with the fixture, and the two UPDATEs are
        // repeated because init() does not make them, so writeNew starts where the one-by-one run
        // did.
        cleanup();
        init();
        db->exec(QStringLiteral("UPDATE zdl SET zdl7 = '2026-05-20', zdl8 = '2026-05-21', zdl9 = 2, zdl17 = 120, "
                                "zdl18 = 1 WHERE zdl1 = 1 AND zdl2 = 2"));
        db->exec(QStringLiteral("UPDATE zmm SET zmm7 = 2, zmm31 = 120 WHERE zmm1 = 1"));
        {
            Transaction txn(Db::sys());
            // writeNew returns how many rows found no line rather than their indexes, so it is
            // compared with the 2 counted above.
            QCOMPARE(SlipBook::writeNew(*Db::sys(), slips), 2);
            txn.commit();
        }
        QCOMPARE(state(), oneByOne);

        // a slip already stored is refused with the statement, nothing kept
        {
            Transaction txn(Db::sys());
            // The second slip, 26/05/13 #2, is already stored, so writeNew throws DbError; the
            // transaction is never committed and the new 26/05/30 slip is not kept either.
            QVERIFY_THROWS_EXCEPTION(DbError, SlipBook::writeNew(*Db::sys(), {slip("26/05/30", 1, {row(1, 0, "1")}),
                                                                              slip("26/05/13", 2, {row(1, 0, "1")})}));
        }
        QCOMPARE(state(), oneByOne);
    }

    // Slips written at once meet the range of the amounts where writing them
    // one by one would: a total reached on the way that does not fit, or
    // whose minutes do not, refuses them all, even when the rows after it
    // bring the total back; totals that fit all the way are written.
    void slipsAtOnceMeetTheRangeAsOneByOne_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("slips");  // "slip line hours" on order 1, 26/05/13
        QTest::addColumn<bool>("refused");
        const QString most = QStringLiteral("15372286728091");  // its minutes just fit
        QTest::newRow("a line's total on the way")
            << QString() << QStringList{"1 0 " + most, "2 0 1", "3 0 -1"} << true;
        QTest::newRow("an order's total on the way")
            << QString() << QStringList{"1 0 " + most, "2 1 1", "3 1 -1"} << true;
        QTest::newRow("a line's total past the range")
            << QStringLiteral("UPDATE zdl SET zdl9 = 922337203685477 WHERE zdl1 = 1 AND zdl2 = 2")
            << QStringList{"1 2 1", "2 2 -30000000000000"} << true;
        // what the rows add to the order lies beyond the 64-bit range of
        // ten-thousandths, every total they lead to within it
        QTest::newRow("rows adding up beyond the range")
            << QStringLiteral("UPDATE zmm SET zmm7 = -922000000000000 WHERE zmm1 = 1; "
                              "UPDATE zdl SET zdl9 = -920000000000000 WHERE zdl1 = 1 AND zdl2 = 0")
            << QStringList{"1 0 920000000000000", "2 1 14000000000000"} << false;
    }
    void slipsAtOnceMeetTheRangeAsOneByOne()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, slips);
        QFETCH(bool, refused);
        QList<Slip> all;
        for (const QString &text : slips) {
            const QStringList f = text.split(QLatin1Char(' '));
            Slip slip;
            slip.date = QDate(2026, 5, 13);
            slip.number = f.at(0).toLongLong();
            slip.worker = 12;
            slip.rows << row(1, f.at(1).toLongLong(), f.at(2).toLatin1().constData());
            all << slip;
        }
        auto state = [] {
            return QStringList{lineState(QStringLiteral("1/0")), lineState(QStringLiteral("1/1")),
                               lineState(QStringLiteral("1/2")), orderState(QStringLiteral("1"))}
                   + ticketStates();
        };
        // The setup runs statement by statement, split on ';', through the test's own connection;
        // an empty setup runs nothing because SkipEmptyParts drops the empty part.
        auto prepare = [&] {
            for (const QString &sql : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                db->exec(sql);
        };
        // each write refused or not as its slips would be one by one
        auto written = [&](const std::function<void()> &write) {
            // Returns whether the writes were committed; Fixed::TooLarge from any of them leaves
            // the transaction uncommitted, and the comparisons below expect none of its writes
            // kept.
            try {
                Transaction txn(Db::sys());
                write();
                txn.commit();
                return true;
            } catch (const Fixed::TooLarge &) {
                return false;
            }
        };

        prepare();
        const QStringList before = state();
        // All slips are written inside one transaction, so a refusal of any one discards the slips
        // before it as well, which is why a refused row expects the state from before.
        const bool oneByOneWritten = written([&] {
            for (const Slip &s : all)
                SlipBook::write(*Db::sys(), s, {});
        });
        QCOMPARE(oneByOneWritten, !refused);
        const QStringList oneByOne = state();
        QCOMPARE(oneByOne == before, refused);

        // A new database with the same setup, so writeNew is compared with the one-by-one result
        // from the same start.
        cleanup();
        init();
        prepare();
        QCOMPARE(written([&] { SlipBook::writeNew(*Db::sys(), all); }), !refused);
        QCOMPARE(state(), oneByOne);
    }

    void postingAddsToTheOrderInPlaceWhileRecomputingSumsTheLines()
    {
        // the order's hours were set by hand beside its lines: a posting adds
        // to them, a recomputation replaces them by the sum of the lines
        db->exec(QStringLiteral("UPDATE zmm SET zmm7 = 100, zmm31 = 6000 WHERE zmm1 = 1"));
        db->exec(QStringLiteral("UPDATE zdl SET zdl9 = 4, zdl17 = 240 WHERE zdl1 = 1 AND zdl2 = 1"));
        Transaction txn(Db::sys());
        QVERIFY(Actuals::post(*Db::sys(), {1, 0}, QDate(2026, 5, 13), Fixed::fromDecimal(QStringLiteral("2.5")), 1));
        QCOMPARE(orderState(QStringLiteral("1")), QStringLiteral("1: 102.5 6150"));
        Actuals::recompute(*Db::sys(), {{1, 2}});
        QCOMPARE(orderState(QStringLiteral("1")), QStringLiteral("1: 6.5 390"));
        QVERIFY(!Actuals::post(*Db::sys(), {1, 9}, QDate(2026, 5, 13), Fixed::fromInt(1), 0));
        QCOMPARE(orderState(QStringLiteral("1")), QStringLiteral("1: 6.5 390"));
        txn.commit();
    }

    void twoProgramsPostingToOneLine()
    {
        // Two programs, each with its own connection to the file, post to the
        // same line and order at the same time: no hours are lost.
        const QString path = db->path();
        // Each thread opens its own QSQLITE connection under its own name, as a Qt database
        // connection is used only from the thread that created it; the 30-second busy timeout lets
        // one poster wait for the other's lock.
        auto poster = [path](int id, int count) {
            return QThread::create([=] {
                const QString name = QStringLiteral("poster%1").arg(id);
                {
                    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                    c.setDatabaseName(path);
                    c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
                    c.open();
                    Db other(name);
                    // 40 postings of 0.25 hours give each thread 10 hours; the days 1 + i % 20
                    // cycle through 1 to 20 May.
                    for (int i = 0; i < count; ++i) {
                        Transaction txn(&other);
                        Actuals::post(other, {1, 1}, QDate(2026, 5, 1 + i % 20), Fixed::fromDecimal(QStringLiteral("0.25")), 0);
                        txn.commit();
                    }
                    // The inner block destroys the QSqlDatabase and the Db before removeDatabase,
                    // so the connection is no longer held when its name is removed.
                    c.close();
                }
                QSqlDatabase::removeDatabase(name);
            });
        };
        QThread *a = poster(1, 40);
        QThread *b = poster(2, 40);
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        delete a;
        delete b;
        // Both threads' 80 postings make 20 hours and 1200 minutes over days 1 to 20; a lost
        // posting would leave less.
        QCOMPARE(lineState(QStringLiteral("1/1")), QStringLiteral("1/1: 26/05/01..26/05/20 20 1200 0"));
        QCOMPARE(orderState(QStringLiteral("1")), QStringLiteral("1: 20 1200"));
    }

    void timesAndHoursAsTheScreenShowsThem_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("hours");
        // 08:30 to 17:15 is 8.75 hours; less the 1.00 break, 7.75.
        QTest::newRow("a day with a break") << "08:30" << "17:15" << "1.00" << "7.75";
        // 20 minutes are 0.333… hours, shown with two decimals as 0.33.
        QTest::newRow("twenty minutes") << "08:00" << "08:20" << "" << "0.33";
        // One minute is 0.0166… hours, which shows as 0.02, not 0.00.
        QTest::newRow("one minute rounds up") << "08:00" << "08:01" << "" << "0.02";
        QTest::newRow("end before start") << "08:00" << "07:00" << "" << "0.00";
        QTest::newRow("no times, a break") << "__:__" << "__:__" << "0.50" << "0.00";
        // 30 minutes are 0.5 hours; less a 0.501 break that is −0.001, which must show as 0.00
        // rather than −0.00.
        QTest::newRow("a tiny negative is no minus zero") << "08:00" << "08:30" << "0.501" << "0.00";
        // 1.05 hours are 63 minutes, so the end "09:3_" counts as 09:03.
        QTest::newRow("a half-typed end counts its first digit") << "08:00" << "09:3_" << "" << "1.05";
        // 25:70 is read as 25 × 60 + 70 = 1570 minutes, 26.166… hours, so out-of-range hours and
        // minutes are not refused.
        QTest::newRow("times are taken as typed") << "00:00" << "25:70" << "" << "26.17";
    }
    void timesAndHoursAsTheScreenShowsThem()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, pause);
        QFETCH(QString, hours);
        QCOMPARE(TicketText::workedHours(start, end, pause), hours);
    }

    void typedNumbersAsWholeNumbers()
    {
        QCOMPARE(TicketText::whole(QStringLiteral("0012")), std::optional<qint64>(12));
        QCOMPARE(TicketText::whole(QStringLiteral("-7")), std::optional<qint64>(-7));
        // Empty text counts as 0, while a decimal or a number too large for 64 bits gives no value
        // at all.
        QCOMPARE(TicketText::whole(QStringLiteral("")), std::optional<qint64>(0));
        QCOMPARE(TicketText::whole(QStringLiteral("12.5")), std::nullopt);
        QCOMPARE(TicketText::whole(QStringLiteral("99999999999999999999")), std::nullopt);
        // hoursText pads to two decimals and rounds 2.345 to 2.35; "1,5" is not read as a number
        // and comes back unchanged.
        QCOMPARE(TicketText::hoursText(QStringLiteral("-2")), QStringLiteral("-2.00"));
        QCOMPARE(TicketText::hoursText(QStringLiteral("2.345")), QStringLiteral("2.35"));
        QCOMPARE(TicketText::hoursText(QStringLiteral("1,5")), QStringLiteral("1,5"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TicketBookTest)
#include "tst_ticketbook.moc"
