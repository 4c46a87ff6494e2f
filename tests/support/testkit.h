#pragma once
// What the screen tests share: a scripted message service, a fresh database
// file per test, and user-like input (typing, Tab, Enter, clicks).
#include "messages.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class QWidget;
class QLineEdit;
class QAbstractButton;
class MDIForm1;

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
QWidget *focused();
} // namespace UserInput
