#pragma once
// A prepared statement run straight on the SQLite handle behind a Db
// connection, for the few places that step through or write many rows at a
// time (the listings, the work table): no record or variant is built per row.
// Values are bound as Db binds them, columns read as Row reads them, and a
// failure throws DbError like any other statement of the Db it runs on.
#include "db.h"

#include <QDate>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite handle behind the connection of db; nullptr when it has none.
sqlite3 *sqliteHandle(const Db &db);

class Statement
{
public:
    enum class Use { Read, Write };

    // Prepares the statement on the connection of db. A read that fails counts
    // as a failed write inside a write action, as Db::query does.
    Statement(const Db &db, const QString &sql, Use use = Use::Read);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Parameters, numbered from 0 as in Db's argument lists.
    void bind(int index, const QVariant &value);   // a QDate as ISO text or NULL, a null text as ''
    void bindAll(const QVariantList &values);
    void bindInt(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString &value);
    // UTF-8 text that the caller keeps unchanged until the statement has run
    // with it (no copy is taken).
    void bindStaticText(int index, const char *utf8, int size);
    void bindNull(int index);

    // Steps to the next row: false at the end.
    bool next();
    // Runs a statement that returns no rows and makes it ready to run again
    // with new values (the values bound stay until replaced).
    void execute();
    // The same with these values bound first (bindAll), whatever state the
    // statement was left in.
    void execute(const QVariantList &values);
    // Starts the statement anew with these values bound (bindAll), whatever
    // rows of the last run were left unread: next() steps through this run's.
    void start(const QVariantList &values);
    // Back to the start; the values bound stay.
    void reset();

    // The current row's columns, numbered from 0, read as Row reads a field.
    int columnCount() const;
    bool isNull(int column) const;
    QVariant value(int column) const;   // as the Qt driver gives it
    double number(int column) const;    // no value -> 0
    qint64 integer(int column) const;   // number() cut to a whole number
    int intValue(int column) const;     // as value(column).toInt()
    QString text(int column) const;     // no value -> empty text
    // The same text as text() reads, without a new string for each value: a
    // view of *buffer, which it reuses, or of SQLite's own text; valid until
    // the next step, reset or change of the buffer.
    QStringView textView(int column, QString *buffer) const;
    Fixed amount(int column) const;     // no value -> 0
    QDate date(int column) const;       // no date (StoredDate) -> null date

private:
    [[noreturn]] void fail() const;
    int check(int rc) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_write = false;
};
