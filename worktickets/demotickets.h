#pragma once
// Demonstration work tickets: slips on the demo's orders, posted through the
// roll-up so that lines and orders carry the matching actuals.
#include <QString>

// Records the work done before the day 'asOf' on the orders of the database open as 'connection': the
// lines of orders in progress and recently finished, preferring orders whose
// lines carry planned dates; finished lines end with a completion mark,
// current ones are partly done. Runs inside the caller's transaction.
// Returns false with error set when a statement failed.
#include <QDate>

bool postDemoTickets(const QString &connection, const QDate &asOf, QString *error);
