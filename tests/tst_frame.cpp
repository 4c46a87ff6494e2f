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
#include <utility>

using namespace UserInput;

namespace {

// A screen with two boxes and a button whose actions log what happened.
class ProbeScreen : public Screen
{
public:
    // Entries are appended in order: "leave:" plus a's text when a is left, and "click" when the
    // button's clicked signal fires. Tests compare the whole list, so both order and count matter.
    QStringList log;
    QLineEdit *a, *b;
    QPushButton *button;
    // When set, leaving a raises an 入力エラー message after logging.
    // clickIsDroppedWhenTheLeaveComplained uses this to show that the pending click is then
    // dropped.
    bool complainOnLeave = false;

    // Tab goes from a to b, Enter walks a, b, then the button, and only a has a leave action. The
    // button's name update_t is the focus name handlerMoveSurvivesTheReactivation expects after a
    // refusal.
    ProbeScreen() : Screen(QStringLiteral("probe"), QStringLiteral("probe"), 4000, 2000)
    {
        a = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(100, 100, 1500, 375));
        b = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(100, 600, 1500, 375));
        button = Kit::button(this, QStringLiteral("update_t"), QStringLiteral("書込み"), Kit::rect(2000, 100, 1000, 400));
        setTabOrder(a, b);
        setStartFocus(a);
        flow()->watchAll();
        // The action reads a's text when it runs, so the log shows the value that was in the box
        // at the moment it was left.
        flow()->onLeave(a, [this] {
            log << QStringLiteral("leave:") + a->text();
            if (complainOnLeave)
                Messages::exclaim(QStringLiteral("bad"), QStringLiteral("入力エラー"));
        });
        flow()->chain({a, b, button});
        // Logged after any leave entry, which is the order leaveRunsBeforeTheClick checks.
        connect(button, &QPushButton::clicked, this, [this] { log << QStringLiteral("click"); });
    }
};

// Writes content into devuzo.ini inside dir, truncating any earlier file there. The start-up reads
// this file from the current directory.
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

    // Each kind breaks a single step on the way to a usable database: the ini, its [DatabaseName]
    // section, its DBDir key, the path in it, or the file that path names.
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
        // The ini is read from the current directory, so the test moves there and restores the old
        // path at the end.
        QDir::setCurrent(dir.path());
        const QString target = dir.filePath(QStringLiteral("target.db"));
        const QByteArray pointAt = "[DatabaseName]\nDBDir=" + target.toUtf8() + "\n";
        // "no ini" writes nothing and three kinds write a broken ini. Every other kind writes a
        // correct ini and breaks the target file instead.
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
                // This makes a real SQLite file with a table, but without the tables the schema
                // creates.
                QSqlQuery(db).exec(QStringLiteral("CREATE TABLE kot (kot1 INTEGER)"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
        // This is recorded so the check below catches an open that creates a missing file, which
        // SQLite does by default.
        const bool existedBefore = QFileInfo::exists(target);

        ScriptedMessages messages;
        // Every kind gets the same single exclamation message and leaves no open connection.
        QVERIFY(!Frame::InitDatabase());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("初期エラー: データベースが不正です。")});
        QCOMPARE(messages.shown.first().kind, Messages::Kind::Exclamation);
        QVERIFY(Db::sys() == nullptr);
        QCOMPARE(QFileInfo::exists(target), existedBefore); // the open never creates a file
        QDir::setCurrent(old);
    }

    void startOpensTheDatabaseOfTheCurrentDirectory()
    {
        // Both directories hold an ini, but only the current one may be read. DbPath must
        // therefore be the good file, not /nowhere.db.
        QTemporaryDir here, beside;
        QString error;
        const QString good = here.filePath(QStringLiteral("good.db"));
        // The file is created with the full schema, so the kot table and its columns exist.
        QVERIFY2(Schema::createDatabase(good, &error), qPrintable(error));
        writeIni(here.path(), "[DatabaseName]\nDBDir=" + good.toUtf8() + "\n");
        writeIni(beside.path(), "[DatabaseName]\nDBDir=/nowhere.db\n");
        const QString old = QDir::currentPath();
        QDir::setCurrent(here.path());
        ScriptedMessages messages;
        QVERIFY(Frame::InitDatabase());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(wk_DB::DbPath, good);
        // The insert and the read succeed only if the opened file has the schema's kot table with
        // these columns.
        Db::sys()->exec(QStringLiteral("INSERT INTO kot (kot1, kot2) VALUES (?, ?)"), {1, QStringLiteral("切断")});
        QCOMPARE(Db::sys()->first(QStringLiteral("SELECT kot3 FROM kot WHERE kot1 = 1"))->value(QStringLiteral("kot3")).toInt(), 0);
        Db::closeSys();
        QDir::setCurrent(old);
    }

    // The trigger refuses only the row with cal2 = 2, so the first insert succeeds on its own. A
    // count of 0 afterwards shows that the failure undid the whole transaction.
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
        // A failed read outside any transaction is reported under a different text from a failed
        // write.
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
        // Each cause makes the same insert fail in its own way, and each expects a single message
        // ending in SQLite's own reason.
        if (cause == QLatin1String("trigger"))
            db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON kot BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        if (cause == QLatin1String("read-only"))
            db.exec(QStringLiteral("PRAGMA query_only = 1"));
        if (cause == QLatin1String("locked")) {
            // With a busy timeout of 0 the blocked write fails at once instead of waiting. BEGIN
            // IMMEDIATE on the second connection takes the write lock first.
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
        // The other connection is rolled back, closed and its handle cleared before
        // removeDatabase, so no QSqlDatabase copy is alive when the connection is removed.
        if (other.isValid()) {
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        db.exec(QStringLiteral("PRAGMA query_only = 0"));
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM kot")), 0);
    }

    // Bound values are stored literally: the quote-laden text comes back unchanged and tan still
    // exists. An invalid QVariant stores NULL, while both an empty and a null QString store '',
    // which is why the count is 2.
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
        // A valid QDate is stored as ISO yyyy-MM-dd text and read back by Row::date. A null QDate
        // stores NULL.
        QCOMPARE(db.value(QStringLiteral("SELECT zmm6 FROM zmm WHERE zmm1 = 2600001")).toString(), QStringLiteral("2026-04-01"));
        QVERIFY(db.value(QStringLiteral("SELECT zmm6 FROM zmm WHERE zmm1 = 2600002")).isNull());
        QCOMPARE(Db::sys()->first(QStringLiteral("SELECT zmm6 FROM zmm WHERE zmm1 = 2600001"))->date(QStringLiteral("zmm6")), QDate(2026, 4, 1));
    }

    // A stored value holds a date by one rule: the date a screen reads from
    // it and the conditions a query asks agree on every kind of value, in a
    // text column and in a column that keeps numbers and blobs as they are.
    void storedDateReadAndAskedAlike_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("date");    // null: no date

        // Only text in exactly yyyy-MM-dd form with a real calendar date, optionally followed by a
        // time, holds a date. Numbers, blobs, other separators, wide digits, leading blanks and
        // one-digit parts do not. For example, 1900-02-29 and year 0000 are refused, while
        // 2000-02-29 and 0001-01-01 are kept.
        auto text = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
        QTest::newRow("no value") << QVariant() << QDate();
        QTest::newRow("empty text") << text("") << QDate();
        QTest::newRow("a word") << text("未定") << QDate();
        QTest::newRow("now") << text("now") << QDate();
        QTest::newRow("30 February") << text("2003-02-30") << QDate();
        QTest::newRow("29 February 2003") << text("2003-02-29") << QDate();
        QTest::newRow("29 February 1900") << text("1900-02-29") << QDate();
        QTest::newRow("31 April") << text("2003-04-31") << QDate();
        QTest::newRow("month 13") << text("2003-13-01") << QDate();
        QTest::newRow("month 00") << text("2003-00-10") << QDate();
        QTest::newRow("day 00") << text("2003-01-00") << QDate();
        QTest::newRow("day 32") << text("2003-01-32") << QDate();
        QTest::newRow("year 0000") << text("0000-01-01") << QDate();
        QTest::newRow("one digit month and day") << text("2003-2-3") << QDate();
        QTest::newRow("leading blank") << text(" 2003-02-28") << QDate();
        QTest::newRow("slashes") << text("2003/02/28") << QDate();
        QTest::newRow("dots") << text("2003.02.28") << QDate();
        QTest::newRow("wide digits") << text("２００３-０２-２８") << QDate();
        QTest::newRow("nine characters") << text("2003-02-2") << QDate();
        QTest::newRow("day number as text") << text("2451545") << QDate();
        QTest::newRow("day number") << QVariant(qlonglong(2451545)) << QDate();
        QTest::newRow("fractional day number") << QVariant(2451545.5) << QDate();
        QTest::newRow("blob") << QVariant(QByteArray("2003-02-28")) << QDate();
        QTest::newRow("28 February") << text("2003-02-28") << QDate(2003, 2, 28);
        QTest::newRow("29 February 2004") << text("2004-02-29") << QDate(2004, 2, 29);
        QTest::newRow("29 February 2000") << text("2000-02-29") << QDate(2000, 2, 29);
        QTest::newRow("first year") << text("0001-01-01") << QDate(1, 1, 1);
        QTest::newRow("last year") << text("9999-12-31") << QDate(9999, 12, 31);
        QTest::newRow("with a time of day") << text("2003-02-28 10:00") << QDate(2003, 2, 28);
        QTest::newRow("ISO date and time") << text("2003-02-28T10:00:00") << QDate(2003, 2, 28);
    }
    void storedDateReadAndAskedAlike()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, date);
        TestDb db;
        // The column f has no declared type, so typeof reports integer, real or blob for those
        // rows.
        Db::sys()->exec(QStringLiteral("CREATE TEMP TABLE anyvalue (f)"));
        Db::sys()->exec(QStringLiteral("INSERT INTO anyvalue (f) VALUES (?)"), {stored});
        Db::sys()->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm6) VALUES (1, ?)"), {stored});
        for (const auto &[table, field] : {std::pair{"temp.anyvalue", "f"}, std::pair{"zmm", "zmm6"}}) {
            const QString f = QLatin1String(field);
            // holds(f) and holdsNone(f) are SQL expressions for the field. Each must yield 1 or 0,
            // never NULL, and exactly one must be 1, matching whether Row::date found a date.
            const QList<Row> rows = Db::sys()->query(
                QStringLiteral("SELECT %1, typeof(%1) AS kind, %2 AS yes, %3 AS no FROM %4")
                    .arg(f, StoredDate::holds(f), StoredDate::holdsNone(f), QLatin1String(table)));
            QCOMPARE(rows.size(), 1);
            const Row &r = rows.first();
            // The label carries the stored type, so a failure names both the column and the kind
            // of value.
            const QString where = QStringLiteral("%1 as %2").arg(f, r.text(QStringLiteral("kind")));
            QVERIFY2(r.date(f) == date, qPrintable(where));
            QVERIFY2(!r.isNull(QStringLiteral("yes")) && !r.isNull(QStringLiteral("no")), qPrintable(where));
            QVERIFY2(r.number(QStringLiteral("yes")) == (date.isValid() ? 1 : 0), qPrintable(where));
            QVERIFY2(r.number(QStringLiteral("no")) == (date.isValid() ? 0 : 1), qPrintable(where));
        }
    }

    // Each # position shows _ until a digit is typed, the separators stay fixed, and digits fill
    // positions left to right, so 0304 gives 03/04/__. setShownText sets the whole text, and
    // resetMask brings the prompts back.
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
        // The prompts come from the mask given, so a colon mask shows __:__.
        auto *t = Kit::maskBox(&s, QStringLiteral("MaskEdBox2"), QStringLiteral("##:##"), Kit::rect(100, 1600, 1200, 375));
        QCOMPARE(t->shownText(), QStringLiteral("__:__"));
        // Enter leaves a partly typed box too
        s.flow()->setNext(m, s.b);
        focus(m);
        keys(m, QStringLiteral("1"));
        enter(m);
        QCOMPARE(focused(), s.b);
    }

    // Clicking the button moves focus off a. a's leave must run and log before the button's
    // clicked handler does.
    void leaveRunsBeforeTheClick()
    {
        auto *s = new ProbeScreen;
        host(s);
        type(s->a, QStringLiteral("12"));
        click(s->button);
        QCOMPARE(s->log, (QStringList{QStringLiteral("leave:12"), QStringLiteral("click")}));
        QCOMPARE(focused(), s->button); // buttons take focus on click
    }

    // Switching to another top-level window and back does not count as leaving the box. Only a
    // move inside the screen, Tab here, runs the leave, and it runs once.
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

    // Enter on a runs a's leave and moves to b. Enter on b moves to the button, and Enter on the
    // button clicks it.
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

    // Entering b selects its whole text whether the entry comes from Tab or from a direct focus.
    void enteringSelectsByKeyAndByMouse()
    {
        auto *s = new ProbeScreen;
        host(s);
        s->b->setText(QStringLiteral("abc"));
        tab(s->a);
        QCOMPARE(s->b->selectedText(), QStringLiteral("abc"));
        // Focusing a first makes the next focus on b a fresh entry.
        focus(s->a);
        s->b->setText(QStringLiteral("xyz"));
        focus(s->b);
        QCOMPARE(s->b->selectedText(), QStringLiteral("xyz"));
    }

    // noSelectOnEnter turns off the selection for every way of entering b: Tab, Enter and a direct
    // focus.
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
        // This takes the window of s, which host() added before showChild added the other screen.
        QMdiSubWindow *screenWindow = main->area()->subWindowList().first();
        QCOMPARE(focused(), other->a);
        click(s->b);                       // straight into the inactive screen
        QCOMPARE(focused(), s->b);
        s->log.clear();
        click(other->b);                   // to the other window
        QTest::mouseClick(screenWindow, Qt::LeftButton, {}, QPoint(60, 8)); // its title bar
        QCOMPARE(focused(), s->b);
        QVERIFY(s->log.isEmpty());
        // Typed keys land in s->b, which proves the focus is real and not just reported.
        keys(s->b, QStringLiteral("typed"));
        click(other->b);
        // setActiveSubWindow is a second way of activating the window, and it must behave like the
        // title bar click.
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
        // ask+move answers No and then moves to a. refuse only shows a message, so focus stays on
        // the button the click gave it. leave refuses fires on Tab and moves back to a, so no
        // click is logged.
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
        // None of the expected logs contains leave:b, so any path that moves the focus into b and
        // out again fails the log check.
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
        // Message boxes appear as their own windows here. answerNo scripts the reply to the
        // question.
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
        // A box that gets the focus back has its text selected, 12 in a. The button has no
        // selection to check.
        if (auto *box = qobject_cast<QLineEdit *>(focused()))
            QCOMPARE(box->selectedText(), selected);
        QCOMPARE(s->log, log);
        // the next keys go where the focus is
        keys(focused(), QStringLiteral("3"));
        // The selected 12 is replaced by the typed 3, which confirms that the selection and focus
        // in a are real.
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
        // QPointer becomes null once the list is deleted, which QTRY_VERIFY waits for because the
        // close may complete later.
        QPointer<BoxPickList> list = new BoxPickList(s);
        Frame::showChild(list, s);
        click(list->startButton());
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!list);
        QCOMPARE(focused(), s->b);
        // The key handed back is the one given to addLine. Because b was entered by the hand-back,
        // its text is selected.
        QCOMPARE(s->b->selectedText(), QStringLiteral("1"));
        QCOMPARE(s->log, QStringList{QStringLiteral("leave:7")}); // the move ran the leave of the box left
    }

    // Leaving a raises a message, and the click that caused the leave never reaches the button.
    void clickIsDroppedWhenTheLeaveComplained()
    {
        auto *s = new ProbeScreen;
        s->complainOnLeave = true;
        host(s);
        ScriptedMessages messages;
        type(s->a, QStringLiteral("x"));
        click(s->button);
        // The log has the leave but no click, so the button's handler did not run.
        QCOMPARE(s->log, QStringList{QStringLiteral("leave:x")});
        QCOMPARE(messages.shown.size(), 1);
        click(s->button); // the user clicks again
        // a was already left, so no leave runs again and the second click goes through.
        QCOMPARE(s->log.last(), QStringLiteral("click"));
    }

    // Triggering the version menu twice opens one version window, and closing it leaves the open
    // screen untouched.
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
        // Two sub-windows means the probe screen plus a single version window.
        QCOMPARE(main->area()->subWindowList().size(), 2);
        QWidget *version = main->versionWindow();
        QCOMPARE(version->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
        // The close may complete later, so the count is polled with QTRY_COMPARE.
        click(version->findChild<QPushButton *>(QStringLiteral("Command1")));
        QTRY_COMPARE(main->area()->subWindowList().size(), 1);
        QCOMPARE(s->a->text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
