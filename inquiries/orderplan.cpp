/*
 * Sets up the open-orders schedule screen. A fixed button layout, the screen's size and its sheet
 * name go to the ScheduleScreen base. readListing supplies the rows from Listings::openOrders
 * whenever the base asks for them.
 */
#include "orderplan.h"
#include "listings.h"

namespace {
ScheduleScreen::Layout orderplanLayout()
{
    ScheduleScreen::Layout l;
    l.list = QRect(120, 120, 1215, 375);
    l.next = QRect(1440, 120, 1215, 375);
    l.previous = QRect(2760, 120, 1215, 375);
    l.end = QRect(4080, 120, 1215, 375);
    l.back = QRect(6960, 120, 1695, 375);
    l.month = QRect(8880, 120, 1935, 375);
    l.forward = QRect(11040, 120, 1695, 375);
    l.print = QRect(13320, 120, 1215, 375);
    // headerHeight is set only in this layout; procplanLayout leaves it at the Layout default.
    l.headerHeight = 270;
    return l;
}
} // namespace

OrderPlan::OrderPlan(bool opensDatabase)
    : ScheduleScreen(QStringLiteral("orderplan"), QStringLiteral("納期別受注別作業予定表"), 14640, 9990,
                     orderplanLayout(), QStringLiteral("orderplan_01"))
{
    flow()->watchAll();
    openDatabase(opensDatabase);
}

Listings::ScheduleListing OrderPlan::readListing()
{
    return Listings::openOrders();
}
