#include "db.h"
#include "textrules.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

std::unique_ptr<Db> g_sys;
const char *const SysConnection = "SysDb";

// The database's own reason; the driver's generic words ("Unable to fetch
// row" and the like) only where the database gave none.
QString reasonOf(const QSqlError &error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.driverText().trimmed() : own;
}

void prepare(QSqlQuery &q, const QString &sql, bool write)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(reasonOf(q.lastError()), write);
}

// Binds the values to the places of the statement, in order: by name when
// names are given, else by number.
void bindAndExec(QSqlQuery &q, const QVariantList &args, bool write, const QStringList *names = nullptr)
{
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &a = args.at(i);
        QVariant value;
        if (a.typeId() == QMetaType::QDate)
            value = Db::dateParam(a.toDate());
        else if (a.typeId() == QMetaType::QString && a.toString().isNull())
            value = QStringLiteral(""); // a box's empty text is stored as empty text, not as no value
        else
            value = a;
        if (names && i < names->size())
            q.bindValue(names->at(i), value);
        else
            q.bindValue(i, value);
    }
    if (!q.exec())
        throw DbError(reasonOf(q.lastError()), write);
}

// The statement with each ? place (outside quotes) named :p1, :p2, ... in
// order, and those names. Qt binds a named value by looking its place up,
// while it works out the name of a numbered place anew on every bind.
QString namePlaces(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            names->append(QStringLiteral(":p%1").arg(names->size() + 1));
            out += names->last();
            continue;
        }
        out += c;
    }
    return out;
}

QSqlQuery run(const QString &connection, const QString &sql, const QVariantList &args, bool write)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    prepare(q, sql, write);
    bindAndExec(q, args, write);
    return q;
}

// The rows a query returned.
QList<Row> rowsOf(QSqlQuery &q, bool write)
{
    QList<Row> rows;
    while (q.next())
        rows << Row(q.record());
    if (q.lastError().isValid())
        throw DbError(reasonOf(q.lastError()), write);
    return rows;
}

} // namespace

QVariant Row::value(const QString &field) const
{
    return m_record.value(field);
}

bool Row::isNull(const QString &field) const
{
    return m_record.isNull(field);
}

QString Row::text(const QString &field) const
{
    return isNull(field) ? QString() : m_record.value(field).toString();
}

double Row::number(const QString &field) const
{
    return isNull(field) ? 0.0 : m_record.value(field).toDouble();
}

Fixed Row::amount(const QString &field) const
{
    return Fixed::fromField(m_record.value(field));
}

QString Row::plain(const QString &field) const
{
    return TextRules::plainField(m_record.value(field));
}

QDate Row::date(const QString &field) const
{
    if (isNull(field))
        return QDate();
    return QDate::fromString(m_record.value(field).toString().left(10), Qt::ISODate);
}

Db *Db::sys()
{
    return g_sys.get();
}

QStringList Db::suiteTables()
{
    return {QStringLiteral("kot"), QStringLiteral("cal"), QStringLiteral("ctl"), QStringLiteral("smm"),
            QStringLiteral("smk"), QStringLiteral("zmm"), QStringLiteral("zdl"), QStringLiteral("sgf"),
            QStringLiteral("ksf"), QStringLiteral("tmm"), QStringLiteral("sim"), QStringLiteral("tan"),
            QStringLiteral("kam"), QStringLiteral("hnm")};
}

bool Db::openSys(const QString &path, QString *reason)
{
    closeSys();
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        closeSys();
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no database path"));
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("not a file: %1").arg(path));
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite))
            return fail(QStringLiteral("cannot open read-write: %1").arg(path));
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return fail(QStringLiteral("not a database: %1").arg(path));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(SysConnection));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        if (!db.open())
            return fail(reasonOf(db.lastError()));
    }
    g_sys = std::make_unique<Db>(QLatin1String(SysConnection));
    try {
        QStringList present;
        for (const Row &r : g_sys->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            present << r.text(QStringLiteral("name")).toLower();
        for (const QString &t : suiteTables())
            if (!present.contains(t))
                return fail(QStringLiteral("missing table %1").arg(t));
        g_sys->exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    } catch (const DbError &e) {
        return fail(e.reason());
    }
    return true;
}

void Db::closeSys()
{
    g_sys.reset();
    if (QSqlDatabase::contains(QLatin1String(SysConnection))) {
        QSqlDatabase::database(QLatin1String(SysConnection), false).close();
        QSqlDatabase::removeDatabase(QLatin1String(SysConnection));
    }
}

Db::Db(const QString &connectionName) : m_name(connectionName) {}
Db::~Db() = default;

QList<Row> Db::query(const QString &sql, const QVariantList &args) const
{
    // inside a write action a failed read fails the write
    QSqlQuery q = run(m_name, sql, args, m_inTxn);
    return rowsOf(q, m_inTxn);
}

std::optional<Row> Db::first(const QString &sql, const QVariantList &args) const
{
    QSqlQuery q = run(m_name, sql, args, m_inTxn);
    if (q.next())
        return Row(q.record());
    if (q.lastError().isValid())
        throw DbError(reasonOf(q.lastError()), m_inTxn);
    return std::nullopt;
}

bool Db::exists(const QString &sql, const QVariantList &args) const
{
    return first(sql, args).has_value();
}

int Db::exec(const QString &sql, const QVariantList &args)
{
    QSqlQuery q = run(m_name, sql, args, true);
    return q.numRowsAffected();
}

void Db::begin()
{
    run(m_name, QStringLiteral("BEGIN IMMEDIATE"), {}, true);
    m_inTxn = true;
}

void Db::commit()
{
    run(m_name, QStringLiteral("COMMIT"), {}, true);
    m_inTxn = false;
}

void Db::rollback()
{
    m_inTxn = false;
    run(m_name, QStringLiteral("ROLLBACK"), {}, true);
}

QVariant Db::dateParam(const QDate &date)
{
    if (!date.isValid())
        return QVariant();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return date.toString(Qt::ISODate);
    // yyyy-MM-dd, as Qt::ISODate writes it, without the locale machinery
    // (dates are bound by the hundred thousand when a demo is made)
    const char16_t text[10] = {char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10), u'-',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'-',
                               char16_t(u'0' + day / 10), char16_t(u'0' + day % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

Statement::Statement(const Db &db, const QString &sql)
    : m_db(&db), m_query(QSqlDatabase::database(db.connectionName(), false))
{
    prepare(m_query, namePlaces(sql, &m_names), m_db->inTransaction());
}

QList<Row> Statement::query(const QVariantList &args)
{
    const bool write = m_db->inTransaction(); // inside a write action a failed read fails the write
    bindAndExec(m_query, args, write, &m_names);
    QList<Row> rows = rowsOf(m_query, write);
    m_query.finish();
    return rows;
}

std::optional<Row> Statement::first(const QVariantList &args)
{
    const bool write = m_db->inTransaction();
    bindAndExec(m_query, args, write, &m_names);
    std::optional<Row> row;
    if (m_query.next())
        row = Row(m_query.record());
    else if (m_query.lastError().isValid())
        throw DbError(reasonOf(m_query.lastError()), write);
    m_query.finish();
    return row;
}

int Statement::exec(const QVariantList &args)
{
    bindAndExec(m_query, args, true, &m_names);
    const int affected = m_query.numRowsAffected();
    m_query.finish();
    return affected;
}
