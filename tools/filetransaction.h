#pragma once
// The one transaction in which makedb writes a new database file.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Runs 'work' inside one transaction on 'db' and commits it; when the
// transaction cannot start, 'work' fails or the commit fails, everything is
// rolled back and false returned with 'error' set (by 'work' or here).
template <typename Work>
bool inOneTransaction(QSqlDatabase &db, QString &error, Work &&work)
{
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    bool ok = work();
    if (ok && !db.commit()) {
        error = db.lastError().text();
        ok = false;
    }
    if (!ok)
        db.rollback();
    return ok;
}
