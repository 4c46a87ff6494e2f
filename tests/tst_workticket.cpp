// The work ticket screen, its lists and the slip search, driven as a user would.
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "orderlist.h"
#include "testkit.h"
#include "ticketlists.h"
#include "workticket.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace UserInput;

namespace {

// Records, besides the messages, whether a write was still open when each showed.
class WatchingMessages : public ScriptedMessages
{
public:
    // Records whether a database transaction is open at the moment each message appears, then
    // hands the message to the base class so scripted answers and the recorded lines still work as
    // before.
    int show(Messages::Kind kind, const QString &text, const QString &title) override
    {
        // If Db::sys() returns null, the short-circuit records false instead of asking a missing
        // database about its transaction.
        duringWrite << (Db::sys() && Db::sys()->inTransaction());
        return ScriptedMessages::show(kind, text, title);
    }
    // One entry per call to show, in call order, so entry k belongs to the k-th message the base
    // class recorded.
    QList<bool> duringWrite;
};

} // namespace

// Each test slot gets a fresh TestDb, a fixed date and a new screen from init, which cleanup tears
// down again. The helpers below reach the widgets only through UserInput's typing, Tab, Enter and
// click functions, so focus-out and Enter handlers run as they would for a user.
class WorkTicketTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Created in init and handed to host; cleanup deletes only main and never this pointer
    // directly.
    WorkTicket *screen = nullptr;
    MDIForm1 *main = nullptr;

    // Chooses entry n of a drop-down list with the keyboard, tabbing into it first.
    void choose(QComboBox *combo, int n)
    {
        // Tabs into the list only when the focus is elsewhere. A list that already has the focus
        // is not given it again.
        if (focused() != combo)
            combo->setFocus(Qt::TabFocusReason);
        // Home goes to entry 0 whatever was chosen before, so n Down presses land on entry n; with
        // n 0 only Home is pressed. The check that follows proves the list really holds at least
        // n+1 entries.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int k = 0; k < n; ++k)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), n);
    }
    // Types one row: order, line entry, start, end, break, mark entry (-1: none).
    void typeRow(int i, const QString &order, int line, const QString &start, const QString &end,
                 const QString &pause, int mark)
    {
        // The order is typed and left with Enter first, so the line list is filled from that order
        // before any entry is chosen.
        type(screen->tzno(i), order);
        enter(screen->tzno(i));
        // Enter from the order box must land on the line list. Otherwise the Enter presses that
        // follow would go to the wrong boxes.
        QCOMPARE(focused(), screen->combo2(i));
        // With -1 the line list keeps whatever leaving the order box left in it, which for a new
        // order is no choice at all.
        if (line >= 0)
            choose(screen->combo2(i), line);
        enter(screen->combo2(i));
        type(screen->startBox(i), start);
        enter(screen->startBox(i));
        type(screen->endBox(i), end);
        enter(screen->endBox(i));
        type(screen->kjikan(i), pause);
        enter(screen->kjikan(i));
        // The hours box gets Enter only, so it keeps the value computed when the end time and
        // break were left.
        enter(screen->sjikan(i));
        // The mark list is chosen but not left, so the focus stays in it after the row is typed.
        if (mark >= 0)
            choose(screen->combo1(i), mark);
    }
    // Fills the date, slip number and worker. The date is left with Tab and the other two with
    // Enter, which moves the focus along as enterChains checks.
    void header(const QString &date, const QString &slip, const QString &worker)
    {
        type(screen->dateBox(), date);
        tab(screen->dateBox());
        type(screen->slipBox(), slip);
        enter(screen->slipBox());
        type(screen->workerBox(), worker);
        enter(screen->workerBox());
    }
    // Dumps every sgf row as its fourteen columns, sgf1 to sgf14, joined with '|'. Rows are sorted
    // by date, slip number and sequence, so a comparison does not depend on the order in which
    // rows were inserted.
    QStringList tickets()
    {
        QStringList out;
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM sgf ORDER BY sgf1, sgf2, sgf3")))
            out << QStringList{r.text(QStringLiteral("sgf1")), r.plain(QStringLiteral("sgf2")), r.plain(QStringLiteral("sgf3")),
                               r.plain(QStringLiteral("sgf4")), r.plain(QStringLiteral("sgf5")), r.plain(QStringLiteral("sgf6")),
                               r.text(QStringLiteral("sgf7")), r.text(QStringLiteral("sgf8")), r.text(QStringLiteral("sgf9")),
                               r.plain(QStringLiteral("sgf10")), r.plain(QStringLiteral("sgf11")), r.plain(QStringLiteral("sgf12")),
                               r.text(QStringLiteral("sgf13")), r.plain(QStringLiteral("sgf14"))}
                       .join(QLatin1Char('|'));
        return out;
    }
    // Five columns of one zdl row joined with '|'. writeLoadAndRewrite shows their meaning, for
    // example "2026-05-13|2026-05-13|7.75|465|1": two dates, hours, minutes (7.75 × 60 = 465) and
    // the mark. The result of first is dereferenced unchecked, so the order and line must exist in
    // the seeded data.
    QString line(qint64 order, int n)
    {
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM zdl WHERE zdl1 = ? AND zdl2 = ?"), {order, n});
        return QStringList{r->text(QStringLiteral("zdl7")), r->text(QStringLiteral("zdl8")), r->plain(QStringLiteral("zdl9")),
                           r->plain(QStringLiteral("zdl17")), r->plain(QStringLiteral("zdl18"))}
            .join(QLatin1Char('|'));
    }
    // The order's two running totals, zmm7 and zmm31, as "hours|minutes", for example "7.75|465".
    // As in line, the order must exist.
    QString orderState(qint64 number)
    {
        const auto r = Db::sys()->first(QStringLiteral("SELECT zmm7, zmm31 FROM zmm WHERE zmm1 = ?"), {number});
        return r->plain(QStringLiteral("zmm7")) + QLatin1Char('|') + r->plain(QStringLiteral("zmm31"));
    }
    // The eight visible values of row i in screen order. The times come through shownText, so an
    // unfilled mask shows as "__:__".
    QStringList rowTexts(int i)
    {
        return {screen->tzno(i)->text(),          screen->tzname(i)->text(),      screen->combo2(i)->currentText(),
                screen->startBox(i)->shownText(), screen->endBox(i)->shownText(), screen->kjikan(i)->text(),
                screen->sjikan(i)->text(),        screen->combo1(i)->currentText()};
    }
    // What rowTexts returns for a row with nothing in it: empty texts except the two masked time
    // boxes.
    static QStringList emptyRow() { return {"", "", "", "__:__", "__:__", "", "", ""}; }
    // Types tuple k into screen row k+1, with fields in typeRow's order, then clicks the write
    // button. Rows past the tuples are left as they were.
    void writeSlip(const QString &date, const QString &slip, const QString &worker,
                   const QList<std::tuple<QString, int, QString, QString, QString, int>> &rows)
    {
        header(date, slip, worker);
        for (int i = 0; i < rows.size(); ++i) {
            const auto &[o, l, s, e, p, m] = rows.at(i);
            typeRow(i + 1, o, l, s, e, p, m);
        }
        click(screen->writeButton());
    }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        Clock::setToday(QDate(2026, 5, 13));
        db = std::make_unique<TestDb>();
        // The doubled quote is SQL's escape for the apostrophe in O'Brien, the name later used to
        // test quoting in the lists.
        db->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (12, '山田 太郎'), (7, 'O''Brien'), (3, NULL)"));
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm4) VALUES (2600001, '架台'), (2600002, 'ブラケット'), (2600003, '治具')"));
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl10) VALUES (2600001, 0, 10, '切断'), "
                                "(2600001, 1, 20, 'ＮＣ旋盤加工（精密仕上）'), (2600001, 2, 30, '組立'), "
                                "(2600002, 0, 10, '切断'), (2600002, 1, 40, '溶接')"));
        // A new screen for every test, shown inside a main frame so sub-window activation can be
        // checked.
        screen = new WorkTicket;
        main = host(screen);
    }
    void cleanup()
    {
        // The frame goes first, then the database, and the clock is reset to a null date last.
        delete main;
        db.reset();
        Clock::setToday(QDate());
    }

    // The opening state: the date from the clock, the focus on the slip number, and every one of
    // the Rows rows blank. Each mark list holds two entries. Each line list stays empty until an
    // order is known.
    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("作業票入力"));
        QCOMPARE(screen->dateBox()->shownText(), QStringLiteral("26/05/13"));
        QCOMPARE(focused(), screen->slipBox());
        for (int i = 1; i <= WorkTicket::Rows; ++i) {
            QCOMPARE(rowTexts(i), emptyRow());
            QCOMPARE(screen->combo1(i)->count(), 2);
            QCOMPARE(screen->combo1(i)->itemText(1), QStringLiteral("1:完了"));
            QCOMPARE(screen->combo2(i)->count(), 0);
        }
        // Row labels use a full-width digit for row 1 but plain digits for row 10.
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Label13_1"))->text(), QStringLiteral("１"));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Label13_10"))->text(), QStringLiteral("10"));
    }

    // An impossible date such as 999999 falls back to today when the box is left, and leaving the
    // date box also empties the slip number typed before it. A name typed by hand is replaced by
    // the lookup when the worker box is left. A code with a fraction clears the name.
    void workDateAndWorker()
    {
        type(screen->slipBox(), QStringLiteral("5"));
        type(screen->dateBox(), QStringLiteral("999999"));
        tab(screen->dateBox());
        QCOMPARE(screen->dateBox()->shownText(), QStringLiteral("26/05/13"));
        QCOMPARE(screen->slipBox()->text(), QString());
        type(screen->workerBox(), QStringLiteral("012"));
        type(screen->workerName(), QStringLiteral("別人"));
        type(screen->workerBox(), QStringLiteral("12"));
        tab(screen->workerBox());
        QCOMPARE(screen->workerName()->text(), QStringLiteral("山田 太郎"));
        type(screen->workerBox(), QStringLiteral("12.5")); // no such worker: no name, no message
        tab(screen->workerBox());
        QCOMPARE(screen->workerName()->text(), QString());
    }

    // Hours are the minutes from start to end over 60, less the break, shown with two decimals.
    // Examples: 08:30 to 17:15 is 525 minutes, 8.75 hours, less 1 leaves 7.75. Twenty minutes
    // gives 0.333, shown as 0.33. An end before the start gives 0.00, not a negative value. A
    // break that is a number is reformatted to two decimals. One that is not a number stays as
    // typed and takes nothing off, so 08:00 to 10:00 still gives 2.00.
    void workedHours_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("pauseShown");
        QTest::addColumn<QString>("hours");
        QTest::newRow("a day with a break") << "0830" << "1715" << "1" << "1.00" << "7.75";
        QTest::newRow("twenty minutes") << "0800" << "0820" << "" << "" << "0.33";
        QTest::newRow("end before start") << "0800" << "0700" << "" << "" << "0.00";
        QTest::newRow("no times, a break") << "" << "" << ".5" << "0.50" << "0.00";
        QTest::newRow("a break that is no number stays") << "0800" << "1000" << "x" << "x" << "2.00";
    }
    // Uses row 3 so that the rows around it are left blank. The hours are checked after the break
    // box is left.
    void workedHours()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, pause);
        QFETCH(QString, pauseShown);
        QFETCH(QString, hours);
        type(screen->startBox(3), start);
        tab(screen->startBox(3));
        QCOMPARE(screen->sjikan(3)->text(), QString()); // leaving the start computes nothing
        type(screen->endBox(3), end);
        tab(screen->endBox(3));
        type(screen->kjikan(3), pause);
        tab(screen->kjikan(3));
        QCOMPARE(screen->kjikan(3)->text(), pauseShown);
        QCOMPARE(screen->sjikan(3)->text(), hours);
    }

    // Typed hours are only rounded to two decimals when left: -2 stays negative as -2.00, and
    // 2.345 becomes 2.35. The times here are typed but never left, so nothing is computed until
    // the end box is left at the end. That recomputes 08:00 to 09:00 as 1.00 and overwrites the
    // typed hours.
    void typedHoursAreOnlyReformatted()
    {
        type(screen->startBox(2), QStringLiteral("0800"));
        type(screen->endBox(2), QStringLiteral("0900"));
        type(screen->sjikan(2), QStringLiteral("-2"));
        tab(screen->sjikan(2));
        QCOMPARE(screen->sjikan(2)->text(), QStringLiteral("-2.00"));
        type(screen->sjikan(2), QStringLiteral("2.345"));
        tab(screen->sjikan(2));
        QCOMPARE(screen->sjikan(2)->text(), QStringLiteral("2.35"));
        focus(screen->endBox(2));
        tab(screen->endBox(2));
        QCOMPARE(screen->sjikan(2)->text(), QStringLiteral("1.00"));
    }

    // Leaving the order box fills the name and the line list. Each entry shows the four-digit line
    // number, then zdl3 as three digits in parentheses, then the line name, and no entry is
    // chosen.
    void lineList()
    {
        type(screen->tzno(1), QStringLiteral("2600001"));
        tab(screen->tzno(1));
        QCOMPARE(screen->tzname(1)->text(), QStringLiteral("架台"));
        QComboBox *c = screen->combo2(1);
        QCOMPARE(c->count(), 3);
        QCOMPARE(c->itemText(0), QStringLiteral("0000 :(010)切断"));
        QCOMPARE(c->itemText(1), QStringLiteral("0001 :(020)ＮＣ旋盤加工（精密仕上）"));
        QCOMPARE(c->currentIndex(), -1);
        choose(c, 2);
        // leaving the order box again with the same order keeps the chosen line
        type(screen->tzno(1), QStringLiteral("02600001"));
        tab(screen->tzno(1));
        QCOMPARE(c->currentText(), QStringLiteral("0002 :(030)組立"));
        // another order: its lines, none chosen
        type(screen->tzno(1), QStringLiteral("2600002"));
        tab(screen->tzno(1));
        QCOMPARE(screen->tzname(1)->text(), QStringLiteral("ブラケット"));
        QCOMPARE(c->count(), 2);
        QCOMPARE(c->currentIndex(), -1);
        // an order without lines, and no order at all, leave no line to choose
        for (const QString &number : {QStringLiteral("2600003"), QStringLiteral("77"), QStringLiteral("2600001.5")}) {
            type(screen->tzno(1), QStringLiteral("2600002"));
            tab(screen->tzno(1));
            choose(c, 1);
            type(screen->tzno(1), number);
            tab(screen->tzno(1));
            QCOMPARE(c->count(), 0);
        }
        // The last number tried has a fraction, so no order name is shown.
        QCOMPARE(screen->tzname(1)->text(), QString());
    }

    // Enter walks the header boxes, then the boxes of a row in order. Enter on a row's mark list
    // goes to the next row's order box when that row has no order, or to its start time when it
    // has one. Enter on the last row's mark list goes to the write button.
    void enterChains()
    {
        type(screen->dateBox(), QStringLiteral("260512"));
        enter(screen->dateBox());
        QCOMPARE(focused(), screen->slipBox());
        type(screen->slipBox(), QStringLiteral("3"));
        enter(screen->slipBox());
        QCOMPARE(focused(), screen->workerBox());
        enter(screen->workerBox());
        QCOMPARE(focused(), screen->tzno(1));
        const QList<QWidget *> row{screen->tzno(1),   screen->combo2(1), screen->startBox(1), screen->endBox(1),
                                   screen->kjikan(1), screen->sjikan(1), screen->combo1(1)};
        // Typed but not left, so the first Enter also reads the order and fills the line list
        // before the focus moves on.
        type(screen->tzno(1), QStringLiteral("2600001"));
        for (int k = 0; k + 1 < row.size(); ++k) {
            enter(row.at(k));
            QCOMPARE(focused(), row.at(k + 1));
        }
        enter(screen->combo1(1));
        QCOMPARE(focused(), screen->tzno(2)); // empty: the order box
        type(screen->tzno(3), QStringLiteral("2600002"));
        // Focus is set directly on row 2's mark list instead of walking row 2.
        screen->combo1(2)->setFocus(Qt::TabFocusReason);
        enter(screen->combo1(2));
        QCOMPARE(focused(), screen->startBox(3)); // filled: the start time
        // Row 1 now has an order, so Enter from the worker box skips row 1's order box and line
        // list and goes to its start time.
        screen->workerBox()->setFocus(Qt::TabFocusReason);
        enter(screen->workerBox());
        QCOMPARE(focused(), screen->startBox(1));
        screen->combo1(10)->setFocus(Qt::TabFocusReason);
        enter(screen->combo1(10));
        QCOMPARE(focused(), screen->writeButton());
    }

    void writeLoadAndRewrite()
    {
        ScriptedMessages messages;
        header(QStringLiteral("260513"), QStringLiteral("41"), QStringLiteral("12"));
        // rows 2 and 5 filled; row 3 has times but no order and is ignored
        typeRow(2, QStringLiteral("2600001"), 1, QStringLiteral("0830"), QStringLiteral("1715"), QStringLiteral("1"), 1);
        typeRow(3, QString(), -1, QStringLiteral("0800"), QStringLiteral("0900"), QString(), -1);
        typeRow(5, QStringLiteral("2600002"), -1, QStringLiteral("1300"), QStringLiteral("1500"), QString(), 0);
        type(screen->startBox(5), QStringLiteral("13"));
        click(screen->writeButton());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(tickets(), (QStringList{
            "2026-05-13|41|1|2600001|1|20|ＮＣ旋盤加工（精密仕|08:30|17:15|7.75|1|12|山田 太郎|1",
            "2026-05-13|41|2|2600002|0|0||13:__|15:00|2|0|12|山田 太郎|0"}));
        // Each line's minutes are its hours × 60: 7.75 gives 465 and 2 gives 120. Each order's
        // totals are the sums over its lines.
        QCOMPARE(line(2600001, 1), QStringLiteral("2026-05-13|2026-05-13|7.75|465|1"));
        QCOMPARE(line(2600002, 0), QStringLiteral("2026-05-13|2026-05-13|2|120|0")); // no line chosen: line 0
        QCOMPARE(orderState(2600001), QStringLiteral("7.75|465"));
        QCOMPARE(orderState(2600002), QStringLiteral("2|120"));
        // the screen is empty but for the date and number, with the focus on the number
        QCOMPARE(screen->dateBox()->shownText(), QStringLiteral("26/05/13"));
        QCOMPARE(screen->slipBox()->text(), QStringLiteral("41"));
        QCOMPARE(screen->workerBox()->text(), QString());
        QCOMPARE(rowTexts(2), emptyRow());
        QCOMPARE(focused(), screen->slipBox());

        // leaving the number box loads the slip just written
        tab(screen->slipBox());
        QCOMPARE(screen->workerBox()->text(), QStringLiteral("12"));
        QCOMPARE(screen->workerName()->text(), QStringLiteral("山田 太郎"));
        QCOMPARE(rowTexts(1), (QStringList{"2600001", "架台", "0001 :(020)ＮＣ旋盤加工（精密仕上）", "08:30", "17:15", "1.00",
                                           "7.75", "1:完了"}));
        // stored without a line, the row names line 0, and shows it so
        QCOMPARE(rowTexts(2), (QStringList{"2600002", "ブラケット", "0000 :(010)切断", "13:__", "15:00", "0.00", "2.00", ""}));
        QCOMPARE(rowTexts(3), emptyRow());
        // loadedOrder and loadedLine record what each row was loaded with. A row that received no
        // stored ticket reports order 0.
        QCOMPARE(screen->loadedOrder(1), 2600001);
        QCOMPARE(screen->loadedLine(1), 1);
        QCOMPARE(screen->loadedOrder(3), 0);

        // a loaded row keeps its line when its order box is left unchanged;
        // the first row moves to line 2, the second row is dropped
        focus(screen->tzno(1));
        tab(screen->tzno(1));
        QCOMPARE(screen->combo2(1)->currentIndex(), 1);
        choose(screen->combo2(1), 2);
        type(screen->tzno(2), QString());
        click(screen->writeButton());
        QCOMPARE(tickets(), (QStringList{"2026-05-13|41|1|2600001|2|30|組立|08:30|17:15|7.75|1|12|山田 太郎|1"}));
        QCOMPARE(line(2600001, 1), QStringLiteral("||0|0|0")); // no dates, 0 hours, 0 minutes, open
        QCOMPARE(line(2600001, 2), QStringLiteral("2026-05-13|2026-05-13|7.75|465|1"));
        QCOMPARE(line(2600002, 0), QStringLiteral("||0|0|0"));
        QCOMPARE(orderState(2600001), QStringLiteral("7.75|465"));
        QCOMPARE(orderState(2600002), QStringLiteral("0|0"));
    }

    void writeFromTheSlipNumberBoxWritesTheStoredSlip()
    {
        writeSlip(QStringLiteral("260513"), QStringLiteral("5"), QStringLiteral("12"),
                  {{QStringLiteral("2600001"), 0, QStringLiteral("0800"), QStringLiteral("1000"), QString(), -1}});
        const QStringList stored = tickets();
        // rows typed first, then the number typed again and "書込み" clicked:
        // leaving the number box shows the stored slip, and that is what is written
        type(screen->workerBox(), QStringLiteral("7"));
        typeRow(1, QStringLiteral("2600002"), 1, QStringLiteral("0800"), QStringLiteral("1300"), QString(), 1);
        type(screen->slipBox(), QStringLiteral("5"));
        click(screen->writeButton());
        QCOMPARE(tickets(), stored);
        QCOMPARE(line(2600001, 0), QStringLiteral("2026-05-13|2026-05-13|2|120|0"));
        QCOMPARE(orderState(2600002), QStringLiteral("0|0"));
    }

    // The stored slip is 08:00 to 12:00, which is 4 hours and 240 minutes with mark 1. Deleting
    // checks the worker box before it asks for confirmation.
    void deleteThroughTheButton()
    {
        writeSlip(QStringLiteral("260513"), QStringLiteral("8"), QStringLiteral("7"),
                  {{QStringLiteral("2600001"), 0, QStringLiteral("0800"), QStringLiteral("1200"), QString(), 1}});
        QCOMPARE(line(2600001, 0), QStringLiteral("2026-05-13|2026-05-13|4|240|1"));
        ScriptedMessages messages;

        // the worker box empty: refused before anything is asked
        tab(screen->slipBox());
        type(screen->workerBox(), QString());
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: 作業者を入力して下さい。")});
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM sgf")), 1);

        // No: nothing deleted, the rows emptied
        messages.clear();
        messages.answerNo();
        // The rows emptied by the refused deletion are loaded again before each new attempt.
        tab(screen->slipBox());
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM sgf")), 1);
        // Answering No deletes nothing but still empties the rows, and the slip number stays.
        QCOMPARE(rowTexts(1), emptyRow());
        QCOMPARE(screen->slipBox()->text(), QStringLiteral("8"));

        // Yes: the slip goes and its line and order are recomputed
        messages.clear();
        messages.answerYes();
        tab(screen->slipBox());
        click(screen->deleteButton());
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM sgf")), 0);
        QCOMPARE(line(2600001, 0), QStringLiteral("||0|0|0"));
        QCOMPARE(orderState(2600001), QStringLiteral("0|0"));

        // a slip that is not stored
        messages.clear();
        // Slip 8 is gone now, so the same button reports that no data exists and leaves the typed
        // worker code in place.
        type(screen->workerBox(), QStringLiteral("7"));
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除エラー: 作業データが存在しません。")});
        QCOMPARE(screen->workerBox()->text(), QStringLiteral("7"));
    }

    // Each row breaks exactly one input check. The message is the part after the common "入力エラー: "
    // title. A worker code that is not a number counts as no worker. 4294967297 is 2^32 + 1, one
    // past what 32 bits can hold unsigned.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("message");
        QTest::newRow("no slip number") << "" << "12" << "2600001" << "伝票№を入力して下さい。";
        QTest::newRow("a slip number with a fraction") << "1.5" << "12" << "2600001" << "伝票№を入力して下さい。";
        QTest::newRow("no worker") << "4" << "abc" << "2600001" << "作業者を入力して下さい。";
        QTest::newRow("a worker code with a fraction") << "4" << "12.5" << "2600001" << "作業者を入力して下さい。";
        QTest::newRow("an order number with a fraction") << "4" << "12" << "2600001.5" << "受注№が不正です。";
        QTest::newRow("an order number beyond 32 bits") << "4" << "12" << "4294967297" << "受注№が不正です。";
    }
    // The hours are typed straight into the hours box. A refused write stores no ticket, adds
    // nothing to order 2600001, and leaves the order box as typed. After the click the typed hours
    // show as 3.00, so the box was reformatted even though the write was refused.
    void inputChecks()
    {
        QFETCH(QString, slip);
        QFETCH(QString, worker);
        QFETCH(QString, order);
        QFETCH(QString, message);
        ScriptedMessages messages;
        header(QStringLiteral("260513"), slip, worker);
        type(screen->tzno(1), order);
        type(screen->sjikan(1), QStringLiteral("3"));
        click(screen->writeButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: ") + message});
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM sgf")), 0);
        QCOMPARE(orderState(2600001), QStringLiteral("0|0"));
        QCOMPARE(screen->tzno(1)->text(), order);
        QCOMPARE(screen->sjikan(1)->text(), QStringLiteral("3.00"));
    }

    // Typed hours or a break beyond the range of the suite's amounts, or
    // hours whose minutes or whose roll-up into the line or the order would
    // leave it, refuse the whole write: nothing stored, nothing rolled up,
    // the screen as typed. Hours whose minutes just fit are stored.
    void valuesBeyondTheRange_data()
    {
        // Worked numbers: 15372286728091 hours × 60 = 922337203685460 minutes. The last row shows
        // that this value is still stored. The two running-total setups put exactly that value
        // into a line or an order, so one more hour, 60 more minutes, takes the total beyond the
        // range. 100000000000000 hours fails on its own minutes.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("replace");  // a slip is stored under the number first
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("stored");  // line 0 of the order afterwards; empty: refused
        const QString huge = QStringLiteral("99999999999999999999");
        QTest::newRow("typed hours") << "" << false << "" << huge << "";
        QTest::newRow("a typed break") << "" << false << huge << "3" << "";
        QTest::newRow("the minutes of the hours") << "" << false << "" << "100000000000000" << "";
        QTest::newRow("the line's running total")
            << "UPDATE zdl SET zdl9 = 15372286728091, zdl17 = 922337203685460 WHERE zdl1 = 2600001 AND zdl2 = 0"
            << false << "" << "1" << "";
        QTest::newRow("the order's running total")
            << "UPDATE zmm SET zmm7 = 15372286728091, zmm31 = 922337203685460 WHERE zmm1 = 2600001" << false << ""
            << "1" << "";
        QTest::newRow("a stored slip rewritten") << "" << true << "" << huge << "";
        QTest::newRow("minutes just inside the range")
            << "" << false << "" << "15372286728091" << "2026-05-13|2026-05-13|15372286728091|922337203685460|0";
    }
    void valuesBeyondTheRange()
    {
        QFETCH(QString, setup);
        QFETCH(bool, replace);
        QFETCH(QString, pause);
        QFETCH(QString, hours);
        QFETCH(QString, stored);
        if (!setup.isEmpty())
            db->exec(setup);
        if (replace) {
            writeSlip(QStringLiteral("260513"), QStringLiteral("8"), QStringLiteral("12"),
                      {{QStringLiteral("2600001"), 0, QStringLiteral("0800"), QStringLiteral("1000"), QString(), -1}});
            // The slip just written is loaded again, so the refused write is a rewrite of stored
            // tickets.
            tab(screen->slipBox());  // loads the slip again
        } else {
            header(QStringLiteral("260513"), QStringLiteral("8"), QStringLiteral("12"));
            type(screen->tzno(1), QStringLiteral("2600001"));
            tab(screen->tzno(1));
            choose(screen->combo2(1), 0);
        }
        type(screen->kjikan(1), pause);
        tab(screen->kjikan(1));
        type(screen->sjikan(1), hours);
        tab(screen->sjikan(1));
        // Everything is snapshotted after the boxes are left and before the click, so a refused
        // write must match these snapshots exactly.
        const QStringList ticketsBefore = tickets();
        const QString lineBefore = line(2600001, 0);
        const QString orderBefore = orderState(2600001);
        const QStringList rowBefore = rowTexts(1);
        ScriptedMessages messages;
        click(screen->writeButton());
        // A non-empty expected line means the write must succeed silently, so no refusal checks
        // are made.
        if (!stored.isEmpty()) {
            QCOMPARE(messages.lines(), QStringList{});
            QCOMPARE(line(2600001, 0), stored);
            return;
        }
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: 数値が大きすぎます。")});
        // The refusal must use the exclamation kind of message box.
        QCOMPARE(messages.shown.at(0).kind, Messages::Kind::Exclamation);
        QCOMPARE(tickets(), ticketsBefore);
        QCOMPARE(line(2600001, 0), lineBefore);
        QCOMPARE(orderState(2600001), orderBefore);
        QCOMPARE(rowTexts(1), rowBefore);
        QCOMPARE(screen->workerBox()->text(), QStringLiteral("12"));
        // After a refusal the focus is back on the slip number.
        QCOMPARE(focused(), screen->slipBox());
    }

    // Orders 2600003, which has no lines, and 5, which does not exist, still get their tickets, so
    // all three are stored. Only 2600001 receives totals, 1 hour and 60 minutes. Each of the two
    // rows gives one update error. duringWrite shows both messages appeared after the transaction
    // had closed, and the screen is cleared as after any write.
    void rowsWithoutALineAreReportedAfterTheWrite()
    {
        WatchingMessages messages;
        writeSlip(QStringLiteral("260513"), QStringLiteral("2"), QStringLiteral("12"),
                  {{QStringLiteral("2600003"), -1, QStringLiteral("0800"), QStringLiteral("0900"), QString(), -1},
                   {QStringLiteral("2600001"), 0, QStringLiteral("0900"), QStringLiteral("1000"), QString(), -1},
                   {QStringLiteral("5"), -1, QStringLiteral("1000"), QStringLiteral("1100"), QString(), -1}});
        QCOMPARE(messages.lines(), (QStringList{QStringLiteral("更新エラー: 受注明細データが不正です。"),
                                                QStringLiteral("更新エラー: 受注明細データが不正です。")}));
        QCOMPARE(messages.duringWrite, (QList<bool>{false, false}));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM sgf")), 3);
        QCOMPARE(orderState(2600001), QStringLiteral("1|60"));
        QCOMPARE(orderState(2600003), QStringLiteral("0|0"));
        QCOMPARE(rowTexts(1), emptyRow());
    }

    void failedWriteKeepsEverything()
    {
        writeSlip(QStringLiteral("260513"), QStringLiteral("6"), QStringLiteral("12"),
                  {{QStringLiteral("2600001"), 0, QStringLiteral("0800"), QStringLiteral("1000"), QString(), -1}});
        // SQLite's RAISE(ABORT, ...) fails the statement with this text, which the error message
        // must then carry.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON zmm BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
        ScriptedMessages messages;
        tab(screen->slipBox());
        choose(screen->combo2(1), 2);
        click(screen->writeButton());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("データベースの更新に失敗しました。\n")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("disk is full")));
        QCOMPARE(tickets().size(), 1);
        QVERIFY(tickets().first().contains(QStringLiteral("|2600001|0|10|切断|")));
        QCOMPARE(line(2600001, 0), QStringLiteral("2026-05-13|2026-05-13|2|120|0"));
        QCOMPARE(line(2600001, 2), QStringLiteral("||0|0|0"));
        QCOMPARE(orderState(2600001), QStringLiteral("2|120"));
        QCOMPARE(screen->combo2(1)->currentText(), QStringLiteral("0002 :(030)組立"));
        QCOMPARE(screen->workerBox()->text(), QStringLiteral("12"));
    }

    void oddStoredTimesLoad()
    {
        db->exec(QStringLiteral("INSERT INTO sgf (sgf1, sgf2, sgf3, sgf4, sgf5, sgf8, sgf9, sgf10, sgf12, sgf13, sgf14) "
                                "VALUES ('2026-05-13', 9, 1, 2600001, 7, '8:3', NULL, NULL, 12, NULL, 0)"));
        type(screen->slipBox(), QStringLiteral("9"));
        tab(screen->slipBox());
        QCOMPARE(screen->tzno(1)->text(), QStringLiteral("2600001"));
        QCOMPARE(screen->combo2(1)->count(), 3);
        QCOMPARE(screen->combo2(1)->currentIndex(), -1); // line 7 is not among the order's lines
        QCOMPARE(screen->endBox(1)->shownText(), QStringLiteral("__:__"));
        QCOMPARE(screen->sjikan(1)->text(), QStringLiteral("0.00"));
        QCOMPARE(screen->loadedLine(1), 7);
        ScriptedMessages messages;
        click(screen->writeButton());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM sgf WHERE sgf5 = 0")), 1);
    }

    // Three slips: 05/12 no. 12 for worker 12, 05/13 no. 3 for worker 7, and 05/12 no. 5 for
    // worker 99, who is not in the worker table.
    void slipSearchLoadsASlip()
    {
        writeSlip(QStringLiteral("260512"), QStringLiteral("12"), QStringLiteral("12"),
                  {{QStringLiteral("2600001"), 0, QStringLiteral("0800"), QStringLiteral("1000"), QString(), -1},
                   {QStringLiteral("2600002"), 1, QStringLiteral("1000"), QStringLiteral("1200"), QString(), 1}});
        writeSlip(QStringLiteral("260513"), QStringLiteral("3"), QStringLiteral("7"),
                  {{QStringLiteral("2600001"), 1, QStringLiteral("0800"), QStringLiteral("0900"), QString(), -1}});
        writeSlip(QStringLiteral("260512"), QStringLiteral("5"), QStringLiteral("99"),
                  {{QStringLiteral("2600001"), 2, QStringLiteral("0800"), QStringLiteral("0900"), QString(), -1}});

        click(screen->searchButton());
        SlipSearch *search = screen->slipSearch();
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QStringLiteral("伝票日より検索"));
        QCOMPARE(search->fromCaption()->text(), QString());
        // Without a from-date the search does nothing and shows no message.
        click(search->startButton()); // no dates: nothing, no message
        QCOMPARE(search->list1()->count(), 0);

        click(search->fromCaption());
        DatePicker *picker = search->datePicker();
        QVERIFY(picker);
        // The picker names the caption it fills: label3 for the from-date, label4 for the to-date.
        QCOMPARE(picker->datePickTarget(), QStringLiteral("workticket_05_label3"));
        picker->choose(QDate(2026, 5, 12));
        // QTRY_VERIFY keeps processing events until the picker is gone or the timeout passes.
        QTRY_VERIFY(!search->datePicker());
        QCOMPARE(search->fromCaption()->text(), QStringLiteral("26/05/12"));
        QCOMPARE(main->area()->activeSubWindow()->widget(), search); // the search comes back, not the ticket screen
        // With only a from-date, the to-date is set to the same day. Each entry shows the date,
        // the slip number padded to seven digits, and the worker name. The name is empty for
        // worker 99, and slip 5 comes before slip 12.
        click(search->startButton()); // one day
        QCOMPARE(search->toCaption()->text(), QStringLiteral("26/05/12"));
        QCOMPARE(search->list1()->count(), 2);
        QCOMPARE(search->list1()->item(0)->text(), QStringLiteral("26/05/12 : 0000005 : "));
        QCOMPARE(search->list1()->item(1)->text(), QStringLiteral("26/05/12 : 0000012 : 山田 太郎"));

        click(search->toCaption());
        QCOMPARE(search->datePicker()->datePickTarget(), QStringLiteral("workticket_05_label4"));
        search->datePicker()->choose(QDate(2026, 5, 13));
        click(search->startButton());
        QCOMPARE(search->list1()->count(), 3);
        QCOMPARE(search->list1()->item(2)->text(), QStringLiteral("26/05/13 : 0000003 : O'Brien"));

        // Double-clicking loads that slip into the ticket screen, closes the search and activates
        // the ticket screen again.
        doubleClickRow(search->list1(), 1);
        QTRY_VERIFY(!screen->slipSearch());
        QCOMPARE(main->area()->activeSubWindow()->widget(), screen);
        QCOMPARE(screen->dateBox()->shownText(), QStringLiteral("26/05/12"));
        QCOMPARE(screen->slipBox()->text(), QStringLiteral("12"));
        QCOMPARE(screen->workerName()->text(), QStringLiteral("山田 太郎"));
        QCOMPARE(rowTexts(2), (QStringList{"2600002", "ブラケット", "0001 :(040)溶接", "10:00", "12:00", "0.00", "2.00",
                                           "1:完了"}));

        ScriptedMessages messages;
        click(screen->searchButton());
        search = screen->slipSearch();
        click(search->fromCaption());
        search->datePicker()->choose(QDate(2026, 6, 1));
        click(search->startButton());
        // A range with no slips gives the not-found message, and unlike the worker list the search
        // window stays open.
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        QVERIFY(screen->slipSearch()); // stays open
    }

    // The boxes hold worker 3 and order 1 before the list opens. Picking from the list replaces
    // only the worker code.
    void workerList()
    {
        ScriptedMessages messages;
        type(screen->workerBox(), QStringLiteral("3"));
        type(screen->tzno(1), QStringLiteral("1"));
        click(screen->workerCaption());
        QCOMPARE(screen->flow()->current(), screen->workerBox()); // the list is active now
        WorkerPickList *list = screen->workerList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("作業者一覧表示"));
        QCOMPARE(list->pattern()->text(), QStringLiteral("*"));
        click(list->startButton());
        // Worker 3 has a NULL name, which no pattern matches, even "*". Codes are padded to four
        // digits, and 7 comes before 12.
        QCOMPARE(list->list1()->count(), 2); // a worker without a name matches no pattern
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 0007 : O'Brien"));
        // A pattern holding an apostrophe still matches O'Brien.
        type(list->pattern(), QStringLiteral("O'*"));
        click(list->startButton());
        QCOMPARE(list->list1()->count(), 1);
        type(list->pattern(), QStringLiteral("山*"));
        click(list->startButton());
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 0012 : 山田 太郎"));
        // A pick fills the code but not the name. The name is looked up only when the box is left
        // after the main frame is activated again.
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!screen->workerList());
        QCOMPARE(screen->workerBox()->text(), QStringLiteral("12"));
        QCOMPARE(screen->workerName()->text(), QString());
        activate(main);
        tab(screen->workerBox());
        QCOMPARE(screen->workerName()->text(), QStringLiteral("山田 太郎"));

        click(screen->workerCaption());
        // An empty pattern gives the not-found message and closes the worker list.
        type(screen->workerList()->pattern(), QString());
        click(screen->workerList()->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        QTRY_VERIFY(!screen->workerList());
    }

    void orderList()
    {
        type(screen->tzno(2), QStringLiteral("2600002"));
        tab(screen->tzno(2));
        // Double-clicking row 4's order box opens the order list for that row, and pickRow records
        // which row will receive the pick.
        QTest::mouseDClick(screen->tzno(4), Qt::LeftButton);
        QCOMPARE(screen->pickRow(), 4);
        OrderPickList *list = screen->orderList();
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("workticket_01"));
        click(list->startButton());
        // All three orders are listed, with the number and name in each entry.
        QCOMPARE(list->list1()->count(), 3);
        QCOMPARE(list->list1()->item(1)->text(), QStringLiteral(" 2600002 : ブラケット"));
        doubleClickRow(list->list1(), 1);
        QTRY_VERIFY(!screen->orderList());
        // The pick goes into row 4 only, and row 2's order stays as it was. Row 4's name and lines
        // are filled only when its box is left, after the focus returns to it.
        QCOMPARE(screen->tzno(4)->text(), QStringLiteral("2600002"));
        QCOMPARE(screen->tzname(4)->text(), QString()); // looked up when the box is left
        QCOMPARE(screen->tzno(2)->text(), QStringLiteral("2600002"));
        activate(main);
        QCOMPARE(focused(), screen->tzno(4));
        tab(screen->tzno(4));
        QCOMPARE(screen->tzname(4)->text(), QStringLiteral("ブラケット"));
        QCOMPARE(screen->combo2(4)->count(), 2);
    }
};

// QTEST_MAIN builds a main that runs every private slot in turn, each between init and cleanup.
// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(WorkTicketTest)
#include "tst_workticket.moc"
