/*
 * Supports the screen tests with four pieces: a message backend that fails the test on any box, a
 * scripted backend that records boxes and answers questions from a queue, a per-test database, and
 * input helpers that drive widgets through QTest mouse and key events. The failing backend is
 * installed before any test runs. Each ScriptedMessages takes its place while it lives, and its
 * destructor always puts the failing backend back, not whatever was installed before it. TestDb
 * must exist before a screen that reads the database is shown.
 */
#include "testkit.h"
#include "db.h"
#include "frame.h"
#include "schema.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Outside a ScriptedMessages scope no message box is expected: one that shows
// fails the test at once instead of waiting for a click that never comes.
class UnexpectedMessages : public Messages::Backend
{
public:
    UnexpectedMessages() { Messages::setBackend(this); }
    int show(Messages::Kind, const QString &text, const QString &title) override
    {
        // qFail only records the failure; the function still has to return, so it gives the same 7
        // a scripted "no" gives.
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + title + QStringLiteral(": ") + text),
                     __FILE__, __LINE__);
        return 7;
    }
};

// A namespace-scope object: its constructor installs it during static initialisation, before main
// and any test function.
UnexpectedMessages g_unexpected;

} // namespace

ScriptedMessages::ScriptedMessages()
{
    Messages::setBackend(this);
}

ScriptedMessages::~ScriptedMessages()
{
    // Reinstalls the failing backend unconditionally, so after two nested scopes the outer one is
    // no longer the active backend.
    Messages::setBackend(&g_unexpected);
    // Answers left over mean the test scripted a question the code under test never asked.
    if (!m_answers.isEmpty())
        QTest::qFail("a scripted answer was never asked for", __FILE__, __LINE__);
}

int ScriptedMessages::show(Messages::Kind kind, const QString &text, const QString &title)
{
    // Every box is recorded before the answer is chosen, so exclamations also show up in shown and
    // lines().
    shown << Shown{kind, text, title};
    // An exclamation takes no scripted answer, so a test can script only its questions.
    if (kind == Messages::Kind::Exclamation)
        return 1;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return 7;
    }
    // Answers are used in queue order: answerYes() then answerNo() makes the first question return
    // 6 and the second 7.
    return m_answers.takeFirst() ? 6 : 7;
}

int WindowManagedMessages::show(Messages::Kind kind, const QString &text, const QString &title)
{
    // A real top-level window shown and activated while the box is up takes activation from the
    // main window; hiding it does not give activation back.
    QWidget box;
    box.setWindowTitle(title);
    box.resize(300, 120);
    box.show();
    UserInput::activate(&box);
    // The answer and the record come from the base class, so scripting and failures behave as in
    // ScriptedMessages.
    const int answer = ScriptedMessages::show(kind, text, title);
    box.hide();
    return answer;
}

QStringList ScriptedMessages::lines() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.title + QStringLiteral(": ") + s.text;
    return out;
}

TestDb::TestDb()
{
    // m_dir is declared before m_path, so the temporary folder exists here. qFatal ends the whole
    // run, because no test can work without its database.
    m_path = m_dir.filePath(QStringLiteral("test.db"));
    QString error;
    if (!Schema::createDatabase(m_path, &error))
        qFatal("cannot create the test database: %s", qPrintable(error));
    if (!Db::openSys(m_path, &error))
        qFatal("cannot open the test database: %s", qPrintable(error));
}

TestDb::~TestDb()
{
    // The connection is closed in the destructor body, before the m_dir member is destroyed and
    // removes the folder.
    Db::closeSys();
}

void TestDb::exec(const QString &sql, const QVariantList &args)
{
    Db::sys()->exec(sql, args);
}

QVariant TestDb::value(const QString &sql, const QVariantList &args)
{
    // Reads through the named "SysDb" connection directly, with positional binds. A query that
    // returns no row gives a null QVariant.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("SysDb")));
    if (!q.prepare(sql))
        qFatal("bad test query: %s", qPrintable(q.lastError().text()));
    for (int i = 0; i < args.size(); ++i)
        q.bindValue(i, args.at(i));
    if (!q.exec())
        qFatal("test query failed: %s", qPrintable(q.lastError().text()));
    return q.next() ? q.value(0) : QVariant();
}

int TestDb::count(const QString &sql, const QVariantList &args)
{
    // A null result converts to 0, so a query that finds no row counts 0.
    return value(sql, args).toInt();
}

namespace UserInput {

MDIForm1 *host(QWidget *screen)
{
    auto *main = new MDIForm1(VersionStyle::Child);
    // The window deletes itself on close, and ScreenFixture deletes it directly as well.
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->resize(1000, 800);
    main->addScreen(screen);
    main->show();
    activate(main);
    // Takes the first sub-window, which assumes addScreen created at least one.
    main->area()->setActiveSubWindow(main->area()->subWindowList().first());
    // Delivers pending activation and focus events before the test checks the focus.
    QApplication::processEvents();
    return main;
}

void activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Only a warning, so a test whose window did not become active still runs on.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window did not become active");
}

void focus(QWidget *control)
{
    // A click 4 pixels in from the left edge at half height gives the focus the way a mouse does,
    // not through setFocus.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(4, control->height() / 2));
}

void type(QWidget *control, const QString &text)
{
    if (QApplication::focusWidget() != control)
        focus(control);
    // Only a line edit has all its text selected, so the Delete below clears all of it; any other
    // widget gets a single Delete at its cursor.
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->selectAll();
    QTest::keyClick(control, Qt::Key_Delete);
    keys(control, text);
}

void keys(QWidget *control, const QString &text)
{
    for (QChar c : text) {
        // ASCII characters go through keyClick(char), which maps them to key codes. All other
        // characters are sent as Key_unknown with the character as the event text, so an editor
        // inserts that text.
        if (c.unicode() < 128) {
            QTest::keyClick(control, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void enter(QWidget *control)
{
    QTest::keyClick(control, Qt::Key_Return);
}

void tab(QWidget *control)
{
    QTest::keyClick(control, Qt::Key_Tab);
}

void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void doubleClickRow(QWidget *list, int row)
{
    // Assumes a QListWidget; any other widget makes l null.
    auto *l = qobject_cast<QListWidget *>(list);
    QListWidgetItem *item = l->item(row);
    const QPoint p = l->visualItemRect(item).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    // A plain click before the double click gives the press and release sequence that a real
    // double click starts with.
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

void choose(QComboBox *box, const QString &entry)
{
    const int row = box->findText(entry);
    // On a missing entry QVERIFY2 fails the test and returns from this function before the box is
    // opened.
    QVERIFY2(row >= 0, qPrintable(entry));
    // The click lands 6 pixels in from the right edge, on the arrow, which opens the popup.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 6, box->height() / 2));
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Home);
    // For row 3 this is Home, Down three times, then Return.
    for (int i = 0; i < row; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), entry);
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

bool endsProgram(const std::function<void()> &action)
{
    bool ended = false;
    // The handler captures the local by reference, so it is cleared again before the local goes
    // out of scope.
    Frame::setEndHandler([&] { ended = true; });
    action();
    Frame::setEndHandler(nullptr);
    return ended;
}

} // namespace UserInput

namespace TestData {

QString monthFlags(int year, int month, const QList<int> &holidays)
{
    QString f;
    for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day)
        f += (QDate(year, month, day).dayOfWeek() >= 6 || holidays.contains(day)) ? QLatin1Char('1') : QLatin1Char('0');
    return f;
}

} // namespace TestData
