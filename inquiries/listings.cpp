#include "listings.h"
#include "db.h"
#include "textrules.h"


using TextRules::dateText;
using TextRules::formatPicture;

namespace Listings {

namespace {
QString F(const char *name) { return QString::fromLatin1(name); }
// An open order: its completion date holds no date as the screens read one.
const QString NoCompletion = StoredDate::holdsNone(QStringLiteral("zmm6"));
} // namespace

QString monthDay(const QDate &date)
{
    return dateText(date).right(5);
}

QString splitOrderNumber(qint64 orderNumber)
{
    const QString digits = QStringLiteral("%1").arg(orderNumber, 7, 10, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char('-') + digits.right(5);
}

QString orderNumberText(qint64 prefix, qint64 serial)
{
    return QStringLiteral("%1-%2").arg(prefix, 2, 10, QLatin1Char('0')).arg(serial, 5, 10, QLatin1Char('0'));
}

void splitNumber(const QString &number, qint64 *prefix, qint64 *serial)
{
    *prefix = number.left(2).toLongLong();
    *serial = number.mid(3, 5).toLongLong();
}

namespace {
// A listing row: the order's item, due date and customer (zmm4, zmm5, zmm12)
// beside the planned and actual span read from the named fields.
ScheduleRow scheduleRow(const Row &r, const QString &number, const char *planStart, const char *planEnd,
                        const char *actualStart, const char *actualEnd)
{
    ScheduleRow row;
    row.number = number;
    row.item = r.text(F("zmm4"));
    row.planStart = r.date(F(planStart));
    row.planEnd = r.date(F(planEnd));
    row.period = monthDay(row.planStart) + QStringLiteral("～") + monthDay(row.planEnd);
    row.actualStart = r.date(F(actualStart));
    row.actualEnd = r.date(F(actualEnd));
    row.dueDate = r.date(F("zmm5"));
    row.due = monthDay(row.dueDate);
    row.tooltip = r.text(F("zmm12"));
    return row;
}
} // namespace

QStringList processItems()
{
    QStringList items;
    for (const Row &r : Db::sys()->query(QStringLiteral("SELECT kot1, kot2 FROM kot ORDER BY kot1")))
        items << QStringLiteral(" %1 : %2")
                     .arg(qint64(r.number(F("kot1"))), 3, 10, QLatin1Char('0'))
                     .arg(r.text(F("kot2")));
    return items;
}

QVariant processCode(const QString &choiceText)
{
    return TextRules::valParam(choiceText);
}

QList<ScheduleRow> byProcess(const QVariant &processCode)
{
    QList<ScheduleRow> rows;
    const QList<Row> found = Db::sys()->query(
        QStringLiteral("SELECT zdl1, zdl4, zdl5, zdl7, zdl8, zmm4, zmm5, zmm12 FROM zdl LEFT JOIN zmm ON zdl1 = zmm1 "
                       "WHERE zdl3 = ? AND ")
            + NoCompletion + QStringLiteral(" AND zdl18 = 0 ORDER BY zdl5, zdl1, zdl2"),
        {processCode});
    rows.reserve(found.size());
    for (const Row &r : found)
        rows << scheduleRow(r, splitOrderNumber(qint64(r.number(F("zdl1")))), "zdl4", "zdl5", "zdl7", "zdl8");
    return rows;
}

QList<ScheduleRow> openOrders()
{
    QList<ScheduleRow> rows;
    // the actual span of an order: earliest first and latest last work date
    // among all its lines, completed ones included
    const QList<Row> found = Db::sys()->query(
        QStringLiteral("SELECT zmm2, zmm3, zmm4, zmm5, zmm8, zmm9, zmm12, "
                       "(SELECT MIN(zdl7) FROM zdl WHERE zdl1 = zmm1 AND ")
        + StoredDate::holds(QStringLiteral("zdl7"))
        + QStringLiteral(") AS firstWork, (SELECT MAX(zdl8) FROM zdl WHERE zdl1 = zmm1 AND ")
        + StoredDate::holds(QStringLiteral("zdl8")) + QStringLiteral(") AS lastWork FROM zmm WHERE ")
        + NoCompletion + QStringLiteral(" ORDER BY zmm5, zmm1"));
    rows.reserve(found.size());
    for (const Row &r : found)
        rows << scheduleRow(r, orderNumberText(qint64(r.number(F("zmm2"))), qint64(r.number(F("zmm3")))), "zmm8",
                            "zmm9", "firstWork", "lastWork");
    return rows;
}

QList<ProgressOrder> allOrders()
{
    QList<ProgressOrder> orders;
    const QList<Row> found = Db::sys()->query(
        QStringLiteral("SELECT zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm8, zmm9, zmm12 FROM zmm ORDER BY zmm5, zmm1"));
    orders.reserve(found.size());
    for (const Row &r : found) {
        ProgressOrder o;
        o.orderNumber = qint64(r.number(F("zmm1")));
        o.prefix = qint64(r.number(F("zmm2")));
        o.serial = qint64(r.number(F("zmm3")));
        o.number = orderNumberText(o.prefix, o.serial);
        o.item = r.text(F("zmm4"));
        o.period = monthDay(r.date(F("zmm8"))) + QStringLiteral("～") + monthDay(r.date(F("zmm9")));
        o.due = monthDay(r.date(F("zmm5")));
        o.customer = r.text(F("zmm12"));
        const QDate done = r.date(F("zmm6"));
        if (done.isValid())
            o.completion = QStringLiteral("完了日 : ") + monthDay(done) + QLatin1Char(' ');
        orders << o;
    }
    return orders;
}

QHash<qint64, QList<ProgressStep>> steps(const QList<qint64> &orderNumbers)
{
    QHash<qint64, QList<ProgressStep>> out;
    if (orderNumbers.isEmpty())
        return out;
    QStringList marks;
    QVariantList args;
    for (qint64 n : orderNumbers) {
        marks << QStringLiteral("?");
        args << n;
    }
    const QList<Row> found = Db::sys()->query(
        QStringLiteral("SELECT zdl1, zdl5, zdl6, zdl8, zdl9, zdl10, zdl18 FROM zdl WHERE zdl1 IN (")
            + marks.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY zdl1, zdl2"),
        args);
    for (const Row &r : found) {
        QList<ProgressStep> &list = out[qint64(r.number(F("zdl1")))];
        if (list.size() >= MaxSteps)
            continue;
        ProgressStep s;
        s.name = r.text(F("zdl10")).left(4);
        s.completed = r.number(F("zdl18")) == 1;
        s.plannedEnd = monthDay(r.date(F("zdl5")));
        s.plannedHours = formatPicture(r.number(F("zdl6")), QStringLiteral("##,###"));
        s.actualLast = monthDay(r.date(F("zdl8")));
        if (r.number(F("zdl9")) != 0)
            s.actualHours = formatPicture(r.number(F("zdl9")), QStringLiteral("###0.00"));
        list << s;
    }
    return out;
}

} // namespace Listings
