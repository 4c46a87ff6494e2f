/*
 * Lists one day's bookings from the connection's temporary ksf table, joining each one to its
 * order in zmm and its line in zdl. The rows are ordered by due date, line, then booking, so ties
 * always come out the same. A booking with no matching order keeps only its number and hours.
 */
#include "daylist.h"
#include "db.h"
#include "listings.h"
#include "statement.h"
#include "textrules.h"
#include "worktable.h"

namespace DayList {

QList<Row> read(const Db &db, const QDate &day)
{
    // The enum values follow the column order of the SELECT, so they serve as column indexes.
    enum Column { Order, Hours, Found, Prefix, Serial, Item, Due, From, To, Process };
    Statement q(db, QStringLiteral("SELECT k.ksf1, k.ksf4, z.zmm1, z.zmm2, z.zmm3, z.zmm4, z.zmm5, z.zmm8, z.zmm9, l.zdl10"
                                   " FROM temp.ksf AS k"
                                   " LEFT JOIN zmm AS z ON k.ksf1 = z.zmm1"
                                   " LEFT JOIN zdl AS l ON k.ksf1 = l.zdl1 AND k.ksf2 = l.zdl2"
                                   " WHERE k.ksf3 = ?"
                                   " ORDER BY z.zmm5, l.zdl2, k.ksf1, k.ksf2"));
    q.bind(0, day);
    QList<Row> rows;
    while (q.next()) {
        Row row;
        row.hours = q.amount(Hours).toText();
        // A null zmm1 means the LEFT JOIN found no order. The number is then split from the stored
        // order, so 312345 gives prefix 3 and serial 12345.
        if (q.isNull(Found)) {
            const qint64 order = q.value(Order).toLongLong();
            row.number = Listings::orderNumberText(order / 100000, order % 100000);
            row.orderFound = false;
            rows << row;
            continue;
        }
        row.number = Listings::orderNumberText(q.value(Prefix).toLongLong(), q.value(Serial).toLongLong());
        row.item = q.text(Item);
        row.window = Listings::monthDay(q.date(From)) + QStringLiteral("～") + Listings::monthDay(q.date(To));
        row.dueDate = q.date(Due);
        row.due = Listings::monthDay(row.dueDate);
        // Without a matching line, the process stays empty rather than becoming a lone space.
        if (!q.isNull(Process))
            row.process = QLatin1Char(' ') + q.text(Process);
        rows << row;
    }
    return rows;
}

} // namespace DayList
