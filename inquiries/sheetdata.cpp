/*
 * Reads what the progress sheet shows for one order: the zmm header row and up to MaxLines zdl
 * process lines, each field turned into display text. Both readers first build the lookup number
 * with orderNumber and return an empty result when that fails. read sets found only when the zmm
 * row exists, so a caller can tell a missing order from an empty one.
 */
#include "sheetdata.h"
#include "db.h"
#include "listings.h"
#include "textrules.h"

using TextRules::dateText;
using TextRules::formatPicture;
using TextRules::plainField;
using Listings::monthDay;

namespace ProgressSheetData {

namespace {
// This is shorthand for the ASCII field names below.
QString F(const char *name) { return QString::fromLatin1(name); }
} // namespace

bool orderNumber(qint64 prefix, qint64 serial, qint64 *number)
{
    // A negative part cannot form a number, so it is rejected.
    if (prefix < 0 || serial < 0)
        return false;
    // Each part is zero-padded: prefix 3 and serial 12 give "03" and "00012", so the text
    // "0300012" parses to 300012.
    const QString text = QStringLiteral("%1%2").arg(prefix, 2, 10, QLatin1Char('0')).arg(serial, 5, 10, QLatin1Char('0'));
    bool ok = false;
    *number = text.toLongLong(&ok);
    return ok;
}

SheetOrder read(qint64 prefix, qint64 serial)
{
    SheetOrder order;
    qint64 number = 0;
    if (!orderNumber(prefix, serial, &number))
        return order;
    const auto row = Db::sys()->first(QStringLiteral("SELECT * FROM zmm WHERE zmm1 = ?"), {number});
    if (!row)
        return order;
    order.found = true;
    order.prefix = row->plain(F("zmm2"));
    order.serial = row->plain(F("zmm3"));
    order.customer = row->text(F("zmm12"));
    order.item = row->text(F("zmm4"));
    order.staff = row->text(F("zmm14"));
    order.due = dateText(row->date(F("zmm5")));
    order.ordered = dateText(row->date(F("zmm10")));
    order.completion = dateText(row->date(F("zmm6")));
    order.plannedTotal = row->plain(F("zmm15"));
    // When zmm7 holds no value, actualTotal stays empty.
    if (!row->isNull(F("zmm7")))
        order.actualTotal = formatPicture(row->number(F("zmm7")), QStringLiteral("###0.00"));
    // This needs both totals present and compares them as numbers. For example, a planned total of
    // 10 and an actual total of 8 give true.
    order.smiling = !row->isNull(F("zmm15")) && !row->isNull(F("zmm7"))
                 && row->number(F("zmm15")) > row->number(F("zmm7"));
    return order;
}

QList<SheetLine> readLines(qint64 prefix, qint64 serial)
{
    QList<SheetLine> lines;
    qint64 number = 0;
    if (!orderNumber(prefix, serial, &number))
        return lines;
    // The LIMIT is bound to MaxLines, and the lines come back ordered by zdl2.
    const QList<Row> rows = Db::sys()->query(
        QStringLiteral("SELECT zdl2, zdl4, zdl5, zdl6, zdl7, zdl8, zdl9, zdl10, zdl18 FROM zdl WHERE zdl1 = ? "
                       "ORDER BY zdl2 LIMIT ?"),
        {number, MaxLines});
    for (const Row &r : rows) {
        SheetLine line;
        line.name = r.text(F("zdl10"));
        // Only a zdl18 of exactly 1 counts as completed.
        line.completed = r.number(F("zdl18")) == 1;
        // A zero in hours leaves the hours text empty. The same rule applies to actual hours
        // below.
        if (r.number(F("zdl6")) != 0)
            line.plannedHours = plainField(r.value(F("zdl6")));
        line.plannedPeriod = monthDay(r.date(F("zdl4"))) + QStringLiteral("～") + monthDay(r.date(F("zdl5")));
        if (r.number(F("zdl9")) != 0)
            line.actualHours = formatPicture(r.number(F("zdl9")), QStringLiteral("####.00"));
        line.actualPeriod = monthDay(r.date(F("zdl7"))) + QStringLiteral("～") + monthDay(r.date(F("zdl8")));
        lines << line;
    }
    return lines;
}

} // namespace ProgressSheetData
