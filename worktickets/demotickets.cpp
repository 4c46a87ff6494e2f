#include "demotickets.h"
#include "clock.h"
#include "db.h"
#include "ticketbook.h"
#include "workcalendar.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace {

// Orders worked on besides the open planned ones: recently finished ones.
constexpr int MaxOtherOrders = 40;
// Open planned orders worked on, the earliest due first: room for every one
// of the usual demo, while a database made with tens of thousands of orders
// is still written in a few seconds.
constexpr int MaxOpenOrders = 150;
constexpr double DayHours = 8.0;
constexpr double MaxDayHours = 10.0;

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

struct Work
{
    QDate date;
    qint64 worker = 0;
    TicketRow row;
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
        // as are a few orders that ended not long before today (finished ones
        // and ones without a plan).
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

        // a few orders without a plan or finished, whose work (the lines one
        // after another from the order date to the manufacturing due date,
        // each for its share of the hours) ended not long before today
        for (const Row &o : db.query(QStringLiteral("SELECT zmm1, zmm10, zmm30 FROM zmm "
                                                    "WHERE (zmm6 IS NOT NULL OR zmm8 IS NULL) AND zmm30 >= ? "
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

        // The work of every line up to yesterday, shared among the workers.
        QMap<QDate, QList<Work>> byDay;
        QHash<QString, double> booked; // hours per worker and day
        for (const Candidate &c : candidates) {
            for (const PlannedLine &p : c.lines) {
                // a late order's last line goes on up to yesterday, not done yet
                const bool behind = c.late && p.line == c.lines.last().line;
                const QList<QDate> span = calendar.between(p.from, behind ? qMax(p.to, asOf.addDays(-1)) : p.to);
                if (span.isEmpty())
                    continue;
                const bool finished = p.to < asOf && !behind;
                // actual hours run from 85% to 120% of the plan
                const double share = p.hours * (85 + 5 * spread(c.order, p.line, 8)) / 100.0 / span.size();
                for (const QDate &d : span) {
                    if (d >= asOf)
                        break;
                    const bool completes = finished && d == span.last();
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
                            const double hours = booked.value(d.toString(Qt::ISODate) + QString::number(workers.at(w)));
                            if (hours + h <= MaxDayHours) {
                                pick = w;
                                break;
                            }
                            if (hours < booked.value(d.toString(Qt::ISODate) + QString::number(workers.at(least))))
                                least = w;
                        }
                        if (pick < 0) {
                            // Nobody has time left: the rest of the day's work
                            // waits, but a quarter of an hour goes to each line
                            // while someone can stay that long.
                            if (k > 1
                                || booked.value(d.toString(Qt::ISODate) + QString::number(workers.at(least))) + 0.25
                                       > MaxDayHours + 2)
                                continue;
                            pick = least;
                            h = 0.25;
                            left = 0;
                        }
                        const qint64 worker = workers.at(pick);
                        booked[d.toString(Qt::ISODate) + QString::number(worker)] += h;
                        Work work;
                        work.date = d;
                        work.worker = worker;
                        work.row.order = c.order;
                        work.row.line = p.line;
                        work.row.process = p.process;
                        work.row.processName = p.name.left(10);
                        work.row.hours = Fixed::fromDouble(h);
                        work.row.mark = completes ? 1 : 0;
                        byDay[d] << work;
                    }
                }
            }
        }

        // One slip per worker and day (more when a day holds over ten rows),
        // numbered from 1 on each work date; the rows' times follow one
        // another from 08:30 with an hour's break at noon.
        for (auto day = byDay.constBegin(); day != byDay.constEnd(); ++day) {
            QMap<qint64, QList<TicketRow>> perWorker;
            for (const Work &w : day.value())
                perWorker[w.worker] << w.row;
            qint64 number = 0;
            for (auto it = perWorker.constBegin(); it != perWorker.constEnd(); ++it) {
                int at = 8 * 60 + 30;
                QList<TicketRow> rows = it.value();
                for (TicketRow &t : rows) {
                    const int worked = int(std::lround(t.hours.toDouble() * 60));
                    const bool lunch = at < 12 * 60 && at + worked > 12 * 60;
                    t.start = clock(at);
                    at += worked + (lunch ? 60 : 0);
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
                    SlipBook::write(db, slip, {});
                }
            }
        }
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.reason();
        return false;
    }
}
