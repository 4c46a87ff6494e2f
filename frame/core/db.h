#pragma once
// The one database of a running program and the thin layer every screen uses:
// every value is a bound parameter, NULL stays distinct from empty text and 0,
// dates go in and out as QDate (no date = NULL, ISO text in the file).
// A text is stored as text even when empty; only QVariant() and a null QDate
// store no value.
#include "fixed.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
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
    QDate date(const QString &field) const;          // no value -> null date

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

// One statement prepared once and run many times with new values, for bulk
// work (many slips written in a row). Its places are plain ? marks; values
// are bound as Db binds them, and a failure throws DbError as Db's own calls
// do. The Db must stay open while the statement lives.
class Statement
{
public:
    Statement(const Db &db, const QString &sql);   // throws DbError
    QList<Row> query(const QVariantList &args = {});
    std::optional<Row> first(const QVariantList &args = {});
    int exec(const QVariantList &args = {});        // rows affected

    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

private:
    const Db *m_db;
    QSqlQuery m_query;
    QStringList m_names; // the names given to its places
};
