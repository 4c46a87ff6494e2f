#include "statement.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

#include <cmath>

sqlite3 *sqliteHandle(const Db &db)
{
    const QVariant h = QSqlDatabase::database(db.connectionName(), false).driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

namespace {

// SQLite's UTF-16 text as it is, a leading byte order mark included (as the
// Qt driver reads it; QString::fromUtf16 would drop the mark).
QString utf16Text(const char16_t *t, qsizetype length)
{
    return QString(reinterpret_cast<const QChar *>(t), length);
}

// Decodes UTF-8 text into UTF-16 (out has room for size characters) and
// returns the number of characters, or -1 when the text is not well-formed
// UTF-8 or holds U+FFFE or U+FFFF: SQLite converts those in ways of its own.
qsizetype wellFormedUtf8(const unsigned char *t, int size, char16_t *out)
{
    char16_t *const start = out;
    const unsigned char *const end = t + size;
    while (t < end) {
        const unsigned char b = *t;
        if (b < 0x80) {
            *out++ = b;
            ++t;
            continue;
        }
        int more;
        char32_t c;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            c = b & 0x07;
        } else {
            return -1;
        }
        if (end - t <= more)
            return -1;
        for (int i = 1; i <= more; ++i) {
            if ((t[i] & 0xC0) != 0x80)
                return -1;
            c = c << 6 | (t[i] & 0x3F);
        }
        t += more + 1;
        // overlong forms, surrogates, beyond U+10FFFF, the two non-characters
        if ((more == 2 && c < 0x800) || (more == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)
            || c == 0xFFFE || c == 0xFFFF)
            return -1;
        if (c >= 0x10000) {
            *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *out++ = char16_t(c);
        }
    }
    return out - start;
}

} // namespace

Statement::Statement(const Db &db, const QString &sql, Use use)
    : m_db(sqliteHandle(db)), m_write(use == Use::Write || db.inTransaction())
{
    if (!m_db)
        throw DbError(QStringLiteral("the database is not open"), m_write);
    const QByteArray text = sql.toUtf8();
    check(sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::fail() const
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), m_write);
}

int Statement::check(int rc) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail();
    return rc;
}

void Statement::bind(int index, const QVariant &value)
{
    if (value.isNull() && value.typeId() != QMetaType::QString) {
        bindNull(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QVariant iso = Db::dateParam(value.toDate());
        iso.isNull() ? bindNull(index) : bindText(index, iso.toString());
        return;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        bindInt(index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        bindDouble(index, value.toDouble());
        return;
    default:
        bindText(index, value.toString());   // a null text goes in as empty text
    }
}

void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i, values.at(i));
}

void Statement::bindInt(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index + 1, value));
}

void Statement::bindDouble(int index, double value)
{
    check(sqlite3_bind_double(m_stmt, index + 1, value));
}

void Statement::bindText(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    check(sqlite3_bind_text(m_stmt, index + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::bindStaticText(int index, const char *utf8, int size)
{
    check(sqlite3_bind_text(m_stmt, index + 1, utf8, size, SQLITE_STATIC));
}

void Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index + 1));
}

bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_reset(m_stmt);
    throw DbError(reason, m_write);
}

void Statement::execute()
{
    while (next()) {
    }
    reset();
}

void Statement::execute(const QVariantList &values)
{
    start(values);
    execute();
}

void Statement::start(const QVariantList &values)
{
    reset();
    bindAll(values);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

// Each read looks its column up once (sqlite3_column_value) and reads the
// value from there, as the sqlite3_column_* functions would one call each.

bool Statement::isNull(int column) const
{
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    return sqlite3_value_type(v) == SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());   // the driver's no value
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: {
        const auto *t = static_cast<const char16_t *>(sqlite3_value_text16(v));
        return QVariant(utf16Text(t, sqlite3_value_bytes16(v) / 2));
    }
    }
}

double Statement::number(int column) const
{
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return 0.0;
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        return value(column).toDouble();   // a text reads as the driver's value does
    }
}

qint64 Statement::integer(int column) const
{
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    return qint64(number(column));
}

int Statement::intValue(int column) const
{
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return int(sqlite3_value_int64(v));
    return value(column).toInt();
}

QString Statement::text(int column) const
{
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_TEXT: {
        const auto *t = static_cast<const char16_t *>(sqlite3_value_text16(v));
        return utf16Text(t, sqlite3_value_bytes16(v) / 2);
    }
    default:
        return value(column).toString();
    }
}

QStringView Statement::textView(int column, QString *buffer) const
{
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        *buffer = text(column);
        return *buffer;
    }
    // Well-formed UTF-8 is decoded here, into the buffer; anything else goes
    // through SQLite's own conversion, which is what text() reads.
    const unsigned char *t = sqlite3_value_text(v);
    const int size = sqlite3_value_bytes(v);
    if (buffer->size() < size)
        buffer->resize(size);
    char16_t *out = reinterpret_cast<char16_t *>(buffer->data());
    const qsizetype length = wellFormedUtf8(t, size, out);
    if (length >= 0)
        return QStringView(out, length);
    const auto *t16 = static_cast<const char16_t *>(sqlite3_value_text16(v));
    return QStringView(t16, sqlite3_value_bytes16(v) / 2);
}

Fixed Statement::amount(int column) const
{
    switch (sqlite3_value_type(sqlite3_column_value(m_stmt, column))) {
    case SQLITE_NULL:
        return Fixed();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        // A stored four-place value (all the suite writes) is read without
        // writing the number out as decimal text: it lies so close to a whole
        // count of ten-thousandths that its decimal form rounds to that count.
        // Below 2e11 the double's own spacing is too fine to let the two ways
        // part; beyond it the decimal form decides.
        const double scaled = number(column) * double(Fixed::Scale);
        const double whole = std::nearbyint(scaled);
        if (std::abs(scaled - whole) < 1e-6 && std::abs(whole) < 2e15)
            return Fixed::fromUnits(int64_t(whole));
        break;
    }
    default:
        break;
    }
    return Fixed::fromDouble(number(column));
}

QDate Statement::date(int column) const
{
    // only a text holds a date: no value, a number or a blob holds none
    sqlite3_value *const v = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return QDate();
    return StoredDate::fromUtf8(sqlite3_value_text(v), sqlite3_value_bytes(v));
}
