#pragma once
// The rows of one listing, read at once and held compactly, so that a long
// listing costs little memory: every cell is a 32-bit whole number (a number,
// the Julian day of a date, or which text), and each distinct text is kept
// once (up to a limit of texts told apart) in large shared blocks. Rows and
// texts are kept in blocks of a fixed size, so nothing is copied while the
// listing grows. The texts a row shows are made from it when its page is
// shown. No window.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class Statement;

namespace Listings {

class Table
{
public:
    enum class Kind : quint8 { Number, Date, Text };

    Table() = default;
    // Steps the statement to its end and keeps every row; column c is read as
    // kinds[c] says.
    Table(Statement &statement, const std::vector<Kind> &kinds);

    qsizetype size() const { return m_rows; }
    // Each read as the database layer reads a field: a number cut to a whole
    // number (no value: 0), a date (no value or no date: a null date), a text
    // (no value: empty).
    qint64 number(qsizetype row, int column) const;
    QDate date(qsizetype row, int column) const;
    QString text(qsizetype row, int column) const;

private:
    static constexpr qsizetype BlockRows = 4096;
    static constexpr qsizetype TextBlockSize = 16384;   // characters

    qsizetype index(qsizetype row, int column) const { return row * m_columns + column; }
    qint32 cell(qsizetype row, int column) const
    {
        const qsizetype i = index(row, column);
        return m_cells[size_t(i / (BlockRows * m_columns))][size_t(i % (BlockRows * m_columns))];
    }
    qint32 keepText(QStringView text, QHash<QStringView, qint32> *known);

    int m_columns = 0;
    qsizetype m_rows = 0;
    std::vector<std::unique_ptr<qint32[]>> m_cells;   // BlockRows rows each
    QHash<qsizetype, qint64> m_wideNumbers;           // by cell index: numbers beyond 32 bits
    // The texts: where each starts (block and place) and its length.
    struct TextPlace
    {
        qint32 block;
        qint32 at;
        qsizetype length;
    };
    QList<TextPlace> m_places;
    struct TextBlock
    {
        std::unique_ptr<char16_t[]> chars;
        qsizetype size = 0;       // characters used
        qsizetype capacity = 0;
    };
    std::vector<TextBlock> m_blocks;
};

} // namespace Listings
