#pragma once
// What the screen tests share: a scripted message service, a fresh database
// file per test, and user-like input (typing, Tab, Enter, clicks).
#include "frame.h"
#include "messages.h"

#include <QList>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
class QAbstractButton;
class QComboBox;

// Records every message box and answers questions from a script.
class ScriptedMessages : public Messages::Backend
{
public:
    struct Shown
    {
        Messages::Kind kind;
        QString text;
        QString title;
    };
    ScriptedMessages();
    ~ScriptedMessages() override;
    int show(Messages::Kind kind, const QString &text, const QString &title) override;

    void answerYes() { m_answers << true; }
    void answerNo() { m_answers << false; }
    QList<Shown> shown;
    // "title: text" of every box shown, for compact comparisons.
    QStringList lines() const;
    void clear() { shown.clear(); }

private:
    QList<bool> m_answers;
};

// Message boxes as under a window manager: each box is a window of its own,
// the active one while it shows. Once it is answered the main window stays
// inactive until the test activates it again (UserInput::activate), as the
// window manager does after the box has closed; a focus move the handler
// makes meanwhile has to survive that activation.
class WindowManagedMessages : public ScriptedMessages
{
public:
    int show(Messages::Kind kind, const QString &text, const QString &title) override;
};

// A new suite database in a temporary folder, opened as the program's database.
class TestDb
{
public:
    TestDb();                      // empty database
    ~TestDb();
    QString path() const { return m_path; }
    void exec(const QString &sql, const QVariantList &args = {});
    QVariant value(const QString &sql, const QVariantList &args = {});   // first column of the first row
    int count(const QString &sql, const QVariantList &args = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
};

namespace UserInput {
// Shows a screen inside a main window, as the program does, and waits until it is active.
MDIForm1 *host(QWidget *screen);
void activate(QWidget *window);
void focus(QWidget *control);                 // a click into the box
void type(QWidget *control, const QString &text);   // replaces the box's text by typing
void keys(QWidget *control, const QString &text);  // types at the cursor, any characters
void enter(QWidget *control);
void tab(QWidget *control);
void click(QWidget *control);                 // a mouse click (press and release)
void doubleClickRow(QWidget *list, int row);
// Opens the box's list with a click on its arrow and picks the entry with the
// keys (Home, Down .. , Enter); fails the test when there is no such entry.
void choose(QComboBox *box, const QString &entry);
QWidget *focused();
// Runs the action (a click on an end button, say) and tells whether it ended
// the program; the program's end is only recorded, nothing ends.
bool endsProgram(const std::function<void()> &action);
} // namespace UserInput

namespace TestData {
// The working-day flags (cal3) of a month: weekends and the given days are
// holidays ('1'), the other days working days ('0').
QString monthFlags(int year, int month, const QList<int> &holidays = {});
} // namespace TestData

// A fresh database and one screen of type S in a main window of its own, for
// each test function of a screen test. The test class derives from QObject
// first and then from this; its init() makes the database, seeds it and
// calls showScreen, its cleanup() calls closeAll.
template <typename S>
class ScreenFixture
{
protected:
    std::unique_ptr<TestDb> db;
    S *screen = nullptr;
    MDIForm1 *main = nullptr;

    // Shows the screen in a new main window (one shown before is closed).
    void showScreen(S *s);
    // Closes the main window with its screens, then the database.
    void closeAll();

    QLineEdit *box(int i) { return screen->box(i); }
    QPushButton *button(const char *name) { return screen->template findChild<QPushButton *>(QLatin1String(name)); }
    // Types a code into the code box and leaves it with Tab, so that its lookup runs.
    void loadCode(const QString &code)
    {
        UserInput::type(box(1), code);
        UserInput::tab(box(1));
    }
};

template <typename S> void ScreenFixture<S>::showScreen(S *s)
{
    delete main;
    screen = s;
    main = UserInput::host(s);
}

template <typename S> void ScreenFixture<S>::closeAll()
{
    delete main;
    main = nullptr;
    screen = nullptr;
    db.reset();
}
