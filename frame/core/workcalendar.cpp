/*
 * Holds each month's day flags in a hash keyed by year*100+month, so March 2024 is 202403. read()
 * fills the hash from the cal table through setMonth, and isWorkingDay looks up a date's month and
 * tests the character for that day.
 */
#include "workcalendar.h"
#include "db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

void WorkCalendar::setMonth(int year, int month, const QString &dayFlags)
{
    // A null text is stored as empty, so the month still counts as present for hasMonth, yet none
    // of its days is a working day.
    m_months.insert(key(year, month), dayFlags.isNull() ? QStringLiteral("") : dayFlags);
}

bool WorkCalendar::hasMonth(int year, int month) const
{
    return m_months.contains(key(year, month));
}

QString WorkCalendar::dayFlags(int year, int month) const
{
    return m_months.value(key(year, month));
}

bool WorkCalendar::isWorkingDay(const QString &dayFlags, int day)
{
    // a day the flags do not reach counts as a holiday
    return day >= 1 && day <= dayFlags.size() && dayFlags.at(day - 1) == QLatin1Char('0');
}

bool WorkCalendar::isWorkingDay(const QDate &day) const
{
    const auto it = m_months.constFind(key(day.year(), day.month()));
    if (it == m_months.constEnd())
        return false;
    return isWorkingDay(it.value(), day.day());
}

WorkCalendar WorkCalendar::read(const Db &db)
{
    WorkCalendar c;
    QSqlQuery q(QSqlDatabase::database(db.connectionName(), false));
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT cal1, cal2, cal3 FROM cal")))
        throw DbError(q.lastError().text(), false);
    if (!q.exec())
        throw DbError(q.lastError().text(), false);
    while (q.next()) {
        bool okY = false, okM = false;
        const double y = q.value(0).toDouble(&okY);
        const double m = q.value(1).toDouble(&okM);
        // A year or month that is not numeric is skipped as well, and so is one with a fractional
        // part.
        if (!okY || !okM || y != int(y) || m != int(m))
            continue;
        c.setMonth(int(y), int(m), q.value(2).isNull() ? QString() : q.value(2).toString());
    }
    if (q.lastError().isValid())
        throw DbError(q.lastError().text(), false);
    return c;
}
