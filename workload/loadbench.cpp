// loadbench: times the workload chart's draw of one month against the floor
// that SQLite sets for the same work.
//   (a) one full build of the work table and the day sums of the month, for
//       the whole company and for one process, as the chart does it;
//   (b) a bare insert of the same bookings into a temporary table in one
//       transaction, plus one GROUP BY day sum, for both.
// Prints the median of several runs of each and the ratio a/b.
#include "clock.h"
#include "db.h"
#include "worktable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

const char kUsage[] =
    "usage: loadbench [--runs N] [--month YYYY-MM] [--process CODE] DATABASE\n"
    "Times the chart's build of the month (default: the current month) for the whole\n"
    "company and for one process (default: the process with the most lines), against\n"
    "a bare insert of the same bookings and a GROUP BY day sum.\n";

struct FloorRow
{
    int order, lineNo;
    QString day;
    double hours;
};

QSqlQuery statement(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Db::sys()->connectionName(), false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text(), true);
    return q;
}

void exec(const QString &sql)
{
    QSqlQuery q = statement(sql);
    if (!q.exec())
        throw DbError(q.lastError().text(), true);
}

// The floor: insert the rows with one prepared statement in one transaction,
// then one GROUP BY day sum of the month.
qint64 floorRun(const QList<FloorRow> &rows, const QString &first, const QString &last, double *checksum)
{
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral("DELETE FROM temp.floorksf"));
    QSqlQuery ins = statement(QStringLiteral("INSERT INTO temp.floorksf (ksf1, ksf2, ksf3, ksf4) VALUES (?, ?, ?, ?)"));
    for (const FloorRow &r : rows) {
        ins.bindValue(0, r.order);
        ins.bindValue(1, r.lineNo);
        ins.bindValue(2, r.day);
        ins.bindValue(3, r.hours);
        if (!ins.exec())
            throw DbError(ins.lastError().text(), true);
    }
    exec(QStringLiteral("COMMIT"));
    QSqlQuery sum = statement(QStringLiteral(
        "SELECT ksf3, SUM(ksf4) FROM temp.floorksf WHERE ksf3 >= ? AND ksf3 <= ? GROUP BY ksf3"));
    sum.addBindValue(first);
    sum.addBindValue(last);
    if (!sum.exec())
        throw DbError(sum.lastError().text(), false);
    qint64 days = 0;
    while (sum.next()) {
        *checksum += sum.value(1).toDouble();
        ++days;
    }
    return days;
}

QList<FloorRow> floorRows(const QList<WorkTable::Booking> &bookings)
{
    QList<FloorRow> rows;
    rows.reserve(bookings.size());
    for (const WorkTable::Booking &b : bookings)
        rows.append(FloorRow{b.order, b.lineNo, b.day.toString(Qt::ISODate), b.hours.toDouble()});
    return rows;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    int runs = 5;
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
    const QString f = first.toString(Qt::ISODate), l = last.toString(Qt::ISODate);

    try {
        if (process < 0) {
            const auto busiest = db.first(QStringLiteral(
                "SELECT zdl3, COUNT(*) AS n FROM zdl GROUP BY zdl3 ORDER BY n DESC, zdl3 LIMIT 1"));
            process = busiest ? busiest->value(QStringLiteral("zdl3")).toInt() : 1;
        }
        exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS floorksf ("
                            "ksf1 INTEGER DEFAULT 0, ksf2 INTEGER DEFAULT 0, ksf3 TEXT, ksf4 REAL DEFAULT 0)"));

        // One draw as the chart does it: build and day sums, company then process.
        qint64 companyBookings = 0, processBookings = 0, companyHours = 0, processHours = 0;
        QList<WorkTable::Booking> companySet, processSet;
        auto draw = [&] {
            QElapsedTimer t;
            t.start();
            const WorkTable::BuildResult company = WorkTable::BuildWorkTable(db, 0, first, last);
            const WorkTable::DailyHours companyDays = WorkTable::sumMonth(company.bookings, first, last);
            const WorkTable::BuildResult one = WorkTable::BuildWorkTable(db, process, first, last);
            const WorkTable::DailyHours processDays = WorkTable::sumMonth(one.bookings, first, last);
            const qint64 ns = t.nsecsElapsed();
            if (company.aborted || one.aborted)
                throw DbError(WorkTable::missingCalendarMessage(company.aborted ? company.missing : one.missing), false);
            companyBookings = company.bookings.size();
            processBookings = one.bookings.size();
            companyHours = processHours = 0;
            for (int d = 1; d <= 31; ++d) {
                companyHours += companyDays[d];
                processHours += processDays[d];
            }
            companySet = company.bookings;
            processSet = one.bookings;
            return ns;
        };
        draw(); // warm the caches once, as the floor is warmed below
        const QList<FloorRow> companyRows = floorRows(companySet);
        const QList<FloorRow> processRows = floorRows(processSet);
        double checksum = 0;
        floorRun(companyRows, f, l, &checksum);

        QList<double> a, b;
        for (int r = 0; r < runs; ++r) {
            a.append(draw() / 1e6);
            QElapsedTimer t;
            t.start();
            floorRun(companyRows, f, l, &checksum);
            floorRun(processRows, f, l, &checksum);
            b.append(t.nsecsElapsed() / 1e6);
        }
        const double ma = median(a), mb = median(b);
        out << "month " << first.toString(QStringLiteral("yyyy-MM")) << ", process " << process << "\n";
        out << "bookings: whole company " << companyBookings << " (" << companyHours << " hours in the month), process "
            << processBookings << " (" << processHours << " hours in the month)\n";
        out << QStringLiteral("(a) build and day sums: %1 ms   (b) floor: %2 ms   a/b = %3   (median of %4 runs)\n")
                   .arg(ma, 0, 'f', 1)
                   .arg(mb, 0, 'f', 1)
                   .arg(ma / mb, 0, 'f', 2)
                   .arg(runs);
    } catch (const DbError &e) {
        err << "loadbench: " << e.reason() << "\n";
        return 1;
    }
    return 0;
}
