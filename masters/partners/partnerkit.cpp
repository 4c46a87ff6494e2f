/*
 * Small helpers shared by the partner master screens: a whole-number query parameter from typed
 * text, a "0" text for empty fields, the fixed layout of a pick list, clickable list captions, and
 * placing a screen's sub-window.
 */
#include "partnerkit.h"
#include "textrules.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>

namespace PartnerKit {

QVariant wholeParam(const QString &text)
{
    const QVariant v = TextRules::valParam(text);
    // Anything valParam did not return as a double is passed on unchanged.
    if (v.typeId() != QMetaType::Double)
        return v;
    const double rounded = TextRules::roundHalfEven(v.toDouble());
    // The range check keeps the cast inside qlonglong's range of about ±9.22e18. Larger magnitudes
    // stay a double.
    if (rounded > -9.0e18 && rounded < 9.0e18)
        return QVariant(qlonglong(rounded));
    return QVariant(rounded);
}

QString numberOrZero(const QVariant &value)
{
    const QString plain = TextRules::plainField(value);
    // A field with no plain text shows as "0" instead of empty.
    return plain.isEmpty() ? QStringLiteral("0") : plain;
}

void layoutList(PickList *list, int clientWidth, int listWidth, int startLeft, int backLeft, int panelWidth)
{
    list->setFixedSize(Kit::size(clientWidth, 4710));
    list->startButton()->setGeometry(Kit::rect(startLeft, 240, 1095, 375));
    list->backButton()->setGeometry(Kit::rect(backLeft, 240, 1095, 375));
    list->list1()->setGeometry(Kit::rect(240, 720, listWidth, 3660));
    // The panel is resized only when the list has a Label1.
    if (auto *panel = list->findChild<QLabel *>(QStringLiteral("Label1")))
        panel->setGeometry(Kit::rect(120, 120, panelWidth, 4455));
}

ClickLabel *listCaption(QWidget *parent, const QString &name, const QString &caption, const QRect &twipsRect)
{
    auto *l = Kit::clickLabel(parent, name, caption, twipsRect, Qt::AlignCenter);
    Kit::setForeground(l, Kit::vb(0x00C00000));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

void placeChild(QWidget *screen, int left, int top)
{
    // Only a screen inside a QMdiSubWindow is placed, and it is the sub-window that moves.
    // Otherwise nothing happens.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        sub->move(Kit::px(left), Kit::px(top));
}

} // namespace PartnerKit
