// The planning engine on a small fixed calendar: March and April 2026 are
// present (weekends, 20 March and 29 April are holidays), February and May are
// not. Each golden case lays an order's rows and compares every row as shown.
#include "clock.h"
#include "db.h"
#include "demodata.h"
#include "planengine.h"
#include "schema.h"
#include "testkit.h"
#include "textrules.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace Plan;

using TestData::monthFlags;

namespace {

// One order row as a case types it; makeSheet turns each field into the text that the matching
// sheet row holds.
struct RowIn
{
    // processText turns 0 into an empty process box, so the row has no process.
    int process;  // 0: no process
    QString hours;
    // Written into the row's predSeq box as its decimal text.
    int predSeq;
    // Written as its decimal text unless overlapText is given.
    int overlap;
    // Lets a case type text that an int cannot hold, such as "50.50000000000000001".
    QString overlapText = {};  // typed in place of the whole percentage when given
};

// A further step after the first planning: the sheet and planner as they stand.
using Step = std::function<void(Planner &, Sheet &, TestDb &)>;

// One golden case: the header dates, the rows typed, an optional further step, and what the rows,
// the header start and the messages must look like afterwards.
struct Case
{
    const char *name;
    // Read by TextRules::parseDateText and written back through headerDateText, so it is given as
    // "yy/MM/dd", for example "26/04/30".
    QString due;
    QString start;  // empty: no production start
    QList<RowIn> rows;
    Step step;      // runs after the automatic planning; null: none
    // Only the first expected.size() rows are compared, so {"-", "-"} checks two rows and ignores
    // the rest.
    QStringList expected;   // per row: "start end days span perDay capacity"; "-" for a row without dates
    QString expectedStart;  // the production start box afterwards, as a date or empty
    // How many times the Missing text must appear among the planner's messages.
    int messages;           // missing-month messages expected
    // The messages other than Missing, in the order they were shown.
    QStringList others = {};  // any other message expected, "title: text"
};

// The process box text for a code, zero-padded to three digits: 10 gives " 010 : 工程" and 99 gives
// " 099 : 工程".
QString processText(int code)
{
    return code == 0 ? QString() : QStringLiteral(" %1 : 工程").arg(code, 3, 10, QLatin1Char('0'));
}

// Every row's date boxes are first set to emptyRowDate, so rows beyond the case's list read as
// undated; then the case fills rows 0 to rows.size()-1. This needs the case to have no more rows
// than the Sheet holds.
Sheet makeSheet(const Case &c)
{
    Sheet s;
    s.due = headerDateText(TextRules::parseDateText(c.due));
    // An empty start gives emptyHeaderDate, which the planner reads as no production start.
    s.start = c.start.isEmpty() ? emptyHeaderDate() : headerDateText(TextRules::parseDateText(c.start));
    for (SheetRow &row : s.rows)
        row.start = row.end = emptyRowDate();
    for (int r = 0; r < c.rows.size(); ++r) {
        const RowIn &in = c.rows.at(r);
        s.rows[r].process = processText(in.process);
        s.rows[r].hours = in.hours;
        s.rows[r].predSeq = QString::number(in.predSeq);
        // The text replaces the whole overlap box, not only its fractional part.
        s.rows[r].overlap = in.overlapText.isEmpty() ? QString::number(in.overlap) : in.overlapText;
    }
    return s;
}

// The text compared with a case's expected line: the two dates, trimmed of the leading spaces that
// setRowStart and setRowEnd add, then days, span, perDay and capacity as they are. An empty field
// leaves a double space, as in "26/04/06 26/04/10    ".
QString shown(const SheetRow &row)
{
    // A row whose start box holds no valid date shows as "-", and its end and figures are not
    // compared.
    if (!boxDate(row.start).isValid())
        return QStringLiteral("-");
    return QStringList{row.start.trimmed(), row.end.trimmed(), row.days, row.span, row.perDay, row.capacity}.join(
        QLatin1Char(' '));
}

// The message for a month without a calendar row; run counts it apart from every other message.
const QString Missing = QStringLiteral("日付エラー: 社内暦が存在しません。\n処理を中断します。");

// Setting a row's start or end box as the user types it.
void setRowStart(Sheet &s, int r, const char *date) { s.rows[r].start = QStringLiteral("  ") + QLatin1String(date); }
// Both helpers prefix two spaces, the way the date boxes hold their dates; shown trims them off
// again.
void setRowEnd(Sheet &s, int r, const char *date) { s.rows[r].end = QStringLiteral("  ") + QLatin1String(date); }

} // namespace

// init gives each test a fresh TestDb with the March and April 2026 calendar and five processes,
// and cleanup drops it, so no test sees another test's edits.
class PlanEngineTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Every planner message as "title: text", collected by the callback in run and cleared in
    // init.
    QStringList messages;

    // Both lists are rebuilt on each call; the _data slots pass only an index, and the test slot
    // looks its case up again.
    static QList<Case> cases();
    static QList<Case> nearWholeCases();

    // Lays the case's order, runs its further step and compares every row shown.
    void run(const Case &c)
    {
        DbSource source;
        // The callback records each message so that run can compare the count of Missing and the
        // remaining messages.
        Planner planner(&source, [this](const QString &text, const QString &title) { messages << title + QStringLiteral(": ") + text; });
        Sheet sheet = makeSheet(c);
        planner.clear();
        planner.autoPlan(sheet);
        // The step uses the same planner and sheet, so it sees what the first planning left, for
        // example the days behind rowDays.
        if (c.step)
            c.step(planner, sheet, *db);
        QStringList got;
        // Rows beyond the expected list are not compared.
        for (int r = 0; r < c.expected.size(); ++r)
            got << shown(sheet.rows[r]);
        QCOMPARE(got, c.expected);
        // The start box counts as empty when nothing is left after trimming and removing '_' and
        // '/', so "__/__/__" compares as an empty string; otherwise it compares trimmed.
        QCOMPARE(sheet.start.trimmed().remove(QLatin1Char('_')).remove(QLatin1Char('/')).isEmpty()
                     ? QString()
                     : sheet.start.trimmed(),
                 c.expectedStart);
        // Missing is removed from a copy, so the other messages compare in their order while
        // Missing is only counted.
        QStringList others = messages;
        others.removeAll(Missing);
        QCOMPARE(messages.count(Missing), c.messages);
        QCOMPARE(others, c.others);
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDb>();
        messages.clear();
        // Character i of cal3 flags day i+1, and '1' marks a holiday; this is why april[27] in a
        // later step is 28 April. The holiday lists here add 20 March and 29 April.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2026, 3, ?)"), {monthFlags(2026, 3, {20})});
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2026, 4, ?)"), {monthFlags(2026, 4, {29})});
        // kot3 becomes the capacity column, rounded half to even: 7.5 shows as 8 and 6.5 as 6.
        // Code 40 with 0 and code 50 with no value count as 1, as one golden case shows.
        const QList<QVariantList> processes = {
            {10, QStringLiteral("切断"), 8}, {20, QStringLiteral("旋盤"), 7.5}, {30, QStringLiteral("組立"), 6.5},
            {40, QStringLiteral("検査"), 0}, {50, QStringLiteral("梱包"), QVariant()}};
        for (const QVariantList &p : processes)
            db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot3) VALUES (?, ?, ?)"), p);
    }
    void cleanup() { db.reset(); }

    void goldenCases_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }
    void goldenCases()
    {
        QFETCH(int, index);
        run(cases().at(index));
    }

    // Counts that the decimal values make exactly whole, or exactly half a
    // hundredth, on a calendar of May 2003.
    void nearWholeValues_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = nearWholeCases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }
    void nearWholeValues()
    {
        QFETCH(int, index);
        // May 2003 is given as a literal flag string: "0011100..." makes the 3rd to 5th holidays,
        // matching the list in nearWholeCases.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2003, 4, ?)"), {monthFlags(2003, 4, {29})});
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2003, 5, '0011100001100000110000011000001')"));
        run(nearWholeCases().at(index));
    }

    // The walks on their own: the window count, and where a walk stops.
    void walks_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // windowCount throwing Planner::MissingMonth is recorded as -1.
        QTest::addColumn<int>("expected");  // -1: stops like a missing month
        QTest::newRow("one working day") << QDate(2026, 4, 30) << QDate(2026, 4, 30) << 1;
        QTest::newRow("one holiday") << QDate(2026, 4, 29) << QDate(2026, 4, 29) << 0;
        QTest::newRow("reversed by one day counts 0") << QDate(2026, 4, 30) << QDate(2026, 4, 29) << 0;
        // A start one day after the end counts 0, but two days after makes the walk throw, the
        // same as a missing month.
        QTest::newRow("reversed by two days has no end") << QDate(2026, 4, 30) << QDate(2026, 4, 28) << -1;
        // April 2026 has 30 days, 8 of them weekend days, and 29 April is a holiday: 30 - 8 - 1 =
        // 21.
        QTest::newRow("whole April") << QDate(2026, 4, 1) << QDate(2026, 4, 30) << 21;
        // 30 and 31 March plus 1 to 3 April are all weekdays, which gives 5 across two calendar
        // rows.
        QTest::newRow("across the month end") << QDate(2026, 3, 30) << QDate(2026, 4, 3) << 5;
        // February has no calendar row, so the walk throws as soon as it meets it.
        QTest::newRow("into a month without row") << QDate(2026, 2, 27) << QDate(2026, 3, 3) << -1;
        QTest::newRow("after the last month") << QDate(2026, 4, 30) << QDate(2026, 5, 1) << -1;
    }
    void walks()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, expected);
        DbSource source;
        Planner planner(&source, [](const QString &, const QString &) {});
        // Starts at -1 so that a throw leaves the same value as the catch sets.
        int got = -1;
        try {
            got = planner.windowCount(from, to);
        } catch (const Planner::MissingMonth &) {
            got = -1;
        }
        QCOMPARE(got, expected);
    }

    // An empty or short cal3 leaves the days it does not reach as holidays.
    void shortDayFlagsAreHolidays()
    {
        // The flags decide alone, whatever the weekday: 5 April 2026 is a Sunday but counts as
        // working because its flag is '0', while 6 April lies past the five characters and is a
        // holiday.
        db->exec(QStringLiteral("UPDATE cal SET cal3 = '00000' WHERE cal2 = 4"));
        DbSource source;
        Planner planner(&source, [](const QString &, const QString &) {});
        QVERIFY(planner.working(QDate(2026, 4, 5)));
        QVERIFY(!planner.working(QDate(2026, 4, 6)));
        // With no cal3 at all, even 1 April, a Wednesday, is a holiday.
        db->exec(QStringLiteral("UPDATE cal SET cal3 = NULL WHERE cal2 = 4"));
        QVERIFY(!planner.working(QDate(2026, 4, 1)));
    }

    // The checks of "自動算出", in their order.
    void headerChecks_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("onStart");
        // Each row fails on one check only. The start-box rows use a valid due date of 28 April,
        // so they reach the start checks.
        QTest::newRow("no due date") << "      __/__/__" << "" << "製造納期が不正です。" << false;
        QTest::newRow("impossible due date") << "      26/02/30" << "" << "製造納期が不正です。" << false;
        QTest::newRow("due month missing") << "      26/05/01" << "" << "指定された製造納期に対する社内暦が存在しません。" << false;
        QTest::newRow("due on a holiday") << "      26/04/29" << "" << "指定された製造納期は休日です。" << false;
        QTest::newRow("start after due") << "      26/04/28" << "      26/04/30" << "製造開始日が不正です。" << true;
        QTest::newRow("start month missing") << "      26/04/28" << "      26/02/27" << "指定された製造開始日に対する社内暦が存在しません。" << true;
        QTest::newRow("start on a holiday") << "      26/04/28" << "      26/04/26" << "指定された製造開始日は休日です。" << true;
        QTest::newRow("start on the due date") << "      26/04/28" << "      26/04/28" << "" << false;
        // A start with its day still unfilled is neither refused nor kept; checkHeader resets the
        // box, which the test checks after the call.
        QTest::newRow("partial start is reset") << "      26/04/28" << "      26/04/__" << "" << false;
    }
    void headerChecks()
    {
        QFETCH(QString, due);
        QFETCH(QString, start);
        QFETCH(QString, message);
        QFETCH(bool, onStart);
        DbSource source;
        Planner planner(&source, [](const QString &, const QString &) {});
        Sheet sheet;
        sheet.due = due;
        sheet.start = start.isEmpty() ? emptyHeaderDate() : start;
        // An empty refusal means the header is accepted; otherwise it carries the message and
        // whether the fault lies in the start box.
        const auto refusal = planner.checkHeader(sheet);
        QCOMPARE(refusal ? refusal->text : QString(), message);
        if (refusal)
            QCOMPARE(refusal->onStartBox, onStart);
        // When accepted, a start that is not a full date must have been put back to
        // emptyHeaderDate.
        if (!refusal && !boxDate(start).isValid())
            QCOMPARE(sheet.start, emptyHeaderDate());
    }

    void hoursTotal_data()
    {
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<qlonglong>("total");
        // The running total is rounded half to even after each addition: 1.5 gives 2, then 2 + 1.5
        // = 3.5 gives 4. Likewise 0.5 gives 0 and 0 + 0.5 gives 0 again, and -2.5 gives -2, then
        // -2 + 1 = -1.
        QTest::newRow("halves to even as the total runs") << QStringList{"1.5", "1.5"} << 4LL;
        QTest::newRow("two halves give 0") << QStringList{"0.5", "0.5"} << 0LL;
        QTest::newRow("each step rounded") << QStringList{"2.4", "2.4"} << 4LL;
        QTest::newRow("12.5 rounds before 8 is added") << QStringList{"12.5", "8"} << 20LL;
        // Hours that are empty or not a number add nothing.
        QTest::newRow("empty rows count 0") << QStringList{"", "abc", "3"} << 3LL;
        QTest::newRow("negative hours") << QStringList{"-2.5", "1"} << -1LL;
    }
    void hoursTotal()
    {
        QFETCH(QStringList, hours);
        QFETCH(qlonglong, total);
        Sheet sheet;
        for (int r = 0; r < hours.size(); ++r)
            sheet.rows[r].hours = hours.at(r);
        QCOMPARE(Store::hoursTotal(sheet), total);
    }

    // The demo's plans are what the engine lays, stored as the scheduling screen stores them.
    void demoOrdersArePlanned()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("demo.db"));
        QString error;
        QVERIFY2(Schema::createDatabase(path, &error), qPrintable(error));
        DemoCounts counts;
        counts.year = 2026;
        // The clock is reset before QVERIFY2, which returns on failure, so a failed fill never
        // leaves the fixed day set for later tests.
        Clock::setToday(QDate(2026, 12, 14)); // the demo stands around this day, whenever the test runs
        const bool filled = fillDemo(path, counts, &error);
        Clock::setToday(QDate());
        QVERIFY2(filled, qPrintable(error));
        {
            // A connection of its own name keeps these checks apart from the default connection.
            // It lives inside the block, so it and its queries are gone before removeDatabase
            // runs.
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-check"));
            c.setDatabaseName(path);
            QVERIFY(c.open());
            // Returns -1 when the query fails or has no row, which makes every check that follows
            // fail.
            auto scalar = [&c](const char *sql) {
                QSqlQuery q(c);
                if (!q.exec(QLatin1String(sql)) || !q.next())
                    return -1;
                return q.value(0).toInt();
            };
            // open counts zmm rows with no zmm6 that have at least one zdl row; planned counts
            // rows with no zmm6 and a zmm8.
            const int open = scalar("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NULL AND zmm1 IN (SELECT zdl1 FROM zdl)");
            const int planned = scalar("SELECT COUNT(*) FROM zmm WHERE zmm8 IS NOT NULL AND zmm6 IS NULL");
            QVERIFY(open > 20);
            // all but a few of the newest open orders are planned, and every closed one
            QVERIFY2(planned <= open && open - planned <= 5, qPrintable(QStringLiteral("%1 of %2").arg(planned).arg(open)));
            QVERIFY(scalar("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NOT NULL") > 10);
            QCOMPARE(scalar("SELECT COUNT(*) FROM zmm WHERE zmm8 IS NULL AND zmm6 IS NOT NULL"), 0);
            // No unplanned open order may have a planned order with a larger zmm1, so only the
            // orders with the highest zmm1 may be left unplanned.
            QCOMPARE(scalar("SELECT COUNT(*) FROM zmm u WHERE u.zmm6 IS NULL AND u.zmm8 IS NULL "
                            "AND u.zmm1 IN (SELECT zdl1 FROM zdl) "
                            "AND EXISTS (SELECT 1 FROM zmm p WHERE p.zmm8 IS NOT NULL AND p.zmm1 > u.zmm1)"),
                     0);
            // the header: planned end = production due date, start = the first line's start, the hours total
            QCOMPARE(scalar("SELECT COUNT(*) FROM zmm JOIN zdl ON zdl1 = zmm1 AND zdl2 = 0 WHERE zmm8 IS NOT NULL "
                            "AND (zmm9 IS NOT zmm30 OR zmm8 IS NOT zdl4 OR zmm15 < 1)"),
                     0);
            // every line dated, within the order's window, start on or before end
            QCOMPARE(scalar("SELECT COUNT(*) FROM zdl JOIN zmm ON zmm1 = zdl1 WHERE zmm8 IS NOT NULL "
                            "AND (zdl4 IS NULL OR zdl5 IS NULL OR zdl4 > zdl5 OR zdl4 < zmm8 OR zdl5 > zmm9)"),
                     0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("demo-check"));
    }
};

QList<Case> PlanEngineTest::cases()
{
    // Back to back from 30 April: 24 h at capacity 8 take 3 days, 17 to 21 April, a span of 5
    // because the 18th and 19th are a weekend. The last row's 4-day span from 27 to 30 April holds
    // 3 working days, because the 29th is a holiday.
    const QList<RowIn> threeRows = {{10, "24", 0, 100}, {20, "20", 10, 100}, {30, "19", 20, 100}};
    const QStringList threeRowsPlanned = {"26/04/17 26/04/21 3 5 8 8", "26/04/22 26/04/26 3 5 6.67 8",
                                          "26/04/27 26/04/30 3 4 6.33 6"};
    return {
        {"back to back from the due date", "26/04/30", "", threeRows, nullptr, threeRowsPlanned, "26/04/17", 0},
        {"50 % overlap computes the start and fits", "26/04/30", "",
         {{10, "40", 0, 100}, {20, "32", 10, 50}}, nullptr,
         {"26/04/22 26/04/26 3 5 13.33 8", "26/04/24 26/04/28 3 5 10.67 8", "-"}, "26/04/22", 0},
        {"given start: fitted, remainder to the first longest row", "26/04/30", "26/04/20",
         {{10, "24", 0, 100}, {10, "24", 10, 100}, {10, "24", 20, 100}}, nullptr,
         {"26/04/20 26/04/21 2 2 12 8", "26/04/22 26/04/26 3 5 8 8", "26/04/27 26/04/30 3 4 8 8"}, "26/04/20", 0},
        {"given start: an offset of 0.3 fills the window exactly", "26/04/30", "26/04/02",
         {{10, "40", 0, 100}, {10, "64", 10, 100}, {10, "32", 20, 100}}, nullptr,
         {"26/04/02 26/04/09 6 8 6.67 8", "26/04/10 26/04/22 9 13 7.11 8", "26/04/23 26/04/30 5 8 6.40 8"},
         "26/04/02", 0},
        {"rows squeezed onto the start", "26/04/30", "26/04/28",
         {{10, "8", 0, 100}, {10, "8", 10, 100}, {10, "8", 20, 100}, {10, "8", 30, 100}}, nullptr,
         {"26/04/28 26/04/28 1 1 8 8", "26/04/28 26/04/28 1 1 8 8", "26/04/28 26/04/29 1 2 8 8",
          "26/04/30 26/04/30 1 1 8 8"},
         "26/04/28", 0},
        {"missing month met twice, capacities stay", "26/03/04", "",
         {{10, "16", 0, 100}, {20, "24", 10, 50}},
         [](Planner &, Sheet &s, TestDb &) {
             // Planning back from 4 March runs into February, which has no calendar row. The rows
             // stay undated, but their capacities (8 for 8 and 7.5 for 7.5, rounded) are already
             // filled in.
             QCOMPARE(s.rows[0].capacity, QStringLiteral("8"));
             QCOMPARE(s.rows[1].capacity, QStringLiteral("8"));
         },
         {"-", "-"}, "", 2},
        {"row without process", "26/04/30", "",
         {{10, "24", 0, 100}, {0, "", 0, 0}, {10, "16", 20, 100}}, nullptr,
         {"26/04/22 26/04/26 3 5 8 8", "26/04/27 26/04/27 1 1 0 ", "26/04/28 26/04/30 2 3 8 8"}, "26/04/22", 0},
        {"capacity 0, no value and no process row count as 1", "26/04/30", "",
         {{40, "3", 0, 100}, {50, "2", 10, 100}, {99, "1.4", 20, 100}}, nullptr,
         {"26/04/22 26/04/26 3 5 1 1", "26/04/27 26/04/29 2 3 1 1", "26/04/30 26/04/30 1 1 1.40 "}, "26/04/22", 0},
        {"no row with a process leaves the start empty", "26/04/30", "", {}, nullptr, {"-", "-"}, "", 0},
        {"re-plan from an edited start", "26/04/30", "", threeRows,
         [](Planner &p, Sheet &s, TestDb &) {
             // Row 1 now starts on 14 April and keeps its end of 21 April: 6 working days for 20 h
             // gives 3.33 per day. Row 2 follows from the 22nd, while row 0 and the header start
             // stay as they were.
             setRowStart(s, 1, "26/04/14");
             p.planAfterStartChange(s, 1);
         },
         {"26/04/17 26/04/21 3 5 8 8", "26/04/14 26/04/21 6 8 3.33 8", "26/04/22 26/04/30 6 9 3.17 6"}, "26/04/17",
         0},
        {"re-plan from the due date squeezes every row", "26/04/30", "", threeRows,
         [](Planner &p, Sheet &s, TestDb &) {
             // Starting row 0 on the due date leaves one day for every row, so each row's per-day
             // figure equals its hours.
             setRowStart(s, 0, "26/04/30");
             p.planAfterStartChange(s, 0);
         },
         {"26/04/30 26/04/30 1 1 24 8", "26/04/30 26/04/30 1 1 20 8", "26/04/30 26/04/30 1 1 19 6"}, "26/04/17", 0},
        {"re-plan takes an unplanned predecessor's days from its dates", "26/04/30", "", {},
         [](Planner &p, Sheet &s, TestDb &) {
             // After clear, the planner holds no days from a first planning, so row 0's days must
             // come from its dates: 6 to 10 April, which are 5 working days.
             p.clear();  // an order just loaded
             s.rows[0] = {processText(10), "40", "0", "100", "  26/04/06", "  26/04/10", "", "", "", ""};
             s.rows[1] = {processText(10), "16", "10", "100", "  26/04/20", emptyRowDate(), "", "", "", ""};
             s.rows[2] = {processText(20), "16", "10", "50", emptyRowDate(), emptyRowDate(), "", "", "", ""};
             p.planAfterStartChange(s, 1);
         },
         {"26/04/06 26/04/10    ", "26/04/20 26/04/23 4 4 4 8", "26/04/21 26/04/24 4 4 4 8"}, "", 0},
        {"an edited end recomputes only its row", "26/04/30", "", threeRows,
         [](Planner &p, Sheet &s, TestDb &) {
             // Ending row 0 on 22 April gives 4 working days (17, 20, 21 and 22 April) for 24 h,
             // which is 6 per day. rowDays counts rows from 1, so rowDays(1) is row 0.
             setRowEnd(s, 0, "26/04/22");
             QCOMPARE(p.recalcRowAfterEnd(s, 0), Planner::EndResult::Recomputed);
             QCOMPARE(p.rowDays(1), 4);
         },
         {"26/04/17 26/04/22 4 6 6 8", threeRowsPlanned.at(1), threeRowsPlanned.at(2)}, "26/04/17", 0},
        {"an edited end over holidays only", "26/04/30", "", threeRows,
         [](Planner &p, Sheet &s, TestDb &) {
             // 25 and 26 April are a weekend. The row keeps its old figures, shows the input
             // error, and rowDays(3), which is row 2, becomes 0.
             setRowStart(s, 2, "26/04/25");
             setRowEnd(s, 2, "26/04/26");
             QCOMPARE(p.recalcRowAfterEnd(s, 2), Planner::EndResult::NoWorkingDay);
             QCOMPARE(p.rowDays(3), 0);
         },
         {threeRowsPlanned.at(0), threeRowsPlanned.at(1), "26/04/25 26/04/26 3 4 6.33 6"}, "26/04/17", 0,
         {"入力エラー: 実働日が存在しません。"}},
        {"second run after a calendar change", "26/04/30", "", threeRows,
         [](Planner &p, Sheet &s, TestDb &db) {
             QString april = monthFlags(2026, 4, {29});
             // Making 28 April a holiday and clearing the header start lets autoPlan lay every row
             // from the due date again, one working day earlier.
             april[27] = QLatin1Char('1');  // 28 April becomes a holiday
             db.exec(QStringLiteral("UPDATE cal SET cal3 = ? WHERE cal1 = 2026 AND cal2 = 4"), {april});
             s.start = emptyHeaderDate();
             p.autoPlan(s);
         },
         {"26/04/16 26/04/20 3 5 8 8", "26/04/21 26/04/23 3 3 6.67 8", "26/04/24 26/04/30 3 7 6.33 6"}, "26/04/16",
         0},
    };
}

QList<Case> PlanEngineTest::nearWholeCases()
{
    // May 2003: the 3rd-5th, 10th-11th, 17th-18th, 24th-25th and 31st are holidays
    return {
        {"overlap 90 on 5 days: one day of overlap", "03/05/30", "",
         {{10, "40", 0, 100}, {10, "16", 10, 90}}, nullptr,
         {"03/05/23 03/05/28 4 6 10 8", "03/05/29 03/05/30 2 2 8 8"}, "03/05/23", 0},
        {"overlap 90 on 15 days: two days of overlap", "03/05/30", "",
         {{10, "120", 0, 100}, {10, "16", 10, 90}}, nullptr,
         {"03/05/12 03/05/28 13 17 9.23 8", "03/05/28 03/05/29 2 2 8 8"}, "03/05/12", 0},
        {"overlap typed a hair above a half rounds up", "03/05/30", "",
         {{10, "40", 0, 100}, {10, "32", 10, 0, "50.50000000000000001"}}, nullptr,
         {"03/05/22 03/05/27 4 6 10 8", "03/05/26 03/05/28 3 3 10.67 8"}, "03/05/22", 0},
        {"re-planned overlap 90 on 5 days moves the row a day", "03/05/30", "",
         {{10, "40", 0, 100}, {10, "40", 10, 90}},
         [](Planner &p, Sheet &s, TestDb &) {
             // Row 0 now starts on 19 May. Row 1, overlapping it by 90 %, starts on the 23rd, and
             // the header start reads 20 May.
             setRowStart(s, 0, "03/05/19");
             p.planAfterStartChange(s, 0);
         },
         {"03/05/19 03/05/25 5 7 8 8", "03/05/23 03/05/29 5 7 8 8"}, "03/05/20", 0},
        {"no offset fills the window: remainder to the longest row", "03/05/30", "03/05/13",
         {{10, "8", 0, 100}, {10, "24", 10, 100}, {10, "48", 20, 100}}, nullptr,
         {"03/05/13 03/05/13 1 1 8 8", "03/05/14 03/05/19 4 6 6 8", "03/05/20 03/05/30 9 11 5.33 8"}, "03/05/13",
         0},
        {"hours a hair under one and a half days", "03/05/30", "",
         {{10, "11.99999999999999999", 0, 100}}, nullptr, {"03/05/30 03/05/30 1 1 12 8"}, "03/05/30", 0},
        {"5.55 h over 6 days", "03/05/30", "", {{40, "5.55", 0, 100}}, nullptr,
         {"03/05/23 03/05/30 6 8 0.93 1"}, "03/05/23", 0},
        {"7.35 h fitted into 6 days", "03/05/30", "03/05/23", {{40, "7.35", 0, 100}}, nullptr,
         {"03/05/23 03/05/30 6 8 1.23 1"}, "03/05/23", 0},
        {"11.79 h over an edited end of 6 days", "03/05/30", "", {{40, "11.79", 0, 100}},
         [](Planner &p, Sheet &s, TestDb &) {
             // 15 to 22 May holds 6 working days (15, 16 and 19 to 22), so 11.79 h / 6 = 1.965
             // shows as 1.97.
             setRowEnd(s, 0, "03/05/22");
             QCOMPARE(p.recalcRowAfterEnd(s, 0), Planner::EndResult::Recomputed);
         },
         {"03/05/15 03/05/22 6 8 1.97 1"}, "03/05/15", 0},
    };
}

QTEST_MAIN(PlanEngineTest)
#include "tst_planengine.moc"
