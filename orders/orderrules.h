#pragma once
// What order entry reads and writes without a window: the whole numbers the
// order screen reads from its boxes, a product's routing and cost sheet, and
// the write and delete of an order with its process lines.
#include "db.h"
#include "fixed.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace OrderRules {

// A quantity, price or amount box read as a whole number: a number typed with
// thousands separators counts whole (1,200 is 1200) and is rounded to a whole
// number; any other text counts by its leading number (abc is 0). Returned as
// a plain decimal text.
QString wholeValueText(const QString &boxText);
double wholeValue(const QString &boxText);
// The box text shown again in the picture "###,###,##0"; a text that is no
// number (letters, an empty box) stays as it is.
QString groupedText(const QString &boxText);
// The amount quantity × unit price in the picture "###,###,##0"; an amount
// beyond the range is shown as it is, so that a write refuses it.
QString amountText(const QString &quantityText, const QString &priceText);

// One step of a product's routing as an order's line takes it.
struct RouteStep
{
    qint64 process = 0;       // smk3; 0: an empty step, lines stop before it
    QString processName;      // smk8
    qint64 predProcess = 0;   // smk4
    qint64 predSequence = 0;  // smk10
    qint64 overlap = 0;       // smk5
    qint64 standardHours = 0; // smk6 rounded to a whole number, a half to even
    qint64 charge = 0;        // smk7 rounded the same way
    QString predName;         // smk9
};

// A product's cost sheet per unit at 1 .. 10: smm3 .. smm12 (index 0 unused).
using CostSheet = std::array<Fixed, 11>;

struct Product
{
    bool found = false;
    QString name;             // smm2 (found with a value only)
    bool hasName = false;
    CostSheet costs{};
    QList<RouteStep> route;   // the smk rows in step order, at most 15
};

// Looks a product up by the numeric value of a code box; a code of 0 or one
// that is not stored gives a product that is not found (no costs, no steps).
Product readProduct(Db *db, const QString &codeText);

// An order as the screen holds it.
struct OrderInput
{
    qint32 number = 0;
    QString yearText, serialText;     // Text1, Text2
    QString itemName;                 // Text3
    QDate customerDue, completion, manufacturingDue, orderDate;  // null: no date
    QString customerText, staffText, productText;                // Text7, Text9, Text14
    QString customerName, staffName;  // as shown, leading blank included
    QString quantityText, priceText, amountText;                 // Text8, Text10, Text11
};

// Writes the order in the current transaction: inserts the key when missing,
// looks the product of productText up itself, writes the header with the
// costs of that product × quantity, and gives the order its lines from that
// product's routing when it has none, or rebuilds them when every stored line
// is untouched (no planned or actual date, no actual time, still open, planned
// hours still the stored quantity × standard hours). Lines that carry a plan
// or actuals stay as stored. Throws DbError; throws Fixed::TooLarge before
// anything is written when an amount, a cost or a line's planned hours does
// not fit the range of the suite's amounts.
void writeOrder(Db *db, const OrderInput &order);
// Whether an order with this number is stored.
bool orderExists(Db *db, qint32 number);
// Removes the order and every line of it; its work tickets stay. Throws DbError.
void deleteOrder(Db *db, qint32 number);

} // namespace OrderRules
