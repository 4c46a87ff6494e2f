#pragma once
// The one database of a running program and the thin layer every screen uses:
// every value is a bound parameter, NULL stays distinct from empty text and 0,
// dates go in and out as QDate (no date = NULL, ISO text in the file).
// A text is stored as text even when empty; only QVariant() and a null QDate
// store no value.
#include "fixed.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

class DbError : public std::runtime_error
{
public:
    DbError(const QString &reason, bool write)
        : std::runtime_error(reason.toStdString()), m_reason(reason), m_write(write) {}
    QString reason() const { return m_reason; }
    bool isWrite() const { return m_write; }

private:
    QString m_reason;
    bool m_write;
};

// A date as the suite stores it: a text that begins with an ISO day
// (yyyy-MM-dd, a day that exists, year 0001 or later); what follows the tenth
// character, a time of day say, is passed over. Anything else holds no date:
// no value, '', '未定', 'now', '2003-02-30', '2003/02/28', a day number.
// Row::date reads a field by this rule, and the two conditions below ask the
// same question inside a query, so an order a listing or the chart counts as
// open is one whose completion date the screens show as empty.
namespace StoredDate {
QDate read(const QVariant &value);          // a null date when it holds none
// The same for a stored text, as UTF-16 or as UTF-8 bytes.
QDate fromText(QStringView text);
QDate fromUtf8(const unsigned char *text, qsizetype size);
// SQL conditions on a field (a column name, never a typed value); both are
// true or false, never NULL.
QString holds(const QString &field);
QString holdsNone(const QString &field);
} // namespace StoredDate

// One row of a result, read by field name.
class Row
{
public:
    explicit Row(const QSqlRecord &record) : m_record(record) {}
    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const;
    QString text(const QString &field) const;        // no value -> empty text
    double number(const QString &field) const;       // no value -> 0
    Fixed amount(const QString &field) const;        // no value -> 0
    QString plain(const QString &field) const;       // plain number text, empty when no value
    QDate date(const QString &field) const;          // no date (StoredDate) -> null date

private:
    QSqlRecord m_record;
};

class Db
{
public:
    // The database of this program (SysDb); null before a successful open.
    static Db *sys();
    // Opens an existing suite database and makes it SysDb. Never creates a file:
    // the path must name a regular file that opens read-write as SQLite and
    // holds the suite's tables. Returns false with a reason otherwise.
    static bool openSys(const QString &path, QString *reason);
    static void closeSys();
    static QStringList suiteTables();

    explicit Db(const QString &connectionName);
    ~Db();

    QList<Row> query(const QString &sql, const QVariantList &args = {}) const;   // throws DbError
    std::optional<Row> first(const QString &sql, const QVariantList &args = {}) const;
    bool exists(const QString &sql, const QVariantList &args = {}) const;
    int exec(const QString &sql, const QVariantList &args = {});                 // rows affected; throws

    void begin();     // BEGIN IMMEDIATE
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTxn; }
    // The Qt SQL connection behind this database (for bulk work with one prepared statement).
    const QString &connectionName() const { return m_name; }

    // A QDate bound as ISO text or NULL.
    static QVariant dateParam(const QDate &date);

private:
    QString m_name;
    bool m_inTxn = false;
};

// Wraps the writes of one user action: BEGIN IMMEDIATE at construction,
// ROLLBACK at destruction unless commit() ran.
class Transaction
{
public:
    explicit Transaction(Db *db) : m_db(db) { m_db->begin(); }
    ~Transaction() { if (!m_done) { try { m_db->rollback(); } catch (...) {} } }
    void commit() { m_db->commit(); m_done = true; }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Db *m_db;
    bool m_done = false;
};
