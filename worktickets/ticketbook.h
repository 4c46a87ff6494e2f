#pragma once
// Work tickets (sgf) and the actuals they roll up into the process lines
// (zdl) and orders (zmm). Nothing here opens a transaction: the caller holds
// one around each slip it writes or removes, so a failed statement leaves
// neither tickets nor actuals half-written. Hours and minutes that would not
// fit the range of the suite's amounts throw Fixed::TooLarge before they are
// written, which rolls the whole slip back the same way.
#include "db.h"
#include "fixed.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One process line of one order: the key its actuals are kept under.
struct LineKey
{
    qint64 order = 0;
    qint64 line = 0;
    friend bool operator==(const LineKey &, const LineKey &) = default;
};

namespace Actuals {

// Adds one stored ticket row to its line (first and last work date, hours,
// minutes = the new hours x 60, flag = this row's mark) and its order (hours
// added in place in one statement, minutes = the new hours x 60). Returns
// false, changing nothing, when the order has no such line.
bool post(Db &db, const LineKey &key, const QDate &workDate, Fixed hours, int mark);

// One stored ticket row to be added to its line and order.
struct Posting
{
    LineKey key;
    QDate workDate;
    Fixed hours;
    int mark = 0;
};

// Adds the rows as post would one after another: each line ends with what
// they add up to and the mark of the last one posted to it; each line is
// read and written once and each order's hours are added to once (many rows
// at a time). Every total the rows lead to on the way, and its minutes, is
// checked before anything is written: one that does not fit throws
// Fixed::TooLarge, as post would for that row. Returns the indexes of the
// rows whose line does not exist.
QList<int> postAll(Db &db, const QList<Posting> &postings);

// Rebuilds each line from the tickets that remain on it (no tickets: no
// dates, 0 hours, flag 0; flag 1 when any remaining ticket is marked
// complete), then sets each named order's hours to the sum of its lines.
void recompute(Db &db, const QList<LineKey> &lines);

} // namespace Actuals

// One row of a slip as the worker reported it.
struct TicketRow
{
    qint64 order = 0;
    qint64 line = 0;         // LineNo; 0 when no line was chosen
    qint64 process = 0;      // the line's process code; 0 when no line was chosen
    QString processName;     // the first ten characters of the line's process name
    QString start;           // the time as the box shows it ("08:30"); empty: no time
    QString end;
    Fixed hours;
    Fixed breakHours;
    int mark = 0;            // 1: the process is complete
    qint64 worker = 0;       // as stored (read back by load)
    QString workerName;
};

// A slip: one work date, one slip number, one worker and its filled rows in
// screen order (stored with row numbers 1..n).
struct Slip
{
    QDate date;
    qint64 number = 0;
    qint64 worker = 0;
    QString workerName;
    QList<TicketRow> rows;
};

namespace SlipBook {

// The stored rows of a slip in row-number order (none when it is not stored).
QList<TicketRow> load(const Db &db, const QDate &date, qint64 number);
bool exists(const Db &db, const QDate &date, qint64 number);

// Stores the slip. A slip stored under the same date and number is replaced:
// its rows are deleted and the lines of those rows, together with the lines
// 'loaded' (the slip as its editor last read it), are recomputed; then each
// row is inserted and posted. Returns the indexes into slip.rows of the rows
// whose line does not exist (stored, but counted in no line and no order).
QList<int> write(Db &db, const Slip &slip, const QList<LineKey> &loaded);

// Stores slips of which none is stored yet and adds all their rows to their
// lines and orders at once (many slips at a time). Throws DbError, like a
// failed statement, when a slip is stored already. Returns the number of
// rows whose line does not exist.
int writeNew(Db &db, const QList<Slip> &slips);

// Deletes the slip's rows and recomputes their lines and the lines 'loaded'.
// Returns false, changing nothing, when the slip is not stored.
bool remove(Db &db, const QDate &date, qint64 number, const QList<LineKey> &loaded);

} // namespace SlipBook

namespace TicketText {

// A code or number typed into a box, as one whole number: the box's numeric
// value when it is whole and fits 64 bits, otherwise nothing.
std::optional<qint64> whole(const QString &text);
// A time box's text as stored: the shown text, or empty when it holds no digit.
QString storedTime(const QString &shown);
// Minutes of a time box: the numeric value of the first two characters x 60
// plus that of the last two ("08:3_" gives 483, "__:__" gives 0).
int minutes(const QString &shown);
// Hours worked from start, end and break, as the screen shows them:
// "##0.00", and "0.00" for a negative result.
QString workedHours(const QString &start, const QString &end, const QString &breakText);
// A box's text in "##0.00" when it is a number; other text stays as it is.
QString hoursText(const QString &text);

} // namespace TicketText
