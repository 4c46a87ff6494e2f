// How the programs start: the main window's start state with the main screen
// inside it, and the version window its menu opens.
#include "frame.h"
#include "kit.h"
#include "orderentry.h"
#include "scheduler.h"
#include "testkit.h"
#include "workticket.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace UserInput;

// Each data row starts one of the three programs from a temporary working folder, then checks its
// maximised main window, its single MDI screen and the separate version window that the
// sel_version action opens.
class ProgramsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Kit::setupApplication(); }

    // Captions and button text are compared verbatim, so each row must match the strings that its
    // program sets.
    void startsMaximisedWithItsVersionWindowApart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("screenCaption");
        QTest::addColumn<QString>("versionCaption");
        QTest::addColumn<QString>("versionButton");
        QTest::newRow("orderentry") << "orderentry" << "受注入力" << "ﾊﾞｰｼﾞｮﾝ情報" << "戻る";
        QTest::newRow("scheduler") << "scheduler" << "工程納期設定" << "ﾊﾞｰｼﾞｮﾝ" << "OK";
        QTest::newRow("workticket") << "workticket" << "作業票入力" << "ﾊﾞｰｼﾞｮﾝ" << "OK";
    }
    void startsMaximisedWithItsVersionWindowApart()
    {
        QFETCH(QString, program);
        QFETCH(QString, screenCaption);
        QFETCH(QString, versionCaption);
        QFETCH(QString, versionButton);
        // Any program name other than the first two falls through to the work-ticket setup, so a
        // new row needs its own branch here.
        const ProgramSetup setup = program == QLatin1String("orderentry") ? orderEntryProgram()
                                 : program == QLatin1String("scheduler")  ? schedulerProgram()
                                                                          : workTicketProgram();
        TestDb db;
        QTemporaryDir here;
        {
            // The program is started in this folder, so the ini written here points it at the test
            // database; the inner scope closes the file so its contents are on disk before
            // startup.
            QFile ini(here.filePath(QStringLiteral("devuzo.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[DatabaseName]\nDBDir=" + db.path().toUtf8() + "\n");
        }
        const QString old = QDir::currentPath();
        // The working folder changes only around startProgram and is restored straight after, even
        // before the result is checked.
        QDir::setCurrent(here.path());
        std::unique_ptr<MDIForm1> main(startProgram(setup));
        QDir::setCurrent(old);
        QVERIFY(main);

        QVERIFY(main->isVisible());
        QVERIFY(main->isMaximized());
        const QList<QMdiSubWindow *> children = main->area()->subWindowList();
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.first()->windowTitle(), screenCaption);

        QAction *menu = main->findChild<QAction *>(QStringLiteral("sel_version"));
        QVERIFY(menu);
        menu->trigger();
        // QPointer clears itself when the window is destroyed; the wait after the button click
        // depends on that.
        QPointer<QWidget> version = main->versionWindow();
        QVERIFY(version);
        QVERIFY(version->isWindow());        // a window of its own, not a child window
        QVERIFY(version->isVisible());
        // The version window must not become an MDI child, so the area still holds only the
        // program's screen.
        QCOMPARE(main->area()->subWindowList().size(), 1);
        QCOMPARE(version->windowTitle(), versionCaption);
        const QList<QPushButton *> buttons = version->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), versionButton);
        menu->trigger();                     // chosen again: the same window
        QCOMPARE(main->versionWindow(), version.data());

        click(buttons.first());
        // QTRY_VERIFY keeps processing events until the pointer is null, so a deletion that
        // finishes after the click returns is still caught.
        QTRY_VERIFY(!version);
        QVERIFY(main->isVisible());
        QCOMPARE(main->area()->subWindowList().size(), 1);
    }
};

QTEST_MAIN(ProgramsTest)
#include "tst_programs.moc"
