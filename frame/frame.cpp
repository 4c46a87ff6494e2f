/*
 * Builds the main window that holds each screen as a fixed-size MDI child, opens, raises and
 * closes those children, shows the version window, and runs a program's start. startProgram opens
 * the database unless the main screen does it itself, then makes MDIForm1, adds the main screen,
 * sizes the window and activates the screen. runProgram wraps that in a QApplication and its event
 * loop. The end of the program goes through a replaceable handler held at file scope.
 */
#include "frame.h"
#include "db.h"
#include "inireader.h"
#include "kit.h"
#include "messages.h"
#include "wkdb.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <memory>

namespace {

// When set, endProgram calls only this and neither closes windows nor exits.
std::function<void()> g_endHandler;

// Walks up from w itself; the first QMdiArea or MDIForm1 met gives the area, and nullptr comes
// back for a null w or a chain with neither.
QMdiArea *areaOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *a = qobject_cast<QMdiArea *>(p))
            return a;
        if (auto *m = qobject_cast<MDIForm1 *>(p))
            return m->area();
    }
    return nullptr;
}

QMdiSubWindow *subWindowOf(QWidget *w)
{
    // A screen placed by addFixedChild has its QMdiSubWindow as direct parent; a null or top-level
    // screen gives nullptr.
    return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
}

// A fixed-border child window without minimise or maximise buttons.
QMdiSubWindow *addFixedChild(QMdiArea *area, QWidget *screen)
{
    auto *sub = new QMdiSubWindow;
    sub->setWidget(screen);
    // Closing the child deletes it and, with it, the screen it holds.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->setWindowTitle(screen->windowTitle());
    area->addSubWindow(sub);
    // Sizing to the contents first and then fixing that size keeps the child as big as its screen;
    // the frame cannot be dragged to another size.
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    return sub;
}

class VersionWindow : public QWidget
{
public:
    explicit VersionWindow(VersionStyle style)
    {
        setObjectName(QStringLiteral("Version"));
        setWindowTitle(style == VersionStyle::SeparateInfo ? QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報")
                                                           : QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
        // Sizes and positions are in twips, turned into pixels by Kit.
        setFixedSize(Kit::size(4680, 1800));
        auto *title = Kit::label(this, QStringLiteral("Label1"), QStringLiteral("生産管理システム  Version 1.0"),
                                 Kit::rect(240, 240, 4200, 480), Qt::AlignCenter);
        title->setFont(Kit::gothic(11, true));
        auto *ok = Kit::button(this, QStringLiteral("Command1"),
                               style == VersionStyle::SeparateInfo ? QStringLiteral("戻る") : QStringLiteral("OK"),
                               Kit::rect(1800, 1080, 1095, 435));
        // closeChild closes the subwindow when this is an MDI child and the widget itself
        // otherwise, so the same button works in every style.
        connect(ok, &QPushButton::clicked, this, [this] { Frame::closeChild(this); });
    }
};

} // namespace

namespace Frame {

void showChild(QWidget *screen, QWidget *opener)
{
    // With an area the screen becomes a fixed child and the active one; without one it becomes its
    // own top-level window, deleted on close.
    if (QMdiArea *area = areaOf(opener)) {
        QMdiSubWindow *sub = addFixedChild(area, screen);
        sub->show();
        area->setActiveSubWindow(sub);
        return;
    }
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Reparenting hides a widget, so the show that follows is needed.
    screen->setParent(nullptr, Qt::Window);
    screen->show();
    screen->activateWindow();
}

void closeChild(QWidget *screen)
{
    if (!screen)
        return;
    if (QMdiSubWindow *sub = subWindowOf(screen))
        sub->close();
    else
        screen->close();
}

void raiseChild(QWidget *screen)
{
    if (QMdiSubWindow *sub = subWindowOf(screen)) {
        // showNormal first, so a minimised or maximised child comes back at its fixed size before
        // it is raised.
        sub->showNormal();
        sub->raise();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void endProgram()
{
    if (g_endHandler) {
        g_endHandler();
        return;
    }
    // Every window is closed before the event loop is told to return 0.
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

void setEndHandler(std::function<void()> handler)
{
    g_endHandler = std::move(handler);
}

bool InitDatabase()
{
    // The path is stored before the open, so it is set even when the open fails.
    wk_DB::DbPath = IniReader::value(QDir::currentPath() + QStringLiteral("/devuzo.ini"),
                                     QStringLiteral("DatabaseName"), QStringLiteral("DBDir"));
    QString reason;
    if (!Db::openSys(wk_DB::DbPath, &reason)) {
        Messages::exclaim(QStringLiteral("データベースが不正です。"), QStringLiteral("初期エラー"));
        return false;
    }
    return true;
}

} // namespace Frame

MDIForm1::MDIForm1(VersionStyle versionStyle, QWidget *parent)
    : QMainWindow(parent), m_area(new QMdiArea(this)), m_versionStyle(versionStyle)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("生産管理システム"));
    m_area->setBackground(Kit::vb(0x00808080));
    // a child window that closes hands over to the one that was active before it
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_area);
    QAction *version = menuBar()->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)"));
    version->setObjectName(QStringLiteral("sel_version"));
    connect(version, &QAction::triggered, this, &MDIForm1::showVersion);
}

QMdiSubWindow *MDIForm1::addScreen(QWidget *screen)
{
    // Each screen added this way starts at the area's top-left corner.
    QMdiSubWindow *sub = addFixedChild(m_area, screen);
    sub->move(0, 0);
    sub->show();
    return sub;
}

void MDIForm1::showVersion()
{
    // m_version is a QPointer and the window deletes itself on close, so a click while it is open
    // raises it and a click after it closed builds a new one.
    if (m_version) {
        Frame::raiseChild(m_version);
        return;
    }
    m_version = new VersionWindow(m_versionStyle);
    if (m_versionStyle == VersionStyle::Child) {
        Frame::showChild(m_version, this);
    } else {
        // Every style but Child makes a separate dialog owned by the main window.
        m_version->setParent(this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        m_version->setAttribute(Qt::WA_DeleteOnClose);
        m_version->show();
    }
}

MDIForm1 *startProgram(const ProgramSetup &setup)
{
    // The database is checked before any window exists; on failure InitDatabase has already shown
    // its message.
    if (!setup.screenOpensDatabase && !Frame::InitDatabase())
        return nullptr;
    // Held in a unique_ptr so every early return frees the main window; release at the end hands
    // it to the caller.
    auto main = std::make_unique<MDIForm1>(setup.version);
    QWidget *screen = setup.createMainScreen();
    // With screenOpensDatabase, the screen's own load tried the open; a failed one leaves no
    // Db::sys(), the screen is deleted and the program does not start.
    if (setup.screenOpensDatabase && !Db::sys()) {
        delete screen;
        return nullptr;
    }
    QMdiSubWindow *sub = main->addScreen(screen);
    if (setup.maximised) {
        // without a window manager a maximised window keeps its size: fill the screen by hand
        if (QScreen *screenArea = main->screen())
            main->setGeometry(screenArea->availableGeometry());
        main->showMaximized();
    } else {
        main->show();
        // the client area below the menu bar gets the size the program asks for
        const QSize client = Kit::size(setup.clientWidthTwips, setup.clientHeightTwips);
        // Example: 6000 twips high at 96 DPI gives 400 pixels, and the menu bar's height is added
        // so the area below it keeps those 400.
        main->resize(client.width(), client.height() + main->menuBar()->sizeHint().height());
    }
    main->area()->setActiveSubWindow(sub);
    screen->activateWindow();
    return main.release();
}

int runProgram(int argc, char **argv, const ProgramSetup &setup)
{
    QApplication app(argc, argv);
    Kit::setupApplication();
    // Declared after app, so the main window is destroyed before the QApplication; exit code 1
    // when the start fails.
    std::unique_ptr<MDIForm1> main(startProgram(setup));
    if (!main)
        return 1;
    return app.exec();
}
