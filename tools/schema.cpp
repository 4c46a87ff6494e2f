/*
 * Reads the schema text from a Qt resource in a static library, splits it into statements, and
 * creates a new SQLite database file by running them. createDatabase refuses an empty or existing
 * path, opens a connection under a name unique to the call, switches the journal to WAL and runs
 * every statement in one transaction. On any failure it rolls back, drops the connection and
 * deletes the database file with its -wal, -shm and -journal side files, so only a complete
 * database remains. tableNames returns a fixed list and touches no database.
 */
#include "schema.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The resource lives in a static library: it has to be registered explicitly,
// and Q_INIT_RESOURCE may not be used inside a namespace.
static void initSchemaResource()
{
    Q_INIT_RESOURCE(schema);
}

namespace {

// The error pointer is optional: with null the caller gets only the false return and the text is
// dropped.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The schema split into statements: a statement ends at a line that ends
// with ';'. Comment lines are dropped.
QStringList statements(const QString &text)
{
    QStringList result;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        // Blank lines and lines starting with "--" are skipped, but "--" after code on the same
        // line stays in the statement.
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        // Only a ';' at the end of a trimmed line closes a statement, so "CREATE TABLE a (\n  x
        // INTEGER\n);" gives one statement, and a ';' inside a line does not split.
        if (line.endsWith(QLatin1Char(';'))) {
            result << current.trimmed();
            current.clear();
        }
    }
    // Trailing text with no closing ';' is still returned as a final statement.
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

QString nextConnectionName()
{
    // The atomic counter yields "schema-create-0", "schema-create-1" and so on, so calls, even
    // from different threads, never share a QSqlDatabase connection name.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("schema-create-%1").arg(counter.fetchAndAddRelaxed(1));
}

void removeDatabaseFiles(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QLatin1String("-wal"));
    QFile::remove(path + QLatin1String("-shm"));
    QFile::remove(path + QLatin1String("-journal"));
}

} // namespace

namespace Schema {

QString sql()
{
    initSchemaResource();
    QFile file(QStringLiteral(":/schema/schema.sql"));
    // An unreadable resource gives an empty string, which createDatabase reports as the missing
    // schema text.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList tableNames()
{
    return {QStringLiteral("kot"), QStringLiteral("cal"), QStringLiteral("ctl"),
            QStringLiteral("smm"), QStringLiteral("smk"), QStringLiteral("zmm"),
            QStringLiteral("zdl"), QStringLiteral("sgf"), QStringLiteral("ksf"),
            QStringLiteral("tmm"), QStringLiteral("sim"), QStringLiteral("tan"),
            QStringLiteral("kam"), QStringLiteral("hnm")};
}

bool createDatabase(const QString &path, QString *error)
{
    if (path.isEmpty()) {
        setError(error, QStringLiteral("no database path given"));
        return false;
    }
    // Refusing an existing path also keeps the cleanup on failure from deleting a file this call
    // did not create.
    if (QFileInfo::exists(path)) {
        setError(error, QStringLiteral("%1 exists already, nothing was written").arg(path));
        return false;
    }
    const QStringList stmts = statements(sql());
    if (stmts.isEmpty()) {
        setError(error, QStringLiteral("the schema text is missing"));
        return false;
    }

    const QString connection = nextConnectionName();
    bool ok = false;
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text());
        } else {
            QSqlQuery query(db);
            ok = true;
            if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()
                || query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
                failure = QStringLiteral("cannot set WAL journal mode on %1: %2")
                              .arg(path, query.lastError().text());
                ok = false;
            }
            query.finish();
            if (ok && !db.transaction()) {
                failure = db.lastError().text();
                ok = false;
            }
            // Once ok is false, no further statement runs; failure keeps the SQLite error and the
            // text of the statement that failed.
            for (const QString &stmt : stmts) {
                if (!ok)
                    break;
                if (!query.exec(stmt)) {
                    failure = QStringLiteral("schema statement failed: %1\n%2")
                                  .arg(query.lastError().text(), stmt);
                    ok = false;
                }
            }
            if (ok && !db.commit()) {
                failure = db.lastError().text();
                ok = false;
            }
            if (!ok)
                db.rollback();
            // The query is released before close so no prepared statement stays open on the
            // connection.
            query = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);

    if (!ok) {
        // WAL mode creates side files next to the database, so each of them is removed along with
        // the main file.
        removeDatabaseFiles(path);
        setError(error, failure);
    }
    return ok;
}

} // namespace Schema
