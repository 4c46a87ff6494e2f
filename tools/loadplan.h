#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Turns a demo database into one for load tests of the workload chart: every
// order becomes open and gets 15 process lines, each planned with its hours
// across the month before, the month of 'today' and the month after. All in
// one transaction; returns false with error set when nothing was written.
bool planForLoad(const QString &path, const QDate &today, quint32 seed, QString *error);
