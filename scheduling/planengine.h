#pragma once
// The planning engine of the scheduler: the working-day calendar walks, the
// automatic planning of one order backward from its manufacturing due date
// (or fitted into a given production window), the re-planning after a row's
// start or end was edited, and storing or clearing a plan. It works on a
// PlanSheet, a plain copy of what the scheduling screen shows, and keeps its
// own state (days, starts and ends per row) in one Planner object. No window
// is needed: the screen copies its boxes into a sheet, runs the planner and
// copies the sheet back.
#include "workcalendar.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Db;

namespace Plan {

constexpr int Rows = 15;

// One row of the scheduling screen, as texts.
struct SheetRow
{
    QString process;   // the process box: " 005 : 組立", empty for a row without process
    QString hours;     // planned hours
    QString predSeq;   // sequence number of the predecessor (10..150, 0 for an initial step)
    QString overlap;   // 同時進行 percentage
    QString start;     // planned start box: two blanks and yy/mm/dd, or the empty mask
    QString end;       // planned end box
    QString perDay;    // hours per working day
    QString capacity;  // the process capacity shown ("Max")
    QString days;      // working days
    QString span;      // calendar days from start to end
};

struct Sheet
{
    QString due;    // production due date box: six blanks and yy/mm/dd, or the empty mask
    QString start;  // production start box
    SheetRow rows[Rows];
};

// Texts of the masked date boxes.
QString headerDateText(const QDate &date);   // six blanks + yy/mm/dd; the empty mask for a null date
QString rowDateText(const QDate &date);      // two blanks + yy/mm/dd; the empty mask for a null date
QString emptyHeaderDate();
QString emptyRowDate();
// The date a box shows; null unless its digit places form a valid date.
QDate boxDate(const QString &shown);
// Planned hours (the text of the hours box) per working day as shown:
// "##0.00", or "##0" when that ends in ".00"; 0 for a row without days.
QString perDayText(const QString &hours, int days);

// What the planning reads from the database: the day flags of a month and
// the capacity of a process.
class Source
{
public:
    virtual ~Source() = default;
    // The cal3 text of the date's month; nullopt when the month has no row.
    virtual std::optional<QString> dayFlags(int year, int month) = 0;
    // The kot3 of a process: nullopt when the process has no row; a null
    // QVariant when the row holds no capacity.
    virtual std::optional<QVariant> capacity(qint64 code) = 0;
};

// Reads the database afresh on every test, so a month written meanwhile counts
// at once. Without a database of its own it reads the program's database.
class DbSource : public Source
{
public:
    explicit DbSource(Db *db = nullptr) : m_db(db) {}
    std::optional<QString> dayFlags(int year, int month) override;
    std::optional<QVariant> capacity(qint64 code) override;

private:
    Db *db() const;
    Db *m_db;
};

// The calendar and the capacities read once (planning many orders in a row).
class MemorySource : public Source
{
public:
    explicit MemorySource(Db *db);   // throws DbError
    std::optional<QString> dayFlags(int year, int month) override;
    std::optional<QVariant> capacity(qint64 code) override;

private:
    WorkCalendar m_calendar;
    QHash<qint64, QVariant> m_capacity;
};

// A message of the planning run: text and title (exclamation mark, OK).
using Notify = std::function<void(const QString &text, const QString &title)>;

// The plan state and the planning routines. Rows are numbered 1..15 here
// (row k is sheet row k - 1); place 0 always holds 0 days.
class Planner
{
public:
    Planner(Source *source, Notify notify);

    // Empties the whole plan state (an order is loaded).
    void clear();

    // The checks of "自動算出" on the header; returns the message and title of
    // the first that fails and which box gets the focus. Resets an invalid
    // production start to the empty mask when every check passes.
    struct Refusal
    {
        QString text;
        bool onStartBox = false;  // false: the due date box
    };
    std::optional<Refusal> checkHeader(Sheet &sheet);

    // The whole automatic planning (no checks).
    void autoPlan(Sheet &sheet);
    // Re-plans rows editRow..14 (sheet index) between that row's start and the due date.
    void planAfterStartChange(Sheet &sheet, int editRow);
    // Recomputes one row from its start and end boxes.
    enum class EndResult { Recomputed, NoWorkingDay, Stopped };
    EndResult recalcRowAfterEnd(Sheet &sheet, int editRow);

    // The plan state, read by tests.
    int rowDays(int k) const { return m_days[k]; }
    QDate rowStart(int k) const { return m_start[k]; }
    QDate rowEnd(int k) const { return m_end[k]; }
    int neededDays() const { return m_needed; }

    // The day test: true for a working day; throws MissingMonth when the
    // month has no calendar row or the date lies outside 2000..2099.
    bool working(const QDate &date);
    // Window count: working days from a to b, both counted; a lying after b
    // by more than one day ends the walk like a missing month.
    int windowCount(const QDate &a, const QDate &b);

    struct MissingMonth {};

private:
    // Runs one routine; a missing month shows its message and ends only that routine.
    bool guarded(const std::function<void()> &routine);
    void readRows(Sheet &sheet, int first, bool countNeeded);
    int predecessorRow(int k) const;
    int predecessorDays(int k, int first, const Sheet &sheet);
    int overlapDays(int k, int predDays) const;
    QDate countBack(const QDate &end, int n);
    QDate forwardWalk(const QDate &start, int n);
    QDate adjustStart(QDate date);
    void computeStartDate(Sheet &sheet);
    void fitDays(const QDate &windowStart, const QDate &due, int first);
    void backwardPass(const QDate &lowerBound, int first);
    void applyOverlaps(const QDate &lowerBound, const QDate &due, int first, const Sheet &sheet);
    void recount(int first);
    void showRows(Sheet &sheet, int first);
    void resetRows(int first);

    Source *m_source;
    Notify m_notify;

    int m_days[Rows + 1] = {};
    QDate m_start[Rows + 1];
    QDate m_end[Rows + 1];
    int m_overlapPct[Rows + 1] = {};
    int m_predSeq[Rows + 1] = {};
    bool m_computed[Rows + 1] = {};  // the row's days were computed since the order was loaded
    int m_needed = 0;
    int m_lastRow = 0;
    bool m_overlapFlag = false;
    QDate m_cursor;
    QDate m_spanEnd;
};

// Storing and clearing a plan (the caller wraps it in a transaction).
namespace Store {
// True when the order exists.
bool orderExists(Db *db, qint64 key);
bool hasLines(Db *db, qint64 key);
// Writes the rows' planned dates and hours into the order's lines (creating
// fifteen key-only lines for an order without lines) and the order's planned
// start, end, production due date and hours total. Throws Fixed::TooLarge,
// writing nothing, when tooLargeRow finds a row.
void write(Db *db, qint64 key, const Sheet &sheet);
// The first row (sheet index) whose hours, or the hours total with them, do
// not fit the range of the suite's amounts; nothing when every row fits.
std::optional<int> tooLargeRow(const Sheet &sheet);
// Clears the lines' planned dates and the order's planned window and total.
void clear(Db *db, qint64 key);
// The hours total of a sheet that tooLargeRow accepts: each row's hours added
// and the running total rounded to a whole number at once, a half to the even
// neighbour.
qint64 hoursTotal(const Sheet &sheet);
} // namespace Store

} // namespace Plan
