#include "focusflow.h"
#include "messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
int g_handBacks = 0;
}

FocusFlow::FocusFlow(QWidget *screen) : QObject(screen), m_screen(screen) {}

void FocusFlow::watchAll()
{
    for (QWidget *w : m_screen->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus && !w->inherits("QMenu"))
            watch(w);
    }
}

void FocusFlow::watch(QWidget *control)
{
    control->removeEventFilter(this);
    control->installEventFilter(this);
}

void FocusFlow::onLeave(QWidget *control, std::function<void()> action)
{
    m_leave.insert(control, std::move(action));
}

void FocusFlow::onEnter(QWidget *control, std::function<void()> action)
{
    m_enter.insert(control, std::move(action));
}

void FocusFlow::noSelectOnEnter(QWidget *control)
{
    m_noSelect << control;
}

void FocusFlow::selectOnEnter(QWidget *control)
{
    m_noSelect.removeAll(control);
}

void FocusFlow::setNext(QWidget *from, QWidget *to)
{
    m_next.insert(from, to);
}

void FocusFlow::setNextBy(QWidget *from, std::function<QWidget *()> to)
{
    m_nextBy.insert(from, std::move(to));
}

void FocusFlow::chain(const QList<QWidget *> &controls)
{
    for (int i = 0; i + 1 < controls.size(); ++i)
        setNext(controls.at(i), controls.at(i + 1));
}

void FocusFlow::selectText(QWidget *control)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setSelection(0, qMin(50, e->displayText().size()));
    else if (auto *c = qobject_cast<QComboBox *>(control); c && c->lineEdit())
        c->lineEdit()->setSelection(0, qMin(50, c->lineEdit()->text().size()));
}

void FocusFlow::moveFocus(QWidget *control)
{
    m_expected = control;
    control->setFocus(Qt::OtherFocusReason);
    m_expected = nullptr;
}

bool FocusFlow::restoresAnotherControl(QWidget *w, Qt::FocusReason reason) const
{
    if (!m_away || w == m_current || w == m_expected || !m_current)
        return false;
    if (reason != Qt::OtherFocusReason && reason != Qt::ActiveWindowFocusReason)
        return false; // the user clicked or tabbed into the control
    return m_current->isVisible() && m_current->isEnabled() && m_current->window() == w->window();
}

// A pick list handing its choice back runs while its own child window is
// the active one: a focus move it makes into this screen is a move within
// the screen, not the toolkit restoring a control.
bool FocusFlow::movedByHandBack(Qt::FocusReason reason) const
{
    return m_away && reason == Qt::OtherFocusReason && g_handBacks > 0;
}

FocusFlow::HandBack::HandBack()
{
    ++g_handBacks;
}

FocusFlow::HandBack::~HandBack()
{
    --g_handBacks;
}

void FocusFlow::wentAway()
{
    m_away = true;
    m_left = m_current;
    m_leftInLeave = m_inLeave;
    m_handlerMove = nullptr;
    QWidget *window = m_screen->window();
    if (window != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
    }
}

// While another top-level window is active (a message box), moving the focus
// to a control of this screen only marks it as the control the screen's
// window gives the focus to when it is active again. Read that mark before
// the toolkit hands the focus out.
void FocusFlow::windowActivated()
{
    if (!m_away)
        return;
    QWidget *marked = m_screen->focusWidget();
    if (marked && marked != m_left && m_screen->isAncestorOf(marked))
        m_handlerMove = marked;
}

void FocusFlow::focusArrived(QWidget *w, Qt::FocusReason reason)
{
    if (m_away && m_handlerMove) {
        QWidget *target = m_handlerMove;
        const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
            || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        if (w != target && !byUser && target->isVisible() && target->isEnabled()) {
            target->setFocus(Qt::OtherFocusReason); // the handler's move wins over what the toolkit restores
            if (m_handlerMove == target) {
                // the target took no focus here (not watched, or refused it): give up on it
                m_handlerMove = nullptr;
                m_away = false;
            }
            return;
        }
        m_handlerMove = nullptr;
        m_away = false;
        if (w == target && m_leftInLeave) {
            // moved by a leave action, which has run: only the entry follows
            m_current = w;
            if (m_enter.contains(w))
                m_enter.value(w)();
            else if (!m_noSelect.contains(w))
                selectText(w);
            return;
        }
    } else if (movedByHandBack(reason)) {
        m_away = false;
    }
    if (restoresAnotherControl(w, reason)) {
        m_away = false;
        m_current->setFocus(Qt::OtherFocusReason); // arrives as the current control: nothing runs
        return;
    }
    m_away = false;
    if (w == m_current)
        return; // back from another window: no leave, no enter
    QWidget *previous = m_current;
    m_current = w;
    if (m_inLeave)
        return; // a leave action moved the focus; its own enter follows below
    const int shownBefore = Messages::shownCount();
    if (previous && m_leave.contains(previous)) {
        m_inLeave = true;
        m_leave.value(previous)();
        m_inLeave = false;
    }
    if (reason == Qt::MouseFocusReason && Messages::shownCount() != shownBefore
        && qobject_cast<QAbstractButton *>(w))
        m_dropPress = w;
    QWidget *now = m_current;
    if (!now)
        return;
    if (m_enter.contains(now))
        m_enter.value(now)();
    else if (!m_noSelect.contains(now))
        selectText(now);
    if (reason == Qt::MouseFocusReason && now == w && qobject_cast<QLineEdit *>(w) && !m_noSelect.contains(w))
        m_reselect = w;
}

bool FocusFlow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowActivate)
            windowActivated();
        return false;
    }
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The control handles the event first (a line edit selects all when
        // tabbed into), then the screen's own entry rules apply.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        static_cast<QObject *>(w)->event(event);
        if (m_noSelect.contains(w) && reason != Qt::MouseFocusReason)
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->deselect();
        focusArrived(w, reason);
        return true;
    }
    case QEvent::FocusOut: {
        QWidget *to = QApplication::focusWidget();
        if (!to || !m_screen->isAncestorOf(to))
            wentAway();
        break;
    }
    case QEvent::MouseButtonPress:
        if (m_dropPress == w) {
            m_dropPress = nullptr;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_reselect == w) {
            m_reselect = nullptr;
            // the press placed the cursor; entering still selects the text
            static_cast<QObject *>(w)->event(event);
            selectText(w);
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            break;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isEnabled())
                b->click();
            return true;
        }
        if (m_nextBy.contains(w)) {
            if (QWidget *next = m_nextBy.value(w)())
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (QWidget *next = m_next.value(w)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
