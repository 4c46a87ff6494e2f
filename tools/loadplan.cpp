/*
 * Rewrites every order of an existing database as one with 15 planned process lines spread over a
 * three-month window around 'today', for load tests. planForLoad opens its own named SQLite
 * connection and runs fill through inOneTransaction, so a failed statement leaves the file
 * unchanged. fill reads the processes, the order numbers and the calendar months first. Then, for
 * each order, it deletes the old lines, inserts new ones with process, dates and hours drawn from
 * one seeded generator, and updates the order head with their span and total. The same seed, today
 * and database contents give the same plan.
 */
#include "loadplan.h"
#include "filetransaction.h"
#include "workcalendar.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <random>

namespace {

// Runs a prepared statement; on failure it copies the driver's message into *error, so callers can
// simply return false.
bool exec(QSqlQuery &q, QString *error)
{
    if (q.exec())
        return true;
    *error = q.lastError().text();
    return false;
}

bool fill(QSqlDatabase &db, const QDate &today, quint32 seed, QString *error)
{
    struct Process { int code; QString name; };
    // Both lists are read in key order, so the same database and seed always produce the same
    // draws.
    QVector<Process> processes;
    QVector<int> orders;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT kot1, kot2 FROM kot ORDER BY kot1")))
            return *error = q.lastError().text(), false;
        while (q.next())
            processes.append({q.value(0).toInt(), q.value(1).toString()});
        if (!q.exec(QStringLiteral("SELECT zmm1 FROM zmm ORDER BY zmm1")))
            return *error = q.lastError().text(), false;
        while (q.next())
            orders.append(q.value(0).toInt());
    }
    // The window runs from the first day of the month before today's to the last day of the month
    // after; a today in month 5 gives the 1st of month 4 to the 30th of month 6, so span is 90.
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate to = from.addMonths(3).addDays(-1);

    // planned dates fall on working days where the calendar knows them
    WorkCalendar calendar;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT cal1, cal2, cal3 FROM cal")))
            return *error = q.lastError().text(), false;
        while (q.next())
            calendar.setMonth(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString());
    }
    auto working = [&](const QDate &day) { return calendar.isWorkingDay(day); };
    // the next working day within the window, else the one before
    auto workingDay = [&](const QDate &day) {
        // Searches forward up to 'to'; if no working day is found, searches backward from the
        // asked day down to 'from'. When neither search finds one it returns 'from', so every line
        // stays inside the window.
        QDate d = day;
        while (d < to && !working(d))
            d = d.addDays(1);
        if (working(d))
            return d;
        d = day;
        while (d > from && !working(d))
            d = d.addDays(-1);
        return d;
    };
    // Checked before any drawing, because range(0, size - 1) needs at least one process.
    if (processes.isEmpty())
        return *error = QStringLiteral("no processes to plan on"), false;

    const int span = int(from.daysTo(to));
    std::mt19937 rnd(seed);
    auto range = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };

    QSqlQuery drop(db), line(db), head(db);
    drop.prepare(QStringLiteral("DELETE FROM zdl WHERE zdl1 = ?"));
    line.prepare(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl4, zdl5, zdl6, zdl10, zdl18)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
    head.prepare(QStringLiteral("UPDATE zmm SET zmm6 = NULL, zmm8 = ?, zmm9 = ?, zmm15 = ? WHERE zmm1 = ?"));
    for (int order : orders) {
        // Deletes the order's existing lines first, so the 15 new lines with positions 0 to 14
        // replace them rather than adding to them.
        drop.bindValue(0, order);
        if (!exec(drop, error))
            return false;
        // Starts lie at most span - 25 days after 'from'. The line offsets k * 3 / 2 in whole days
        // run 0, 1, 3, 4, 6 … 21, and any overrun is clamped to 'to'.
        const QDate start = from.addDays(range(0, span - 25));
        // Initialised the wrong way round so the first min and max always take the first line's
        // dates.
        QDate first = to, last = from;
        double total = 0;
        for (int k = 0; k < 15; ++k) {
            const Process &p = processes.at(range(0, int(processes.size()) - 1));
            const QDate s = workingDay(std::min(start.addDays(k * 3 / 2), to));
            // Keeps the end no earlier than the start even when the working-day search moves it
            // backward.
            const QDate e = std::max(s, workingDay(std::min(s.addDays(range(0, 5)), to)));
            // Hours come in half-hour steps from 0.5 to 40.
            const double hours = range(1, 80) / 2.0;
            line.bindValue(0, order);
            line.bindValue(1, k);
            line.bindValue(2, p.code);
            line.bindValue(3, s.toString(Qt::ISODate));
            line.bindValue(4, e.toString(Qt::ISODate));
            line.bindValue(5, hours);
            line.bindValue(6, p.name);
            if (!exec(line, error))
                return false;
            first = std::min(first, s);
            last = std::max(last, e);
            total += hours;
        }
        head.bindValue(0, first.toString(Qt::ISODate));
        head.bindValue(1, last.toString(Qt::ISODate));
        // The total is truncated to whole hours; for example, 12.5 + 3 gives 15.
        head.bindValue(2, qint64(total));
        head.bindValue(3, order);
        if (!exec(head, error))
            return false;
    }
    return true;
}

} // namespace

bool planForLoad(const QString &path, const QDate &today, quint32 seed, QString *error)
{
    QString local;
    // With a null error, messages go to a local string, so fill and inOneTransaction always have
    // somewhere to write.
    QString &err = error ? *error : local;
    const QString connection = QStringLiteral("load-plan");
    bool ok = false;
    {
        // The handle lives in its own block so it is destroyed before removeDatabase, which Qt
        // requires for a connection it removes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            err = db.lastError().text();
        } else {
            ok = inOneTransaction(db, err, [&] { return fill(db, today, seed, &err); });
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
