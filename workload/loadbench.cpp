// loadbench: times the workload chart's build of one month against the floor
// that SQLite itself sets for the same work, through its own C interface.
//
//   build: what a draw of the chart does before it paints: the line selection
//          read, the hours spread, every booking written into the chart's
//          temporary ksf, and the day sums of the month;
//   floor: on the same connection (so with every setting the chart has), the
//          chart's own line selection stepped to its end with its columns
//          read, the same bookings inserted into a temporary table of ksf's
//          shape with one prepared statement in one transaction (bind, step,
//          reset), and one GROUP BY day sum of the month.
//
// Both are timed for the whole company and for one process, taken in turn
// (build, floor, build, floor ...), and the medians compared.
#include "clock.h"
#include "db.h"
#include "statement.h"
#include "worktable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

const char kUsage[] =
    "usage: loadbench [--runs N] [--month YYYY-MM] [--process CODE] DATABASE\n"
    "Times the chart's build of the month (default: the current month) for the whole\n"
    "company and for one process (default: the process with the most lines) against\n"
    "the same work done through SQLite's C interface, and prints the ratios.\n";

// The columns the floor reads go here, so that reading them is not left out.
volatile qint64 g_sink = 0;

struct FloorBooking
{
    int order, lineNo;
    const char *day;   // ISO text, 10 characters
    double hours;
};

// The bookings of a build as the floor inserts them, their day texts written beforehand.
struct FloorSet
{
    std::vector<FloorBooking> rows;
    std::vector<std::array<char, 11>> days;   // one text per day of the span

    explicit FloorSet(const QList<WorkTable::Booking> &bookings)
    {
        if (bookings.isEmpty())
            return;
        qint64 lo = bookings.first().day.toJulianDay(), hi = lo;
        for (const WorkTable::Booking &b : bookings) {
            lo = std::min(lo, b.day.toJulianDay());
            hi = std::max(hi, b.day.toJulianDay());
        }
        days.resize(size_t(hi - lo + 1));
        for (qint64 jd = lo; jd <= hi; ++jd) {
            const QDate d = QDate::fromJulianDay(jd);
            std::snprintf(days[size_t(jd - lo)].data(), 11, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        }
        rows.reserve(size_t(bookings.size()));
        for (const WorkTable::Booking &b : bookings)
            rows.push_back({b.order, b.lineNo, days[size_t(b.day.toJulianDay() - lo)].data(), b.hours.toDouble()});
    }
};

void check(sqlite3 *h, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), true);
}

sqlite3_stmt *prepare(sqlite3 *h, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    check(h, sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr));
    return st;
}

void exec(sqlite3 *h, const char *sql)
{
    check(h, sqlite3_exec(h, sql, nullptr, nullptr, nullptr));
}

struct FloorResult
{
    qint64 lines = 0;   // rows of the line selection
    qint64 days = 0;    // days of the month with bookings
    double hours = 0;   // their sum
    double selectMs = 0, insertMs = 0, sumMs = 0;
};

// The floor: SQLite's own work for the chart's build, nothing else.
// first and last are the month's first and last days, after the day after it (ISO texts).
FloorResult floorRun(sqlite3 *h, const QByteArray &selection, int process, const char *first, const char *last,
                     const char *after, const FloorSet &set)
{
    FloorResult r;
    QElapsedTimer t;
    t.start();
    // the chart's line selection, stepped to its end
    sqlite3_stmt *sel = prepare(h, selection);
    sqlite3_bind_text(sel, 1, first, 10, SQLITE_STATIC);
    sqlite3_bind_text(sel, 2, after, 10, SQLITE_STATIC);
    if (process != 0)
        sqlite3_bind_int(sel, 3, process);
    int rc;
    qint64 read = 0;
    while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
        read += sqlite3_column_int(sel, 0) + sqlite3_column_int(sel, 1);
        read += sqlite3_column_bytes(sel, 2) + sqlite3_column_bytes(sel, 3);   // the date texts
        read += qint64(sqlite3_column_double(sel, 4));
        ++r.lines;
    }
    g_sink = read;
    r.selectMs = t.nsecsElapsed() / 1e6;
    sqlite3_finalize(sel);
    check(h, rc);

    // the bookings, one prepared statement in one transaction
    exec(h, "BEGIN");
    exec(h, "DELETE FROM temp.floorksf");
    sqlite3_stmt *ins = prepare(h, "INSERT INTO temp.floorksf (ksf1, ksf2, ksf3, ksf4) VALUES (?, ?, ?, ?)");
    for (const FloorBooking &b : set.rows) {
        sqlite3_bind_int(ins, 1, b.order);
        sqlite3_bind_int(ins, 2, b.lineNo);
        sqlite3_bind_text(ins, 3, b.day, 10, SQLITE_STATIC);
        sqlite3_bind_double(ins, 4, b.hours);
        rc = sqlite3_step(ins);
        sqlite3_reset(ins);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(ins);
            check(h, rc);
        }
    }
    sqlite3_finalize(ins);
    exec(h, "COMMIT");
    r.insertMs = t.nsecsElapsed() / 1e6 - r.selectMs;

    // the day sums of the month
    sqlite3_stmt *sum = prepare(h, "SELECT ksf3, SUM(ksf4) FROM temp.floorksf WHERE ksf3 >= ?1 AND ksf3 <= ?2"
                                   " GROUP BY ksf3");
    sqlite3_bind_text(sum, 1, first, 10, SQLITE_STATIC);
    sqlite3_bind_text(sum, 2, last, 10, SQLITE_STATIC);
    while ((rc = sqlite3_step(sum)) == SQLITE_ROW) {
        r.hours += sqlite3_column_double(sum, 1);
        ++r.days;
    }
    sqlite3_finalize(sum);
    check(h, rc);
    r.sumMs = t.nsecsElapsed() / 1e6 - r.selectMs - r.insertMs;
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

struct Subject
{
    QString name;     // "chart company", "chart process 045"
    int process = 0;  // 0: the whole company
    std::vector<double> build, floor, select, insert, sum;
    qint64 bookings = 0, lines = 0, floorLines = 0, hours = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    int runs = 7;
    int process = -1;
    const QDate today = Clock::today();
    QDate first(today.year(), today.month(), 1);
    QString path;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--runs") && hasValue) {
            runs = args.at(++i).toInt();
        } else if (a == QLatin1String("--process") && hasValue) {
            process = args.at(++i).toInt();
        } else if (a == QLatin1String("--month") && hasValue) {
            first = QDate::fromString(args.at(++i) + QStringLiteral("-01"), Qt::ISODate);
        } else if (a.startsWith(QLatin1Char('-')) || !path.isEmpty()) {
            fputs(kUsage, stderr);
            return 2;
        } else {
            path = a;
        }
    }
    if (path.isEmpty() || runs < 1 || !first.isValid()) {
        fputs(kUsage, stderr);
        return 2;
    }
    QString reason;
    if (!Db::openSys(path, &reason)) {
        err << "loadbench: " << reason << "\n";
        return 1;
    }
    Db &db = *Db::sys();
    const QDate last = first.addMonths(1).addDays(-1);
    const QByteArray f = first.toString(Qt::ISODate).toUtf8(), l = last.toString(Qt::ISODate).toUtf8(),
                     after = last.addDays(1).toString(Qt::ISODate).toUtf8();

    try {
        sqlite3 *h = sqliteHandle(db);
        if (!h)
            throw DbError(QStringLiteral("no SQLite handle behind the connection"), false);
        const auto open = db.first(QStringLiteral("SELECT COUNT(*) AS n FROM zmm WHERE ")
                                   + StoredDate::holdsNone(QStringLiteral("zmm6")));
        const qint64 orders = open ? qint64(open->number(QStringLiteral("n"))) : 0;
        if (process < 0) {
            const auto busiest = db.first(QStringLiteral(
                "SELECT zdl3, COUNT(*) AS n FROM zdl GROUP BY zdl3 ORDER BY n DESC, zdl3 LIMIT 1"));
            process = busiest ? int(busiest->number(QStringLiteral("zdl3"))) : 1;
        }
        WorkTable::ensureTable(db);
        exec(h, QByteArray("CREATE TEMP TABLE IF NOT EXISTS floorksf " + WorkTable::tableColumns().toUtf8()).constData());

        Subject subjects[2];
        subjects[0].name = QStringLiteral("chart company");
        subjects[0].process = 0;
        subjects[1].name = QStringLiteral("chart process %1").arg(process, 3, 10, QLatin1Char('0'));
        subjects[1].process = process;

        for (Subject &s : subjects) {
            // what the chart books, once, for the floor to insert; both warmed once
            const WorkTable::BuildResult built = WorkTable::BuildWorkTable(db, s.process, first, last);
            if (built.aborted)
                throw DbError(WorkTable::missingCalendarMessage(built.missing), false);
            s.bookings = built.bookings.size();
            s.lines = WorkTable::selectLines(db, s.process, first, last).size();
            const WorkTable::DailyHours days = WorkTable::sumMonth(built.bookings, first, last);
            for (int d = 1; d <= 31; ++d)
                s.hours += days[d];
            const FloorSet set(built.bookings);
            const QByteArray selection = WorkTable::lineSelectionSql(s.process != 0).toUtf8();
            s.floorLines =
                floorRun(h, selection, s.process, f.constData(), l.constData(), after.constData(), set).lines;

            for (int r = 0; r < runs; ++r) {
                QElapsedTimer t;
                t.start();
                {
                    const WorkTable::BuildResult b = WorkTable::BuildWorkTable(db, s.process, first, last);
                    const WorkTable::DailyHours sums = WorkTable::sumMonth(b.bookings, first, last);
                    if (sums[0] != 0 || b.aborted)
                        throw DbError(QStringLiteral("the build went wrong"), false);
                }
                s.build.push_back(t.nsecsElapsed() / 1e6);
                t.restart();
                const FloorResult fr =
                    floorRun(h, selection, s.process, f.constData(), l.constData(), after.constData(), set);
                s.floor.push_back(t.nsecsElapsed() / 1e6);
                s.select.push_back(fr.selectMs);
                s.insert.push_back(fr.insertMs);
                s.sum.push_back(fr.sumMs);
            }
        }

        out << "month " << first.toString(QStringLiteral("yyyy-MM")) << ", " << orders << " open orders\n";
        for (const Subject &s : subjects) {
            if (s.lines != s.floorLines)
                throw DbError(QStringLiteral("the floor's line selection read %1 lines, the chart's %2")
                                  .arg(s.floorLines)
                                  .arg(s.lines),
                              false);
            const double b = median(s.build), fl = median(s.floor);
            out << s.name << ": " << s.lines << " lines, " << s.bookings << " bookings, " << s.hours
                << " hours in the month; the floor's parts: line selection "
                << QString::number(median(s.select), 'f', 1) << " ms, insert "
                << QString::number(median(s.insert), 'f', 1) << " ms, day sum "
                << QString::number(median(s.sum), 'f', 1) << " ms\n";
            out << QStringLiteral("ratio %1 %2 orders: %3 (build %4 ms, floor %5 ms, median of %6)\n")
                       .arg(s.name)
                       .arg(orders)
                       .arg(b / fl, 0, 'f', 2)
                       .arg(b, 0, 'f', 1)
                       .arg(fl, 0, 'f', 1)
                       .arg(runs);
        }
    } catch (const DbError &e) {
        err << "loadbench: " << e.reason() << "\n";
        return 1;
    }
    return 0;
}
