#pragma once
// The month view of the schedules and the workload chart: the shown year and
// month, the month's bounds and caption, the steps "＜＜" and "＞＞", and where
// a bar of a date span lies on the 31 day columns of the schedule grid. No
// window and no database here.
#include <QDate>
#include <QString>

class MonthView
{
public:
    // Shows the month of 'today' (the first step of a screen's load).
    void start(const QDate &today);
    // "＜＜": one month back across year ends. At 00 年 01 月 nothing happens and
    // false is returned (the screen then redraws nothing).
    bool stepBack();
    // "＞＞": one month forward; the year has no upper limit (99 → 100).
    void stepForward();
    // Shows a given year (two digits: 3 is 2003) and month 1..12.
    void show(int shownYear, int shownMonth);

    int shownYear() const { return m_year; }     // ShownYear
    int shownMonth() const { return m_month; }   // ShownMonth
    QDate first() const { return m_first; }      // MonthFirst
    QDate last() const { return m_last; }        // MonthLast
    int dayCount() const { return m_last.day(); }
    QString days() const;                        // MonthDays: "28".."31"
    // "03 年 05 月": the year with at least two digits, the month with two.
    QString caption() const;

private:
    void bounds();
    int m_year = 0;
    int m_month = 1;
    QDate m_first;
    QDate m_last;
};

// Geometry of the schedule grid's day columns, in twips.
namespace DayColumns {
constexpr int Left = 6960;        // left edge of day 1's column
constexpr int Step = 240;         // from one day's column to the next
constexpr int Width = 255;        // one column (neighbours overlap by 15)
constexpr int StubWidth = 135;    // the edge stubs of spans outside the month
constexpr int RightStubLeft = 14280; // right stub: ends at day 31's right edge, 14415
inline int left(int day) { return Left + Step * (day - 1); }
} // namespace DayColumns

// Colours of the bars and the due cell (&H00BBGGRR&).
namespace BarColours {
constexpr unsigned int Planned = 0x00FF0000;  // blue
constexpr unsigned int Actual = 0x000000FF;   // red
constexpr unsigned int Stub = 0x00808000;     // teal: a bar of 135 twips or less
constexpr unsigned int DueReached = 0x00C0C0FF; // pink
constexpr unsigned int DueRest = 0x00FFFFC0;
constexpr unsigned int Cell = 0x00E0E0E0;       // grey: a text cell of a listing row
} // namespace BarColours

// One bar placed on the month.
struct BarPlace
{
    int left = DayColumns::Left;  // twips
    int width = 0;                // twips; below 135 the bar stays hidden
    unsigned int colour = 0;      // &H00BBGGRR&
    bool visible() const { return width >= DayColumns::StubWidth; }
    bool operator==(const BarPlace &) const = default;
};

enum class BarKind { Planned, Actual };

// Places the span start..end on the shown month. A span before the month is
// a stub at the left edge, one after it a stub at the right edge (in the
// day-31 column in every month); a span reaching past the month's last day
// ends 10 twips short of that day's right edge. A span with only one of its
// dates is a one-day bar at that date; one with neither stays hidden.
BarPlace placeBar(const QDate &start, const QDate &end, const MonthView &month, BarKind kind);

// Back colour of a due cell: pink once the due date has come, else light cyan.
// A missing due date never turns pink.
unsigned int dueColour(const QDate &due, const QDate &today);

// One listed row: what its cells show and what its bars, due cell and
// tooltip are drawn from (a null date is a field without a date).
struct ScheduleRow
{
    QString number;     // 受注№, "03-00012"
    QString item;       // 受注品名
    QString period;     // 作業予定, "04/01～04/12"
    QString due;        // 納期, "04/20"
    QDate planStart, planEnd;
    QDate actualStart, actualEnd;
    QDate dueDate;
    QString tooltip;    // the customer name as stored
};

// Paging through a listing held in memory, one screenful at a time.
class Pager
{
public:
    explicit Pager(int pageSize) : m_size(pageSize) {}
    void reset(int total) { m_total = total; m_page = 0; }
    int first() const { return m_page * m_size; }
    int page() const { return m_page; }
    int pageSize() const { return m_size; }
    bool hasNext() const { return first() + m_size < m_total; }
    bool hasPrevious() const { return m_page > 0; }
    bool next() { return hasNext() && (++m_page, true); }
    bool previous() { return hasPrevious() && (--m_page, true); }

private:
    int m_size;
    int m_total = 0;
    int m_page = 0;
};
