#pragma once
// What the load chart shows in its 36 levels: the axis values from the step,
// and which cells of a day's column are painted in which colour.
#include "fixed.h"

#include <QString>
#include <array>

namespace ChartRules {

constexpr int Levels = 36;

enum class Cell {
    Empty,      // not painted
    Within,     // painted, level value not above the capacity (cyan)
    Over,       // painted, level value above the capacity (red)
    Beyond,     // top cell of a total above the highest level (yellow)
};

// The value of level k (1..36): k times the step.
Fixed levelValue(int level, Fixed step);
// The axis caption of level k: its value as plain decimal text (8, 16, 2.5).
QString levelCaption(int level, Fixed step);
// The axis label of level k turns pink when its value lies above the capacity.
bool levelOverCapacity(int level, Fixed step, int capacity);

// The step in the axis box: the number its text begins with; 0 means "use 1".
Fixed stepOf(const QString &boxText);

// The cells of one day's column, index 1..36 (0 unused), for the day's total.
// A level is painted when its value reaches the total or when the level below
// still lies under it; the first level that is not painted ends the column.
std::array<Cell, Levels + 1> paintColumn(int total, Fixed step, int capacity);

// " 03年05月07日の予定工数は 24 時間です。"
QString cellTooltip(int shownYear, int shownMonth, int day, int total);

} // namespace ChartRules
