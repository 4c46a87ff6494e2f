#pragma once
// The bookings of one day of the chart's work table, each with its order and
// its line, as the day breakdown lists them.
#include <QDate>
#include <QList>
#include <QString>

class Db;

namespace DayList {

struct Row
{
    QString number;     // 受注№ "03-00012"
    QString item;       // the ordered item name
    QString window;     // the order's planned window "05/01～05/20"
    QString due;        // the customer due date "05/23"
    QDate dueDate;
    QString process;    // " " + the line's process name
    QString hours;      // the hours booked on the day
    bool orderFound = true;
};

// The day's bookings of this connection's work table, by the order's customer
// due date, the line number, and then order and line of the booking, so that
// equal due dates list the same way every time. A booking whose order is gone
// keeps its number and hours and shows nothing else.
QList<Row> read(const Db &db, const QDate &day);

} // namespace DayList
