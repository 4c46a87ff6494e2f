#include "ticketbook.h"
#include "textrules.h"

#include <QHash>
#include <cmath>

using namespace TextRules;

namespace {

QVariant amount(Fixed f)
{
    return f.toVariant();
}

Fixed timesSixty(Fixed hours)
{
    return Fixed::fromUnits(Fixed::saturate(__int128(hours.units()) * 60));
}

QList<LineKey> distinct(const QList<LineKey> &keys)
{
    QList<LineKey> out;
    for (const LineKey &k : keys)
        if (!out.contains(k))
            out << k;
    return out;
}

QList<LineKey> storedLines(const Db &db, const QDate &date, qint64 number)
{
    QList<LineKey> keys;
    for (const Row &r : db.query(QStringLiteral("SELECT sgf4, sgf5 FROM sgf WHERE sgf1 = ? AND sgf2 = ? ORDER BY sgf3"),
                                 {date, number}))
        keys << LineKey{r.value(QStringLiteral("sgf4")).toLongLong(), r.value(QStringLiteral("sgf5")).toLongLong()};
    return keys;
}

void recomputeLine(Db &db, const LineKey &key)
{
    QDate first, last;
    Fixed hours;
    int complete = 0;
    for (const Row &r : db.query(QStringLiteral("SELECT sgf1, sgf10, sgf14 FROM sgf WHERE sgf4 = ? AND sgf5 = ?"),
                                 {key.order, key.line})) {
        const QDate d = r.date(QStringLiteral("sgf1"));
        if (d.isValid()) {
            if (!first.isValid() || d < first)
                first = d;
            if (!last.isValid() || d > last)
                last = d;
        }
        hours += r.amount(QStringLiteral("sgf10"));
        if (r.number(QStringLiteral("sgf14")) == 1)
            complete = 1;
    }
    db.exec(QStringLiteral("UPDATE zdl SET zdl7 = ?, zdl8 = ?, zdl9 = ?, zdl17 = ?, zdl18 = ? WHERE zdl1 = ? AND zdl2 = ?"),
            {Db::dateParam(first), Db::dateParam(last), amount(hours), amount(timesSixty(hours)), complete, key.order,
             key.line});
}

void recomputeOrder(Db &db, qint64 order)
{
    Fixed sum;
    for (const Row &r : db.query(QStringLiteral("SELECT zdl9 FROM zdl WHERE zdl1 = ?"), {order}))
        sum += r.amount(QStringLiteral("zdl9"));
    db.exec(QStringLiteral("UPDATE zmm SET zmm7 = ?, zmm31 = ? WHERE zmm1 = ?"),
            {amount(sum), amount(timesSixty(sum)), order});
}

QVariant timeParam(const QString &text)
{
    const QString t = TicketText::storedTime(text);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

const char InsertRowSql[] = "INSERT INTO sgf (sgf1, sgf2, sgf3, sgf4, sgf5, sgf6, sgf7, sgf8, sgf9, sgf10, sgf11, "
                            "sgf12, sgf13, sgf14) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Stores each row of the slip under the row number 1..n.
void insertRows(Statement &insert, const Slip &slip)
{
    for (int i = 0; i < slip.rows.size(); ++i) {
        const TicketRow &t = slip.rows.at(i);
        insert.exec({slip.date, slip.number, i + 1, t.order, t.line, t.process, t.processName.left(10),
                     timeParam(t.start), timeParam(t.end), amount(t.hours), amount(t.breakHours), slip.worker,
                     slip.workerName, t.mark});
    }
}

// The slip's rows as postings to their lines, in row order.
QList<Actuals::Posting> postingsOf(const Slip &slip)
{
    QList<Actuals::Posting> postings;
    for (const TicketRow &t : slip.rows)
        postings << Actuals::Posting{LineKey{t.order, t.line}, slip.date, t.hours, t.mark};
    return postings;
}

} // namespace

namespace Actuals {

QList<int> postAll(Db &db, const QList<Posting> &postings)
{
    // What each line holds, as read before the first posting to its order.
    struct LineActuals
    {
        QDate first, last;
        Fixed hours;
        int mark = 0;
        bool posted = false;
    };
    struct OrderActuals
    {
        QHash<qint64, LineActuals> lines;
        QList<qint64> posted; // lines in the order of their first posting
        Fixed added;
    };
    QHash<qint64, OrderActuals> orders;
    QList<qint64> sequence; // orders in the order of their first posting
    QList<int> missing;

    Statement readLines(db, QStringLiteral("SELECT zdl2, zdl7, zdl8, zdl9 FROM zdl WHERE zdl1 = ?"));
    for (int i = 0; i < postings.size(); ++i) {
        const Posting &p = postings.at(i);
        auto order = orders.find(p.key.order);
        if (order == orders.end()) {
            order = orders.insert(p.key.order, OrderActuals{});
            sequence << p.key.order;
            for (const Row &r : readLines.query({p.key.order})) {
                const double number = r.number(QStringLiteral("zdl2"));
                if (number != std::floor(number))
                    continue; // no LineNo names it
                LineActuals &line = order->lines[qint64(number)];
                line.first = r.date(QStringLiteral("zdl7"));
                line.last = r.date(QStringLiteral("zdl8"));
                line.hours = r.amount(QStringLiteral("zdl9"));
            }
        }
        const auto line = order->lines.find(p.key.line);
        if (line == order->lines.end()) {
            missing << i;
            continue;
        }
        if (!line->first.isValid() || line->first > p.workDate)
            line->first = p.workDate;
        if (!line->last.isValid() || line->last < p.workDate)
            line->last = p.workDate;
        line->hours += p.hours;
        line->mark = p.mark;
        if (!line->posted) {
            line->posted = true;
            order->posted << p.key.line;
        }
        order->added += p.hours;
    }

    Statement updateLine(db, QStringLiteral("UPDATE zdl SET zdl7 = ?, zdl8 = ?, zdl9 = ?, zdl17 = ?, zdl18 = ? "
                                            "WHERE zdl1 = ? AND zdl2 = ?"));
    // The order's hours grow in place, in ten-thousandths, within one
    // statement: postings from elsewhere are never overwritten.
    const QString units = QStringLiteral("(CAST(ROUND(COALESCE(zmm7, 0) * 10000) AS INTEGER) + ?)");
    Statement addToOrder(db, QStringLiteral("UPDATE zmm SET zmm7 = %1 / 10000.0, zmm31 = %1 * 60 / 10000.0 "
                                            "WHERE zmm1 = ?").arg(units));
    for (qint64 key : std::as_const(sequence)) {
        const OrderActuals &order = orders[key];
        if (order.posted.isEmpty())
            continue;
        for (qint64 number : order.posted) {
            const LineActuals &line = order.lines[number];
            updateLine.exec({Db::dateParam(line.first), Db::dateParam(line.last), amount(line.hours),
                             amount(timesSixty(line.hours)), line.mark, key, number});
        }
        addToOrder.exec({qlonglong(order.added.units()), qlonglong(order.added.units()), key});
    }
    return missing;
}

bool post(Db &db, const LineKey &key, const QDate &workDate, Fixed hours, int mark)
{
    return postAll(db, {Posting{key, workDate, hours, mark}}).isEmpty();
}

void recompute(Db &db, const QList<LineKey> &lines)
{
    const QList<LineKey> keys = distinct(lines);
    for (const LineKey &k : keys)
        recomputeLine(db, k);
    QList<qint64> orders;
    for (const LineKey &k : keys)
        if (!orders.contains(k.order))
            orders << k.order;
    for (qint64 order : orders)
        recomputeOrder(db, order);
}

} // namespace Actuals

namespace SlipBook {

QList<TicketRow> load(const Db &db, const QDate &date, qint64 number)
{
    QList<TicketRow> rows;
    for (const Row &r : db.query(QStringLiteral("SELECT * FROM sgf WHERE sgf1 = ? AND sgf2 = ? ORDER BY sgf3"),
                                 {date, number})) {
        TicketRow t;
        t.order = r.value(QStringLiteral("sgf4")).toLongLong();
        t.line = r.value(QStringLiteral("sgf5")).toLongLong();
        t.process = r.value(QStringLiteral("sgf6")).toLongLong();
        t.processName = r.text(QStringLiteral("sgf7"));
        t.start = r.text(QStringLiteral("sgf8"));
        t.end = r.text(QStringLiteral("sgf9"));
        t.hours = r.amount(QStringLiteral("sgf10"));
        t.breakHours = r.amount(QStringLiteral("sgf11"));
        t.worker = r.value(QStringLiteral("sgf12")).toLongLong();
        t.workerName = r.text(QStringLiteral("sgf13"));
        t.mark = r.number(QStringLiteral("sgf14")) == 1 ? 1 : 0;
        rows << t;
    }
    return rows;
}

bool exists(const Db &db, const QDate &date, qint64 number)
{
    return db.exists(QStringLiteral("SELECT 1 FROM sgf WHERE sgf1 = ? AND sgf2 = ?"), {date, number});
}

QList<int> write(Db &db, const Slip &slip, const QList<LineKey> &loaded)
{
    const QList<LineKey> stored = storedLines(db, slip.date, slip.number);
    if (!stored.isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM sgf WHERE sgf1 = ? AND sgf2 = ?"), {slip.date, slip.number});
        Actuals::recompute(db, loaded + stored);
    }
    Statement insert(db, QLatin1String(InsertRowSql));
    insertRows(insert, slip);
    return Actuals::postAll(db, postingsOf(slip));
}

int writeNew(Db &db, const QList<Slip> &slips)
{
    Statement insert(db, QLatin1String(InsertRowSql));
    QList<Actuals::Posting> postings;
    for (const Slip &slip : slips) {
        insertRows(insert, slip);
        postings += postingsOf(slip);
    }
    return int(Actuals::postAll(db, postings).size());
}

bool remove(Db &db, const QDate &date, qint64 number, const QList<LineKey> &loaded)
{
    const QList<LineKey> stored = storedLines(db, date, number);
    if (stored.isEmpty())
        return false;
    db.exec(QStringLiteral("DELETE FROM sgf WHERE sgf1 = ? AND sgf2 = ?"), {date, number});
    Actuals::recompute(db, loaded + stored);
    return true;
}

} // namespace SlipBook

namespace TicketText {

std::optional<qint64> whole(const QString &text)
{
    bool ok = false;
    const qint64 v = valText(text).toLongLong(&ok); // fails for a fraction or beyond 64 bits
    if (!ok)
        return std::nullopt;
    return v;
}

QString storedTime(const QString &shown)
{
    for (QChar c : shown)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return shown;
    return QString();
}

int minutes(const QString &shown)
{
    const double v = val(shown.left(2)) * 60 + val(shown.right(2));
    return int(v);
}

QString workedHours(const QString &start, const QString &end, const QString &breakText)
{
    const double hours = (minutes(end) - minutes(start)) / 60.0 - val(breakText);
    const QString shown = formatPicture(hours, QStringLiteral("##0.00"));
    if (val(shown) < 0 || shown.startsWith(QLatin1Char('-')))
        return QStringLiteral("0.00");
    return shown;
}

QString hoursText(const QString &text)
{
    if (!isNumeric(text))
        return text;
    return formatPicture(val(text), QStringLiteral("##0.00"));
}

} // namespace TicketText
