/*
 * Turns a fixed-point step into the chart's 36 axis values and decides how each cell of one day's
 * column is coloured. Every level's value is the level number times the step, and the capacity and
 * totals are compared in the same Fixed type.
 */
#include "chartrules.h"

namespace ChartRules {

Fixed levelValue(int level, Fixed step)
{
    // The product is formed in 128 bits so that a large step times 36 cannot overflow before it is
    // saturated.
    return Fixed::fromUnits(Fixed::saturate(__int128(step.units()) * level));
}

QString levelCaption(int level, Fixed step)
{
    return levelValue(level, step).toText();
}

bool levelOverCapacity(int level, Fixed step, int capacity)
{
    return Fixed::fromInt(capacity) < levelValue(level, step);
}

Fixed stepOf(const QString &boxText)
{
    return Fixed::fromText(boxText);
}

std::array<Cell, Levels + 1> paintColumn(int total, Fixed step, int capacity)
{
    std::array<Cell, Levels + 1> cells;
    cells.fill(Cell::Empty);
    const Fixed t = Fixed::fromInt(total);
    const Fixed cap = Fixed::fromInt(capacity);
    for (int k = 1; k <= Levels; ++k) {
        const Fixed v = levelValue(k, step);
        const Fixed below = levelValue(k - 1, step);
        // With step 8 and total 20, levels 1 (8) and 2 (16) reach the total, level 3 (24) is
        // painted because 16 lies under 20, and level 4 stops the column.
        const bool painted = !(t < v) || below < t;
        if (!painted)
            break;
        cells[k] = cap < v ? Cell::Over : Cell::Within;
        // Beyond marks only level 36, and only when the total exceeds 36 steps.
        if (k == Levels && v < t)
            cells[k] = Cell::Beyond;
    }
    return cells;
}

QString cellTooltip(int shownYear, int shownMonth, int day, int total)
{
    return QStringLiteral(" %1年%2月%3日の予定工数は %4 時間です。")
        .arg(shownYear, 2, 10, QLatin1Char('0'))
        .arg(shownMonth, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(total);
}

} // namespace ChartRules
