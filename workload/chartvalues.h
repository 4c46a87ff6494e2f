#pragma once
// Program-wide values of the workload chart that its screens hand each other.
#include "worktable.h"

#include <QString>

namespace wk_DB {
inline int Capacity = 0;            // hours per working day of the chosen process or of the company
inline int CompanyCapacity = 0;     // ctl6, read at load
inline int CompanyAxisStep = 0;     // ctl5, read at load
inline int AbortFlag = 0;           // 1 when the last rebuild stopped at a month without calendar
inline WorkTable::DailyHours DailyHours{};  // hours of day 1..31 of the shown month
inline QString SelectedDate;        // the clicked day, 20yy/mm/dd
inline int SelectedDayHours = 0;    // DailyHours of the clicked day
inline int ListRow = 0;             // the breakdown's row counter
inline int PageNo = 0;              // the breakdown's page, from 1
} // namespace wk_DB
