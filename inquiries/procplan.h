#pragma once
// 納期別工程別作業予定表: the open lines of one process on the month's bar grid.
#include "schedulescreen.h"

class QComboBox;

class ProcPlan : public ScheduleScreen
{
    Q_OBJECT
public:
    // opensDatabase: the program's start (the month, then the database, then
    // the process choices); tests hand in a database already open.
    explicit ProcPlan(bool opensDatabase = false);
    QComboBox *processChoice() const { return m_combo; }

protected:
    Listings::ScheduleListing readListing() override;

private:
    QComboBox *m_combo;
};
