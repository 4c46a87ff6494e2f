/*
 * Holds the shown two-digit year and month and recomputes the month's first and last day through
 * bounds after every change. placeBar turns a date span into a place and colour on the 31 day
 * columns, and dueColour picks a due cell's colour.
 */
#include "monthview.h"

void MonthView::start(const QDate &today)
{
    // Only the last two digits are kept, e.g. 2003 gives 3.
    show(today.year() % 100, today.month());
}

void MonthView::show(int shownYear, int shownMonth)
{
    m_year = shownYear;
    m_month = shownMonth;
    bounds();
}

bool MonthView::stepBack()
{
    if (m_year == 0 && m_month == 1)
        return false;
    if (--m_month == 0) {
        m_month = 12;
        --m_year;
    }
    bounds();
    return true;
}

void MonthView::stepForward()
{
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    bounds();
}

void MonthView::bounds()
{
    // The shown year counts from 2000, so 100 is 2100.
    const int year = 2000 + m_year;
    m_first = QDate(year, m_month, 1);
    // The first valid day counting down from 31 is the last day, e.g. February 2004 gives 29.
    for (int day = 31; day >= 28; --day) {
        const QDate d(year, m_month, day);
        if (d.isValid()) {
            m_last = d;
            break;
        }
    }
}

QString MonthView::days() const
{
    return QString::number(dayCount());
}

QString MonthView::caption() const
{
    return QStringLiteral("%1 年 %2 月").arg(m_year, 2, 10, QLatin1Char('0')).arg(m_month, 2, 10, QLatin1Char('0'));
}

BarPlace placeBar(const QDate &startIn, const QDate &endIn, const MonthView &month, BarKind kind)
{
    // a span that holds only one of its dates is one day long
    const QDate start = startIn.isValid() ? startIn : endIn;
    const QDate end = endIn.isValid() ? endIn : startIn;

    BarPlace bar;
    // A span wholly before the month becomes the left stub, and one wholly after it becomes the
    // right stub.
    if (end.isValid() && end < month.first()) {
        bar.left = DayColumns::Left;
        bar.width = DayColumns::StubWidth;
    } else if (start.isValid() && start > month.last()) {
        bar.left = DayColumns::RightStubLeft;
        bar.width = DayColumns::StubWidth;
    } else {
        bar.left = DayColumns::Left;
        // The loop adds 240 for each day from the start and 490 on the end day. E.g. 3..5: the
        // left moves 480 to 7440, and the width goes -235, 5, 245, then 735, ending at day 5's
        // right edge, 8175.
        bar.width = DayColumns::Width - 2 * DayColumns::Step - 10; // -235
        QDate day = month.first();
        for (int n = 0; n < month.dayCount(); ++n, day = day.addDays(1)) {
            if (end.isValid() && day == end) {
                bar.width += 2 * DayColumns::Step + 10; // 490: closes on this day's right edge
                break;
            }
            if (start.isValid() && day < start)
                bar.left += DayColumns::Step;
            else if (start.isValid())
                bar.width += DayColumns::Step;
        }
        // A span running past the month never meets its end in the loop. E.g. a start on day 30 of
        // 30 days: the width is 5 plus 240, 245, ending 10 short of the edge.
        if (end.isValid() && end > month.last())
            bar.width += DayColumns::Step;
    }
    // Stubs and bars too narrow to show, including one with no dates at a width of -235, take the
    // stub colour.
    if (bar.width <= DayColumns::StubWidth)
        bar.colour = BarColours::Stub;
    else
        bar.colour = kind == BarKind::Planned ? BarColours::Planned : BarColours::Actual;
    return bar;
}

unsigned int dueColour(const QDate &due, const QDate &today)
{
    // A null due date never counts as reached.
    return due.isValid() && due <= today ? BarColours::DueReached : BarColours::DueRest;
}
