/*
 * Builds the SQL of the three inquiry listings, runs each once into a Table, and turns a table row
 * into display cells only when a page asks for it. byProcess and openOrders pair their Table with
 * a row maker that forms the order number its own way and passes the rest of the columns, from a
 * start column, to the shared scheduleRow. allOrders keeps a Table whose order() reads fixed
 * columns. steps reads the lines of several orders with one IN query. The kinds list given to each
 * Table must follow its query's column order, or cells are read as the wrong kind.
 */
#include "listings.h"
#include "db.h"
#include "statement.h"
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
    // Takes the last five characters of the date text as mm/dd; an empty text stays empty.
    return dateText(date).right(5);
}

QString splitOrderNumber(qint64 orderNumber)
{
    // The number is padded to at least seven digits and split after two, e.g. 300012 gives
    // "0300012" and then "03-00012".
    const QString digits = QStringLiteral("%1").arg(orderNumber, 7, 10, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char('-') + digits.right(5);
}

QString orderNumberText(qint64 prefix, qint64 serial)
{
    // E.g. 3 and 12 give "03-00012"; the padding only widens a value and never cuts it.
    return QStringLiteral("%1-%2").arg(prefix, 2, 10, QLatin1Char('0')).arg(serial, 5, 10, QLatin1Char('0'));
}

// The dash sits at index 2, so the serial starts at index 3; text that is not a number reads as 0.
void splitNumber(const QString &number, qint64 *prefix, qint64 *serial)
{
    *prefix = number.left(2).toLongLong();
    *serial = number.mid(3, 5).toLongLong();
}

using Kind = Table::Kind;

QList<ScheduleRow> ScheduleListing::rows(qsizetype first, qsizetype count) const
{
    QList<ScheduleRow> out;
    // Stops at the table's end, so a last page gets fewer rows and a 'first' past the end gives an
    // empty list.
    for (qsizetype i = first; i < first + count && i < size(); ++i)
        out << m_make(m_table, i);
    return out;
}

namespace {
// A schedule row from the columns that both schedules read after the order
// number, from column 'from' on: the item, due date and customer of the order
// (zmm4, zmm5, zmm12), then the planned and the actual span.
ScheduleRow scheduleRow(const Table &t, qsizetype i, const QString &number, int from)
{
    ScheduleRow row;
    row.number = number;
    row.item = t.text(i, from);
    row.dueDate = t.date(i, from + 1);
    row.due = monthDay(row.dueDate);
    row.tooltip = t.text(i, from + 2);
    row.planStart = t.date(i, from + 3);
    row.planEnd = t.date(i, from + 4);
    // The two mm/dd are joined by a full-width tilde; a missing date leaves its side empty, e.g.
    // "～04/12".
    row.period = monthDay(row.planStart) + QStringLiteral("～") + monthDay(row.planEnd);
    row.actualStart = t.date(i, from + 5);
    row.actualEnd = t.date(i, from + 6);
    return row;
}
} // namespace

QStringList processItems()
{
    QStringList items;
    // The code is padded to three digits, e.g. code 12 and name "旋盤" give " 012 : 旋盤".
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

QString byProcessQuery()
{
    // The eight columns are the order number and then the seven that scheduleRow reads from column
    // 1 on; the one parameter is the process code.
    return QStringLiteral("SELECT zdl1, zmm4, zmm5, zmm12, zdl4, zdl5, zdl7, zdl8 FROM zdl LEFT JOIN zmm ON zdl1 = zmm1 "
                          "WHERE zdl3 = ? AND ")
        + NoCompletion + QStringLiteral(" AND zdl18 = 0 ORDER BY zdl5, zdl1, zdl2");
}

// firstWork and lastWork fill the actual span; the nine columns are the prefix, the serial and
// then the seven that scheduleRow reads from column 2 on.
QString openOrdersQuery()
{
    // the actual span of an order: earliest first and latest last work date
    // among all its lines, completed ones included
    return QStringLiteral("SELECT zmm2, zmm3, zmm4, zmm5, zmm12, zmm8, zmm9, "
                          "(SELECT MIN(zdl7) FROM zdl WHERE zdl1 = zmm1 AND ")
        + StoredDate::holds(QStringLiteral("zdl7"))
        + QStringLiteral(") AS firstWork, (SELECT MAX(zdl8) FROM zdl WHERE zdl1 = zmm1 AND ")
        + StoredDate::holds(QStringLiteral("zdl8")) + QStringLiteral(") AS lastWork FROM zmm WHERE ")
        + NoCompletion + QStringLiteral(" ORDER BY zmm5, zmm1");
}

QString allOrdersQuery()
{
    return QStringLiteral("SELECT zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm8, zmm9, zmm12 FROM zmm ORDER BY zmm5, zmm1");
}

ScheduleListing byProcess(const QVariant &processCode)
{
    Statement st(*Db::sys(), byProcessQuery());
    st.bind(0, processCode);
    Table rows(st, {Kind::Number, Kind::Text, Kind::Date, Kind::Text, Kind::Date, Kind::Date, Kind::Date,
                    Kind::Date});
    // The lambda captures nothing, so it converts to the plain function pointer MakeRow.
    return ScheduleListing(std::move(rows), [](const Table &t, qsizetype i) {
        // Here the order number is one seven-digit value; openOrders builds its number from the
        // prefix and the serial instead.
        return scheduleRow(t, i, splitOrderNumber(t.number(i, 0)), 1);
    });
}

ScheduleListing openOrders()
{
    Statement st(*Db::sys(), openOrdersQuery());
    Table rows(st, {Kind::Number, Kind::Number, Kind::Text, Kind::Date, Kind::Text, Kind::Date, Kind::Date,
                    Kind::Date, Kind::Date});
    return ScheduleListing(std::move(rows), [](const Table &t, qsizetype i) {
        return scheduleRow(t, i, orderNumberText(t.number(i, 0), t.number(i, 1)), 2);
    });
}

OrderListing allOrders()
{
    Statement st(*Db::sys(), allOrdersQuery());
    // The kinds follow allOrdersQuery: zmm1 to zmm3 numbers, zmm4 text, zmm5, zmm6, zmm8, zmm9
    // dates, zmm12 text, the positions order() reads.
    return OrderListing(Table(st, {Kind::Number, Kind::Number, Kind::Number, Kind::Text, Kind::Date, Kind::Date,
                                   Kind::Date, Kind::Date, Kind::Text}));
}

ProgressOrder OrderListing::order(qsizetype i) const
{
    const Table &t = m_table;
    ProgressOrder o;
    o.orderNumber = t.number(i, 0);
    o.prefix = t.number(i, 1);
    o.serial = t.number(i, 2);
    o.number = orderNumberText(o.prefix, o.serial);
    o.item = t.text(i, 3);
    o.due = monthDay(t.date(i, 4));
    const QDate done = t.date(i, 5);
    // The completion text is set only when the completion date holds a date; otherwise it stays
    // empty.
    if (done.isValid())
        o.completion = QStringLiteral("完了日 : ") + monthDay(done) + QLatin1Char(' ');
    o.period = monthDay(t.date(i, 6)) + QStringLiteral("～") + monthDay(t.date(i, 7));
    o.customer = t.text(i, 8);
    return o;
}

QHash<qint64, QList<ProgressStep>> steps(const QList<qint64> &orderNumbers)
{
    QHash<qint64, QList<ProgressStep>> out;
    // Returns before building a query with an empty IN list.
    if (orderNumbers.isEmpty())
        return out;
    QStringList marks;
    // One mark per order, bound in the same order below.
    for (qsizetype i = 0; i < orderNumbers.size(); ++i)
        marks << QStringLiteral("?");
    Statement st(*Db::sys(),
                 QStringLiteral("SELECT zdl1, zdl5, zdl6, zdl8, zdl9, zdl10, zdl18 FROM zdl WHERE zdl1 IN (")
                     + marks.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY zdl1, zdl2"));
    for (qsizetype i = 0; i < orderNumbers.size(); ++i)
        st.bindInt(int(i), orderNumbers.at(i));
    while (st.next()) {
        // operator[] creates an order's list on its first line, so an order with no lines gets no
        // entry. The query sorts by line, so the 15 kept are the first lines, and later ones are
        // read and skipped.
        QList<ProgressStep> &list = out[qint64(st.number(0))];
        if (list.size() >= MaxSteps)
            continue;
        ProgressStep s;
        s.name = st.text(5).left(4);
        // Only the value 1 counts as completed.
        s.completed = st.number(6) == 1;
        s.plannedEnd = monthDay(st.date(1));
        s.plannedHours = formatPicture(st.number(2), QStringLiteral("##,###"));
        s.actualLast = monthDay(st.date(3));
        // The planned hours are always formatted, the actual ones only when not zero.
        if (st.number(4) != 0)
            s.actualHours = formatPicture(st.number(4), QStringLiteral("###0.00"));
        list << s;
    }
    return out;
}

} // namespace Listings
