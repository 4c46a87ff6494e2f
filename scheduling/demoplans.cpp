#include "demoplans.h"
#include "db.h"
#include "planengine.h"
#include "statement.h"
#include "textrules.h"

#include <QHash>
#include <QSet>
#include <QVector>

using namespace TextRules;

namespace {

// Orders received this many days before the planning day or later are new.
constexpr int NewOrderDays = 4;
// At most this many of the newest orders are left unplanned.
constexpr int MaxByHand = 5;

// Many orders are planned in a row: each statement is prepared once.
struct Statements
{
    explicit Statements(const Db &db)   // throws DbError
        : lines(db, QStringLiteral("SELECT zdl2, zdl3, zdl6, zdl12, zdl16 FROM zdl WHERE zdl1 = ? ORDER BY zdl2")),
          line(db, QStringLiteral("UPDATE zdl SET zdl4 = ?, zdl5 = ?, zdl6 = ? WHERE zdl1 = ? AND zdl2 = ?"),
               Statement::Use::Write),
          header(db, QStringLiteral("UPDATE zmm SET zmm8 = ?, zmm9 = ?, zmm30 = ?, zmm15 = ? WHERE zmm1 = ?"),
                 Statement::Use::Write)
    {
    }
    Statement lines;
    Statement line;
    Statement header;
};

} // namespace

bool planDemoOrders(const QString &connectionName, const QDate &asOf, QString *error, int *planned)
{
    Db db(connectionName);
    auto fail = [error](const QString &why) {
        if (error)
            *error = QStringLiteral("planning the demo orders failed: ") + why;
        return false;
    };
    int count = 0;
    try {
        Statements sql(db);
        Plan::MemorySource source(&db);
        int messages = 0;
        Plan::Planner planner(&source, [&](const QString &, const QString &) { ++messages; });

        // The process box shows " 005 : 組立" for a process of the master, nothing otherwise.
        QHash<QString, QString> processText;
        for (const Row &r : db.query(QStringLiteral("SELECT kot1, kot2 FROM kot ORDER BY kot1"))) {
            const QString code = r.plain(QStringLiteral("kot1"));
            if (!processText.contains(code))
                processText.insert(code, QStringLiteral(" ")
                                             + formatPicture(r.number(QStringLiteral("kot1")), QStringLiteral("000"))
                                             + QStringLiteral(" : ") + r.text(QStringLiteral("kot2")));
        }

        const QList<Row> orders = db.query(QStringLiteral(
            "SELECT zmm1, zmm6, zmm10, zmm30 FROM zmm WHERE zmm1 IN (SELECT zdl1 FROM zdl) ORDER BY zmm1"));

        // The newest open orders, received in the last few days, wait for
        // planning by hand; a closed order was planned before its work began.
        QSet<qint64> byHand;
        const QDate recent = asOf.addDays(-NewOrderDays);
        for (auto it = orders.crbegin(); it != orders.crend() && byHand.size() < MaxByHand; ++it) {
            if (!it->isNull(QStringLiteral("zmm6")))
                continue;
            if (it->date(QStringLiteral("zmm10")) < recent)
                break;
            byHand.insert(qint64(it->number(QStringLiteral("zmm1"))));
        }

        for (const Row &order : orders) {
            const qint64 key = qint64(order.number(QStringLiteral("zmm1")));
            if (byHand.contains(key))
                continue;
            Plan::Sheet sheet;
            sheet.due = Plan::headerDateText(order.date(QStringLiteral("zmm30")));
            sheet.start = Plan::emptyHeaderDate();
            for (Plan::SheetRow &row : sheet.rows)
                row.start = row.end = Plan::emptyRowDate();
            QVector<int> present;
            sql.lines.start({key});
            while (sql.lines.next()) {
                const int r = sql.lines.intValue(0);
                if (r < 0 || r >= Plan::Rows)
                    continue;
                present << r;
                Plan::SheetRow &row = sheet.rows[r];
                row.process = processText.value(plainField(sql.lines.value(1)));
                row.hours = plainField(sql.lines.value(2));
                row.overlap = plainField(sql.lines.value(3));
                row.predSeq = plainField(sql.lines.value(4));
            }
            if (planner.checkHeader(sheet))
                continue;  // a due date the calendar does not cover as a working day
            planner.clear();
            messages = 0;
            planner.autoPlan(sheet);
            if (messages != 0 || !Plan::boxDate(sheet.rows[0].start).isValid())
                continue;
            // A row squeezed behind an overlapping one can end up starting the
            // day after it ends; the planner would type its start over with
            // its end, so that it is done on that one day.
            for (int r : present) {
                Plan::SheetRow &row = sheet.rows[r];
                if (Plan::boxDate(row.start) > Plan::boxDate(row.end))
                    row.start = row.end;
            }
            // what "書込み" stores for an order with lines
            for (int r : present) {
                const Plan::SheetRow &row = sheet.rows[r];
                sql.line.execute({Db::dateParam(Plan::boxDate(row.start)), Db::dateParam(Plan::boxDate(row.end)),
                                  valParam(row.hours), key, r});
            }
            const QVariant due = Db::dateParam(Plan::boxDate(sheet.due));
            sql.header.execute({Db::dateParam(Plan::boxDate(sheet.rows[0].start)), due, due,
                                Plan::Store::hoursTotal(sheet), key});
            ++count;
        }
    } catch (const DbError &e) {
        return fail(e.reason());
    }
    if (planned)
        *planned = count;
    return true;
}
