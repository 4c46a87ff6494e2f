#pragma once
// One record of a maintenance screen: the row of a table under a key of one
// or more fields. "書込み" and "削除" each run as one user action through
// Action::run, so a failed statement rolls the action back, shows its error
// and leaves the screen as typed. Table and field names are the screen's own
// constants; every value is bound.
#include "db.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QLineEdit;
class QObject;
class QPushButton;

struct MasterRecord
{
    QString table;          // "kot"
    QStringList keyFields;  // {"kot1"}, or {"cal1", "cal2"}
    QVariantList key;       // the key's values, in the order of keyFields
    // Shown titled "削除エラー" when a delete finds no row under the key.
    // Left empty, such a delete asks and shows nothing and counts as done.
    QString missingMessage;

    // In one transaction: a row under the key when there is none, then the
    // fields set to the values, then what `more` writes (rows that belong to
    // the record). True when committed.
    bool write(const QStringList &fields, const QVariantList &values,
               const std::function<void(Db *)> &more = {}) const;
    // A key without a row: the missing message (see above). Otherwise asks
    // "削除してもよろしいですか？" / "削除確認"; on yes deletes the row and what
    // `more` deletes, in one transaction. True when the delete is done or
    // declined (the screen clears then); false when it failed or the row was
    // missing with a message.
    bool remove(const std::function<void(Db *)> &more = {}) const;
    // By wk_DB::ProcMode: 1 write, 2 delete. Any other mode does nothing and
    // returns false.
    bool writeOrDelete(const QStringList &fields, const QVariantList &values) const;

    // The stored row under a key typed or picked as text (read as a number the
    // way the code boxes are: TextRules::valParam); throws DbError.
    static std::optional<Row> find(const QString &table, const QString &keyField, const QString &keyText);
    // Shows a stored field in a box, a text as it is or a number in plain
    // digits; a field with no value leaves the box as it was.
    static void showText(QLineEdit *box, const Row &row, const QString &field);
    static void showNumber(QLineEdit *box, const Row &row, const QString &field);

    // The "書込み" and "削除" buttons of a maintenance screen: each sets
    // wk_DB::ProcMode (1 write, 2 delete) and runs the screen's writeOrDelete.
    static void connectButtons(QPushButton *write, QPushButton *del, QObject *context,
                               const std::function<void()> &writeOrDelete);

private:
    QString where() const;  // "kot1 = ?" or "cal1 = ? AND cal2 = ?"
    bool exists(Db *db) const;
};
