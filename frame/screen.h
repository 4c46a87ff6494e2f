#pragma once
// Base of every screen: a fixed-size child window with its caption, its
// focus handling and the control it starts with.
#include "focusflow.h"

#include <QPointer>
#include <QWidget>

class Screen : public QWidget
{
    Q_OBJECT
public:
    Screen(const QString &objectName, const QString &caption, int clientWidthTwips, int clientHeightTwips,
           QWidget *parent = nullptr);
    FocusFlow *flow() const { return m_flow; }
    void setStartFocus(QWidget *control) { m_start = control; }

    // Finds a control by its name (tests and hosts use it).
    template <typename T> T *control(const QString &name) const { return findChild<T *>(name); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    FocusFlow *m_flow;
    QPointer<QWidget> m_start;
    bool m_started = false;
};

// How a child screen is opened again while it is open.
namespace ChildWindows {
// An open window is brought to the front unchanged; otherwise a new one is made.
template <typename T, typename Make> T *bringToFront(QPointer<T> &slot, QWidget *opener, Make make);
// An open window is closed and a new one is opened.
template <typename T, typename Make> T *reopen(QPointer<T> &slot, QWidget *opener, Make make);
}

#include "frame.h"

template <typename T, typename Make> T *ChildWindows::bringToFront(QPointer<T> &slot, QWidget *opener, Make make)
{
    if (slot) {
        Frame::raiseChild(slot);
        return slot;
    }
    slot = make();
    Frame::showChild(slot, opener);
    return slot;
}

template <typename T, typename Make> T *ChildWindows::reopen(QPointer<T> &slot, QWidget *opener, Make make)
{
    if (slot) {
        T *old = slot;
        Frame::closeChild(old);
        slot = nullptr;
    }
    slot = make();
    Frame::showChild(slot, opener);
    return slot;
}
