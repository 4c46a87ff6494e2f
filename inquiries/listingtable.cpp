/*
 * Reads every row of a statement into fixed-size blocks of 32-bit cells and answers typed reads
 * from them. The constructor opens a new block each time the row count reaches a multiple of
 * BlockRows. A number outside 32 bits leaves a marker and goes into m_wideNumbers. A date becomes
 * its Julian day. A text is stored once by keepText in char16_t blocks, and its cell holds its
 * index into m_places. The readers undo these encodings. The 'known' hash lives only while the
 * table is built and points into the blocks, which never move.
 */
#include "listingtable.h"
#include "db.h"
#include "statement.h"

#include <cstring>
#include <limits>

namespace Listings {

namespace {
// The cell of a null date, of a text of no value, and of a number kept
// aside because it does not fit 32 bits.
constexpr qint32 NoDate = std::numeric_limits<qint32>::min();
// Text ids count from 0, so -1 never names a text.
constexpr qint32 NoText = -1;
// This is the same value as NoDate; the two are told apart only by the reader used for the column.
constexpr qint32 Wide = std::numeric_limits<qint32>::min();
// How many distinct texts a listing tells apart to keep each once; texts
// beyond are kept as they come.
constexpr qsizetype KnownTexts = 16384;
} // namespace

Table::Table(Statement &statement, const std::vector<Kind> &kinds) : m_columns(int(kinds.size()))
{
    QString made;
    QHash<QStringView, qint32> known;
    qint32 *row = nullptr;
    while (statement.next()) {
        // The row pointer steps one row within a block and restarts at each new block.
        if (m_rows % BlockRows == 0) {
            m_cells.emplace_back(new qint32[size_t(BlockRows * m_columns)]);
            row = m_cells.back().get();
        } else {
            row += m_columns;
        }
        for (int c = 0; c < m_columns; ++c) {
            switch (kinds[size_t(c)]) {
            case Kind::Number: {
                const qint64 n = qint64(statement.number(c));
                // The minimum is excluded so that a cell holding it always means Wide, e.g.
                // -2147483648 is kept in m_wideNumbers.
                if (n > std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()) {
                    row[c] = qint32(n);
                } else {
                    row[c] = Wide;
                    m_wideNumbers.insert(index(m_rows, c), n);
                }
                break;
            }
            case Kind::Date: {
                // a date read from text has a year of four digits: its day fits
                const QDate d = statement.date(c);
                row[c] = d.isValid() ? qint32(d.toJulianDay()) : NoDate;
                break;
            }
            case Kind::Text:
                // A null text becomes NoText; a non-null empty text gets an id of length 0, and
                // both read back as empty.
                row[c] = statement.isNull(c) ? NoText : keepText(statement.textView(c, &made), &known);
                break;
            }
        }
        ++m_rows;
    }
}

qint32 Table::keepText(QStringView text, QHash<QStringView, qint32> *known)
{
    // A repeated text returns the id it got before.
    const auto found = known->constFind(text);
    if (found != known->cend())
        return found.value();
    // Ids are qint32, so the number of texts is capped.
    if (m_places.size() >= std::numeric_limits<qint32>::max())
        throw DbError(QStringLiteral("the listing is too long to hold"), false);
    const qsizetype length = text.size();
    // A text that does not fit in the rest of the last block opens a new block, whose unused tail
    // stays empty; a text longer than TextBlockSize gets a block of exactly its length.
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().size < length) {
        const qsizetype capacity = std::max(length, TextBlockSize);
        m_blocks.push_back({std::unique_ptr<char16_t[]>(new char16_t[size_t(capacity)]), 0, capacity});
    }
    TextBlock &block = m_blocks.back();
    char16_t *kept = block.chars.get() + block.size;
    if (length)
        std::memcpy(kept, text.utf16(), size_t(length) * sizeof(char16_t));
    m_places.append({qint32(m_blocks.size() - 1), qint32(block.size), length});
    block.size += length;
    const qint32 id = qint32(m_places.size() - 1);
    // Past KnownTexts distinct texts, new ones are still stored but not looked up, so their
    // repeats get fresh ids.
    if (known->size() < KnownTexts)
        known->insert(QStringView(kept, length), id);   // the blocks never move
    return id;
}

qint64 Table::number(qsizetype row, int column) const
{
    const qint32 c = cell(row, column);
    // The full value of a wide cell is found by its cell index.
    return c == Wide ? m_wideNumbers.value(index(row, column)) : c;
}

QDate Table::date(qsizetype row, int column) const
{
    const qint32 c = cell(row, column);
    return c == NoDate ? QDate() : QDate::fromJulianDay(c);
}

QString Table::text(qsizetype row, int column) const
{
    const qint32 c = cell(row, column);
    if (c == NoText)
        return QString();
    const TextPlace &p = m_places.at(c);
    return QString(reinterpret_cast<const QChar *>(m_blocks[size_t(p.block)].chars.get() + p.at), p.length);
}

} // namespace Listings
