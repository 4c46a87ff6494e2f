#pragma once
// Small pieces the partner and purchasing masters share: the value of a box
// bound into a whole-number field, the layout of their list windows, and
// the place of a child window inside the main window.
#include "kit.h"
#include "picklist.h"

#include <QVariant>

namespace PartnerKit {

// The number at the start of a box's text for a whole-number field: a
// fraction is rounded, a half to the even neighbour ("15ab" -> 15, "" -> 0).
QVariant wholeParam(const QString &text);

// The text of a stored field, "0" when it holds no value.
QString numberOrZero(const QVariant &value);

// Lays a list window out: its inner size, the two buttons at the given
// lefts (1095 × 375 at top 240), the list at 240, 720 with the given width
// and the panel behind them.
void layoutList(PickList *list, int clientWidth, int listWidth, int startLeft, int backLeft, int panelWidth);

// A caption that opens a list, drawn in dark blue.
ClickLabel *listCaption(QWidget *parent, const QString &name, const QString &caption, const QRect &twipsRect);

// Moves the child window that holds the screen to a place in the main window (twips).
void placeChild(QWidget *screen, int left, int top);

} // namespace PartnerKit
