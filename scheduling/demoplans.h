#pragma once
// Demo data: most open orders with lines planned by the planning engine, as
// "自動算出" and "書込み" on the scheduling screen would plan and store them.
#include <QString>

// Plans the open orders with lines of the database open under the connection
// (inside the demo filler's transaction); every fifth order (by serial) is
// left for planning by hand, and so is any order whose due date the
// calendar does not cover as a working day, whose planning met a month
// without calendar, or whose plan has a row starting after it ends. Returns false with error set on a database failure.
bool planDemoOrders(const QString &connectionName, QString *error, int *planned = nullptr);
