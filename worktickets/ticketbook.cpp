/*
 * Stores the rows of work slips in sgf and keeps the process lines (zdl) and orders (zmm) they
 * roll up into in step with them. Writing or removing a slip deletes its stored rows and rebuilds
 * every affected line from the tickets left on it, then sums each named order's lines. New rows
 * are then added on top through postAll. postAll reads each line and order once, checks every
 * running total and its minutes, and only then writes. The TicketText helpers turn box text into
 * stored or shown values.
 */
#include "ticketbook.h"
#include "statement.h"
#include "textrules.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace TextRules;

namespace {

QVariant amount(Fixed f)
{
    return f.toVariant();
}

// Minutes as stored: hours x 60; TooLarge when they do not fit.
Fixed timesSixty(Fixed hours)
{
    // Fixed::checkedTimes guards the product and storable guards the stored range: for example,
    // 1.5 hours gives 90 minutes.
    return Fixed::storable(Fixed::checkedTimes(hours, 60));
}

// A total as stored; TooLarge when it does not fit.
Fixed plus(Fixed a, Fixed b)
{
    return Fixed::storable(Fixed::checkedAdd(a, b));
}

// Keeps the first occurrence of each key in its original order, so lines are recomputed in the
// order they were first named.
QList<LineKey> distinct(const QList<LineKey> &keys)
{
    QList<LineKey> out;
    for (const LineKey &k : keys)
        if (!out.contains(k))
            out << k;
    return out;
}

// Keys come in row-number order and may repeat when several rows name the same line.
QList<LineKey> storedLines(const Db &db, const QDate &date, qint64 number)
{
    QList<LineKey> keys;
    for (const Row &r : db.query(QStringLiteral("SELECT sgf4, sgf5 FROM sgf WHERE sgf1 = ? AND sgf2 = ? ORDER BY sgf3"),
                                 {date, number}))
        keys << LineKey{r.value(QStringLiteral("sgf4")).toLongLong(), r.value(QStringLiteral("sgf5")).toLongLong()};
    return keys;
}

// Rows with a null work date add their hours and mark but widen neither date. One marked row
// anywhere sets the flag. For example, rows on the 3rd (2.5 h) and the 5th (1.5 h) give first the
// 3rd, last the 5th, 4 hours and 240 minutes. With no rows the dates stay invalid and hours stay
// zero.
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
        hours = plus(hours, r.amount(QStringLiteral("sgf10")));
        if (r.number(QStringLiteral("sgf14")) == 1)
            complete = 1;
    }
    const Fixed minutes = timesSixty(hours);
    db.exec(QStringLiteral("UPDATE zdl SET zdl7 = ?, zdl8 = ?, zdl9 = ?, zdl17 = ?, zdl18 = ? WHERE zdl1 = ? AND zdl2 = ?"),
            {Db::dateParam(first), Db::dateParam(last), amount(hours), amount(minutes), complete, key.order, key.line});
}

// Sums zdl9 over all lines of the order, not only the ones just rebuilt. It must therefore run
// after recomputeLine has written those lines.
void recomputeOrder(Db &db, qint64 order)
{
    Fixed sum;
    for (const Row &r : db.query(QStringLiteral("SELECT zdl9 FROM zdl WHERE zdl1 = ?"), {order}))
        sum = plus(sum, r.amount(QStringLiteral("zdl9")));
    const Fixed minutes = timesSixty(sum);
    db.exec(QStringLiteral("UPDATE zmm SET zmm7 = ?, zmm31 = ? WHERE zmm1 = ?"), {amount(sum), amount(minutes), order});
}

// A time box with no digit is stored as a null value rather than as its placeholder text.
QVariant timeParam(const QString &text)
{
    const QString t = TicketText::storedTime(text);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The fourteen placeholders follow the argument order used in insertRows.
const char InsertRowSql[] = "INSERT INTO sgf (sgf1, sgf2, sgf3, sgf4, sgf5, sgf6, sgf7, sgf8, sgf9, sgf10, sgf11, "
                            "sgf12, sgf13, sgf14) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Stores each row of the slip under the row number 1..n.
void insertRows(Statement &insert, const Slip &slip)
{
    for (int i = 0; i < slip.rows.size(); ++i) {
        const TicketRow &t = slip.rows.at(i);
        // The row number is the 1-based position in slip.rows, so the rows read back by load come
        // in screen order.
        insert.execute({slip.date, slip.number, i + 1, t.order, t.line, t.process, t.processName.left(10),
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
    // What each line posted to holds, as read before the first posting to
    // it, then with each posting added in turn.
    struct LineActuals
    {
        // Index into 'orders', so the line can find its order after the lines are re-sorted.
        qsizetype order = 0; // in orders
        qint64 number = 0;
        QDate first, last;
        Fixed hours;
        int mark = 0;
    };
    struct OrderActuals
    {
        qint64 key = 0;
        bool stored = false; // the order has a row
        Fixed hours;         // its hours as stored, then with each posting added
        // A sum of many 64-bit unit amounts can leave the 64-bit range even while each running
        // total fits, so it is kept wider.
        __int128 added = 0;  // what the postings add to them, in ten-thousandths
    };
    // both in the order of their first posting
    std::vector<OrderActuals> orders;
    std::vector<LineActuals> lines;
    QHash<qint64, qsizetype> orderAt;
    QHash<std::pair<qint64, qint64>, qsizetype> lineAt;
    QList<int> missing;

    // Every new total, and its minutes, is known before anything is written:
    // one that does not fit refuses the whole posting (TooLarge). Each total
    // is checked in turn as posting the rows one by one would check it. The
    // caller's transaction holds the write lock, so the order's hours read
    // here are those that the update below adds to.
    const QString stored = QStringLiteral("CAST(ROUND(COALESCE(zmm7, 0) * 10000) AS INTEGER)");
    // The first pass only reads and checks: nothing is written until every posting's totals have
    // passed.
    Statement readLine(db, QStringLiteral("SELECT zdl7, zdl8, zdl9 FROM zdl WHERE zdl1 = ? AND zdl2 = ?"));
    Statement readOrder(db, QStringLiteral("SELECT %1 FROM zmm WHERE zmm1 = ?").arg(stored));
    for (int i = 0; i < postings.size(); ++i) {
        const Posting &p = postings.at(i);
        auto at = lineAt.constFind({p.key.order, p.key.line});
        if (at == lineAt.constEnd()) {
            readLine.start({p.key.order, p.key.line});
            // A posting to a line with no zdl row is skipped whole. Its index is recorded, and
            // neither a line nor an order entry is created for it.
            if (!readLine.next()) {
                missing << i;
                continue;
            }
            LineActuals line;
            line.number = p.key.line;
            line.first = readLine.date(0);
            line.last = readLine.date(1);
            line.hours = readLine.amount(2);
            auto order = orderAt.constFind(p.key.order);
            if (order == orderAt.constEnd()) {
                // The order's slot is its position in 'orders', taken before the push.
                order = orderAt.insert(p.key.order, qsizetype(orders.size()));
                OrderActuals o;
                o.key = p.key.order;
                readOrder.start({p.key.order});
                // With no zmm row, 'stored' stays false. The order's lines are still updated, but
                // the order receives no addition.
                if (readOrder.next()) {
                    o.stored = true;
                    // The order's hours are read as whole ten-thousandths, matching the units that
                    // addToOrder adds to.
                    o.hours = Fixed::fromUnits(readOrder.integer(0));
                }
                orders.push_back(o);
            }
            line.order = order.value();
            at = lineAt.insert({p.key.order, p.key.line}, qsizetype(lines.size()));
            lines.push_back(line);
        }
        LineActuals &line = lines[size_t(at.value())];
        if (!line.first.isValid() || line.first > p.workDate)
            line.first = p.workDate;
        if (!line.last.isValid() || line.last < p.workDate)
            line.last = p.workDate;
        line.hours = plus(line.hours, p.hours);
        // The result is discarded; the call only makes a running total whose minutes do not fit
        // throw before anything is written.
        timesSixty(line.hours);
        // The last posting to a line decides its flag, even when an earlier row was marked
        // complete.
        line.mark = p.mark;
        OrderActuals &order = orders[size_t(line.order)];
        if (order.stored) {
            order.hours = plus(order.hours, p.hours);
            timesSixty(order.hours);
            // Only postings to orders with a row count toward the in-place addition.
            order.added += p.hours.units();
        }
    }

    Statement updateLine(db, QStringLiteral("UPDATE zdl SET zdl7 = ?, zdl8 = ?, zdl9 = ?, zdl17 = ?, zdl18 = ? "
                                            "WHERE zdl1 = ? AND zdl2 = ?"),
                         Statement::Use::Write);
    // The order's hours grow in place, in ten-thousandths, within one
    // statement: postings from elsewhere are never overwritten.
    const QString units = QStringLiteral("(%1 + ?)").arg(stored);
    // The units expression appears twice, so the row's addition is bound twice, once for the hours
    // and once for the minutes.
    Statement addToOrder(db, QStringLiteral("UPDATE zmm SET zmm7 = %1 / 10000.0, zmm31 = %1 * 60 / 10000.0 "
                                            "WHERE zmm1 = ?").arg(units),
                         Statement::Use::Write);
    // each order's lines, then the order
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LineActuals &a, const LineActuals &b) { return a.order < b.order; });
    // After the stable sort, each order's lines are adjacent and keep their first-posting order.
    // One iterator is walked across all orders.
    auto line = lines.cbegin();
    for (qsizetype o = 0; o < qsizetype(orders.size()); ++o) {
        const OrderActuals &order = orders[size_t(o)];
        for (; line != lines.cend() && line->order == o; ++line)
            updateLine.execute({line->first, line->last, amount(line->hours), amount(timesSixty(line->hours)),
                                line->mark, order.key, line->number});
        // Lines of an order without a row were written above; there is nothing to add to.
        if (!order.stored)
            continue;
        // When the summed units fit 64 bits, one statement adds all of the order's postings at
        // once.
        if (order.added >= std::numeric_limits<qint64>::min() && order.added <= std::numeric_limits<qint64>::max()) {
            addToOrder.execute({qint64(order.added), qint64(order.added), order.key});
            continue;
        }
        // What rows of opposite signs add up to lies beyond the range while
        // every total they lead to fits: each row is added on its own, as
        // posted, so that the order passes through those totals.
        for (const Posting &p : postings)
            if (p.key.order == order.key && lineAt.contains({p.key.order, p.key.line}))
                addToOrder.execute({qlonglong(p.hours.units()), qlonglong(p.hours.units()), order.key});
    }
    // Indexes are in ascending order because they are collected in one pass over the postings.
    return missing;
}

// True when the single posting found its line; a missing line changes nothing.
bool post(Db &db, const LineKey &key, const QDate &workDate, Fixed hours, int mark)
{
    return postAll(db, {Posting{key, workDate, hours, mark}}).isEmpty();
}

// Lines go first because recomputeOrder sums their freshly written hours. Each order is recomputed
// once, in the order of first appearance.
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
        // Any stored mark other than 1 reads back as 0.
        t.mark = r.number(QStringLiteral("sgf14")) == 1 ? 1 : 0;
        rows << t;
    }
    return rows;
}

bool exists(const Db &db, const QDate &date, qint64 number)
{
    return db.exists(QStringLiteral("SELECT 1 FROM sgf WHERE sgf1 = ? AND sgf2 = ?"), {date, number});
}

// The rebuild runs after the delete and before the insert. The lines then reflect only other
// tickets, and postAll adds the new rows once. Rebuilding after the insert would count them twice.
// 'loaded' is included so that lines the editor's rows no longer name are rebuilt too.
QList<int> write(Db &db, const Slip &slip, const QList<LineKey> &loaded)
{
    const QList<LineKey> stored = storedLines(db, slip.date, slip.number);
    if (!stored.isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM sgf WHERE sgf1 = ? AND sgf2 = ?"), {slip.date, slip.number});
        Actuals::recompute(db, loaded + stored);
    }
    Statement insert(db, QLatin1String(InsertRowSql), Statement::Use::Write);
    insertRows(insert, slip);
    return Actuals::postAll(db, postingsOf(slip));
}

// Postings from all slips are gathered so each line and order is read and written once for the
// whole batch. Nothing here deletes or recomputes first.
int writeNew(Db &db, const QList<Slip> &slips)
{
    Statement insert(db, QLatin1String(InsertRowSql), Statement::Use::Write);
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
    // An unstored slip leaves the database untouched, including the lines in 'loaded'.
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

// Any digit keeps the whole text as shown, placeholders included ("08:3_" stays "08:3_"). A box
// with no digit gives an empty string.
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
    // The double is truncated toward zero when converted.
    return int(v);
}

QString workedHours(const QString &start, const QString &end, const QString &breakText)
{
    // For example, start "08:30", end "17:00" and break "1" give (1020 - 510) / 60 - 1 = 7.5
    // hours.
    const double hours = (minutes(end) - minutes(start)) / 60.0 - val(breakText);
    const QString shown = formatPicture(hours, QStringLiteral("##0.00"));
    // Both tests are needed: a small negative result can be formatted as "-0.00", whose value is
    // not below zero.
    if (val(shown) < 0 || shown.startsWith(QLatin1Char('-')))
        return QStringLiteral("0.00");
    return shown;
}

QString hoursText(const QString &text)
{
    // Non-numeric text is returned untouched, so the box keeps what was typed.
    if (!isNumeric(text))
        return text;
    return formatPicture(val(text), QStringLiteral("##0.00"));
}

} // namespace TicketText
