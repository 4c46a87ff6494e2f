#pragma once
// The frame every program stands on: the main window holding the screens as
// child windows, the version window, the start with the database check, and
// the end of the program.
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace Frame {

// Shows a screen as a child window of the main window that holds 'opener'
// (a window of its own when there is none, as in tests).
void showChild(QWidget *screen, QWidget *opener);
// Closes the child window that holds the screen.
void closeChild(QWidget *screen);
// Brings a shown child window to the front and gives it the focus.
void raiseChild(QWidget *screen);

// Ends the whole program at once, whatever windows are open.
void endProgram();
// Tests replace the end of the program (nullptr restores it).
void setEndHandler(std::function<void()> handler);

// Reads DBDir of section DatabaseName from devuzo.ini in the current directory
// and opens that database. On failure shows "データベースが不正です。" /
// "初期エラー" and returns false.
bool InitDatabase();

} // namespace Frame

enum class VersionStyle { Child, Separate, SeparateInfo };

// The main window "生産管理システム" with its menu "ﾊﾞｰｼﾞｮﾝ(&V)".
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(VersionStyle versionStyle, QWidget *parent = nullptr);
    QMdiArea *area() const { return m_area; }
    QMdiSubWindow *addScreen(QWidget *screen);
    void showVersion();
    QWidget *versionWindow() const { return m_version; }

private:
    QMdiArea *m_area;
    VersionStyle m_versionStyle;
    QPointer<QWidget> m_version;
};

// How a program starts: its main screen, and the main window's start state.
struct ProgramSetup
{
    std::function<QWidget *()> createMainScreen;
    int clientWidthTwips = 0;   // 0 with maximised
    int clientHeightTwips = 0;
    bool maximised = false;
    VersionStyle version = VersionStyle::Child;
    // The main screen opens the database itself while it loads (the inquiry
    // programs); the program ends when that open failed.
    bool screenOpensDatabase = false;
};

// The start of a program: opens the database and shows the main window in
// its start state with the main screen inside it. nullptr when the program
// cannot start (the failure has been reported); the caller owns the window.
MDIForm1 *startProgram(const ProgramSetup &setup);

// The whole run of a program of the suite; returns the exit code.
int runProgram(int argc, char **argv, const ProgramSetup &setup);
