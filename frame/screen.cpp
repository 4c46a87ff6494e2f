/*
 * Sets up a fixed-size named window with its focus flow; on its first show only, it focuses the
 * chosen start control if that control still exists.
 */
#include "screen.h"
#include "kit.h"

Screen::Screen(const QString &objectName, const QString &caption, int w, int h, QWidget *parent)
    : QWidget(parent), m_flow(new FocusFlow(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(Kit::size(w, h));
}

void Screen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        if (m_start)
            m_start->setFocus(Qt::OtherFocusReason);
    }
}
