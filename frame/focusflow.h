#pragma once
// Focus handling of one screen. A box's leave action runs when the focus
// moves to another control of the same screen (Tab, the Enter chain, a click
// on another box or on a button, a handler moving the focus), before the
// clicked button's action; it does not run when the focus goes to another
// window: it runs when the focus next moves within the screen. Entering a box
// selects its text from 0 for 50 characters, by keyboard or by mouse. Enter
// in a box moves along the screen's chain; Enter on a button clicks it. A
// click whose press ran a leave action that showed a message box is dropped.
// When the screen's window is activated again, the focus goes back to the
// control the user was in, whatever control the window toolkit remembers.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class FocusFlow : public QObject
{
    Q_OBJECT
public:
    explicit FocusFlow(QWidget *screen);

    // Watches every control of the screen that can take the focus.
    void watchAll();
    void watch(QWidget *control);

    void onLeave(QWidget *control, std::function<void()> action);
    void onEnter(QWidget *control, std::function<void()> action);  // replaces the default selection
    void noSelectOnEnter(QWidget *control);                        // never selected on entry, by key or mouse
    void selectOnEnter(QWidget *control);                          // undoes noSelectOnEnter
    void setNext(QWidget *from, QWidget *to);                      // Enter in 'from' moves to 'to'
    void chain(const QList<QWidget *> &controls);                  // consecutive setNext
    // Enter in 'from' moves to the control 'to' names at that moment (none: stays).
    void setNextBy(QWidget *from, std::function<QWidget *()> to);

    QWidget *current() const { return m_current; }
    // Moves the focus to a control of the screen from a handler that runs while
    // another window is active (a pick list handing its choice back); the move
    // counts as a move within the screen.
    void moveFocus(QWidget *control);
    // Selects the text of a line edit from 0 for 50 characters.
    static void selectText(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusArrived(QWidget *w, Qt::FocusReason reason);
    bool restoresAnotherControl(QWidget *w, Qt::FocusReason reason) const;

    QWidget *m_screen;
    QPointer<QWidget> m_current;
    QHash<QWidget *, std::function<void()>> m_leave;
    QHash<QWidget *, std::function<void()>> m_enter;
    QHash<QWidget *, QWidget *> m_next;
    QHash<QWidget *, std::function<QWidget *()>> m_nextBy;
    QList<QWidget *> m_noSelect;
    QPointer<QWidget> m_dropPress;
    QPointer<QWidget> m_reselect;
    bool m_inLeave = false;
    bool m_away = false;        // the focus left for another window
    QPointer<QWidget> m_expected;
};
