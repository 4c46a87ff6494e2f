#include "demotickets.h"
#include "clock.h"
#include "db.h"
#include "statement.h"
#include "ticketbook.h"
#include "workcalendar.h"

#include <QHash>
#include <QMap>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace {

// Open orders without a plan that are worked on all the same.
constexpr int MaxOtherOrders = 40;
// Open planned orders worked on, the earliest due first: room for every one
// of the usual demo, while a database made with tens of thousands of orders
// is still written in a few seconds.
constexpr int MaxOpenOrders = 150;
constexpr double DayHours = 8.0;
constexpr double MaxDayHours = 10.0;
// A worker's rows follow one another from 08:30 with an hour's break at noon;
// a row that would end after midnight (a worker far beyond the day's hours,
// as in a database made with tens of thousands of orders) has no times.
constexpr int DayStart = 8 * 60 + 30;
constexpr int Noon = 12 * 60;
constexpr int Midnight = 24 * 60;

// The working-day calendar of the database; months without a row count
// Monday to Friday.
class WorkingDays
{
public:
    explicit WorkingDays(const Db &db)
    {
        // the last row of a month wins
        for (const Row &r : db.query(QStringLiteral("SELECT cal1, cal2, cal3 FROM cal")))
            m_calendar.setMonth(int(r.number(QStringLiteral("cal1"))), int(r.number(QStringLiteral("cal2"))),
                                r.text(QStringLiteral("cal3")));
    }
    bool isWorking(const QDate &d) const
    {
        if (!m_calendar.hasMonth(d.year(), d.month()))
            return d.dayOfWeek() <= 5;
        return m_calendar.isWorkingDay(d);
    }
    QList<QDate> between(const QDate &from, const QDate &to) const
    {
        QList<QDate> days;
        for (QDate d = from; d <= to; d = d.addDays(1))
            if (isWorking(d))
                days << d;
        return days;
    }

private:
    WorkCalendar m_calendar;
};

struct PlannedLine
{
    qint64 line = 0;
    qint64 process = 0;
    QString name;
    double hours = 0;
    QDate from, to;
};

// One worker's hours on one line on one day: a row of a slip.
struct Work
{
    qint64 worker = 0;
    qint64 order = 0;
    qint64 line = 0;
    qint64 process = 0;
    QString processName;
    int quarters = 0; // hours worked, in quarter hours
    int mark = 0;
};

// The hours booked on each worker (by index) on each day.
class Roster
{
public:
    explicit Roster(int workers) : m_workers(workers) {}
    // The day's hours per worker; stays valid until another day is asked for.
    QVector<double> &day(const QDate &day)
    {
        QVector<double> &hours = m_booked[day.toJulianDay()];
        if (hours.isEmpty())
            hours.resize(m_workers);
        return hours;
    }

private:
    int m_workers;
    QHash<qint64, QVector<double>> m_booked;
};

// A small, fixed variation per order and line (0 .. n-1).
int spread(qint64 order, qint64 line, int n)
{
    const quint64 h = quint64(order) * 2654435761u + quint64(line) * 40503u;
    return int((h >> 7) % quint64(n));
}

QString clock(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

bool postDemoTickets(const QString &connection, const QDate &asOf, QString *error)
{
    Db db(connection);
    try {
        const WorkingDays calendar(db);

        // Workers: the staff who sell nothing, or every staff member.
        QList<qint64> workers;
        QHash<qint64, QString> names;
        for (const Row &r : db.query(QStringLiteral("SELECT tan1, tan2 FROM tan WHERE tan1 NOT IN "
                                                    "(SELECT zmm13 FROM zmm) ORDER BY tan1"))) {
            workers << r.value(QStringLiteral("tan1")).toLongLong();
            names.insert(workers.last(), r.text(QStringLiteral("tan2")));
        }
        if (workers.isEmpty())
            for (const Row &r : db.query(QStringLiteral("SELECT tan1, tan2 FROM tan ORDER BY tan1"))) {
                workers << r.value(QStringLiteral("tan1")).toLongLong();
                names.insert(workers.last(), r.text(QStringLiteral("tan2")));
            }
        if (workers.isEmpty())
            return true;

        // Every open order planned to start before today is being worked on,
        // as are a few open ones without a plan that came in not long before
        // today.
        struct Candidate
        {
            qint64 order;
            bool late; // open, and due before today: its last line is not done yet
            QList<PlannedLine> lines;
        };
        auto linesOf = [&db](qint64 order) {
            QList<PlannedLine> lines;
            for (const Row &l : db.query(QStringLiteral("SELECT zdl2, zdl3, zdl4, zdl5, zdl6, zdl10 FROM zdl "
                                                        "WHERE zdl1 = ? ORDER BY zdl2"),
                                         {order})) {
                PlannedLine p;
                p.line = l.value(QStringLiteral("zdl2")).toLongLong();
                p.process = l.value(QStringLiteral("zdl3")).toLongLong();
                p.name = l.text(QStringLiteral("zdl10"));
                p.hours = l.number(QStringLiteral("zdl6"));
                p.from = l.date(QStringLiteral("zdl4"));
                p.to = l.date(QStringLiteral("zdl5"));
                lines << p;
            }
            return lines;
        };
        auto planned = [](const QList<PlannedLine> &lines) {
            bool dated = !lines.isEmpty();
            for (const PlannedLine &p : lines)
                dated = dated && p.from.isValid() && p.to.isValid() && p.from <= p.to;
            return dated;
        };
        QList<Candidate> candidates;

        // a few open orders without a plan, whose work (the lines one after
        // another from the order date to the manufacturing due date, each
        // for its share of the hours) began not long before today
        for (const Row &o : db.query(QStringLiteral("SELECT zmm1, zmm10, zmm30 FROM zmm "
                                                    "WHERE zmm6 IS NULL AND zmm8 IS NULL AND zmm30 >= ? "
                                                    "AND zmm10 < ? ORDER BY zmm1"),
                                     {Db::dateParam(asOf.addDays(-45)), Db::dateParam(asOf.addDays(-3))})) {
            if (candidates.size() >= MaxOtherOrders)
                break;
            const qint64 order = o.value(QStringLiteral("zmm1")).toLongLong();
            QList<PlannedLine> lines = linesOf(order);
            if (lines.isEmpty() || planned(lines))
                continue;
            const QList<QDate> days =
                calendar.between(o.date(QStringLiteral("zmm10")).addDays(3), o.date(QStringLiteral("zmm30")));
            if (days.isEmpty())
                continue;
            double total = 0;
            for (const PlannedLine &p : std::as_const(lines))
                total += p.hours;
            if (total <= 0)
                continue;
            double done = 0;
            for (PlannedLine &p : lines) {
                const int first = int(std::floor(done / total * days.size()));
                done += p.hours;
                const int last = qMax(first, int(std::ceil(done / total * days.size())) - 1);
                p.from = days.at(qMin(first, int(days.size()) - 1));
                p.to = days.at(qMin(last, int(days.size()) - 1));
            }
            candidates << Candidate{order, false, lines};
        }

        // every open planned order whose work began before today, the
        // earliest due first
        for (const Row &o : db.query(QStringLiteral("SELECT zmm1, zmm30 FROM zmm WHERE zmm6 IS NULL AND zmm8 < ? "
                                                    "ORDER BY zmm30, zmm1 LIMIT ?"),
                                     {Db::dateParam(asOf), MaxOpenOrders})) {
            const qint64 order = o.value(QStringLiteral("zmm1")).toLongLong();
            const QList<PlannedLine> lines = linesOf(order);
            if (!planned(lines))
                continue;
            const QDate due = o.date(QStringLiteral("zmm30"));
            candidates << Candidate{order, due.isValid() && due < asOf, lines};
        }

        // The work of the lines, shared among the workers.
        QMap<QDate, QList<Work>> byDay;
        Roster roster(int(workers.size()));
        // One line's work on the days of span: each day its share of the
        // hours, the last day marked complete when the line is finished.
        // Open work waits when nobody has time left that day; the work that
        // closed an order was done, in overtime when it had to be.
        auto book = [&](qint64 order, const PlannedLine &p, const QList<QDate> &span, bool finished, bool closed) {
            const QString processName = p.name.left(10);
            // actual hours run from 85% to 120% of the plan
            const double share = p.hours * (85 + 5 * spread(order, p.line, 8)) / 100.0 / span.size();
            for (const QDate &d : span) {
                if (d >= asOf)
                    break;
                const int mark = finished && d == span.last() ? 1 : 0;
                QVector<double> &booked = roster.day(d);
                QList<Work> &works = byDay[d];
                double left = std::max(0.5, std::round(share * 4) / 4);
                int k = 0;
                while (left > 0) {
                    double h = std::min(left, DayHours);
                    left -= h;
                    // the line's usual worker, or the next one with time
                    // left that day (two hours' overtime at most)
                    const int base = int((p.process + k++) % workers.size());
                    int pick = -1;
                    int least = base;
                    for (int n = 0; n < workers.size(); ++n) {
                        const int w = (base + n) % int(workers.size());
                        if (booked.at(w) + h <= MaxDayHours) {
                            pick = w;
                            break;
                        }
                        if (booked.at(w) < booked.at(least))
                            least = w;
                    }
                    if (pick < 0 && closed) {
                        // Nobody has time left: the least busy stays on, two
                        // hours at most while anyone can, beyond that as
                        // long as the rest of the day's work takes.
                        pick = least;
                        const double overtime = std::floor((MaxDayHours + 2 - booked.at(least)) * 4) / 4;
                        if (overtime < 0.25) {
                            h += left;
                            left = 0;
                        } else if (overtime < h) {
                            left += h - overtime;
                            h = overtime;
                        }
                    } else if (pick < 0) {
                        // Nobody has time left: the rest of the day's work
                        // waits, but a quarter of an hour goes to each line
                        // while someone can stay that long.
                        if (k > 1 || booked.at(least) + 0.25 > MaxDayHours + 2)
                            continue;
                        pick = least;
                        h = 0.25;
                        left = 0;
                    }
                    booked[pick] += h;
                    works << Work{workers.at(pick), order, p.line, p.process, processName, int(std::lround(h * 4)), mark};
                }
            }
        };

        // The open orders' work up to yesterday.
        for (const Candidate &c : candidates) {
            for (const PlannedLine &p : c.lines) {
                // a late order's last line goes on up to yesterday, not done yet
                const bool behind = c.late && p.line == c.lines.last().line;
                const QList<QDate> span = calendar.between(p.from, behind ? qMax(p.to, asOf.addDays(-1)) : p.to);
                if (span.isEmpty())
                    continue;
                book(c.order, p, span, p.to < asOf && !behind, false);
            }
        }

        // The closed orders' work: their plans carried out up to their
        // completion dates. An order completed before its plan's last day
        // ran ahead of the plan: its planned working days are squeezed, in
        // order, into those up to the completion date, and every line ends
        // complete.
        QList<PlannedLine> lines;
        qint64 current = 0;
        QDate completed;
        QList<std::pair<qint64, QDate>> moved; // completion dates moved to the plan's first working day
        auto closeOrder = [&]() -> void {
            if (lines.isEmpty() || !planned(lines))
                return;
            QDate from = lines.first().from;
            QDate to = lines.first().to;
            for (const PlannedLine &p : std::as_const(lines)) {
                from = qMin(from, p.from);
                to = qMax(to, p.to);
            }
            const QList<QDate> days = calendar.between(from, to);
            if (days.isEmpty())
                return;
            // the order was completed when its last work was done, not before
            if (!completed.isValid() || completed < days.first()) {
                completed = days.first();
                moved << std::pair{current, completed};
            }
            const qint64 n = days.size();
            const qint64 m = std::upper_bound(days.cbegin(), days.cend(), completed) - days.cbegin();
            for (const PlannedLine &p : std::as_const(lines)) {
                qint64 first = std::lower_bound(days.cbegin(), days.cend(), p.from) - days.cbegin();
                qint64 last = (std::upper_bound(days.cbegin(), days.cend(), p.to) - days.cbegin()) - 1;
                if (first > last) // a span without working day: the working day before its end
                    first = last = qMax<qint64>(last, 0);
                QList<QDate> span;
                for (qint64 j = first; j <= last; ++j) {
                    const QDate &d = days.at(j * m / n);
                    if (span.isEmpty() || span.last() != d)
                        span << d;
                }
                book(current, p, span, true, true);
            }
        };
        // (read field by field: a large demo holds a hundred thousand such lines)
        {
            Statement q(db, QStringLiteral("SELECT zdl1, zdl2, zdl3, zdl4, zdl5, zdl6, zdl10, zmm6 FROM zdl "
                                           "JOIN zmm ON zmm1 = zdl1 WHERE zmm6 IS NOT NULL AND zmm8 IS NOT NULL "
                                           "ORDER BY zdl1, zdl2"));
            while (q.next()) {
                const qint64 order = q.integer(0);
                if (order != current) {
                    closeOrder();
                    lines.clear();
                    current = order;
                    completed = q.date(7);
                }
                PlannedLine p;
                p.line = q.integer(1);
                p.process = q.integer(2);
                p.from = q.date(3);
                p.to = q.date(4);
                p.hours = q.number(5);
                p.name = q.text(6);
                lines << p;
            }
        }
        closeOrder();
        for (const auto &[order, date] : std::as_const(moved))
            db.exec(QStringLiteral("UPDATE zmm SET zmm6 = ? WHERE zmm1 = ?"), {Db::dateParam(date), order});

        // One slip per worker and day (more when a day holds over ten rows),
        // numbered from 1 on each work date; the rows' times follow one
        // another from 08:30 with an hour's break at noon.
        // They are written a few thousand at a time, each day's work let go
        // of once its slips are made, so that a large demo is made in
        // bounded memory.
        constexpr int SlipsAtOnce = 4096;
        QList<Slip> slips;
        for (auto day = byDay.begin(); day != byDay.end(); day = byDay.erase(day)) {
            QMap<qint64, QList<TicketRow>> perWorker;
            for (const Work &w : day.value()) {
                TicketRow row;
                row.order = w.order;
                row.line = w.line;
                row.process = w.process;
                row.processName = w.processName;
                row.hours = Fixed::fromUnits(qint64(w.quarters) * Fixed::Scale / 4);
                row.mark = w.mark;
                perWorker[w.worker] << row;
            }
            qint64 number = 0;
            for (auto it = perWorker.constBegin(); it != perWorker.constEnd(); ++it) {
                int at = DayStart;
                QList<TicketRow> rows = it.value();
                for (TicketRow &t : rows) {
                    const int worked = int(t.hours.units() * 60 / Fixed::Scale);
                    const bool lunch = at < Noon && at + worked > Noon;
                    const int end = at + worked + (lunch ? 60 : 0);
                    if (end > Midnight) {
                        at = Midnight;
                        continue; // no times, no break
                    }
                    t.start = clock(at);
                    at = end;
                    t.end = clock(at);
                    t.breakHours = Fixed::fromInt(lunch ? 1 : 0);
                }
                for (int from = 0; from < rows.size(); from += 10) {
                    Slip slip;
                    slip.date = day.key();
                    slip.number = ++number;
                    slip.worker = it.key();
                    slip.workerName = names.value(it.key());
                    slip.rows = rows.mid(from, 10);
                    slips << slip;
                }
            }
            if (slips.size() >= SlipsAtOnce) {
                SlipBook::writeNew(db, slips);
                slips.clear();
            }
        }
        SlipBook::writeNew(db, slips);
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.reason();
        return false;
    } catch (const Fixed::TooLarge &) {
        if (error)
            *error = QStringLiteral("the hours of a line or an order do not fit the range of the amounts");
        return false;
    }
}
