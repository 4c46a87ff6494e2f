#pragma once
// 納期別受注別作業予定表: the open orders on the month's bar grid, each with its
// planned production window and the span of the actual work on its lines.
#include "schedulescreen.h"

class OrderPlan : public ScheduleScreen
{
    Q_OBJECT
public:
    explicit OrderPlan(bool opensDatabase = false);

protected:
    Listings::ScheduleListing readListing() override;
};
