/*
 * Builds the bound SQL for one keyed record: where() gives the key condition shared by exists, the
 * UPDATE and the DELETE, and key gives its values in the same order. write and remove each wrap
 * their statements in one Action::run and one transaction. writeOrDelete picks between them by
 * wk_DB::ProcMode, which connectButtons sets just before calling it. The static helpers read a row
 * and show its fields on a screen.
 */
#include "masterrecord.h"
#include "action.h"
#include "messages.h"
#include "textrules.h"
#include "wkdb.h"

#include <QLineEdit>
#include <QPushButton>

// Needs at least one key field; with {"cal1", "cal2"} it gives "cal1 = ? AND cal2 = ?", bound by
// key in that order.
QString MasterRecord::where() const
{
    QStringList parts;
    for (const QString &f : keyFields)
        parts << f + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

bool MasterRecord::exists(Db *db) const
{
    // Selects only the first key field, which is enough to learn whether a row is there.
    return db->exists(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(keyFields.first(), table, where()), key);
}

bool MasterRecord::write(const QStringList &fields, const QVariantList &values,
                         const std::function<void(Db *)> &more) const
{
    Db *db = Db::sys();
    return Action::run([&] {
        Transaction txn(db);
        // A new key first gets a row holding only its key fields, so the UPDATE below always has a
        // row to set; for table kot and key {5} this is "INSERT INTO kot (kot1) VALUES (?)" bound
        // with 5.
        if (!exists(db)) {
            const QString marks = QStringList(keyFields.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, keyFields.join(QStringLiteral(", ")), marks),
                     key);
        }
        if (!fields.isEmpty()) {
            QStringList sets;
            for (const QString &f : fields)
                sets << f + QStringLiteral(" = ?");
            db->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where()),
                     values + key);
        }
        if (more)
            more(db);
        txn.commit();
    });
}

bool MasterRecord::remove(const std::function<void(Db *)> &more) const
{
    Db *db = Db::sys();
    bool done = false;
    Action::run([&] {
        if (!exists(db)) {
            if (missingMessage.isEmpty())
                done = true;
            else
                Messages::exclaim(missingMessage, QStringLiteral("削除エラー"));
            return;
        }
        if (Messages::ask(QStringLiteral("削除してもよろしいですか？"), QStringLiteral("削除確認"))) {
            Transaction txn(db);
            db->exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where()), key);
            if (more)
                more(db);
            txn.commit();
        }
        done = true;
    });
    return done;
}

bool MasterRecord::writeOrDelete(const QStringList &fields, const QVariantList &values) const
{
    if (wk_DB::ProcMode == 1)
        return write(fields, values);
    if (wk_DB::ProcMode == 2)
        return remove();
    return false;
}

std::optional<Row> MasterRecord::find(const QString &table, const QString &keyField, const QString &keyText)
{
    return Db::sys()->first(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyField),
                            {TextRules::valParam(keyText)});
}

void MasterRecord::showText(QLineEdit *box, const Row &row, const QString &field)
{
    if (!row.isNull(field))
        box->setText(row.text(field));
}

void MasterRecord::showNumber(QLineEdit *box, const Row &row, const QString &field)
{
    if (!row.isNull(field))
        box->setText(row.plain(field));
}

void MasterRecord::connectButtons(QPushButton *write, QPushButton *del, QObject *context,
                                  const std::function<void()> &writeOrDelete)
{
    QObject::connect(write, &QPushButton::clicked, context, [writeOrDelete] {
        // The mode is set before the call because writeOrDelete reads it from the shared
        // wk_DB::ProcMode, not from an argument.
        wk_DB::ProcMode = 1;
        writeOrDelete();
    });
    QObject::connect(del, &QPushButton::clicked, context, [writeOrDelete] {
        wk_DB::ProcMode = 2;
        writeOrDelete();
    });
}
