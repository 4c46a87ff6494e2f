#include "worktable.h"
#include "db.h"
#include "statement.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace WorkTable {

namespace {

int daysInMonth(int year, int month)
{
    if (month == 2)
        return QDate::isLeapYear(year) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

void execute(Db &db, const char *sql)
{
    Statement(db, QLatin1String(sql), Statement::Use::Write).execute();
}

// The ISO texts of the days the bookings fall on, each written once and kept
// in place while the bookings are inserted. A day far beyond the others is
// written afresh, into a place that holds until the next call.
class DayTexts
{
public:
    explicit DayTexts(const QList<Booking> &bookings)
    {
        if (bookings.isEmpty())
            return;
        qint64 lo = bookings.first().day.toJulianDay(), hi = lo;
        for (const Booking &b : bookings) {
            const qint64 jd = b.day.toJulianDay();
            lo = std::min(lo, jd);
            hi = std::max(hi, jd);
        }
        m_first = lo;
        m_texts.resize(size_t(std::min<qint64>(hi - lo + 1, MaxDays)));
    }
    const char *text(const QDate &day)
    {
        const qint64 index = day.toJulianDay() - m_first;
        if (index < 0 || index >= qint64(m_texts.size())) {
            write(day, m_other);
            return m_other;
        }
        Text &t = m_texts[size_t(index)];
        if (!t.done) {
            write(day, t.iso);
            t.done = true;
        }
        return t.iso;
    }

private:
    static constexpr qint64 MaxDays = 100000;
    static void write(const QDate &day, char (&iso)[11])
    {
        int y, m, d;
        day.getDate(&y, &m, &d);
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, m, d);
    }
    struct Text
    {
        char iso[11];
        bool done = false;
    };
    qint64 m_first = 0;
    std::vector<Text> m_texts;
    char m_other[11] = {};
};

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
            int year, month, dayOfMonth;
            QDate::fromJulianDay(jd).getDate(&year, &month, &dayOfMonth);
            if (!calendar.hasMonth(year, month)) {
                if (missing)
                    *missing = MissingMonth{year, month};
                return false;
            }
            const QString flags = calendar.dayFlags(year, month);
            const qint64 monthStart = jd - (dayOfMonth - 1);
            const qint64 monthEnd = monthStart + daysInMonth(year, month) - 1;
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

QString lineSelectionSql(bool oneProcess)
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
        " AND ((zdl.zdl4 >= ?1 AND zdl.zdl4 < ?2)"
        " OR (zdl.zdl5 >= ?1 AND zdl.zdl5 < ?2)"
        " OR (zdl.zdl4 < ?1 AND zdl.zdl5 >= ?2))"
        " AND ") + StoredDate::holdsNone(QStringLiteral("zmm.zmm6"));
    if (oneProcess)
        sql += QStringLiteral(" AND zdl.zdl3 = ?3");
    return sql + QStringLiteral(" ORDER BY zdl.zdl1, zdl.zdl2");
}

namespace {

// Steps through the line selection of one month, skipping the lines whose
// planned dates are no dates.
class LineReader
{
public:
    LineReader(const Db &db, int processCode, const QDate &monthFirst, const QDate &monthLast)
        : m_query(db, lineSelectionSql(processCode != 0))
    {
        m_query.bind(0, monthFirst);
        m_query.bind(1, monthLast.addDays(1));
        if (processCode != 0)
            m_query.bindInt(2, processCode);
    }
    bool next(Line &line)
    {
        while (m_query.next()) {
            line.start = m_query.date(2);
            line.end = m_query.date(3);
            if (!line.start.isValid() || !line.end.isValid())
                continue; // not planned
            line.order = m_query.intValue(0);
            line.lineNo = m_query.intValue(1);
            line.hours = m_query.amount(4);
            return true;
        }
        return false;
    }

private:
    Statement m_query;
};

} // namespace

QList<Line> selectLines(const Db &db, int processCode, const QDate &monthFirst, const QDate &monthLast)
{
    LineReader reader(db, processCode, monthFirst, monthLast);
    QList<Line> lines;
    Line line;
    while (reader.next(line))
        lines.append(line);
    return lines;
}

QString tableColumns()
{
    return QStringLiteral("(ksf1 INTEGER DEFAULT 0, ksf2 INTEGER DEFAULT 0, ksf3 TEXT, ksf4 REAL DEFAULT 0)");
}

void ensureTable(Db &db)
{
    Statement(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ksf ") + tableColumns(), Statement::Use::Write)
        .execute();
}

void writeBookings(Db &db, const QList<Booking> &bookings)
{
    ensureTable(db);
    DayTexts days(bookings);
    // BEGIN, not BEGIN IMMEDIATE: only the temporary table is written, so the
    // shared file's write lock is never asked for.
    execute(db, "BEGIN");
    try {
        execute(db, "DELETE FROM temp.ksf");
        Statement ins(db, QStringLiteral("INSERT INTO temp.ksf (ksf1, ksf2, ksf3, ksf4) VALUES (?, ?, ?, ?)"),
                      Statement::Use::Write);
        for (const Booking &b : bookings) {
            ins.bindInt(0, b.order);
            ins.bindInt(1, b.lineNo);
            ins.bindStaticText(2, days.text(b.day), 10);
            ins.bindDouble(3, b.hours.toDouble());
            ins.execute();
        }
        execute(db, "COMMIT");
    } catch (...) {
        try {
            execute(db, "ROLLBACK");
        } catch (const DbError &) {
            // the failure that brought us here is the one to report
        }
        throw;
    }
}

BuildResult BuildWorkTable(Db &db, int processCode, const QDate &monthFirst, const QDate &monthLast)
{
    BuildResult result;
    {
        // each line spread as it is read; the calendar once there is a line
        LineReader reader(db, processCode, monthFirst, monthLast);
        std::optional<Calendar> calendar;
        Line line;
        while (reader.next(line)) {
            if (!calendar)
                calendar = Calendar::read(db);
            if (!SpreadProcessLine(line, *calendar, result.bookings, &result.missing)) {
                result.aborted = true;
                break;
            }
        }
    }
    writeBookings(db, result.bookings);
    return result;
}

} // namespace WorkTable
