#include "demoplans.h"
#include "db.h"
#include "planengine.h"
#include "textrules.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

using namespace TextRules;

namespace {

// Many orders are planned in a row: each statement is prepared once.
struct Statements
{
    explicit Statements(const QSqlDatabase &db) : lines(db), line(db), header(db)
    {
        ok = lines.prepare(QStringLiteral("SELECT zdl2, zdl3, zdl6, zdl12, zdl16 FROM zdl WHERE zdl1 = ? ORDER BY zdl2"))
            && line.prepare(QStringLiteral("UPDATE zdl SET zdl4 = ?, zdl5 = ?, zdl6 = ? WHERE zdl1 = ? AND zdl2 = ?"))
            && header.prepare(QStringLiteral("UPDATE zmm SET zmm8 = ?, zmm9 = ?, zmm30 = ?, zmm15 = ? WHERE zmm1 = ?"));
    }
    QSqlQuery lines;
    QSqlQuery line;
    QSqlQuery header;
    bool ok = false;
};

bool run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec();
}

} // namespace

bool planDemoOrders(const QString &connectionName, QString *error, int *planned)
{
    Db db(connectionName);
    Statements sql(QSqlDatabase::database(connectionName, false));
    auto fail = [error](const QString &why) {
        if (error)
            *error = QStringLiteral("planning the demo orders failed: ") + why;
        return false;
    };
    if (!sql.ok)
        return fail(sql.lines.lastError().text() + sql.line.lastError().text() + sql.header.lastError().text());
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
                processText.insert(code, QStringLiteral(" ")
                                             + formatPicture(r.number(QStringLiteral("kot1")), QStringLiteral("000"))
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
            QVector<int> present;
            if (!run(sql.lines, {key}))
                return fail(sql.lines.lastError().text());
            while (sql.lines.next()) {
                const int r = sql.lines.value(0).toInt();
                if (r < 0 || r >= Plan::Rows)
                    continue;
                present << r;
                Plan::SheetRow &row = sheet.rows[r];
                row.process = processText.value(plainField(sql.lines.value(1)));
                row.hours = plainField(sql.lines.value(2));
                row.overlap = plainField(sql.lines.value(3));
                row.predSeq = plainField(sql.lines.value(4));
            }
            sql.lines.finish();
            if (planner.checkHeader(sheet))
                continue;  // a due date the calendar does not cover as a working day
            planner.clear();
            messages = 0;
            planner.autoPlan(sheet);
            if (messages != 0 || !Plan::boxDate(sheet.rows[0].start).isValid())
                continue;
            // A row squeezed behind an overlapping one can end up starting the
            // day after it ends; such a plan is left for planning by hand.
            bool reversed = false;
            for (int r : present)
                reversed = reversed || Plan::boxDate(sheet.rows[r].start) > Plan::boxDate(sheet.rows[r].end);
            if (reversed)
                continue;
            // what "書込み" stores for an order with lines
            for (int r : present) {
                const Plan::SheetRow &row = sheet.rows[r];
                if (!run(sql.line, {Db::dateParam(Plan::boxDate(row.start)), Db::dateParam(Plan::boxDate(row.end)),
                                    valParam(row.hours), key, r}))
                    return fail(sql.line.lastError().text());
            }
            const QVariant due = Db::dateParam(Plan::boxDate(sheet.due));
            if (!run(sql.header, {Db::dateParam(Plan::boxDate(sheet.rows[0].start)), due, due,
                                  Plan::Store::hoursTotal(sheet), key}))
                return fail(sql.header.lastError().text());
            ++count;
        }
    } catch (const DbError &e) {
        return fail(e.reason());
    }
    if (planned)
        *planned = count;
    return true;
}
