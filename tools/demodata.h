#pragma once

#include <QString>
#include <QtGlobal>

// How much demonstration data fillDemo writes. year 0 stands for the current
// year; the orders stand around today's month moved into that year. The same
// counts with the same seed give the same content on the same day.
struct DemoCounts {
    int customers = 12;
    int suppliers = 8;
    int staff = 30; // the first quarter in sales, the others on the shop floor
    int accounts = 12;
    int items = 20;
    int products = 15;
    int orders = 150;
    int year = 0; // 0 = the current year
    quint32 seed = 1;
};

// Fills an existing empty database (made by Schema::createDatabase) with the
// masters, calendar and orders of a small make-to-order shop, all in one
// transaction. Returns false with error set when nothing was written.
bool fillDemo(const QString &path, const DemoCounts &counts, QString *error);
