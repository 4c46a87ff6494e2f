// The scheduling screen driven as a user would: typing the order number,
// "自動算出", editing a row's start or end, "書込み" and "削除", the order
// list and the calendar window. The calendar holds March and April 2026
// (weekends, 20 March and 29 April are holidays).
#include "db.h"
#include "frame.h"
#include "holiday.h"
#include "kit.h"
#include "maskedit.h"
#include "orderlist.h"
#include "scheduler.h"
#include "testkit.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;
using TestData::monthFlags;

namespace {

// Plan of orders 1 and 2 against the 30 April due date, in row()'s order: start, end, working
// days, calendar span, hours per day and a last column. Working days skip weekends and 29 April.
// So 17, 20 and 21 April make 3 days in a span of 5, and 24 hours over 3 days is 8 per day. In the
// same way 20/3 shows as 6.67 and 19/3 as 6.33.
const QStringList PlannedRows = {"26/04/17 26/04/21 3 5 8 8", "26/04/22 26/04/26 3 5 6.67 8",
                                 "26/04/27 26/04/30 3 4 6.33 6"};

} // namespace

// Each test runs against a fresh database and a new Scheduler hosted in the main window, both
// built by init and dropped by cleanup. The helpers drive the screen's boxes and then read back
// the zdl lines and zmm header rows straight from the database.
class SchedulerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    Scheduler *screen = nullptr;
    MDIForm1 *main = nullptr;

    // Inserts an order header keyed prefix*100000+serial, so 26 and 1 give 2600001 and 5 and 7
    // give 500007. The customer date is fixed at 8 May 2026, and start and due may be null
    // QVariants. With lines set, three process lines follow.
    void addOrder(int prefix, int serial, const QVariant &due, const QVariant &start, bool lines)
    {
        const int key = prefix * 100000 + serial;
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm8, zmm30) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {key, prefix, serial, QStringLiteral("ギヤボックス GB-%1").arg(serial), QStringLiteral("2026-05-08"), start,
                  due});
        // Orders 26-3, 26-6 and 3-1 are added without lines; tests give them their own lines or
        // none.
        if (!lines)
            return;
        // process, hours, predecessor code, predecessor sequence
        const QList<QVariantList> steps = {{10, 24, 0, 0}, {20, 20, 10, 10}, {30, 19, 20, 20}};
        for (int i = 0; i < steps.size(); ++i)
            db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl6, zdl11, zdl12, zdl16, zdl9) "
                                    "VALUES (?, ?, ?, ?, ?, 100, ?, ?)"),
                     {key, i, steps[i][0], steps[i][1], steps[i][2], steps[i][3], i == 0 ? 0.5 : 0.0});
    }

    void load(const QString &year, const QString &serial)
    {
        // Types the year and then the serial, and leaves the serial box by Tab, which is what
        // loads the order; Enter does the same in enterChain.
        type(screen->yearBox(), year);
        type(screen->serialBox(), serial);
        tab(screen->serialBox());
    }
    QString row(int r)
    {
        // A row whose start box shows no digit, such as the empty mask __/__/__, reads as "-".
        if (!screen->rowStartBox(r)->shownText().contains(QRegularExpression(QStringLiteral("\\d"))))
            return QStringLiteral("-");
        // Otherwise six fields are joined by spaces, and empty boxes still add their separator. So
        // stored dates with nothing computed give "26/04/01 26/04/02" followed by four spaces.
        return QStringList{screen->rowStartBox(r)->shownText().trimmed(), screen->rowEndBox(r)->shownText().trimmed(),
                           screen->daysBox(r)->text(), screen->spanBox(r)->text(), screen->perDayBox(r)->text(),
                           screen->capacityBox(r)->text()}
            .join(QLatin1Char(' '));
    }
    QStringList rows(int n)
    {
        QStringList out;
        for (int r = 0; r < n; ++r)
            out << row(r);
        return out;
    }
    QStringList lines(int key)
    {
        QStringList out;
        // Reads the order's lines in zdl2 order as zdl2|zdl4|zdl5|zdl6|zdl3|zdl11|zdl12|zdl16:
        // sequence, the two dates, hours, process, predecessor code, overlap value and predecessor
        // sequence, as addOrder fills them.
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM zdl WHERE zdl1 = ? ORDER BY zdl2"), {key}))
            out << QStringList{r.plain(QStringLiteral("zdl2")), r.text(QStringLiteral("zdl4")), r.text(QStringLiteral("zdl5")),
                               r.plain(QStringLiteral("zdl6")), r.plain(QStringLiteral("zdl3")), r.plain(QStringLiteral("zdl11")),
                               r.plain(QStringLiteral("zdl12")), r.plain(QStringLiteral("zdl16"))}
                       .join(QLatin1Char('|'));
        return out;
    }
    QString header(int key)
    {
        // zmm8 holds the start given to addOrder and zmm30 its due. After a write, zmm9 holds the
        // plan's last end date, and zmm15 reads 56 for lines of 24, 20 and 12.5 hours.
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM zmm WHERE zmm1 = ?"), {key});
        return QStringList{r->text(QStringLiteral("zmm8")), r->text(QStringLiteral("zmm9")), r->text(QStringLiteral("zmm30")),
                           r->plain(QStringLiteral("zmm15"))}
            .join(QLatin1Char('|'));
    }
    // Compared with the screen's idle and edit colours to tell whether a row's start box counts as
    // being edited.
    QColor startColour(int r) { return screen->rowStartBox(r)->palette().color(QPalette::Base); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    // Builds the March and April 2026 calendar, processes 10, 20 and 30, and five orders whose
    // differences the tests rely on.
    void init()
    {
        db = std::make_unique<TestDb>();
        // The third argument lists the month's extra holiday: 20 March here and 29 April below.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2026, 3, ?)"), {monthFlags(2026, 3, {20})});
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2026, 4, ?)"), {monthFlags(2026, 4, {29})});
        // The combo boxes list these as " 010 : 切断" and so on.
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot3) VALUES (10, '切断', 8), (20, '旋盤', 7.5), (30, '組立', 6.5)"));
        addOrder(26, 1, QStringLiteral("2026-04-30"), QVariant(), true);
        db->exec(QStringLiteral("UPDATE zdl SET zdl4 = '2026-04-01', zdl5 = '2026-04-02' WHERE zdl1 = 2600001 AND zdl2 = 0"));
        // Order 2 has a stored start of 17 April, so loading it plans at once.
        addOrder(26, 2, QStringLiteral("2026-04-30"), QStringLiteral("2026-04-17"), true);
        // Order 3 has a due date of 28 April but no lines at all.
        addOrder(26, 3, QStringLiteral("2026-04-28"), QVariant(), false);
        // Order 4 has a start but no due date, which loading refuses.
        addOrder(26, 4, QVariant(), QStringLiteral("2026-04-17"), true);
        // Order 5-7, key 500007, is the first entry the order list shows.
        addOrder(5, 7, QStringLiteral("2026-04-30"), QVariant(), true);
        screen = new Scheduler;
        main = host(screen);
    }
    void cleanup()
    {
        delete main;
        db.reset();
    }

    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("工程納期設定"));
        QCOMPARE(focused(), screen->yearBox());
        // Fifteen rows, 0 to 14, each offer the three processes. The sequence labels run in tens
        // in full-width digits, from 10 for row 0 to 150 for row 14.
        QCOMPARE(screen->processBox(14)->count(), 3);
        QCOMPARE(screen->processBox(0)->itemText(0), QStringLiteral(" 010 : 切断"));
        QCOMPARE(screen->predProcessBox(3)->itemText(2), QStringLiteral(" 030 : 組立"));
        // processCodes lists the bare codes in the same order, so item 1 is 20.
        QCOMPARE(screen->processCodes()->item(1)->text(), QStringLiteral("20"));
        QCOMPARE(screen->processBox(0)->currentText(), QString());
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Label4_0"))->text(), QStringLiteral("１０"));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Label4_14"))->text(), QStringLiteral("１５０"));
        // An empty date box shows its mask behind six spaces, the form every empty date box takes
        // below.
        QCOMPARE(screen->dueBox()->shownText(), QStringLiteral("      __/__/__"));
        QCOMPARE(startColour(0), Scheduler::startIdleColour());
        // start boxes after the first are out of the tab order
        QCOMPARE(screen->rowStartBox(0)->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(screen->rowStartBox(1)->focusPolicy(), Qt::ClickFocus);
    }

    void loadShowsStoredLines()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        QCOMPARE(screen->itemBox()->text(), QStringLiteral("ギヤボックス GB-1"));
        QCOMPARE(screen->customerDueBox()->shownText(), QStringLiteral("      26/05/08"));
        QCOMPARE(screen->dueBox()->shownText(), QStringLiteral("      26/04/30"));
        // Order 1 has no stored start, so the start box stays empty.
        QCOMPARE(screen->startBox()->shownText(), QStringLiteral("      __/__/__"));
        QCOMPARE(screen->processBox(0)->currentText(), QStringLiteral(" 010 : 切断"));
        QCOMPARE(screen->predProcessBox(0)->currentText(), QString());  // an initial step
        QCOMPARE(screen->predProcessBox(1)->currentText(), QStringLiteral(" 010 : 切断"));
        QCOMPARE(screen->hoursBox(2)->text(), QStringLiteral("19"));
        // Row 2 shows predecessor sequence 20 from zdl16, not the zdl2 index.
        QCOMPARE(screen->predSeqBox(2)->text(), QStringLiteral("20"));
        QCOMPARE(screen->overlapBox(1)->text(), QStringLiteral("100"));
        QCOMPARE(screen->actualBox(0)->text(), QStringLiteral("有"));
        QCOMPARE(screen->actualBox(1)->text(), QString());
        // stored dates, and no plan computed
        QCOMPARE(rows(4), (QStringList{"26/04/01 26/04/02    ", "-", "-", "-"}));
        // After a load the focus waits in the order's start box.
        QCOMPARE(focused(), screen->startBox());
        // loadedOrder is the key that write and delete act on.
        QCOMPARE(screen->loadedOrder(), std::optional<qint64>(2600001));
    }

    void loadWithStoredStartPlansAtOnce()
    {
        load(QStringLiteral("26"), QStringLiteral("2"));
        QCOMPARE(screen->startBox()->shownText(), QStringLiteral("      26/04/17"));
        // Order 2 loads to the same plan that autoPlanButton gets for order 1, and row 3 stays
        // empty.
        QCOMPARE(rows(4), PlannedRows + QStringList{"-"});
        // the next order has no stored start: nothing of the previous one is used
        load(QStringLiteral("26"), QStringLiteral("1"));
        QCOMPARE(screen->startBox()->shownText(), QStringLiteral("      __/__/__"));
        QCOMPARE(rows(2), (QStringList{"26/04/01 26/04/02    ", "-"}));
    }

    // A re-plan right after a load counts a predecessor's days from the dates
    // it shows, not from the plan of the order shown before.
    void loadForgetsThePreviousPlan()
    {
        addOrder(26, 6, QStringLiteral("2026-04-30"), QVariant(), false);
        const QList<QVariantList> steps = {{0, 10, 40, 0, 100, 0}, {1, 10, 16, 10, 100, 10}, {2, 20, 16, 10, 50, 10}};
        for (const QVariantList &s : steps)
            db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl6, zdl11, zdl12, zdl16) VALUES (2600006, ?, ?, ?, ?, ?, ?)"),
                     s);
        db->exec(QStringLiteral("UPDATE zdl SET zdl4 = '2026-04-06', zdl5 = '2026-04-10' WHERE zdl1 = 2600006 AND zdl2 = 0"));
        load(QStringLiteral("26"), QStringLiteral("2"));  // planned at once: its first row has 3 days
        load(QStringLiteral("26"), QStringLiteral("6"));
        ScriptedMessages messages;
        // Leaving row 1's start box after typing a new date asks whether to re-plan from that row.
        type(screen->rowStartBox(1), QStringLiteral("260420"));
        messages.answerYes();
        focus(screen->hoursBox(1));
        // 20 to 23 April are four working days, Monday to Thursday, so 16 hours give 4 per day.
        // Row 2 starts a day after row 1 with the same figures.
        QCOMPARE(rows(3), (QStringList{"26/04/06 26/04/10    ", "26/04/20 26/04/23 4 4 4 8", "26/04/21 26/04/24 4 4 4 8"}));
    }

    void loadRefusals()
    {
        ScriptedMessages messages;
        // An unknown serial, a negative one and a nine-digit one all give the same refusal. For
        // example, 3 and 123456789 make key 123756789, which no order has.
        load(QStringLiteral("26"), QStringLiteral("99"));
        load(QStringLiteral("26"), QStringLiteral("-1"));
        load(QStringLiteral("3"), QStringLiteral("123456789"));
        QCOMPARE(messages.lines(), QStringList(3, "選択エラー: 受注が存在しません。"));
        QCOMPARE(focused(), screen->yearBox());
        // A refused load leaves nothing loaded, so the write below is refused too.
        QVERIFY(!screen->loadedOrder());
        messages.clear();
        // a stored start without a due date cannot be planned
        load(QStringLiteral("26"), QStringLiteral("4"));
        QCOMPARE(messages.lines(), QStringList{"予期せぬエラー: データが読み込めません。"});
        QCOMPARE(focused(), screen->yearBox());
        QVERIFY(!screen->loadedOrder());
        messages.clear();
        click(screen->writeButton());
        QCOMPARE(messages.lines(), QStringList{"更新エラー: 受注が存在しません。"});
        // Order 4's header is as addOrder left it: a start, and no end or due.
        QCOMPARE(header(2600004), QStringLiteral("2026-04-17|||0"));
    }

    void autoPlanButton()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        // Order 1 has no stored start; the button fills one in and plans the same rows that order
        // 2 gets on loading.
        click(screen->autoButton());
        QCOMPARE(screen->startBox()->shownText(), QStringLiteral("      26/04/17"));
        QCOMPARE(rows(4), PlannedRows + QStringList{"-"});

        ScriptedMessages messages;
        // A due date on a holiday is refused before any planning, and the focus is sent back to
        // the due box.
        type(screen->dueBox(), QStringLiteral("260429"));
        click(screen->autoButton());
        QCOMPARE(messages.lines(), QStringList{"日付エラー: 指定された製造納期は休日です。"});
        QCOMPARE(focused(), screen->dueBox());
    }

    void rowStartQuestion()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        // Row 1's start box; row 0 keeps its plan throughout.
        MaskEdBox *start = screen->rowStartBox(1);
        ScriptedMessages messages;

        // No: nothing changes, on to the row's end box
        focus(start);
        // Entering the box gives it the edit colour without selecting its text.
        QCOMPARE(startColour(1), Scheduler::startEditColour());
        QVERIFY(!start->hasSelectedText());
        messages.answerNo();
        focus(screen->hoursBox(1));
        QCOMPARE(messages.lines(), QStringList{"自動計算: 以降の計画を自動計算しますか？"});
        QCOMPARE(focused(), screen->rowEndBox(1));
        QCOMPARE(startColour(1), Scheduler::startIdleColour());
        QCOMPARE(rows(3), PlannedRows);

        // Yes: the row and those after it are re-planned from the new start
        messages.clear();
        // From 14 April, 14 to 21 April is 6 working days in a span of 8, and 20/6 shows as 3.33.
        // 22 to 30 April is 6 days in a span of 9, and 19/6 shows as 3.17.
        type(start, QStringLiteral("260414"));
        messages.answerYes();
        focus(screen->hoursBox(1));
        QCOMPARE(messages.lines(), QStringList{"自動計算: 以降の計画を自動計算しますか？"});
        QCOMPARE(rows(3), (QStringList{PlannedRows.at(0), "26/04/14 26/04/21 6 8 3.33 8", "26/04/22 26/04/30 6 9 3.17 6"}));
        QCOMPARE(focused(), screen->writeButton());
        QCOMPARE(startColour(1), Scheduler::startIdleColour());
        // The order's start box keeps 26/04/17, even though row 1 now starts earlier than row 0.
        QCOMPARE(screen->startBox()->shownText(), QStringLiteral("      26/04/17"));

        // no valid date: back to the row, still being edited
        messages.clear();
        // Four digits make no date. The error sends the focus to the overlap box, the box before
        // the start box in Enter order, and the start box keeps its edit colour.
        type(start, QStringLiteral("2604"));
        focus(screen->hoursBox(1));
        QCOMPARE(messages.lines(), QStringList{"作業範囲エラー: 作業期間が不正です。"});
        QCOMPARE(focused(), screen->overlapBox(1));
        QCOMPARE(startColour(1), Scheduler::startEditColour());
    }

    // Tab out of a row's start box stays in its row: the question or the error
    // sends the focus where it says, and the next keys typed go there.
    void rowStartLeftByTab()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        MaskEdBox *start = screen->rowStartBox(1);
        WindowManagedMessages messages;

        focus(start);
        messages.answerNo();
        tab(start);
        activate(main);
        QCOMPARE(messages.lines(), QStringList{"自動計算: 以降の計画を自動計算しますか？"});
        QCOMPARE(focused(), screen->rowEndBox(1));
        const QString hoursBefore = screen->hoursBox(1)->text();
        const QString endBefore = screen->rowEndBox(1)->shownText();
        // The typed 9 lands in the row's end box and leaves the hours box untouched.
        keys(focused(), QStringLiteral("9"));
        QCOMPARE(screen->hoursBox(1)->text(), hoursBefore);
        QVERIFY(screen->rowEndBox(1)->shownText() != endBefore);
        // Typing the old end back, digits only, restores its shown text.
        type(screen->rowEndBox(1), QString(endBefore).remove(QLatin1Char('/')).trimmed());
        QCOMPARE(screen->rowEndBox(1)->shownText(), endBefore);

        messages.clear();
        type(start, QStringLiteral("2604"));
        tab(start);
        activate(main);
        QCOMPARE(messages.lines(), QStringList{"作業範囲エラー: 作業期間が不正です。"});
        QCOMPARE(focused(), screen->overlapBox(1));
        // The year box keeps 26 through the error.
        QCOMPARE(screen->yearBox()->text(), QStringLiteral("26"));
    }

    void replanNeedsTheDueDate()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        ScriptedMessages messages;
        // The emptied due box is only noticed when the re-plan starts, after the Yes answer, as
        // the message order shows.
        type(screen->dueBox(), QString());
        focus(screen->rowStartBox(2));
        messages.answerYes();
        focus(screen->hoursBox(2));
        QCOMPARE(messages.lines(),
                 (QStringList{"自動計算: 以降の計画を自動計算しますか？", "日付エラー: 製造納期が不正です。"}));
        QCOMPARE(focused(), screen->dueBox());
        // The failed re-plan leaves row 2 idle and the rows as they were.
        QCOMPARE(startColour(2), Scheduler::startIdleColour());
        QCOMPARE(rows(3), PlannedRows);

        // nor is a plan written without it
        messages.clear();
        click(screen->writeButton());
        QCOMPARE(messages.lines(), QStringList{"日付エラー: 製造納期が不正です。"});
        QCOMPARE(focused(), screen->dueBox());
        QCOMPARE(header(2600001), QStringLiteral("||2026-04-30|0"));
        QCOMPARE(lines(2600001).at(1), QStringLiteral("1|||20|20|10|100|10"));
    }

    void rowEndRecomputesItsRow()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        // Moving row 0's end to 22 April gives 4 working days (17, 20, 21 and 22) in a span of 6,
        // and 24 hours over 4 days is 6. Rows 1 and 2 are not moved, even though row 1 also starts
        // on 22 April.
        type(screen->rowEndBox(0), QStringLiteral("260422"));
        tab(screen->rowEndBox(0));
        QCOMPARE(rows(3), (QStringList{"26/04/17 26/04/22 4 6 6 8", PlannedRows.at(1), PlannedRows.at(2)}));

        ScriptedMessages messages;
        // An end before the row's start of 17 April is refused, and the focus goes to that row's
        // start box.
        type(screen->rowEndBox(0), QStringLiteral("260416"));
        tab(screen->rowEndBox(0));
        QCOMPARE(messages.lines(), QStringList{"作業範囲エラー: 作業期間が不正です。"});
        QCOMPARE(focused(), screen->rowStartBox(0));
    }

    void firstOverlapBoxBecomes100()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        // Row 0 has no predecessor, so whatever is typed in its overlap box becomes 100 on
        // leaving, while row 1 keeps 40.
        type(screen->overlapBox(0), QStringLiteral("40"));
        tab(screen->overlapBox(0));
        QCOMPARE(screen->overlapBox(0)->text(), QStringLiteral("100"));
        type(screen->overlapBox(1), QStringLiteral("40"));
        focus(screen->hoursBox(1));
        QCOMPARE(screen->overlapBox(1)->text(), QStringLiteral("40"));
    }

    void enterChain()
    {
        type(screen->yearBox(), QStringLiteral("26"));
        enter(screen->yearBox());
        QCOMPARE(focused(), screen->serialBox());
        type(screen->serialBox(), QStringLiteral("1"));
        enter(screen->serialBox());  // loads the order
        QCOMPARE(focused(), screen->startBox());
        enter(screen->startBox());
        QCOMPARE(focused(), screen->autoButton());
        focus(screen->processBox(0));
        // The Enter order along a row: process, hours, predecessor process, overlap, then the
        // row's start box.
        const QList<QWidget *> row0 = {screen->processBox(0), screen->hoursBox(0), screen->predProcessBox(0),
                                       screen->overlapBox(0), screen->rowStartBox(0)};
        for (int i = 0; i + 1 < row0.size(); ++i) {
            enter(row0.at(i));
            QCOMPARE(focused(), row0.at(i + 1));
        }
        ScriptedMessages messages;
        // Leaving a start box by Enter also asks the re-plan question. No moves on to the end box,
        // and Enter there starts the next row.
        messages.answerNo();
        enter(screen->rowStartBox(0));
        QCOMPARE(focused(), screen->rowEndBox(0));
        enter(screen->rowEndBox(0));
        QCOMPARE(focused(), screen->processBox(1));
    }

    void writeStoresThePlan()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        // what the scheduler never stores
        screen->processBox(1)->setCurrentIndex(2);
        type(screen->overlapBox(2), QStringLiteral("50"));
        type(screen->hoursBox(2), QStringLiteral("12.5"));
        click(screen->writeButton());
        QCOMPARE(lines(2600001), (QStringList{"0|2026-04-17|2026-04-21|24|10|0|100|0",
                                              "1|2026-04-22|2026-04-26|20|20|10|100|10",
                                              "2|2026-04-27|2026-04-30|12.5|30|20|100|20"}));
        // The header gets the plan's first start and last end, and 56 for 24 + 20 + 12.5 hours.
        QCOMPARE(header(2600001), QStringLiteral("2026-04-17|2026-04-30|2026-04-30|56"));
        // A successful write clears the screen and leaves nothing loaded, with the focus back in
        // the year box.
        QCOMPARE(screen->itemBox()->text(), QString());
        QCOMPARE(screen->processBox(0)->currentText(), QString());
        QCOMPARE(screen->dueBox()->shownText(), QStringLiteral("      __/__/__"));
        QCOMPARE(focused(), screen->yearBox());
        QVERIFY(!screen->loadedOrder());
    }

    // An overlap of 90 % on a five-day predecessor is one working day, so the
    // plan starts a day later than five plus two days back from the due date.
    void overlapOfWholeDaysIsPlannedAndStored()
    {
        // Calendar months for an order due 30 May 2003.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2003, 4, ?)"), {monthFlags(2003, 4, {29})});
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2003, 5, '0011100001100000110000011000001')"));
        addOrder(3, 1, QStringLiteral("2003-05-30"), QVariant(), false);
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl6, zdl11, zdl12, zdl16) VALUES "
                                "(300001, 0, 10, 40, 0, 100, 0), (300001, 1, 20, 16, 10, 90, 10)"));
        load(QStringLiteral("3"), QStringLiteral("1"));
        click(screen->autoButton());
        QCOMPARE(screen->startBox()->shownText(), QStringLiteral("      03/05/23"));
        // 40 hours over 4 days shows 10, and 16 hours over 2 days shows 8. 23 to 28 May is a span
        // of 6.
        QCOMPARE(rows(3), (QStringList{"03/05/23 03/05/28 4 6 10 8", "03/05/29 03/05/30 2 2 8 8", "-"}));
        click(screen->writeButton());
        QCOMPARE(lines(300001), (QStringList{"0|2003-05-23|2003-05-28|40|10|0|100|0",
                                             "1|2003-05-29|2003-05-30|16|20|10|90|10"}));
        // 40 + 16 gives 56 in zmm15.
        QCOMPARE(header(300001), QStringLiteral("2003-05-23|2003-05-30|2003-05-30|56"));
    }

    void writeGivesAnOrderWithoutLinesItsLines()
    {
        load(QStringLiteral("26"), QStringLiteral("3"));
        click(screen->autoButton());
        // With no lines to plan, the button leaves the start box empty.
        QCOMPARE(screen->startBox()->shownText(), QStringLiteral("      __/__/__"));
        type(screen->hoursBox(0), QStringLiteral("8"));
        // The write creates all fifteen lines, zero-filled except for the typed hours. The header
        // keeps an empty start, takes 28 April as end and due, and totals 8 hours.
        click(screen->writeButton());
        const QStringList stored = lines(2600003);
        QCOMPARE(stored.size(), 15);
        QCOMPARE(stored.at(0), QStringLiteral("0|||8|0|0|0|0"));
        QCOMPARE(stored.at(14), QStringLiteral("14|||0|0|0|0|0"));
        QCOMPARE(header(2600003), QStringLiteral("|2026-04-28|2026-04-28|8"));
    }

    void writeStoresHoursToFourPlaces()
    {
        load(QStringLiteral("26"), QStringLiteral("3"));
        click(screen->autoButton());
        type(screen->hoursBox(0), QStringLiteral("2.34565"));    // a half: to the even digit
        // This value is rounded up to 12.3457.
        type(screen->hoursBox(1), QStringLiteral("12.3456789"));
        click(screen->writeButton());
        const QStringList stored = lines(2600003);
        QCOMPARE(stored.at(0), QStringLiteral("0|||2.3456|0|0|0|0"));
        QCOMPARE(stored.at(1), QStringLiteral("1|||12.3457|0|0|0|0"));
        // 2.3456 + 12.3457 = 14.6913, which reads 14 in zmm15.
        QCOMPARE(header(2600003), QStringLiteral("|2026-04-28|2026-04-28|14"));
    }

    // Planned hours, or the order's hours total, beyond the range of the
    // suite's amounts refuse the write; the focus goes to the row that does
    // not fit. Hours just inside the range are stored as they are.
    void hoursBeyondTheRange_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("refusedRow");  // -1: written
        QTest::addColumn<QString>("stored");  // the first line's zdl6 and the order's zmm15
        // Twenty digits, too large for any row.
        const QString huge = QStringLiteral("99999999999999999999");
        QTest::newRow("a row beyond the range") << huge << "" << 0 << "";
        QTest::newRow("a later row beyond the range") << "8" << huge << 1 << "";
        // Each 900000000000000 is below 922337203685477, but their sum of 1800000000000000 is not,
        // so the refusal points at row 1.
        QTest::newRow("rows that fit, their total not") << "900000000000000" << "900000000000000" << 1 << "";
        QTest::newRow("just inside the range") << "922337203685477" << "" << -1 << "922337203685477|922337203685477";
    }
    void hoursBeyondTheRange()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, refusedRow);
        QFETCH(QString, stored);
        // Taken before any write, to show that a refusal leaves the header alone.
        const QString before = header(2600003);
        load(QStringLiteral("26"), QStringLiteral("3"));
        type(screen->hoursBox(0), first);
        type(screen->hoursBox(1), second);
        ScriptedMessages messages;
        click(screen->writeButton());
        // A refusedRow of -1 means the write succeeds with no message.
        if (refusedRow < 0) {
            QCOMPARE(messages.lines(), QStringList{});
            // Field 3 of the first line is zdl6, and field 3 of the header is zmm15.
            QCOMPARE(lines(2600003).at(0).section(QLatin1Char('|'), 3, 3) + QLatin1Char('|')
                         + header(2600003).section(QLatin1Char('|'), 3, 3),
                     stored);
            return;
        }
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: 数値が大きすぎます。")});
        QCOMPARE(messages.shown.at(0).kind, Messages::Kind::Exclamation);
        QCOMPARE(lines(2600003), QStringList{});  // not even the new order's fifteen lines
        QCOMPARE(header(2600003), before);
        // Refused input stays in the boxes, and the order stays loaded.
        QCOMPARE(screen->hoursBox(0)->text(), first);
        QCOMPARE(screen->hoursBox(1)->text(), second);
        QCOMPARE(screen->loadedOrder(), std::optional<qint64>(2600003));
        QCOMPARE(focused(), screen->hoursBox(refusedRow));
    }

    void deleteClearsThePlan()
    {
        // Gives order 1 a planned-looking header, so delete has something to clear.
        db->exec(QStringLiteral("UPDATE zmm SET zmm8 = '2026-04-01', zmm9 = '2026-04-30', zmm15 = 63 WHERE zmm1 = 2600001"));
        const QStringList before = lines(2600001);
        ScriptedMessages messages;
        load(QStringLiteral("26"), QStringLiteral("1"));
        messages.clear();  // the stored start was planned on loading
        messages.answerNo();
        // Answering No keeps the lines, yet still clears the screen.
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{"削除確認: 計画を削除してもよろしいですか？"});
        QCOMPARE(lines(2600001), before);
        QCOMPARE(screen->itemBox()->text(), QString());

        load(QStringLiteral("26"), QStringLiteral("1"));
        messages.clear();
        messages.answerYes();
        click(screen->deleteButton());
        // Yes empties every line's dates but keeps hours, processes and links. The header loses
        // start and end and its total goes to 0, while the due date is kept.
        QCOMPARE(lines(2600001), (QStringList{"0|||24|10|0|100|0", "1|||20|20|10|100|10", "2|||19|30|20|100|20"}));
        QCOMPARE(header(2600001), QStringLiteral("||2026-04-30|0"));
        QCOMPARE(focused(), screen->yearBox());

        messages.clear();
        load(QStringLiteral("26"), QStringLiteral("3"));
        // Order 3 has no lines, so delete is refused without a question, and the screen keeps the
        // order.
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{"削除エラー: 受注が存在しません。"});
        QCOMPARE(screen->itemBox()->text(), QStringLiteral("ギヤボックス GB-3"));
    }

    void writeActsOnTheLoadedOrderOnly()
    {
        ScriptedMessages messages;
        click(screen->writeButton());
        QCOMPARE(messages.lines(), QStringList{"更新エラー: 受注が存在しません。"});
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        type(screen->yearBox(), QStringLiteral("5"));  // the boxes now name order 5-7
        messages.clear();
        click(screen->writeButton());
        // Both refusals carry the 更新エラー title, including delete's.
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), (QStringList{"更新エラー: 受注が存在しません。", "更新エラー: 受注が存在しません。"}));
        // Neither order's header changes, and the screen still shows order 1's item.
        QCOMPARE(header(500007), QStringLiteral("||2026-04-30|0"));
        QCOMPARE(header(2600001), QStringLiteral("||2026-04-30|0"));
        QCOMPARE(screen->itemBox()->text(), QStringLiteral("ギヤボックス GB-1"));
    }

    void failedWriteLeavesNothingHalfDone()
    {
        // The trigger aborts every update of zmm.
        db->exec(QStringLiteral("CREATE TRIGGER no_header BEFORE UPDATE ON zmm BEGIN SELECT RAISE(ABORT, 'header locked'); END"));
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        const QStringList before = lines(2600001);
        ScriptedMessages messages;
        click(screen->writeButton());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.at(0).title, QStringLiteral("更新エラー"));
        QVERIFY(messages.shown.at(0).text.startsWith(QStringLiteral("データベースの更新に失敗しました。\n")));
        // The lines still match the reading taken before the click, so no part of the failed write
        // is kept. The screen keeps the plan and the loaded order.
        QCOMPARE(lines(2600001), before);
        QCOMPARE(rows(3), PlannedRows);
        QCOMPARE(screen->loadedOrder(), std::optional<qint64>(2600001));
    }

    void orderListHandsTheNumberBack()
    {
        // Clicking the order caption opens the pick list, and its start button fills it.
        QTest::mouseClick(screen->orderCaption(), Qt::LeftButton);
        OrderPickList *list = screen->orderList();
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("scheduler_01"));
        click(list->startButton());
        // Each entry shows the key as seven digits with leading zeros, followed by the item name.
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 0500007 : ギヤボックス GB-7"));
        doubleClickRow(list->list1(), 0);
        // The list goes away after the double click, so QTRY polls until it has gone.
        QTRY_VERIFY(!screen->orderList());
        QCOMPARE(screen->yearBox()->text(), QStringLiteral("5"));
        QCOMPARE(screen->serialBox()->text(), QStringLiteral("7"));
        QTRY_COMPARE(focused(), screen->serialBox());
        // Only leaving the serial box loads the picked order.
        tab(screen->serialBox());
        QCOMPARE(screen->itemBox()->text(), QStringLiteral("ギヤボックス GB-7"));
    }

    // Picked while a row's start box holds the focus: the row's question comes
    // first, and whatever it is answered, the picked number is in the boxes
    // with the focus in the serial box, so that leaving it loads that order.
    void orderListPickedFromARowStart_data()
    {
        QTest::addColumn<bool>("replan");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void orderListPickedFromARowStart()
    {
        QFETCH(bool, replan);
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        focus(screen->rowStartBox(1));
        QTest::mouseClick(screen->orderCaption(), Qt::LeftButton);
        click(screen->orderList()->startButton());
        WindowManagedMessages messages;
        // The pick sets off the row's pending question, and either answer must leave 5 and 7 in
        // the boxes.
        replan ? messages.answerYes() : messages.answerNo();
        doubleClickRow(screen->orderList()->list1(), 0);
        activate(main);
        QTRY_VERIFY(!screen->orderList());
        QCOMPARE(messages.lines(), QStringList{"自動計算: 以降の計画を自動計算しますか？"});
        QCOMPARE((QStringList{screen->yearBox()->text(), screen->serialBox()->text()}), (QStringList{"5", "7"}));
        QTRY_COMPARE(focused(), screen->serialBox());
        tab(screen->serialBox());
        QCOMPARE(screen->itemBox()->text(), QStringLiteral("ギヤボックス GB-7"));
    }

    // A day marked as a holiday in the calendar window counts at the next planning.
    void calendarChangeCountsAtTheNextPlan()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->autoButton());
        QCOMPARE(rows(3), PlannedRows);
        click(screen->calendarButton());
        Holiday *calendar = screen->calendarWindow();
        QVERIFY(calendar);
        type(calendar->yearBox()->lineEdit(), QStringLiteral("2026"));
        type(calendar->monthBox()->lineEdit(), QStringLiteral("4"));
        click(calendar->findChild<QPushButton *>(QStringLiteral("Command5")));
        for (int i = 1; i <= Holiday::ButtonCount; ++i)
            if (calendar->dayButton(i)->text() == QStringLiteral("28"))
                click(calendar->dayButton(i));
        click(calendar->findChild<QPushButton *>(QStringLiteral("Command2")));
        // Position 28 of cal3 reads 1 right after Command2, so the change is already in the
        // database.
        QCOMPARE(db->value(QStringLiteral("SELECT substr(cal3, 28, 1) FROM cal WHERE cal1 = 2026 AND cal2 = 4")).toString(),
                 QStringLiteral("1"));
        click(calendar->findChild<QPushButton *>(QStringLiteral("Command4")));
        // Emptied so that this click chooses a start again, as the first click did.
        type(screen->startBox(), QString());
        click(screen->autoButton());
        // With 28 April also off, 16, 17 and 20 April give 3 days in a span of 5; 21 to 23 April
        // give 3 in 3; and 24, 27 and 30 April give 3 in a span of 7.
        QCOMPARE(rows(3), (QStringList{"26/04/16 26/04/20 3 5 8 8", "26/04/21 26/04/23 3 3 6.67 8",
                                       "26/04/24 26/04/30 3 7 6.33 6"}));
    }

    void calendarWindowEndsAlone()
    {
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->calendarButton());
        // QPointer reads as null once the window is destroyed, so QTRY can wait for the close.
        QPointer<Holiday> calendar = screen->calendarWindow();
        QVERIFY(calendar);
        QCOMPARE(calendar->windowTitle(), QStringLiteral("稼働日設定"));
        // Command4 closes only the calendar; the main window and the loaded order stay.
        click(calendar->findChild<QPushButton *>(QStringLiteral("Command4")));
        QTRY_VERIFY(!calendar);
        QVERIFY(main->isVisible());
        QCOMPARE(screen->itemBox()->text(), QStringLiteral("ギヤボックス GB-1"));
    }
};

// Builds the QApplication the widgets need and runs each private slot, with init and cleanup
// around every test.
QTEST_MAIN(SchedulerTest)
#include "tst_scheduler.moc"
