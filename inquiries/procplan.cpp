/*
 * Builds the per-process schedule screen. A process combo box sits left of the buttons placed by
 * procplanLayout. readListing turns the combo's current text into a process code and asks
 * Listings::byProcess for the rows. The combo is filled with process names only after openDatabase
 * reports success.
 */
#include "procplan.h"
#include "action.h"
#include "kit.h"
#include "listings.h"

#include <QComboBox>

namespace {
ScheduleScreen::Layout procplanLayout()
{
    ScheduleScreen::Layout l;
    l.list = QRect(3120, 120, 1095, 375);
    l.next = QRect(4320, 120, 1095, 375);
    l.previous = QRect(5520, 120, 1095, 375);
    l.end = QRect(6720, 120, 1095, 375);
    l.back = QRect(8400, 120, 1215, 375);
    l.month = QRect(9720, 120, 1935, 375);
    l.forward = QRect(11760, 120, 1215, 375);
    l.print = QRect(13440, 120, 1095, 375);
    return l;
}
} // namespace

ProcPlan::ProcPlan(bool opensDatabase)
    : ScheduleScreen(QStringLiteral("procplan"), QStringLiteral("納期別工程別作業予定表"), 14655, 9990,
                     procplanLayout(), QStringLiteral("procplan_01"))
{
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setGeometry(Kit::rect(240, 120, 2775, 345));
    m_combo->setFont(Kit::gothic(11.25));
    m_combo->setPlaceholderText(QStringLiteral("工程を選択して下さい"));
    m_combo->setMaxVisibleItems(20);
    // The combo, not a button, takes the first focus, so the user picks a process before listing.
    setStartFocus(m_combo);
    flow()->watchAll();

    if (!openDatabase(opensDatabase))
        return;
    Action::run([this] {
        m_combo->addItems(Listings::processItems());
        // Index -1 leaves no item chosen, so the placeholder text shows until a process is picked.
        m_combo->setCurrentIndex(-1);
    });
}

Listings::ScheduleListing ProcPlan::readListing()
{
    return Listings::byProcess(Listings::processCode(m_combo->currentText()));
}
