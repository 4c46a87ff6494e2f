#pragma once
// Demonstration work tickets: slips on the demo's orders, posted through the
// roll-up so that lines and orders carry the matching actuals.
#include <QDate>
#include <QString>

// Records the work done before the day 'asOf' on the orders of the database
// open as 'connection': every open order whose planned work began before that
// day (in a very large database the 150 due earliest), a few open orders
// without a plan that came in not long before it (their lines laid one after
// another up to the due date), and every closed order with a plan. Lines of
// open orders planned to end before that day end with a completion mark,
// current ones are partly done; an open order already past its due date is
// still at work on its last line. A closed order's lines are worked as
// planned up to its completion date, each ending with a completion mark; the
// completion date moves to the plan's first working day when it lay before
// it. Runs inside the caller's transaction. Returns false with error set when
// a statement failed.
bool postDemoTickets(const QString &connection, const QDate &asOf, QString *error);
