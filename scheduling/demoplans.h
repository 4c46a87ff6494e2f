#pragma once
// Demo data: the closed orders and most open orders with lines planned by the
// planning engine, as "自動算出" and "書込み" on the scheduling screen would
// plan and store them.
#include <QDate>
#include <QString>

// Plans the orders with lines of the database open under the connection
// (inside the demo filler's transaction), closed and open alike. The newest
// open orders (at most five, received in the last few days before asOf) are
// left for planning by hand, and so is any order whose due date the calendar
// does not cover as a working day or whose planning met a month without
// calendar. A row the engine lays to start after it ends is done on its end
// day. Returns false with error set on a database failure.
bool planDemoOrders(const QString &connectionName, const QDate &asOf, QString *error, int *planned = nullptr);
