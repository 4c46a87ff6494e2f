/*
 * Reads the order screen's box texts as whole numbers and pictures, reads a product's cost sheet
 * and routing from smm and smk, and writes or deletes an order in zmm with its process lines in
 * zdl. writeOrder reads the product itself and checks every stored line with untouched. It
 * computes all amounts through Fixed's checked calls and only then inserts or updates. buildLines
 * replaces the lines only when every one of them is untouched.
 */
#include "orderrules.h"
#include "textrules.h"

#include <QRegularExpression>
#include <cmath>

using namespace TextRules;

namespace OrderRules {

namespace {

// A text that reads as one number as a whole, thousands separators allowed;
// the number without them, or an empty text.
QString groupedNumber(const QString &text)
{
    // The whole text must be an optional sign, digits and commas, an optional point and digits,
    // with blanks around: " 1,200 " passes, "12a" does not.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?[0-9,]*\\.?[0-9]*\\s*$"));
    if (!re.match(text).hasMatch())
        return {};
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    // A text of signs, commas or a point only ("," or "-.") passes the pattern but holds no digit,
    // so it counts as no number.
    bool digit = false;
    for (QChar c : t)
        if (c.isDigit())
            digit = true;
    return digit ? t : QString();
}

QString picture(const QString &boxText, const QString &pic)
{
    const QString number = groupedNumber(boxText);
    // No number: the text comes back unchanged, so letters stay visible in the box.
    if (number.isEmpty())
        return boxText;
    return formatPicture(val(number), pic);
}

QVariant whole(const QString &boxText)
{
    return valParam(wholeValueText(boxText));
}

RouteStep stepOf(const Row &r)
{
    RouteStep s;
    s.process = qint64(r.number(QStringLiteral("smk3")));
    s.processName = r.text(QStringLiteral("smk8"));
    s.predProcess = qint64(r.number(QStringLiteral("smk4")));
    s.predSequence = qint64(r.number(QStringLiteral("smk10")));
    s.overlap = qint64(r.number(QStringLiteral("smk5")));
    // Half to even: 2.5 hours becomes 2, 3.5 becomes 4.
    s.standardHours = qint64(roundHalfEven(r.number(QStringLiteral("smk6"))));
    s.charge = qint64(roundHalfEven(r.number(QStringLiteral("smk7"))));
    s.predName = r.text(QStringLiteral("smk9"));
    return s;
}

QString decimal(const QVariant &v)
{
    // A null column reads as 0, so the multiplication in untouched always gets a number.
    return v.isNull() ? QStringLiteral("0") : plainField(v);
}

// The planned hours of each line that the routing gives: quantity x the
// step's standard hours, up to the first empty step; TooLarge when one of
// them does not fit.
QList<Fixed> plannedHours(const QList<RouteStep> &route, const QString &quantity)
{
    QList<Fixed> hours;
    // Stops at the fifteenth step or the first with process 0; quantity 10 and standard hours 3
    // give 30, and an out-of-range product refuses the write through storable.
    for (int k = 0; k < route.size() && k < 15 && route.at(k).process != 0; ++k)
        hours << Fixed::storable(Fixed::checkedMultiply(quantity, QString::number(route.at(k).standardHours)));
    return hours;
}

void buildLines(Db *db, qint32 number, const QList<RouteStep> &route, const QList<Fixed> &hours)
{
    // Old lines go first, so a rebuild never leaves a line of an earlier routing beyond the new
    // last step.
    db->exec(QStringLiteral("DELETE FROM zdl WHERE zdl1 = ?"), {number});
    // hours has one entry per route step taken, in route order, so index k names the same step in
    // both lists; the sequence number is k from 0.
    for (int k = 0; k < hours.size(); ++k) {
        const RouteStep &s = route.at(k);
        // The insert creates the three-part key; the update then fills the step's fields and its
        // planned hours into that row.
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3) VALUES (?, ?, ?)"), {number, k, s.process});
        db->exec(QStringLiteral("UPDATE zdl SET zdl10 = ?, zdl11 = ?, zdl16 = ?, zdl12 = ?, zdl13 = ?, zdl14 = ?, "
                                "zdl15 = ?, zdl6 = ? WHERE zdl1 = ? AND zdl2 = ? AND zdl3 = ?"),
                 {s.processName, s.predProcess, s.predSequence, s.overlap, s.standardHours, s.charge, s.predName,
                  hours.at(k).toVariant(), number, k, s.process});
    }
}

// A line nobody has planned or worked on since order entry built it.
bool untouched(const Row &line, const QString &storedQuantity)
{
    // Any planned or actual date set marks the line as planned or worked on; actuals in zdl9 or
    // zdl17, or a nonzero zdl18, do as well.
    for (const char *date : {"zdl4", "zdl5", "zdl7", "zdl8"})
        if (!line.isNull(QLatin1String(date)))
            return false;
    if (!line.amount(QStringLiteral("zdl9")).isZero() || !line.amount(QStringLiteral("zdl17")).isZero()
        || line.number(QStringLiteral("zdl18")) != 0)
        return false;
    // Planned hours must still equal stored quantity × standard hours: quantity 10 and zdl13 3
    // need zdl6 30; a line edited to 25 counts as touched.
    return line.amount(QStringLiteral("zdl6"))
           == Fixed::multiply(storedQuantity, decimal(line.value(QStringLiteral("zdl13"))));
}

} // namespace

QString wholeValueText(const QString &boxText)
{
    // "1,200" becomes 1200; a text that is no number stays as typed and val then reads its leading
    // number, so "abc" gives 0.
    return valText(picture(boxText, QStringLiteral("########0")));
}

double wholeValue(const QString &boxText)
{
    return val(wholeValueText(boxText));
}

QString groupedText(const QString &boxText)
{
    return picture(boxText, QStringLiteral("###,###,##0"));
}

QString amountText(const QString &quantityText, const QString &priceText)
{
    const QString q = wholeValueText(quantityText);
    const QString p = wholeValueText(priceText);
    // an amount beyond the range is shown as it is (a write refuses it), never capped
    const auto product = Fixed::checkedMultiply(q, p);
    // checkedMultiply gives no value out of range and the plain double product is formatted
    // instead; quantity "1,200" and price "50" show "60,000".
    return formatPicture(product ? product->toDouble() : val(q) * val(p), QStringLiteral("###,###,##0"));
}

Product readProduct(Db *db, const QString &codeText)
{
    Product p;
    // A code whose value is 0 returns a product not found, without a query.
    if (val(codeText) == 0)
        return p;
    const QVariant code = valParam(codeText);
    const auto row = db->first(QStringLiteral("SELECT * FROM smm WHERE smm1 = ?"), {code});
    if (!row)
        return p;
    p.found = true;
    // hasName keeps whether smm2 held a value at all, apart from the text read next.
    p.hasName = !row->isNull(QStringLiteral("smm2"));
    p.name = row->text(QStringLiteral("smm2"));
    for (int i = 1; i <= 10; ++i)
        p.costs[i] = row->amount(QStringLiteral("smm%1").arg(i + 2));
    const QList<Row> steps = db->query(QStringLiteral("SELECT * FROM smk WHERE smk1 = ? ORDER BY smk2"), {code});
    // Steps come in smk2 order; rows past the fifteenth are dropped.
    for (int k = 0; k < steps.size() && k < 15; ++k)
        p.route << stepOf(steps.at(k));
    return p;
}

bool orderExists(Db *db, qint32 number)
{
    return db->exists(QStringLiteral("SELECT zmm1 FROM zmm WHERE zmm1 = ?"), {number});
}

void writeOrder(Db *db, const OrderInput &o)
{
    // The stored quantity is read before anything changes, for untouched to compare with. A new
    // order has no row, so its quantity counts as 0 and it has no lines, which leaves rebuild
    // true.
    const auto stored = db->first(QStringLiteral("SELECT zmm16 FROM zmm WHERE zmm1 = ?"), {o.number});
    const QString storedQuantity = stored ? decimal(stored->value(QStringLiteral("zmm16"))) : QStringLiteral("0");

    // the product of the code being written, read now: never a sheet or a
    // routing left over from another product shown earlier
    const Product product = readProduct(db, o.productText);
    const QList<Row> lines =
        db->query(QStringLiteral("SELECT * FROM zdl WHERE zdl1 = ? ORDER BY zdl2"), {o.number});
    // One touched line keeps them all: quantity changed from 10 to 12 with untouched lines at 30
    // rebuilds them at 36, while a single planned line keeps every line at 30.
    bool rebuild = true;
    for (const Row &line : lines)
        if (!untouched(line, storedQuantity))
            rebuild = false; // planned or worked on: every line stays as stored

    // Every amount the write stores is computed before the first statement:
    // one that does not fit refuses the whole write.
    const QString q = wholeValueText(o.quantityText);
    QVariantList cost;
    // Costs 1 to 8 are multiplied by the quantity; 9 and 10 are stored as the sheet holds them.
    for (int k = 1; k <= 8; ++k)
        cost << Fixed::storable(Fixed::checkedMultiply(product.costs[k].toText(), q)).toVariant();
    // The amount is only checked here; the result is not kept, and the update stores it through
    // whole.
    Fixed::storable(Fixed::checkedDecimal(wholeValueText(o.amountText)));
    // Without a rebuild no hours are computed, so hours too large for the quantity cannot refuse a
    // write that keeps the lines.
    const QList<Fixed> hours = rebuild ? plannedHours(product.route, q) : QList<Fixed>();

    // The key row is inserted only for a new order; the update below needs a row to hit.
    if (!stored)
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3) VALUES (?, ?, ?)"),
                 {o.number, valParam(o.yearText), valParam(o.serialText)});
    // cost[0..7] go to zmm20..zmm27 and sheet entries 9 and 10 to zmm28 and zmm29; zmm16 stores
    // the whole-number quantity q, not the typed text.
    db->exec(QStringLiteral("UPDATE zmm SET zmm4 = ?, zmm5 = ?, zmm6 = ?, zmm30 = ?, zmm10 = ?, zmm11 = ?, zmm12 = ?, "
                            "zmm13 = ?, zmm14 = ?, zmm19 = ?, zmm20 = ?, zmm21 = ?, zmm22 = ?, zmm23 = ?, zmm24 = ?, "
                            "zmm25 = ?, zmm26 = ?, zmm27 = ?, zmm28 = ?, zmm29 = ?, zmm16 = ?, zmm17 = ?, zmm18 = ? "
                            "WHERE zmm1 = ?"),
             {o.itemName, Db::dateParam(o.customerDue), Db::dateParam(o.completion),
              Db::dateParam(o.manufacturingDue), Db::dateParam(o.orderDate), valParam(o.customerText),
              o.customerName, valParam(o.staffText), o.staffName, valParam(o.productText), cost[0], cost[1],
              cost[2], cost[3], cost[4], cost[5], cost[6], cost[7], product.costs[9].toVariant(),
              product.costs[10].toVariant(), valParam(q), whole(o.priceText), whole(o.amountText), o.number});
    if (rebuild)
        buildLines(db, o.number, product.route, hours);
}

void deleteOrder(Db *db, qint32 number)
{
    db->exec(QStringLiteral("DELETE FROM zmm WHERE zmm1 = ?"), {number});
    db->exec(QStringLiteral("DELETE FROM zdl WHERE zdl1 = ?"), {number});
}

} // namespace OrderRules
