#include "daylist.h"
#include "db.h"
#include "listings.h"
#include "textrules.h"
#include "worktable.h"

namespace DayList {

QList<Row> read(const Db &db, const QDate &day)
{
    const QList<::Row> found = db.query(
        QStringLiteral("SELECT k.ksf1, k.ksf4, z.zmm1, z.zmm2, z.zmm3, z.zmm4, z.zmm5, z.zmm8, z.zmm9, l.zdl10"
                       " FROM temp.ksf AS k"
                       " LEFT JOIN zmm AS z ON k.ksf1 = z.zmm1"
                       " LEFT JOIN zdl AS l ON k.ksf1 = l.zdl1 AND k.ksf2 = l.zdl2"
                       " WHERE k.ksf3 = ?"
                       " ORDER BY z.zmm5, l.zdl2, k.ksf1, k.ksf2"),
        {Db::dateParam(day)});
    QList<Row> rows;
    for (const ::Row &r : found) {
        Row row;
        row.hours = r.amount(QStringLiteral("ksf4")).toText();
        if (r.isNull(QStringLiteral("zmm1"))) {
            const qint64 order = r.value(QStringLiteral("ksf1")).toLongLong();
            row.number = Listings::orderNumberText(order / 100000, order % 100000);
            row.orderFound = false;
            rows << row;
            continue;
        }
        row.number = Listings::orderNumberText(r.value(QStringLiteral("zmm2")).toLongLong(),
                                               r.value(QStringLiteral("zmm3")).toLongLong());
        row.item = r.text(QStringLiteral("zmm4"));
        row.window = Listings::monthDay(r.date(QStringLiteral("zmm8"))) + QStringLiteral("～")
                     + Listings::monthDay(r.date(QStringLiteral("zmm9")));
        row.dueDate = r.date(QStringLiteral("zmm5"));
        row.due = Listings::monthDay(row.dueDate);
        const QString process = r.text(QStringLiteral("zdl10"));
        if (!r.isNull(QStringLiteral("zdl10")))
            row.process = QLatin1Char(' ') + process;
        rows << row;
    }
    return rows;
}

} // namespace DayList
