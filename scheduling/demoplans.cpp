#include "demoplans.h"
#include "db.h"
#include "planengine.h"
#include "textrules.h"

#include <QHash>

using namespace TextRules;

bool planDemoOrders(const QString &connectionName, QString *error, int *planned)
{
    Db db(connectionName);
    int count = 0;
    try {
        Plan::MemorySource source(&db);
        int messages = 0;
        Plan::Planner planner(&source, [&](const QString &, const QString &) { ++messages; });

        // The process box shows " 005 : 組立" for a process of the master, nothing otherwise.
        QHash<QString, QString> processText;
        for (const Row &r : db.query(QStringLiteral("SELECT kot1, kot2 FROM kot ORDER BY kot1"))) {
            const QString code = r.plain(QStringLiteral("kot1"));
            if (!processText.contains(code))
                processText.insert(code, QStringLiteral(" ") + formatPicture(r.number(QStringLiteral("kot1")), QStringLiteral("000"))
                                             + QStringLiteral(" : ") + r.text(QStringLiteral("kot2")));
        }

        const QList<Row> orders = db.query(QStringLiteral(
            "SELECT zmm1, zmm3, zmm30 FROM zmm WHERE zmm6 IS NULL AND zmm1 IN (SELECT zdl1 FROM zdl) ORDER BY zmm1"));
        for (const Row &order : orders) {
            if (qint64(order.number(QStringLiteral("zmm3"))) % 5 == 0)
                continue;
            const qint64 key = qint64(order.number(QStringLiteral("zmm1")));
            Plan::Sheet sheet;
            sheet.due = Plan::headerDateText(order.date(QStringLiteral("zmm30")));
            sheet.start = Plan::emptyHeaderDate();
            for (Plan::SheetRow &row : sheet.rows)
                row.start = row.end = Plan::emptyRowDate();
            for (const Row &line : db.query(QStringLiteral("SELECT * FROM zdl WHERE zdl1 = ? ORDER BY zdl2"), {key})) {
                const int r = int(line.number(QStringLiteral("zdl2")));
                if (r < 0 || r >= Plan::Rows)
                    continue;
                Plan::SheetRow &row = sheet.rows[r];
                row.process = processText.value(line.plain(QStringLiteral("zdl3")));
                row.hours = line.plain(QStringLiteral("zdl6"));
                row.predSeq = line.plain(QStringLiteral("zdl16"));
                row.overlap = line.plain(QStringLiteral("zdl12"));
            }
            if (planner.checkHeader(sheet))
                continue;
            planner.clear();
            messages = 0;
            planner.autoPlan(sheet);
            if (messages != 0 || !Plan::boxDate(sheet.rows[0].start).isValid())
                continue;
            Plan::Store::write(&db, key, sheet);
            ++count;
        }
    } catch (const DbError &e) {
        if (error)
            *error = QStringLiteral("planning the demo orders failed: ") + e.reason();
        return false;
    }
    if (planned)
        *planned = count;
    return true;
}
