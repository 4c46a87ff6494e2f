/*
 * Keeps the program's single SQLite connection and runs every statement through one helper that
 * prepares it, binds the arguments by position and throws DbError with the database's reason.
 * Errors count as writes for exec and the transaction statements, and for reads made while a
 * transaction is open. Results are copied into Row objects whose readers map a missing value to
 * empty text, 0 or a null date. Dates go in through dateParam and come out through StoredDate
 * under one yyyy-MM-dd rule. sys() stays null until openSys succeeds.
 */
#include "db.h"
#include "textrules.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

// Owns the Db that sys() hands out; it is reset by closeSys and by each failed open.
std::unique_ptr<Db> g_sys;
const char *const SysConnection = "SysDb";

// The database's own reason; the driver's generic words ("Unable to fetch
// row" and the like) only where the database gave none.
QString reasonOf(const QSqlError &error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.driverText().trimmed() : own;
}

QSqlQuery run(const QString &connection, const QString &sql, const QVariantList &args, bool write)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(reasonOf(q.lastError()), write);
    // Placeholders are bound by position, so args must follow the order of the ? marks in sql.
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &a = args.at(i);
        if (a.typeId() == QMetaType::QDate)
            q.bindValue(i, Db::dateParam(a.toDate()));
        else if (a.typeId() == QMetaType::QString && a.toString().isNull())
            q.bindValue(i, QStringLiteral("")); // a box's empty text is stored as empty text, not as no value
        else
            q.bindValue(i, a);
    }
    // Nothing is rolled back here; an open Transaction's destructor does that as the DbError
    // unwinds out of the body.
    if (!q.exec())
        throw DbError(reasonOf(q.lastError()), write);
    return q;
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
    // A NULL field reads as empty text, the same as a stored empty text; isNull tells the two
    // apart.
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
    return StoredDate::read(m_record.value(field));
}

namespace {
// yyyy-MM-dd at the start of the text, in UTF-16 or UTF-8 code units.
template <typename Unit> QDate isoDay(const Unit *t, qsizetype size)
{
    // Example: '2003-02-30 12:00' passes the length and dash test and parses as 2003, 2 and 30,
    // then isValid turns it down, giving a null date.
    if (size < 10 || t[4] != Unit('-') || t[7] != Unit('-'))
        return QDate();
    auto digits = [t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < Unit('0') || t[i] > Unit('9'))
                return -1;
            v = v * 10 + int(t[i] - Unit('0'));
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    // digits returns -1 for any non-digit, so m < 0 or d < 0 catches letters, and y < 1 catches
    // both a non-digit year and year 0000.
    if (y < 1 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return QDate();
    return QDate(y, m, d);
}
} // namespace

QDate StoredDate::read(const QVariant &value)
{
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return QDate(); // no value, a number, a blob
    return fromText(value.toString());
}

QDate StoredDate::fromText(QStringView text)
{
    return isoDay(text.utf16(), text.size());
}

QDate StoredDate::fromUtf8(const unsigned char *text, qsizetype size)
{
    return isoDay(text, size);
}

QString StoredDate::holds(const QString &field)
{
    // The pattern and the year keep out what date() would also take ('now',
    // day numbers, other forms). Moved by '+0 days', the ten characters come
    // back unchanged only for a day that exists: '2003-02-30' becomes
    // 2003-03-02 (date() alone would hand it back as it is).
    return QStringLiteral("(typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"
                          " AND %1 >= '0001' AND date(substr(%1, 1, 10), '+0 days') IS substr(%1, 1, 10))")
        .arg(field);
}

QString StoredDate::holdsNone(const QString &field)
{
    // A NULL field makes typeof give 'null', so holds is false rather than NULL and this NOT is
    // true, counting the row as having no date.
    return QStringLiteral("(NOT ") + holds(field) + QLatin1Char(')');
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
    // Any earlier connection is dropped first, and fail drops the new one, so a failed reopen
    // leaves no database rather than the old one.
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
        // Opened once by hand to prove the file is writable and starts with the SQLite header; the
        // block closes it before the driver opens the same path.
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite))
            return fail(QStringLiteral("cannot open read-write: %1").arg(path));
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return fail(QStringLiteral("not a database: %1").arg(path));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(SysConnection));
        db.setDatabaseName(path);
        // Waits up to 15000 ms for another connection's lock before a statement fails as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        if (!db.open())
            return fail(reasonOf(db.lastError()));
    }
    g_sys = std::make_unique<Db>(QLatin1String(SysConnection));
    try {
        QStringList present;
        // Names are lowercased because SQLite matches table names without regard to case, so 'KOT'
        // meets 'kot'.
        for (const Row &r : g_sys->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            present << r.text(QStringLiteral("name")).toLower();
        for (const QString &t : suiteTables())
            if (!present.contains(t))
                return fail(QStringLiteral("missing table %1").arg(t));
        // Set on each open, so deletes and updates on this connection are not checked against
        // foreign keys.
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
    QList<Row> rows;
    while (q.next())
        rows << Row(q.record());
    // A step that fails ends the loop just as the last row does; lastError tells the two apart, so
    // a partial list is thrown rather than returned.
    if (q.lastError().isValid())
        throw DbError(reasonOf(q.lastError()), m_inTxn);
    return rows;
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
    // Always marked as a write, whether a transaction is open or not.
    QSqlQuery q = run(m_name, sql, args, true);
    return q.numRowsAffected();
}

void Db::begin()
{
    run(m_name, QStringLiteral("BEGIN IMMEDIATE"), {}, true);
    // Set only after BEGIN succeeds; if it throws, the Transaction constructor throws too and no
    // rollback is attempted.
    m_inTxn = true;
}

void Db::commit()
{
    // If COMMIT throws, m_inTxn stays true and the Transaction's destructor issues ROLLBACK, which
    // clears it.
    run(m_name, QStringLiteral("COMMIT"), {}, true);
    m_inTxn = false;
}

void Db::rollback()
{
    // Cleared before ROLLBACK runs, so a failing ROLLBACK still leaves the Db outside a
    // transaction.
    m_inTxn = false;
    run(m_name, QStringLiteral("ROLLBACK"), {}, true);
}

QVariant Db::dateParam(const QDate &date)
{
    if (!date.isValid())
        return QVariant();
    // Example: 2003-02-05 gives the year digits 2003/1000 = 2, 2003/100%10 = 0, 2003/10%10 = 0 and
    // 2003%10 = 3, then 02 and 05.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Years outside 1..9999 do not fit four digits and take Qt's own ISO text.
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
