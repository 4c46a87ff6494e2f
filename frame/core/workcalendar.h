#pragma once
// The working-day calendar: the DayFlags of each month that has a cal row,
// held in memory and keyed by year and month. A day is a working day when
// its character in its month's flags is "0"; a day past the flags' end, or
// in a month without a row, is not.
#include <QDate>
#include <QHash>
#include <QString>

class Db;

class WorkCalendar
{
public:
    // A later call for the same month replaces its flags.
    void setMonth(int year, int month, const QString &dayFlags);
    bool hasMonth(int year, int month) const;
    // A day of a month without a row is no working day.
    bool isWorkingDay(const QDate &day) const;
    // The flags of a month; a null text when the month has no row.
    QString dayFlags(int year, int month) const;

    // Whether day (1-based) is a working day under the given flags of its month.
    static bool isWorkingDay(const QString &dayFlags, int day);

    // Every cal row (the last row of a month wins); rows whose year or month
    // has a fractional part are skipped. Throws DbError when the read fails.
    static WorkCalendar read(const Db &db);

private:
    static int key(int year, int month) { return year * 100 + month; }
    QHash<int, QString> m_months;
};
