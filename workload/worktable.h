#pragma once
// The work table of the workload chart: the planned hours of every open
// process line of every open order, spread over the working days of the
// line's planned span, one booking per line and working day.
//
// Each running chart keeps its bookings in a temporary table `ksf` on its own
// connection, which shadows the file's `ksf`: two charts drawing at once never
// see, count or delete each other's bookings, and a draw writes nothing to the
// shared file, so it takes no write lock there.
#include "fixed.h"
#include "workcalendar.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <array>

class Db;

namespace WorkTable {

// One process line as the build selects it.
struct Line
{
    int order = 0;      // zdl1
    int lineNo = 0;     // zdl2
    QDate start;        // zdl4
    QDate end;          // zdl5
    Fixed hours;        // zdl6
};

// The planned hours of one line on one day (a row of ksf).
struct Booking
{
    int order = 0;      // ksf1
    int lineNo = 0;     // ksf2
    QDate day;          // ksf3
    Fixed hours;        // ksf4
    friend bool operator==(const Booking &a, const Booking &b)
    {
        return a.order == b.order && a.lineNo == b.lineNo && a.day == b.day && a.hours == b.hours;
    }
};

// The working-day calendar, read once per build.
using Calendar = WorkCalendar;

// The whole-number daily share of a line's hours over its working days
// (over one day when it has none), halves rounded away from zero.
Fixed dailyShare(Fixed hours, int workingDays);

// A month of the span that has no calendar row.
struct MissingMonth
{
    int year = 0;
    int month = 0;
};
// "2003年06月のカレンダーが存在しません。"
QString missingCalendarMessage(const MissingMonth &missing);

// Books one line: the daily share on each working day of its span, the
// remainder on its last working day, or the share on its planned start when
// the span holds no working day. A span that ends before it starts handles
// its start alone. Returns false and names the month when a month of the span
// has no calendar row; nothing is booked then.
bool SpreadProcessLine(const Line &line, const Calendar &calendar, QList<Booking> &out,
                       MissingMonth *missing = nullptr);

// Hours per day of the shown month, index 1..31 (0 unused).
using DailyHours = std::array<int, 32>;

// Adds the bookings of the month to their days in the order given, the running
// total of a day rounded to a whole number (a half to even) after each one.
DailyHours sumMonth(const QList<Booking> &bookings, const QDate &monthFirst, const QDate &monthLast);

struct BuildResult
{
    bool aborted = false;           // a month without calendar row stopped the build
    MissingMonth missing;           // that month
    QList<Booking> bookings;        // what ksf holds now, in the order written
};

// The statement that selects the lines: ?1 is the month's first day and ?2 the
// day after its last (ISO text), ?3 the process code when it takes one process
// only. Lines whose planned dates hold no date are among its rows and are
// passed over as they are read.
QString lineSelectionSql(bool oneProcess);

// The columns of the work table, as it is created: "(ksf1 INTEGER ..., ksf4 REAL ...)".
QString tableColumns();

// Selects the open lines that touch the month (start in it, end in it, or
// start before and end after it) of one process, or of every process when
// processCode is 0, in order number and line number order.
QList<Line> selectLines(const Db &db, int processCode, const QDate &monthFirst, const QDate &monthLast);

// Makes sure this connection has its own temporary ksf.
void ensureTable(Db &db);

// Empties this connection's ksf and fills it with the bookings of the selected
// lines, in one deferred transaction that writes only the temporary table. On a
// missing calendar month the lines spread before the failing one stay booked.
// Throws DbError when a statement fails (nothing changes then).
BuildResult BuildWorkTable(Db &db, int processCode, const QDate &monthFirst, const QDate &monthLast);

// Writes the bookings into this connection's ksf in place of what it holds.
void writeBookings(Db &db, const QList<Booking> &bookings);

} // namespace WorkTable
