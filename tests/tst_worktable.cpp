// The work table of the workload chart and the rules of its grid: how one
// line's hours are spread over its working days, which lines a month takes,
// what the work table and the day totals hold after a build, two charts
// drawing at once, and which cells of a column are painted in which colour.
#include "chartrules.h"
#include "db.h"
#include "testkit.h"
#include "worktable.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace WorkTable;

// Registers WorkTable::Line with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(WorkTable::Line)

using TestData::monthFlags;

namespace {

// Reads an ISO date such as "2003-05-12"; text in another form gives an invalid QDate.
QDate d(const char *iso) { return QDate::fromString(QLatin1String(iso), Qt::ISODate); }

// April to May 2003 with Golden Week (29 April, 3 to 6 May) as holidays; no June.
Calendar spring2003()
{
    Calendar c;
    // The day numbers given to monthFlags are the holidays; Saturdays and Sundays are off as well,
    // as the spreads that skip 17 and 18 May show.
    c.setMonth(2003, 4, monthFlags(2003, 4, {29}));
    c.setMonth(2003, 5, monthFlags(2003, 5, {3, 4, 5, 6}));
    return c;
}

// "05-12 3" per booking, in the order booked.
QStringList shown(const QList<Booking> &bookings)
{
    // Lists the bookings in the order the spread produced them, so the tests also check which day
    // comes first.
    QStringList out;
    for (const Booking &b : bookings)
        out << b.day.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') + b.hours.toText();
    return out;
}

// SkipEmptyParts makes split("") an empty list, the form the rows with no bookings expect.
QStringList split(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts); }

// Index 0 of the column is not read; levels run from 1 to Levels and the text stops at the first
// Empty cell, so a column filled to three levels reads like "CCR".
QString cells(const std::array<ChartRules::Cell, ChartRules::Levels + 1> &column)
{
    QString out;
    for (int k = 1; k <= ChartRules::Levels; ++k) {
        switch (column[k]) {
        case ChartRules::Cell::Empty: return out;
        case ChartRules::Cell::Within: out += QLatin1Char('C'); break;
        case ChartRules::Cell::Over: out += QLatin1Char('R'); break;
        case ChartRules::Cell::Beyond: out += QLatin1Char('Y'); break;
        }
    }
    return out;
}

} // namespace

class WorkTableTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;

    // Writes one cal row per month; months held by spring2003 get its holidays, others such as
    // June get monthFlags with none listed.
    void calendarRows(const QList<std::pair<int, int>> &months)
    {
        const Calendar spring = spring2003();
        for (auto [year, month] : months) {
            const QString f = spring.hasMonth(year, month) ? spring.dayFlags(year, month) : monthFlags(year, month);
            db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (?, ?, ?)"), {year, month, f});
        }
    }
    // zmm2 and zmm3 split the number, 300001 into 3 and 1; zmm6 takes the completion date, NULL
    // for an open order.
    void order(int number, const QVariant &completed = QVariant())
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm6) VALUES (?, ?, ?, ?)"),
                 {number, number / 100000, number % 100000, completed});
    }
    // zdl4 and zdl5 take the planned start and end, zdl6 the hours and zdl18 the done flag.
    void line(int number, int lineNo, int process, const QVariant &start, const QVariant &end, double hours,
              int done = 0)
    {
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl4, zdl5, zdl6, zdl18) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {number, lineNo, process, start, end, hours, done});
    }
    // "order/line MM-dd hours" of every row of a connection's ksf.
    static QStringList table(const QString &connection)
    {
        // The table name is unqualified, so SQLite reads the connection's temp ksf ahead of the
        // file's main one; that is how each chart's bookings are seen apart.
        QSqlQuery q(QSqlDatabase::database(connection));
        q.exec(QStringLiteral("SELECT ksf1, ksf2, ksf3, ksf4 FROM ksf ORDER BY ksf1, ksf2, ksf3"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1/%2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).toString().mid(5),
                                                     Fixed::fromField(q.value(3)).toText());
        return out;
    }
    static QString sysName() { return Db::sys()->connectionName(); }

private slots:
    // Each test gets a new TestDb, so no cal, zmm, zdl or ksf rows carry over between tests.
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup() { db.reset(); }

    void spreadsOneLine_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<double>("hours");
        QTest::addColumn<QStringList>("bookings");

        QTest::newRow("one working day keeps the decimals") << d("2003-05-07") << d("2003-05-07") << 7.5
                                                           << split("05-07 7.5");
        // 10 hours over the four working days 12 to 15 May: 10 / 4 = 2.5 becomes 3 on each day but
        // the last, which takes 10 − 9 = 1.
        QTest::newRow("share rounded up, remainder on the last day")
            << d("2003-05-12") << d("2003-05-15") << 10.0 << split("05-12 3,05-13 3,05-14 3,05-15 1");
        // Six working days with 17 and 18 May skipped: 9 / 6 = 1.5 becomes 2, five days take 10,
        // so the last takes −1.
        QTest::newRow("weekend skipped, negative remainder")
            << d("2003-05-12") << d("2003-05-19") << 9.0
            << split("05-12 2,05-13 2,05-14 2,05-15 2,05-16 2,05-19 -1");
        // 3 to 6 May are off, leaving 1, 2, 7, 8 and 9 May: 12 / 5 = 2.4 becomes 2, and the last
        // day takes 12 − 8 = 4.
        QTest::newRow("holidays skipped, share rounded down")
            << d("2003-05-01") << d("2003-05-09") << 12.0 << split("05-01 2,05-02 2,05-07 2,05-08 2,05-09 4");
        // 3 to 6 May hold no working day, so one booking on the start carries the hours rounded to
        // the whole number 8.
        QTest::newRow("no working day: whole hours on the start")
            << d("2003-05-03") << d("2003-05-06") << 7.5 << split("05-03 8");
        // 29 April is a holiday, so 28 and 30 April and 1 and 2 May share 10 hours as 3, 3, 3 and
        // 1 across the month's end.
        QTest::newRow("into the next month, one share over both")
            << d("2003-04-28") << d("2003-05-02") << 10.0 << split("04-28 3,04-30 3,05-01 3,05-02 1");
        QTest::newRow("end before start: the start alone") << d("2003-05-09") << d("2003-05-07") << 5.0
                                                           << split("05-09 5");
        // With the end before the start, 10 May takes all the hours though it is a Saturday,
        // rounded from 2.5 to 3.
        QTest::newRow("end before start on a holiday") << d("2003-05-10") << d("2003-05-01") << 2.5
                                                       << split("05-10 3");
        // −5 / 2 = −2.5 becomes −3, leaving −2 for the last day.
        QTest::newRow("negative hours round away from zero") << d("2003-05-12") << d("2003-05-13") << -5.0
                                                             << split("05-12 -3,05-13 -2");
        QTest::newRow("no hours") << d("2003-05-12") << d("2003-05-14") << 0.0 << split("05-12 0,05-13 0,05-14 0");
        // 7.25 / 3 ≈ 2.42 becomes 2, and the last day keeps the decimals as 7.25 − 4 = 3.25.
        QTest::newRow("fractional hours keep their decimals in the remainder")
            << d("2003-05-12") << d("2003-05-14") << 7.25 << split("05-12 2,05-13 2,05-14 3.25");
    }
    void spreadsOneLine()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(double, hours);
        QFETCH(QStringList, bookings);
        QList<Booking> out;
        MissingMonth missing;
        // SpreadProcessLine appends to out and returns true when each month of the span is in the
        // calendar.
        QVERIFY(SpreadProcessLine(Line{300012, 2, start, end, Fixed::fromDouble(hours)}, spring2003(), out, &missing));
        QCOMPARE(shown(out), bookings);
        Fixed sum;
        for (const Booking &b : out) {
            QCOMPARE(b.order, 300012);
            QCOMPARE(b.lineNo, 2);
            sum += b.hours;
        }
        // A lone booking from a span with no working day or with the end before the start carries
        // whole hours, so 7.5 and 2.5 would not match their sums; only several bookings or a
        // one-day span are summed.
        if (bookings.size() > 1 || start == end)
            QCOMPARE(sum, Fixed::fromDouble(hours)); // the bookings add up to the line's hours
    }

    void missingCalendarMonthBooksNothing_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("month");
        QTest::newRow("span runs into June") << d("2003-05-28") << d("2003-06-03") << 6;
        QTest::newRow("span starts in March") << d("2003-03-31") << d("2003-04-02") << 3;
    }
    void missingCalendarMonthBooksNothing()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, month);
        QList<Booking> out;
        MissingMonth missing;
        // A span that touches a month the calendar lacks books nothing at all, not even the days
        // of the months it has, and reports the first missing month.
        QVERIFY(!SpreadProcessLine(Line{1, 0, start, end, Fixed::fromInt(8)}, spring2003(), out, &missing));
        QVERIFY(out.isEmpty());
        QCOMPARE(missing.year, 2003);
        QCOMPARE(missing.month, month);
        // The month is padded to two digits, so June reads "06".
        QCOMPARE(missingCalendarMessage(missing),
                 QStringLiteral("2003年%1月のカレンダーが存在しません。").arg(month, 2, 10, QLatin1Char('0')));
    }

    // A fixture May: which lines are taken and what the work table and the day
    // totals hold afterwards.
    void buildsTheMonth()
    {
        calendarRows({{2003, 4}, {2003, 5}, {2003, 6}});
        order(300001);
        line(300001, 0, 10, "2003-05-12", "2003-05-15", 10);   // in May
        line(300001, 1, 20, "2003-04-25", "2003-05-09", 12);    // April into May
        line(300001, 2, 10, "2003-04-21", "2003-06-10", 0);    // starts before and ends after May
        line(300001, 3, 10, "2003-04-07", "2003-04-08", 4);    // April only
        line(300001, 4, 10, "2003-05-12", "2003-05-12", 5, 1); // completed line
        line(300001, 5, 10, "2003-05-12", QVariant(), 5);      // not planned
        order(300002, "2003-05-30");                           // completed order
        line(300002, 0, 10, "2003-05-12", "2003-05-12", 5);
        // The line of an order with no zmm row is still taken, as its 05-13 booking below shows.
        line(300003, 0, 10, "2003-05-13", "2003-05-13", 2.5);  // its order row is gone
        // the file's own ksf holds something from elsewhere
        db->exec(QStringLiteral("INSERT INTO main.ksf (ksf1, ksf2, ksf3, ksf4) VALUES (9, 9, '2003-05-12', 99)"));

        // Process 0 takes lines of every process, 10 and 20 alike.
        const BuildResult all = BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
        QVERIFY(!all.aborted);
        QStringList expected = split("300001/0 05-12 3,300001/0 05-13 3,300001/0 05-14 3,300001/0 05-15 1,"
                                     "300001/1 04-25 2,300001/1 04-28 2,300001/1 04-30 2,300001/1 05-01 2,"
                                     "300001/1 05-02 2,300001/1 05-07 2,300001/1 05-08 2,300001/1 05-09 -2");
        for (const char *day : {"04-21", "04-22", "04-23", "04-24", "04-25", "04-28", "04-30", "05-01", "05-02",
                                "05-07", "05-08", "05-09", "05-12", "05-13", "05-14", "05-15", "05-16", "05-19",
                                "05-20", "05-21", "05-22", "05-23", "05-26", "05-27", "05-28", "05-29", "05-30",
                                "06-02", "06-03", "06-04", "06-05", "06-06", "06-09", "06-10"})
            expected << QStringLiteral("300001/2 %1 0").arg(QLatin1String(day));
        expected << QStringLiteral("300003/0 05-13 2.5");
        // Both lists are sorted, so only the set of bookings is compared, not the order of the
        // build.
        expected.sort();
        QStringList got = table(sysName());
        got.sort();
        QCOMPARE(got, expected);

        // The totals are indexed by day of the month, 1 to 31.
        const DailyHours may = sumMonth(all.bookings, d("2003-05-01"), d("2003-05-31"));
        QCOMPARE(may[1], 2);
        QCOMPARE(may[9], -2);
        QCOMPARE(may[12], 3);
        QCOMPARE(may[13], 6);   // 3 + 0 + 2.5, rounded half to even after each booking
        QCOMPARE(may[15], 1);
        QCOMPARE(may[16], 0);
        QCOMPARE(may[31], 0);

        // one process; the file's ksf is left as it was
        const BuildResult twenty = BuildWorkTable(*Db::sys(), 20, d("2003-05-01"), d("2003-05-31"));
        QCOMPARE(twenty.bookings.size(), 8);
        QCOMPARE(table(sysName()).size(), 8);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM main.ksf")), 1);

        // the April chart takes the April lines and leaves the May ones
        const BuildResult april = BuildWorkTable(*Db::sys(), 10, d("2003-04-01"), d("2003-04-30"));
        QStringList lines;
        for (const Booking &b : april.bookings)
            if (!lines.contains(QString::number(b.lineNo)))
                lines << QString::number(b.lineNo);
        QCOMPARE(lines, split("2,3"));
    }

    // Decimal bookings of one day are added in order number and line number
    // order, whatever order the rows lie in.
    void dayTotalFollowsOrderAndLineNumbers()
    {
        calendarRows({{2003, 5}});
        line(300002, 0, 10, "2003-05-07", "2003-05-07", 1);
        line(300001, 1, 10, "2003-05-07", "2003-05-07", 0.5);
        line(300001, 0, 10, "2003-05-07", "2003-05-07", 0.5);
        // The rows are inserted in the reverse of their order and line numbers, so the rounded
        // total shows which order the build added them in.
        const BuildResult r = BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
        QCOMPARE(sumMonth(r.bookings, d("2003-05-01"), d("2003-05-31"))[7], 1); // 0, 0, 1 -- not 1, 2, 2
    }

    // Days centuries apart are written with their own dates.
    void bookingsFarApartKeepTheirDays()
    {
        calendarRows({{2003, 5}});
        // A calendar row for January 2300 puts that month in the calendar too.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2300, 1, ?)"), {monthFlags(2300, 1)});
        line(300001, 0, 10, "2003-05-12", "2003-05-12", 4);
        // Its end lies before its start, so the whole 3 hours go on 5 January 2300.
        line(300002, 0, 10, "2300-01-05", "2003-05-20", 3);   // ends in May, starts long after it
        line(300003, 0, 10, "2003-05-13", "2003-05-13", 2);
        BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
        // temp.ksf is read by name, and the dates come back in full ISO form, the year 2300
        // included.
        QCOMPARE(db->value(QStringLiteral("SELECT group_concat(ksf3, ',') FROM temp.ksf")).toString(),
                 QStringLiteral("2003-05-12,2300-01-05,2003-05-13"));
    }

    // Planned dates as other tools may have stored them: a date counts by the
    // day it begins with, whatever follows; a text that is no date leaves the
    // line unplanned.
    void plannedDatesAsStored_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QDate>("monthFirst");
        QTest::addColumn<QStringList>("bookings");

        QTest::newRow("plain days") << "2003-05-12" << "2003-05-13" << d("2003-05-01")
                                    << split("05-12 2,05-13 2");
        // The leading day counts whether a space or a "T" comes before the time of day.
        QTest::newRow("times of day") << "2003-05-12 08:00" << "2003-05-13T17:00" << d("2003-05-01")
                                      << split("05-12 2,05-13 2");
        // The April chart takes a line that starts on 30 April at 08:00 and books both its days,
        // the one in May as well.
        QTest::newRow("starts on the month's last day, with a time of day")
            << "2003-04-30 08:00" << "2003-05-01" << d("2003-04-01") << split("04-30 2,05-01 2");
        // A start that is no date leaves the line unplanned: it is skipped without stopping the
        // build.
        QTest::newRow("start no date") << "未定" << "2003-05-13" << d("2003-05-01") << QStringList();
        QTest::newRow("start a day that does not exist") << "2003-04-31" << "2003-05-13" << d("2003-05-01")
                                                         << QStringList();
        QTest::newRow("end in another form") << "2003-05-12" << "2003/05/13" << d("2003-05-01") << QStringList();
    }
    void plannedDatesAsStored()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QDate, monthFirst);
        QFETCH(QStringList, bookings);
        calendarRows({{2003, 4}, {2003, 5}});
        line(300001, 0, 10, start, end, 4);
        const BuildResult r = BuildWorkTable(*Db::sys(), 0, monthFirst, monthFirst.addMonths(1).addDays(-1));
        QVERIFY(!r.aborted);
        QCOMPARE(shown(r.bookings), bookings);
    }

    void missingMonthStopsTheBuild()
    {
        calendarRows({{2003, 5}});
        line(300001, 0, 10, "2003-05-12", "2003-05-13", 4);
        line(300002, 0, 10, "2003-05-28", "2003-06-02", 4);   // runs into June, which has no row
        line(300003, 0, 10, "2003-05-14", "2003-05-14", 4);
        // The build stops at the line that runs into June and names that month.
        const BuildResult r = BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
        QVERIFY(r.aborted);
        QCOMPARE(missingCalendarMessage(r.missing), QStringLiteral("2003年06月のカレンダーが存在しません。"));
        // 300003 sorts after the line that stopped the build and is not booked.
        QCOMPARE(table(sysName()), split("300001/0 05-12 2,300001/0 05-13 2")); // lines before the stop stay

        calendarRows({{2003, 6}});
        const BuildResult again = BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
        QVERIFY(!again.aborted);
        // 300001's 2 days, 300002's four working days 28, 29 and 30 May and 2 June, and 300003's 1
        // day.
        QCOMPARE(table(sysName()).size(), 2 + 4 + 1);
    }

    // A statement that fails while the work table is rebuilt leaves the
    // bookings of the draw before; a read that fails is a read failure.
    void failedBuildKeepsTheTableAsItWas()
    {
        calendarRows({{2003, 5}});
        line(300001, 0, 10, "2003-05-12", "2003-05-13", 4);
        line(300002, 0, 10, "2003-05-14", "2003-05-14", 7);
        line(300003, 0, 20, "2003-05-15", "2003-05-15", 3);
        // Process 10 only, so 300003, a process 20 line, is not booked.
        BuildWorkTable(*Db::sys(), 10, d("2003-05-01"), d("2003-05-31"));
        const QStringList before = split("300001/0 05-12 2,300001/0 05-13 2,300002/0 05-14 7");
        QCOMPARE(table(sysName()), before);

        // the second line's booking is refused, after the first line's went in
        Db::sys()->exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON temp.ksf WHEN NEW.ksf1 = 300002"
                                       " BEGIN SELECT RAISE(ABORT, 'ksf is closed'); END"));
        // The temp trigger refuses inserts for order 300002 only, after 300001's bookings went in;
        // the DbError carries the RAISE text as its reason and counts as a write.
        try {
            BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
            QFAIL("the refused booking went through");
        } catch (const DbError &e) {
            QCOMPARE(e.reason(), QStringLiteral("ksf is closed"));
            QVERIFY(e.isWrite());
        }
        // 300001's rows were inserted before the refusal, yet the table still holds the draw
        // before, so the rebuild is undone as a whole.
        QCOMPARE(table(sysName()), before);
        Db::sys()->exec(QStringLiteral("DROP TRIGGER temp.refuse"));
        // With the trigger gone, all three lines are booked: 2 + 1 + 1 = 4.
        QCOMPARE(BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31")).bookings.size(), 4);
        QCOMPARE(table(sysName()).size(), 4);

        // the lines cannot be read
        Db::sys()->exec(QStringLiteral("ALTER TABLE zdl RENAME TO zdl_gone"));
        // With zdl renamed, reading the lines fails; the error names the table and is not a write,
        // and the four bookings of the last good draw stay.
        try {
            BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
            QFAIL("read lines from a missing table");
        } catch (const DbError &e) {
            QVERIFY(e.reason().contains(QStringLiteral("zdl")));
            QVERIFY(!e.isWrite());
        }
        QCOMPARE(table(sysName()).size(), 4);
    }

    // Two charts on one file keep their own bookings; neither touches the
    // other's or the file's, and a draw waits for no writer.
    void twoChartsKeepTheirBookingsApart()
    {
        calendarRows({{2003, 5}});
        line(300001, 0, 10, "2003-05-12", "2003-05-13", 4);
        line(300001, 1, 20, "2003-05-14", "2003-05-14", 7);
        {
            // A second connection to the same file stands for a second chart; SQLite keeps temp
            // tables per connection, so its temp ksf is its own.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("second chart"));
            other.setDatabaseName(db->path());
            QVERIFY(other.open());
            Db second(QStringLiteral("second chart"));

            // The first chart draws process 10, the second process 20, so each table holds only
            // its own line.
            BuildWorkTable(*Db::sys(), 10, d("2003-05-01"), d("2003-05-31"));
            const BuildResult r2 = BuildWorkTable(second, 20, d("2003-05-01"), d("2003-05-31"));
            QCOMPARE(table(sysName()), split("300001/0 05-12 2,300001/0 05-13 2"));
            QCOMPARE(table(QStringLiteral("second chart")), split("300001/1 05-14 7"));
            QCOMPARE(sumMonth(r2.bookings, d("2003-05-01"), d("2003-05-31"))[14], 7);

            // the second chart redraws an empty month: the first keeps its bookings
            BuildWorkTable(second, 20, d("2003-07-01"), d("2003-07-31"));
            QVERIFY(table(QStringLiteral("second chart")).isEmpty());
            QCOMPARE(table(sysName()).size(), 2);
            QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM main.ksf")), 0);

            // another program holds the file's write lock: a draw goes ahead at once
            QSqlQuery writer(other);
            // BEGIN IMMEDIATE takes the file's write lock, and the update stays uncommitted while
            // the draw runs; the draw must finish within 5 seconds.
            QVERIFY(writer.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(writer.exec(QStringLiteral("UPDATE zdl SET zdl6 = 8 WHERE zdl2 = 0")));
            QElapsedTimer t;
            t.start();
            const BuildResult r = BuildWorkTable(*Db::sys(), 0, d("2003-05-01"), d("2003-05-31"));
            QVERIFY(t.elapsed() < 5000);
            QCOMPARE(r.bookings.size(), 3);
            QVERIFY(writer.exec(QStringLiteral("COMMIT")));
            // finish() releases the writer's statement before the connection is closed at the end
            // of the block.
            writer.finish();
        }
        // The connection name is removed only after the block has destroyed every object using it.
        QSqlDatabase::removeDatabase(QStringLiteral("second chart"));
    }

    void paintsAColumn_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("column");
        // Step 8 gives levels at 8, 16, 24 and 32; 24 and 32 exceed capacity 20, and a total of 30
        // ends on the fourth level.
        QTest::newRow("over capacity from the third level") << 30 << "8" << 20 << "CCRR";
        // 24 is exactly the third level, so no fourth cell is painted.
        QTest::newRow("total on a level ends there") << 24 << "8" << 20 << "CCR";
        QTest::newRow("a little fills the first level") << 3 << "8" << 20 << "C";
        // 36 levels of 8 make a top of 288; 300 passes it, so 35 levels are painted and the top
        // cell turns yellow.
        QTest::newRow("past the top ends yellow") << 300 << "8" << 400 << QString(35, QLatin1Char('C')) + "Y";
        // 288 fills all 36 levels exactly and stays within the top.
        QTest::newRow("exactly the top stays cyan") << 288 << "8" << 400 << QString(36, QLatin1Char('C'));
        QTest::newRow("past the top over capacity") << 300 << "8" << 20 << "CC" + QString(33, QLatin1Char('R')) + "Y";
        // With capacity 0, every painted level is over; 10 hours reach two levels of 8.
        QTest::newRow("no capacity: all red") << 10 << "8" << 0 << "RR";
        // Levels of 2.5, 5 and 7.5 reach 6; only 7.5 exceeds capacity 5.
        QTest::newRow("fractional step") << 6 << "2.5" << 5 << "CCR";
        QTest::newRow("negative total paints nothing") << -5 << "8" << 20 << "";
        // A negative step paints like a total past the top: 35 levels and a yellow top.
        QTest::newRow("negative step runs to the top") << 30 << "-8" << 20 << QString(35, QLatin1Char('C')) + "Y";
    }
    void paintsAColumn()
    {
        QFETCH(int, total);
        QFETCH(QString, step);
        QFETCH(int, capacity);
        QFETCH(QString, column);
        QCOMPARE(cells(ChartRules::paintColumn(total, ChartRules::stepOf(step), capacity)), column);
    }

    void axisAndTooltips()
    {
        const Fixed step = ChartRules::stepOf(QStringLiteral("2.5"));
        // Each caption is the level times the step: 1 × 2.5, 2 × 2.5 = 5, 36 × 2.5 = 90.
        QCOMPARE(ChartRules::levelCaption(1, step), QStringLiteral("2.5"));
        QCOMPARE(ChartRules::levelCaption(2, step), QStringLiteral("5"));
        QCOMPARE(ChartRules::levelCaption(36, step), QStringLiteral("90"));
        // Level 2 at 5 hours equals capacity 5 and is not over; only a level above it counts.
        QVERIFY(!ChartRules::levelOverCapacity(2, step, 5));
        QVERIFY(ChartRules::levelOverCapacity(3, step, 5));
        // Text with no number, or a zero, gives a zero step.
        for (const char *empty : {"", "abc", " 0"})
            QVERIFY(ChartRules::stepOf(QLatin1String(empty)).isZero());
        // A leading space is skipped and the text after the number is ignored.
        QCOMPARE(ChartRules::stepOf(QStringLiteral(" 12時間")).toText(), QStringLiteral("12"));

        // The year is padded to two digits, 3 reading "03", while 100 keeps all three.
        QCOMPARE(ChartRules::cellTooltip(3, 5, 7, 24), QStringLiteral(" 03年05月07日の予定工数は 24 時間です。"));
        QCOMPARE(ChartRules::cellTooltip(4, 1, 9, 300), QStringLiteral(" 04年01月09日の予定工数は 300 時間です。"));
        QCOMPARE(ChartRules::cellTooltip(100, 12, 31, 8), QStringLiteral(" 100年12月31日の予定工数は 8 時間です。"));
    }
};

// Runs the tests under a full QApplication.
QTEST_MAIN(WorkTableTest)
#include "tst_worktable.moc"
