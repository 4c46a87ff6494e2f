// The frame: opening the database at start, the main window and its version
// window, the masked box and the focus rules every screen relies on.
#include "action.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "maskedit.h"
#include "picklist.h"
#include "schema.h"
#include "screen.h"
#include "testkit.h"
#include "wkdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace UserInput;

namespace {

// A screen with two boxes and a button whose actions log what happened.
class ProbeScreen : public Screen
{
public:
    QStringList log;
    QLineEdit *a, *b;
    QPushButton *button;
    bool complainOnLeave = false;

    ProbeScreen() : Screen(QStringLiteral("probe"), QStringLiteral("probe"), 4000, 2000)
    {
        a = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(100, 100, 1500, 375));
        b = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(100, 600, 1500, 375));
        button = Kit::button(this, QStringLiteral("update_t"), QStringLiteral("書込み"), Kit::rect(2000, 100, 1000, 400));
        setTabOrder(a, b);
        setStartFocus(a);
        flow()->watchAll();
        flow()->onLeave(a, [this] {
            log << QStringLiteral("leave:") + a->text();
            if (complainOnLeave)
                Messages::exclaim(QStringLiteral("bad"), QStringLiteral("入力エラー"));
        });
        flow()->chain({a, b, button});
        connect(button, &QPushButton::clicked, this, [this] { log << QStringLiteral("click"); });
    }
};

void writeIni(const QString &dir, const QByteArray &content)
{
    QFile f(dir + QStringLiteral("/devuzo.ini"));
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

} // namespace

class FrameTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Kit::setupApplication(); }

    void startRefusesWhatIsNoSuiteDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no ini") << "no ini";
        QTest::newRow("no section") << "no section";
        QTest::newRow("no key") << "no key";
        QTest::newRow("empty path") << "empty path";
        QTest::newRow("missing file") << "missing file";
        QTest::newRow("directory") << "directory";
        QTest::newRow("text file") << "text file";
        QTest::newRow("empty file") << "empty file";
        QTest::newRow("database without the tables") << "foreign db";
    }
    void startRefusesWhatIsNoSuiteDatabase()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString target = dir.filePath(QStringLiteral("target.db"));
        const QByteArray pointAt = "[DatabaseName]\nDBDir=" + target.toUtf8() + "\n";
        if (kind == QLatin1String("no section"))
            writeIni(dir.path(), "[Other]\nDBDir=" + target.toUtf8() + "\n");
        else if (kind == QLatin1String("no key"))
            writeIni(dir.path(), "[DatabaseName]\nPath=" + target.toUtf8() + "\n");
        else if (kind == QLatin1String("empty path"))
            writeIni(dir.path(), "[DatabaseName]\nDBDir=\n");
        else if (kind != QLatin1String("no ini"))
            writeIni(dir.path(), pointAt);
        if (kind == QLatin1String("directory"))
            QDir(dir.path()).mkdir(QStringLiteral("target.db"));
        if (kind == QLatin1String("text file") || kind == QLatin1String("empty file")) {
            QFile f(target);
            f.open(QIODevice::WriteOnly);
            if (kind == QLatin1String("text file"))
                f.write("DBDir is not a database\n");
        }
        if (kind == QLatin1String("foreign db")) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
                db.setDatabaseName(target);
                QVERIFY(db.open());
                QSqlQuery(db).exec(QStringLiteral("CREATE TABLE kot (kot1 INTEGER)"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
        const bool existedBefore = QFileInfo::exists(target);

        ScriptedMessages messages;
        QVERIFY(!Frame::InitDatabase());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("初期エラー: データベースが不正です。")});
        QCOMPARE(messages.shown.first().kind, Messages::Kind::Exclamation);
        QVERIFY(Db::sys() == nullptr);
        QCOMPARE(QFileInfo::exists(target), existedBefore); // the open never creates a file
        QDir::setCurrent(old);
    }

    void startOpensTheDatabaseOfTheCurrentDirectory()
    {
        QTemporaryDir here, beside;
        QString error;
        const QString good = here.filePath(QStringLiteral("good.db"));
        QVERIFY2(Schema::createDatabase(good, &error), qPrintable(error));
        writeIni(here.path(), "[DatabaseName]\nDBDir=" + good.toUtf8() + "\n");
        writeIni(beside.path(), "[DatabaseName]\nDBDir=/nowhere.db\n");
        const QString old = QDir::currentPath();
        QDir::setCurrent(here.path());
        ScriptedMessages messages;
        QVERIFY(Frame::InitDatabase());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(wk_DB::DbPath, good);
        Db::sys()->exec(QStringLiteral("INSERT INTO kot (kot1, kot2) VALUES (?, ?)"), {1, QStringLiteral("切断")});
        QCOMPARE(Db::sys()->first(QStringLiteral("SELECT kot3 FROM kot WHERE kot1 = 1"))->value(QStringLiteral("kot3")).toInt(), 0);
        Db::closeSys();
        QDir::setCurrent(old);
    }

    void failedWriteRollsBackTheWholeAction()
    {
        TestDb db;
        db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON cal WHEN NEW.cal2 = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        ScriptedMessages messages;
        const bool ok = Action::run([] {
            Transaction txn(Db::sys());
            Db::sys()->exec(QStringLiteral("INSERT INTO cal (cal1, cal2) VALUES (2026, 1)"));
            Db::sys()->exec(QStringLiteral("INSERT INTO cal (cal1, cal2) VALUES (2026, 2)"));
            txn.commit();
        });
        QVERIFY(!ok);
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM cal")), 0);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("データベースの更新に失敗しました。\n")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("refused")));

        // a read that fails inside the write fails the write
        messages.clear();
        QVERIFY(!Action::run([] {
            Transaction txn(Db::sys());
            Db::sys()->exec(QStringLiteral("INSERT INTO cal (cal1, cal2) VALUES (2026, 3)"));
            Db::sys()->first(QStringLiteral("SELECT * FROM nosuchtable"));
            txn.commit();
        }));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM cal")), 0);

        messages.clear();
        QVERIFY(!Action::run([] { Db::sys()->query(QStringLiteral("SELECT * FROM nosuchtable")); }));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("予期せぬエラー: データが読み込めません。")});
    }

    // The second line of the update error is the database's own reason,
    // without the driver's generic words after it.
    void updateErrorShowsTheDatabasesOwnReason_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused by a trigger") << "trigger" << "refused";
        QTest::newRow("read-only database") << "read-only" << "attempt to write a readonly database";
        QTest::newRow("locked by another program") << "locked" << "database is locked";
    }
    void updateErrorShowsTheDatabasesOwnReason()
    {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        TestDb db;
        QSqlDatabase other;
        if (cause == QLatin1String("trigger"))
            db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON kot BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        if (cause == QLatin1String("read-only"))
            db.exec(QStringLiteral("PRAGMA query_only = 1"));
        if (cause == QLatin1String("locked")) {
            db.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(db.path());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        ScriptedMessages messages;
        QVERIFY(!Action::run([] {
            Transaction txn(Db::sys());
            Db::sys()->exec(QStringLiteral("INSERT INTO kot (kot1) VALUES (1)"));
            txn.commit();
        }));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("更新エラー: データベースの更新に失敗しました。\n") + reason});
        if (other.isValid()) {
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        db.exec(QStringLiteral("PRAGMA query_only = 0"));
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM kot")), 0);
    }

    void boundValuesKeepNullAndQuotes()
    {
        TestDb db;
        Db::sys()->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (?, ?)"), {1, QStringLiteral("O'Brien'); DROP TABLE tan;--")});
        Db::sys()->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (?, ?)"), {2, QString(QLatin1String(""))});
        Db::sys()->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (?, ?)"), {3, QVariant()});
        Db::sys()->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (?, ?)"), {4, QString()}); // an empty box
        QCOMPARE(db.value(QStringLiteral("SELECT tan2 FROM tan WHERE tan1 = 1")).toString(), QStringLiteral("O'Brien'); DROP TABLE tan;--"));
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM tan WHERE tan2 IS NULL")), 1);
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM tan WHERE tan2 = ''")), 2);
        Db::sys()->exec(QStringLiteral("UPDATE zmm SET zmm6 = ?"), {QDate()}); // no rows, but a null date binds
        Db::sys()->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm6) VALUES (?, ?)"), {2600001, QDate(2026, 4, 1)});
        Db::sys()->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm6) VALUES (?, ?)"), {2600002, QDate()});
        QCOMPARE(db.value(QStringLiteral("SELECT zmm6 FROM zmm WHERE zmm1 = 2600001")).toString(), QStringLiteral("2026-04-01"));
        QVERIFY(db.value(QStringLiteral("SELECT zmm6 FROM zmm WHERE zmm1 = 2600002")).isNull());
        QCOMPARE(Db::sys()->first(QStringLiteral("SELECT zmm6 FROM zmm WHERE zmm1 = 2600001"))->date(QStringLiteral("zmm6")), QDate(2026, 4, 1));
    }

    // A statement prepared once binds each run's values as Db does: dates as
    // ISO text, an empty box's text as empty text, no value as NULL; a ? in
    // a quoted text is text, not a place.
    void preparedStatementBindsAsDbDoes()
    {
        TestDb db;
        Statement insert(*Db::sys(), QStringLiteral("INSERT INTO zmm (zmm1, zmm4, zmm6, zmm12) VALUES (?, '?', ?, ?)"));
        QCOMPARE(insert.exec({1, QDate(2026, 4, 1), QStringLiteral("O'Brien?")}), 1);
        QCOMPARE(insert.exec({2, QDate(), QString()}), 1);
        QCOMPARE(insert.exec({3, QDate(999, 12, 31), QVariant()}), 1);
        QCOMPARE(insert.exec({4, QDate(9999, 1, 9), QStringLiteral("")}), 1);
        QCOMPARE(insert.exec({5, QDate(26, 2, 3), QStringLiteral("x")}), 1);
        const QStringList expected = {"1|?|2026-04-01|O'Brien?", "2|?|<null>|", "3|?|0999-12-31|<null>",
                                      "4|?|9999-01-09|", "5|?|0026-02-03|x"};
        QStringList stored;
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT zmm1, zmm4, zmm6, zmm12 FROM zmm ORDER BY zmm1"))) {
            QStringList fields;
            for (const char *f : {"zmm1", "zmm4", "zmm6", "zmm12"})
                fields << (r.isNull(QLatin1String(f)) ? QStringLiteral("<null>") : r.text(QLatin1String(f)));
            stored << fields.join(QLatin1Char('|'));
        }
        QCOMPARE(stored, expected);
        QVERIFY_THROWS_EXCEPTION(DbError, insert.exec({1, QDate(), QString()})); // the key is taken

        Statement select(*Db::sys(), QStringLiteral("SELECT zmm1 FROM zmm WHERE zmm4 = '?' AND zmm1 > ? ORDER BY zmm1"));
        QCOMPARE(select.query({3}).size(), 2);
        QCOMPARE(select.first({4})->text(QStringLiteral("zmm1")), QStringLiteral("5"));
        QVERIFY(!select.first({5}).has_value());
    }

    void maskedBoxShowsItsPrompts()
    {
        ProbeScreen s;
        auto *m = Kit::maskBox(&s, QStringLiteral("MaskEdBox1"), QStringLiteral("##/##/##"), Kit::rect(100, 1200, 1200, 375));
        s.flow()->watch(m);
        host(&s);
        QCOMPARE(m->shownText(), QStringLiteral("__/__/__"));
        focus(m);
        QCOMPARE(m->selectedText(), QStringLiteral("__/__/__")); // entering selects
        keys(m, QStringLiteral("0304"));
        QCOMPARE(m->shownText(), QStringLiteral("03/04/__"));
        keys(m, QStringLiteral("05"));
        QCOMPARE(m->shownText(), QStringLiteral("03/04/05"));
        m->setShownText(QStringLiteral("00/00/00"));
        QCOMPARE(m->shownText(), QStringLiteral("00/00/00"));
        m->resetMask();
        QCOMPARE(m->shownText(), QStringLiteral("__/__/__"));
        auto *t = Kit::maskBox(&s, QStringLiteral("MaskEdBox2"), QStringLiteral("##:##"), Kit::rect(100, 1600, 1200, 375));
        QCOMPARE(t->shownText(), QStringLiteral("__:__"));
        // Enter leaves a partly typed box too
        s.flow()->setNext(m, s.b);
        focus(m);
        keys(m, QStringLiteral("1"));
        enter(m);
        QCOMPARE(focused(), s.b);
    }

    void leaveRunsBeforeTheClick()
    {
        auto *s = new ProbeScreen;
        host(s);
        type(s->a, QStringLiteral("12"));
        click(s->button);
        QCOMPARE(s->log, (QStringList{QStringLiteral("leave:12"), QStringLiteral("click")}));
        QCOMPARE(focused(), s->button); // buttons take focus on click
    }

    void leaveDoesNotRunOnAWindowSwitch()
    {
        auto *s = new ProbeScreen;
        MDIForm1 *main = host(s);
        type(s->a, QStringLiteral("7"));
        QWidget other;
        other.resize(200, 100);
        other.show();
        activate(&other);
        QVERIFY(s->log.isEmpty());
        activate(main);
        QVERIFY(s->log.isEmpty()); // back in the same box: still no leave
        tab(focused());
        QCOMPARE(s->log, QStringList{QStringLiteral("leave:7")});
    }

    void enterWalksTheChainAndClicksTheButton()
    {
        auto *s = new ProbeScreen;
        host(s);
        focus(s->a);
        keys(s->a, QStringLiteral("5"));
        enter(s->a);
        QCOMPARE(focused(), s->b);
        QCOMPARE(s->log, QStringList{QStringLiteral("leave:5")});
        enter(s->b);
        QCOMPARE(focused(), s->button);
        enter(s->button);
        QCOMPARE(s->log.last(), QStringLiteral("click"));
    }

    void enteringSelectsByKeyAndByMouse()
    {
        auto *s = new ProbeScreen;
        host(s);
        s->b->setText(QStringLiteral("abc"));
        tab(s->a);
        QCOMPARE(s->b->selectedText(), QStringLiteral("abc"));
        focus(s->a);
        s->b->setText(QStringLiteral("xyz"));
        focus(s->b);
        QCOMPARE(s->b->selectedText(), QStringLiteral("xyz"));
    }

    void boxWithoutSelectionStaysUnselectedWhenTabbedInto()
    {
        auto *s = new ProbeScreen;
        s->flow()->noSelectOnEnter(s->b);
        host(s);
        s->b->setText(QStringLiteral("abc"));
        tab(s->a);
        QCOMPARE(focused(), s->b);
        QCOMPARE(s->b->selectedText(), QString());
        focus(s->a);
        enter(s->a);
        QCOMPARE(focused(), s->b);
        QCOMPARE(s->b->selectedText(), QString());
        focus(s->a);
        focus(s->b); // by mouse neither
        QCOMPARE(s->b->selectedText(), QString());
    }

    void reactivatedScreenReturnsToTheBoxTheUserWasIn()
    {
        // The toolkit may restore a box it remembered from an earlier
        // activation; the screen goes back to the user's box, running nothing.
        auto *s = new ProbeScreen;
        MDIForm1 *main = host(s);
        auto *other = new ProbeScreen;
        Frame::showChild(other, s);
        QMdiSubWindow *screenWindow = main->area()->subWindowList().first();
        QCOMPARE(focused(), other->a);
        click(s->b);                       // straight into the inactive screen
        QCOMPARE(focused(), s->b);
        s->log.clear();
        click(other->b);                   // to the other window
        QTest::mouseClick(screenWindow, Qt::LeftButton, {}, QPoint(60, 8)); // its title bar
        QCOMPARE(focused(), s->b);
        QVERIFY(s->log.isEmpty());
        keys(s->b, QStringLiteral("typed"));
        click(other->b);
        main->area()->setActiveSubWindow(screenWindow);
        QCOMPARE(focused(), s->b);
        QCOMPARE(s->b->text(), QStringLiteral("typed"));
        QVERIFY(s->log.isEmpty());
    }

    // Under a window manager a message box is a window of its own: a focus
    // move that the handler makes while the box is active must be where the
    // focus is once the main window is active again.
    void handlerMoveSurvivesTheReactivation_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("question, then to the first box")
            << "ask+move" << "Text1" << "12" << QStringList{"leave:12", "click"};
        QTest::newRow("refusal, the focus stays on the button")
            << "refuse" << "update_t" << "" << QStringList{"leave:12", "click"};
        QTest::newRow("leave action refuses and goes back to its box")
            << "leave refuses" << "Text1" << "12" << QStringList{"leave:12"};
    }
    void handlerMoveSurvivesTheReactivation()
    {
        QFETCH(QString, action);
        QFETCH(QString, focusAfter);
        QFETCH(QString, selected);
        QFETCH(QStringList, log);
        auto *s = new ProbeScreen;
        s->b->setText(QStringLiteral("b"));
        s->flow()->onLeave(s->b, [s] { s->log << QStringLiteral("leave:b"); });
        if (action == QLatin1String("leave refuses"))
            s->flow()->onLeave(s->a, [s] {
                s->log << QStringLiteral("leave:") + s->a->text();
                Messages::exclaim(QStringLiteral("bad"), QStringLiteral("入力エラー"));
                s->a->setFocus(Qt::OtherFocusReason);
            });
        connect(s->button, &QPushButton::clicked, s, [s, action] {
            if (action == QLatin1String("ask+move")) {
                Messages::ask(QStringLiteral("削除してもよろしいですか？"), QStringLiteral("削除確認"));
                s->a->setFocus(Qt::OtherFocusReason);
            } else if (action == QLatin1String("refuse")) {
                Messages::exclaim(QStringLiteral("コードを設定して下さい。"), QStringLiteral("入力エラー"));
            }
        });
        MDIForm1 *main = host(s);
        WindowManagedMessages messages;
        if (action == QLatin1String("ask+move"))
            messages.answerNo();
        type(s->a, QStringLiteral("12"));
        if (action == QLatin1String("leave refuses"))
            tab(s->a);
        else
            click(s->button);
        QCOMPARE(messages.shown.size(), 1);
        activate(main); // the window manager gives the main window back
        QVERIFY(focused());
        QCOMPARE(focused()->objectName(), focusAfter);
        if (auto *box = qobject_cast<QLineEdit *>(focused()))
            QCOMPARE(box->selectedText(), selected);
        QCOMPARE(s->log, log);
        // the next keys go where the focus is
        keys(focused(), QStringLiteral("3"));
        if (focusAfter == QLatin1String("Text1"))
            QCOMPARE(s->a->text(), QStringLiteral("3"));
    }

    void pickListHandBackMovesTheFocusIntoTheOpener()
    {
        // a pick list's hand-back puts the focus into a box of the screen that
        // opened it; the list then closes and the screen's window is active again
        class BoxPickList : public PickList
        {
        public:
            explicit BoxPickList(ProbeScreen *target) : PickList(QStringLiteral("list"), QStringLiteral("一覧")), m_target(target) {}
        protected:
            void fillRows() override { addLine(line(QStringLiteral("001"), QStringLiteral("one")), QStringLiteral("1")); }
            bool handBack(const QString &key) override
            {
                m_target->b->setText(key);
                m_target->b->setFocus(Qt::OtherFocusReason);
                return true;
            }
        private:
            ProbeScreen *m_target;
        };
        auto *s = new ProbeScreen;
        host(s);
        type(s->a, QStringLiteral("7"));
        QPointer<BoxPickList> list = new BoxPickList(s);
        Frame::showChild(list, s);
        click(list->startButton());
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!list);
        QCOMPARE(focused(), s->b);
        QCOMPARE(s->b->selectedText(), QStringLiteral("1"));
        QCOMPARE(s->log, QStringList{QStringLiteral("leave:7")}); // the move ran the leave of the box left
    }

    void clickIsDroppedWhenTheLeaveComplained()
    {
        auto *s = new ProbeScreen;
        s->complainOnLeave = true;
        host(s);
        ScriptedMessages messages;
        type(s->a, QStringLiteral("x"));
        click(s->button);
        QCOMPARE(s->log, QStringList{QStringLiteral("leave:x")});
        QCOMPARE(messages.shown.size(), 1);
        click(s->button); // the user clicks again
        QCOMPARE(s->log.last(), QStringLiteral("click"));
    }

    void versionWindowIsOpenedOnce()
    {
        auto *s = new ProbeScreen;
        MDIForm1 *main = host(s);
        QCOMPARE(main->windowTitle(), QStringLiteral("生産管理システム"));
        QAction *menu = main->findChild<QAction *>(QStringLiteral("sel_version"));
        QVERIFY(menu);
        QCOMPARE(menu->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)"));
        type(s->a, QStringLiteral("kept"));
        menu->trigger();
        menu->trigger();
        QCOMPARE(main->area()->subWindowList().size(), 2);
        QWidget *version = main->versionWindow();
        QCOMPARE(version->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
        click(version->findChild<QPushButton *>(QStringLiteral("Command1")));
        QTRY_COMPARE(main->area()->subWindowList().size(), 1);
        QCOMPARE(s->a->text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
