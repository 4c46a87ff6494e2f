#include "worktable.h"
#include "db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace WorkTable {

namespace {

// A stored amount; the plain four-place values the suite writes take the short way.
Fixed amount(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
        || value.typeId() == QMetaType::Int) {
        const double scaled = value.toDouble() * double(Fixed::Scale);
        const double whole = std::nearbyint(scaled);
        if (std::abs(scaled - whole) < 1e-6 && std::abs(whole) < 9e15)
            return Fixed::fromUnits(int64_t(whole));
    }
    return Fixed::fromField(value);
}

QSqlQuery prepared(const Db &db, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(db.connectionName(), false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text(), false);
    return q;
}

void run(QSqlQuery &q, bool write)
{
    if (!q.exec())
        throw DbError(q.lastError().text(), write);
}

void execute(Db &db, const QString &sql)
{
    QSqlQuery q = prepared(db, sql);
    run(q, true);
}

int64_t wholeHalfEven(int64_t units)
{
    const int64_t s = Fixed::Scale;
    int64_t q = units / s, r = units % s;
    if (r < 0) {
        q -= 1;
        r += s;
    }
    if (2 * r > s || (2 * r == s && (q % 2 != 0)))
        q += 1;
    return q;
}

} // namespace

Fixed dailyShare(Fixed hours, int workingDays)
{
    const int64_t divisor = workingDays > 0 ? workingDays : 1;
    const int64_t units = hours.units();
    const uint64_t magnitude = units < 0 ? uint64_t(-(units + 1)) + 1 : uint64_t(units);
    const uint64_t den = uint64_t(divisor) * uint64_t(Fixed::Scale);
    uint64_t q = magnitude / den;
    if (2 * (magnitude % den) >= den)
        q += 1;
    return Fixed::fromInt(units < 0 ? -int64_t(q) : int64_t(q));
}

QString missingCalendarMessage(const MissingMonth &missing)
{
    return QStringLiteral("%1年%2月のカレンダーが存在しません。")
        .arg(missing.year)
        .arg(missing.month, 2, 10, QLatin1Char('0'));
}

bool SpreadProcessLine(const Line &line, const Calendar &calendar, QList<Booking> &out, MissingMonth *missing)
{
    // Both passes walk the span alike: from the planned start, day by day,
    // until the day after the planned end; each month's row is needed once.
    const qint64 startJd = line.start.toJulianDay();
    const qint64 endJd = line.end.toJulianDay();
    auto walk = [&](auto &&handle) {
        qint64 jd = startJd;
        for (;;) {
            // entering a month: its row, and where it ends
            const QDate day = QDate::fromJulianDay(jd);
            const int year = day.year(), month = day.month();
            if (!calendar.hasMonth(year, month)) {
                if (missing)
                    *missing = MissingMonth{year, month};
                return false;
            }
            const QString flags = calendar.dayFlags(year, month);
            const qint64 monthStart = jd - (day.day() - 1);
            const qint64 monthEnd = monthStart + day.daysInMonth() - 1;
            for (; jd <= monthEnd; ++jd) {
                const qsizetype index = jd - monthStart;
                handle(jd, index < flags.size() && flags.at(index) == QLatin1Char('0'));
                if (jd + 1 > endJd)
                    return true;
            }
        }
    };

    int n = 0;
    if (!walk([&](qint64, bool working) { n += working; }))
        return false;

    const Fixed v = dailyShare(line.hours, n);
    const Fixed w = line.hours - Fixed::fromUnits(Fixed::saturate(__int128(v.units()) * (n - 1)));
    int j = 0;
    walk([&](qint64 jd, bool working) {
        if (!working)
            return;
        ++j;
        out.append(Booking{line.order, line.lineNo, QDate::fromJulianDay(jd), j == n ? w : v});
    });
    if (j == 0)
        out.append(Booking{line.order, line.lineNo, line.start, v});
    return true;
}

DailyHours sumMonth(const QList<Booking> &bookings, const QDate &monthFirst, const QDate &monthLast)
{
    std::array<int64_t, 32> units{};
    for (const Booking &b : bookings) {
        if (b.day < monthFirst || b.day > monthLast)
            continue;
        int64_t &t = units[b.day.day()];
        t = Fixed::Scale * wholeHalfEven(Fixed::saturate(__int128(t) + b.hours.units()));
    }
    DailyHours hours{};
    for (int d = 1; d <= 31; ++d) {
        const int64_t whole = units[d] / Fixed::Scale;
        hours[d] = int(std::clamp<int64_t>(whole, INT32_MIN, INT32_MAX));
    }
    return hours;
}

QList<Line> selectLines(const Db &db, int processCode, const QDate &monthFirst, const QDate &monthLast)
{
    // Open lines of open orders whose span overlaps the month: its start or
    // its end lies in the month, or it runs past both ends. A date compares
    // as text by the day it begins with; the bound after the month keeps a
    // date with a time of day on the month's last day inside. Whether both
    // planned dates hold dates is told while the rows are read, by the same
    // rule: asking it here too would double the cost of the selection.
    QString sql = QStringLiteral(
        "SELECT zdl.zdl1, zdl.zdl2, zdl.zdl4, zdl.zdl5, zdl.zdl6"
        " FROM zdl LEFT JOIN zmm ON zdl.zdl1 = zmm.zmm1"
        " WHERE zdl.zdl18 = 0"
        " AND ((zdl.zdl4 >= ? AND zdl.zdl4 < ?)"
        " OR (zdl.zdl5 >= ? AND zdl.zdl5 < ?)"
        " OR (zdl.zdl4 < ? AND zdl.zdl5 >= ?))"
        " AND ") + StoredDate::holdsNone(QStringLiteral("zmm.zmm6"));
    if (processCode != 0)
        sql += QStringLiteral(" AND zdl.zdl3 = ?");
    sql += QStringLiteral(" ORDER BY zdl.zdl1, zdl.zdl2");
    QSqlQuery q = prepared(db, sql);
    const QString f = monthFirst.toString(Qt::ISODate);
    const QString after = monthLast.addDays(1).toString(Qt::ISODate);
    for (const QString &v : {f, after, f, after, f, after})
        q.addBindValue(v);
    if (processCode != 0)
        q.addBindValue(processCode);
    run(q, false);
    QList<Line> lines;
    while (q.next()) {
        Line line;
        line.order = q.value(0).toInt();
        line.lineNo = q.value(1).toInt();
        line.start = StoredDate::read(q.value(2));
        line.end = StoredDate::read(q.value(3));
        if (!line.start.isValid() || !line.end.isValid())
            continue; // not planned
        line.hours = amount(q.value(4));
        lines.append(line);
    }
    if (q.lastError().isValid())
        throw DbError(q.lastError().text(), false);
    return lines;
}

void ensureTable(Db &db)
{
    execute(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ksf ("
                               "ksf1 INTEGER DEFAULT 0, ksf2 INTEGER DEFAULT 0, ksf3 TEXT, ksf4 REAL DEFAULT 0)"));
}

void writeBookings(Db &db, const QList<Booking> &bookings)
{
    ensureTable(db);
    // BEGIN, not BEGIN IMMEDIATE: only the temporary table is written, so the
    // shared file's write lock is never asked for.
    execute(db, QStringLiteral("BEGIN"));
    try {
        execute(db, QStringLiteral("DELETE FROM temp.ksf"));
        QSqlQuery ins = prepared(db, QStringLiteral("INSERT INTO temp.ksf (ksf1, ksf2, ksf3, ksf4) VALUES (?, ?, ?, ?)"));
        QHash<qint64, QString> dayText;
        for (const Booking &b : bookings) {
            auto it = dayText.constFind(b.day.toJulianDay());
            if (it == dayText.constEnd())
                it = dayText.insert(b.day.toJulianDay(), b.day.toString(Qt::ISODate));
            ins.bindValue(0, b.order);
            ins.bindValue(1, b.lineNo);
            ins.bindValue(2, it.value());
            ins.bindValue(3, b.hours.toDouble());
            run(ins, true);
        }
        execute(db, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery rollback(QSqlDatabase::database(db.connectionName(), false));
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

BuildResult BuildWorkTable(Db &db, int processCode, const QDate &monthFirst, const QDate &monthLast)
{
    BuildResult result;
    const QList<Line> lines = selectLines(db, processCode, monthFirst, monthLast);
    if (!lines.isEmpty()) {
        const Calendar calendar = Calendar::read(db);
        result.bookings.reserve(lines.size() * 4);
        for (const Line &line : lines) {
            if (!SpreadProcessLine(line, calendar, result.bookings, &result.missing)) {
                result.aborted = true;
                break;
            }
        }
    }
    writeBookings(db, result.bookings);
    return result;
}

} // namespace WorkTable
