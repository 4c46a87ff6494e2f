#pragma once
// The queries of the three inquiry screens, each read at once into memory so
// that a screen pages through a listing that no longer changes. No window.
#include "listingtable.h"
#include "monthview.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace Listings {

// The process choices: " 012 : 旋盤" for every process in code order.
QStringList processItems();
// The process code of a choice: the number with which its text begins.
QVariant processCode(const QString &choiceText);

// The one query each listing runs at "表示開始" (byProcess binds the process
// code to its one parameter).
QString byProcessQuery();
QString openOrdersQuery();
QString allOrdersQuery();

// A listing of one of the two schedules; a row is made when it is shown.
class ScheduleListing
{
public:
    using MakeRow = ScheduleRow (*)(const Table &, qsizetype);
    ScheduleListing() = default;
    ScheduleListing(Table table, MakeRow make) : m_table(std::move(table)), m_make(make) {}

    qsizetype size() const { return m_table.size(); }
    bool isEmpty() const { return size() == 0; }
    // Up to 'count' rows from 'first' on.
    QList<ScheduleRow> rows(qsizetype first, qsizetype count) const;

private:
    Table m_table;
    MakeRow m_make = nullptr;
};

// Open lines of open orders of one process, by planned end, order and line.
ScheduleListing byProcess(const QVariant &processCode);
// Open orders by customer due date and order number, each with the span of
// the actual work on its lines.
ScheduleListing openOrders();

// One order of the progress list: its header cells.
struct ProgressOrder
{
    qint64 orderNumber = 0;   // zmm1
    qint64 prefix = 0;        // zmm2
    qint64 serial = 0;        // zmm3
    QString number;           // "03-00012"
    QString item;             // zmm4
    QString period;           // "mm/dd～mm/dd" of zmm8, zmm9
    QString due;              // zmm5 as mm/dd
    QString customer;         // zmm12 as stored
    QString completion;       // "完了日 : mm/dd " or empty
};
// One process step of an order in the progress list.
struct ProgressStep
{
    QString name;             // the first four characters of zdl10
    bool completed = false;   // zdl18 = 1
    QString plannedEnd;       // zdl5 as mm/dd
    QString plannedHours;     // zdl6 "##,###"
    QString actualLast;       // zdl8 as mm/dd
    QString actualHours;      // zdl9 "###0.00", empty when 0
};
constexpr int MaxSteps = 15;

// Every order, open or completed, by customer due date and order number; an
// order's cells are made when it is shown.
class OrderListing
{
public:
    OrderListing() = default;
    explicit OrderListing(Table table) : m_table(std::move(table)) {}
    qsizetype size() const { return m_table.size(); }
    bool isEmpty() const { return size() == 0; }
    ProgressOrder order(qsizetype i) const;

private:
    Table m_table;
};
OrderListing allOrders();
// The first 15 steps of each of the given orders in line-number order, read
// with one query.
QHash<qint64, QList<ProgressStep>> steps(const QList<qint64> &orderNumbers);

// "03-00012" from an order number (its seven digits split after the year).
QString splitOrderNumber(qint64 orderNumber);
// "03-00012" from a year part and a serial.
QString orderNumberText(qint64 prefix, qint64 serial);
// "03-00012" -> 3 and 12 (characters 1-2 and 4-8 of the number).
void splitNumber(const QString &number, qint64 *prefix, qint64 *serial);
// mm/dd of a date, empty for no date.
QString monthDay(const QDate &date);

} // namespace Listings
