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
// control the user was in, whatever control the window toolkit remembers;
// but where a handler moved the focus while another window of the program
// was active (a message box, a question, a pick list handing its choice
// back), the focus is where the handler put it.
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
    // Lives while a pick list hands its choice back: a focus move into a
    // screen meanwhile counts as a move within that screen.
    class HandBack
    {
    public:
        HandBack();
        ~HandBack();
        HandBack(const HandBack &) = delete;
        HandBack &operator=(const HandBack &) = delete;
    };
    // Selects the text of a line edit from 0 for 50 characters.
    static void selectText(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusArrived(QWidget *w, Qt::FocusReason reason);
    bool restoresAnotherControl(QWidget *w, Qt::FocusReason reason) const;
    bool movedByHandBack(Qt::FocusReason reason) const;
    void wentAway();
    void windowActivated();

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
    QPointer<QWidget> m_left;       // the control the focus left for another window
    QPointer<QWidget> m_handlerMove; // where a handler put the focus meanwhile
    QPointer<QWidget> m_window;     // the top-level window watched for its activation
    bool m_leftInLeave = false;     // the focus went away while a leave action ran
};
