#include "ticketbook.h"
#include "textrules.h"

using namespace TextRules;

namespace {

QVariant amount(Fixed f)
{
    return f.toVariant();
}

// Minutes as stored: hours x 60; TooLarge when they do not fit.
Fixed timesSixty(Fixed hours)
{
    return Fixed::storable(Fixed::checkedTimes(hours, 60));
}

// A total as stored; TooLarge when it does not fit.
Fixed plus(Fixed a, Fixed b)
{
    return Fixed::storable(Fixed::checkedAdd(a, b));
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
        hours = plus(hours, r.amount(QStringLiteral("sgf10")));
        if (r.number(QStringLiteral("sgf14")) == 1)
            complete = 1;
    }
    const Fixed minutes = timesSixty(hours);
    db.exec(QStringLiteral("UPDATE zdl SET zdl7 = ?, zdl8 = ?, zdl9 = ?, zdl17 = ?, zdl18 = ? WHERE zdl1 = ? AND zdl2 = ?"),
            {Db::dateParam(first), Db::dateParam(last), amount(hours), amount(minutes), complete, key.order, key.line});
}

void recomputeOrder(Db &db, qint64 order)
{
    Fixed sum;
    for (const Row &r : db.query(QStringLiteral("SELECT zdl9 FROM zdl WHERE zdl1 = ?"), {order}))
        sum = plus(sum, r.amount(QStringLiteral("zdl9")));
    const Fixed minutes = timesSixty(sum);
    db.exec(QStringLiteral("UPDATE zmm SET zmm7 = ?, zmm31 = ? WHERE zmm1 = ?"), {amount(sum), amount(minutes), order});
}

QVariant timeParam(const QString &text)
{
    const QString t = TicketText::storedTime(text);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

namespace Actuals {

bool post(Db &db, const LineKey &key, const QDate &workDate, Fixed hours, int mark)
{
    const auto line = db.first(QStringLiteral("SELECT zdl7, zdl8, zdl9 FROM zdl WHERE zdl1 = ? AND zdl2 = ?"),
                               {key.order, key.line});
    if (!line)
        return false;
    QDate first = line->date(QStringLiteral("zdl7"));
    QDate last = line->date(QStringLiteral("zdl8"));
    if (!first.isValid() || first > workDate)
        first = workDate;
    if (!last.isValid() || last < workDate)
        last = workDate;
    // The line's and the order's new totals are known before either is
    // written: one that does not fit refuses the posting (TooLarge). The
    // caller's transaction holds the write lock, so the order's hours read
    // here are those that the update below adds to.
    const Fixed total = plus(line->amount(QStringLiteral("zdl9")), hours);
    const Fixed minutes = timesSixty(total);
    const QString stored = QStringLiteral("CAST(ROUND(COALESCE(zmm7, 0) * 10000) AS INTEGER)");
    if (const auto order = db.first(QStringLiteral("SELECT %1 AS units FROM zmm WHERE zmm1 = ?").arg(stored), {key.order})) {
        const Fixed orderHours = plus(Fixed::fromUnits(order->value(QStringLiteral("units")).toLongLong()), hours);
        timesSixty(orderHours);  // its minutes have to fit as well
    }
    db.exec(QStringLiteral("UPDATE zdl SET zdl7 = ?, zdl8 = ?, zdl9 = ?, zdl17 = ?, zdl18 = ? WHERE zdl1 = ? AND zdl2 = ?"),
            {Db::dateParam(first), Db::dateParam(last), amount(total), amount(minutes), mark, key.order, key.line});
    // The order's hours grow in place, in ten-thousandths, within one
    // statement: postings from elsewhere are never overwritten.
    const QString units = QStringLiteral("(%1 + ?)").arg(stored);
    db.exec(QStringLiteral("UPDATE zmm SET zmm7 = %1 / 10000.0, zmm31 = %1 * 60 / 10000.0 WHERE zmm1 = ?").arg(units),
            {qlonglong(hours.units()), qlonglong(hours.units()), key.order});
    return true;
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
    for (int i = 0; i < slip.rows.size(); ++i) {
        const TicketRow &t = slip.rows.at(i);
        db.exec(QStringLiteral("INSERT INTO sgf (sgf1, sgf2, sgf3, sgf4, sgf5, sgf6, sgf7, sgf8, sgf9, sgf10, sgf11, "
                               "sgf12, sgf13, sgf14) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {slip.date, slip.number, i + 1, t.order, t.line, t.process, t.processName.left(10),
                 timeParam(t.start), timeParam(t.end), amount(t.hours), amount(t.breakHours), slip.worker,
                 slip.workerName, t.mark});
    }
    QList<int> missing;
    for (int i = 0; i < slip.rows.size(); ++i) {
        const TicketRow &t = slip.rows.at(i);
        if (!Actuals::post(db, LineKey{t.order, t.line}, slip.date, t.hours, t.mark))
            missing << i;
    }
    return missing;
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
