#pragma once
// What the progress sheet shows of one order: the header fields as texts, the
// judgement, and up to 15 process lines. Read from the database, no window.
#include <QList>
#include <QString>
#include <QtGlobal>

struct SheetLine
{
    QString name;           // 工程名: zdl10
    bool completed = false; // zdl18 = 1: the name cell turns pink
    QString plannedHours;   // 予定工数: zdl6 plain, empty when 0
    QString plannedPeriod;  // 作業予定日: "mm/dd～mm/dd"
    QString actualHours;    // 実績工数: zdl9 "####.00", empty when 0
    QString actualPeriod;   // 実作業日: "mm/dd～mm/dd"
};

struct SheetOrder
{
    bool found = false;
    QString prefix;         // Text16: zmm2 as a plain number
    QString serial;         // Text17: zmm3
    QString customer;       // Text18: zmm12 as stored
    QString item;           // Text19: zmm4
    QString staff;          // Text22: zmm14 as stored
    QString due;            // Text20: zmm5 yy/mm/dd
    QString ordered;        // Text23: zmm10
    QString completion;     // Text1: zmm6
    QString plannedTotal;   // Text21: zmm15 plain
    QString actualTotal;    // Text2: zmm7 "###0.00", empty when it holds no value
    bool smiling = false;   // planned total above the actual total
};

namespace ProgressSheetData {

constexpr int MaxLines = 15;

// The order number looked up for a year part and serial: the two digits of
// the year followed by the five of the serial (3 and 12 give 0300012).
// False when the two do not form such a number.
bool orderNumber(qint64 prefix, qint64 serial, qint64 *number);

// Reads the order's header (throws DbError on a failed query). An order that
// does not exist gives found = false and nothing else.
SheetOrder read(qint64 prefix, qint64 serial);
// The first 15 lines of the order in line-number order; a line's period shows
// "mm/dd～mm/dd", a missing date contributing nothing.
QList<SheetLine> readLines(qint64 prefix, qint64 serial);

} // namespace ProgressSheetData
