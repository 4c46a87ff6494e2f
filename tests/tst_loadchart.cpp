// The workload chart screen and its day breakdown, driven as a user would:
// choosing the subject, "表 示", the month buttons, clicks on day columns, the
// breakdown's rows and pages, and the progress sheet opened from a row.
#include "chartvalues.h"
#include "clock.h"
#include "daybreakdown.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "loadchart.h"
#include "monthcontrols.h"
#include "printservice.h"
#include "progresssheet.h"
#include "testkit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace UserInput;
using TestData::monthFlags;
using ChartRules::Cell;

namespace {

// Reads the palette's Window colour, which is how the chart, its axis and the breakdown show
// state. Tests compare this colour to expected values instead of reading pixels.
QColor back(QWidget *w) { return w->palette().color(QPalette::Window); }

} // namespace

// Each test gets a fresh TestDb and a fixed clock from init and builds its own chart with open.
// Cleanup then deletes the breakdown's sheet and the host window, drops the database and unsets
// the clock, so nothing carries over between tests.
class LoadChartTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Set only by open(). Cleanup deletes main and the sheet but never this pointer.
    LoadChart *chart = nullptr;
    // The window that host() returns for the chart. Cleanup deletes it and sets it back to null,
    // so a later delete does nothing.
    MDIForm1 *main = nullptr;

    // The order number is split at 100000 into zmm2 and zmm3; 300001 gives 3 and 1, which the
    // breakdown shows as "03-00001". zmm8 and zmm9 are fixed to the window the breakdown shows as
    // "05/01～05/30", and `due` goes to zmm5, shown as "05/20".
    void order(int number, const char *item, const char *due)
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm8, zmm9) "
                                "VALUES (?, ?, ?, ?, ?, '2003-05-01', '2003-05-30')"),
                 {number, number / 100000, number % 100000, QString::fromUtf8(item), QLatin1String(due)});
    }
    // One zdl line: order, line number, process code, start and end dates, hours and name. With
    // the default null QVariant, zdl10 is stored as NULL, as for order 300004.
    void line(int number, int lineNo, int process, const char *start, const char *end, double hours,
              const QVariant &name = QVariant())
    {
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl4, zdl5, zdl6, zdl10) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {number, lineNo, process, QLatin1String(start), QLatin1String(end), hours, name});
    }
    // Creates the chart from whatever rows already exist, so tests that change ctl, cal or zdl
    // must do so before calling it. withoutControlRow deletes ctl first and sees one subject.
    void open()
    {
        chart = new LoadChart;
        main = host(chart);
    }
    // Looks the button up by object name and returns null if there is none.
    QPushButton *button(const char *name) { return chart->findChild<QPushButton *>(QLatin1String(name)); }
    // Picks a subject entry as a user would. The chart reacts by clearing itself and waiting for
    // the next draw.
    void choose(const QString &entry) { UserInput::choose(chart->subject(), entry); }
    // The column of a day as letters: C cyan, R red, Y yellow, from level 1 up.
    QString column(int day)
    {
        QString out;
        // Starts at level 1 because level 0 is the day's header cell, which clickDay(12, 0) treats
        // as the header.
        for (int k = 1; k <= ChartRules::Levels; ++k) {
            const QColor c = back(chart->cell(day, k));
            // A colour outside the three letters adds '?' so an unexpected colour fails the
            // comparison. The last colour checked adds nothing, so an unpainted column yields an
            // empty string.
            if (c == Kit::vb(0x00FFFF00))
                out += QLatin1Char('C');
            else if (c == Kit::vb(0x000000FF))
                out += QLatin1Char('R');
            else if (c == Kit::vb(0x0000FFFF))
                out += QLatin1Char('Y');
            else if (c != Kit::vb(0x00C0E0FF))
                out += QLatin1Char('?');
        }
        // One letter per painted level, lowest first; "CCRRR" is five levels, the top three in the
        // over-capacity colour.
        return out;
    }
    QStringList paintedDays()
    {
        QStringList out;
        // Always scans 31 days whatever the month's length. Days with an empty column are left
        // out, so a blank chart gives an empty list.
        for (int d = 1; d <= 31; ++d)
            if (!column(d).isEmpty())
                out << QStringLiteral("%1:%2").arg(d).arg(column(d));
        return out;
    }
    // Returns the chart's breakdown after the click. It is null when the click opens none, as
    // before any draw or on a day without hours.
    DayBreakdown *clickDay(int day, int level = 1)
    {
        click(chart->cell(day, level));
        return chart->breakdown();
    }
    // The six column texts of breakdown row k. The tests count rows from 1.
    static QStringList row(DayBreakdown *b, int k)
    {
        QStringList out;
        for (int e = 0; e < 6; ++e)
            out << b->cell(k, e)->text();
        return out;
    }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        // May 20 2003 makes the month caption "03 年 05 月" and makes order 300001, due 05/20, the
        // one due today.
        Clock::setToday(QDate(2003, 5, 20));
        // as at the start of the program
        wk_DB::DailyHours.fill(0);
        // These are namespace-level globals that outlive any single chart. Without this reset, one
        // test's draw would leave its totals for the next.
        wk_DB::Capacity = wk_DB::CompanyCapacity = wk_DB::CompanyAxisStep = 0;
        db = std::make_unique<TestDb>();
        // April to June 2003 each get a cal row. May lists days 3 to 6, which
        // opensEmptyAtTheCurrentMonth expects in the off-day header colour. June must exist
        // because the draw of May reads it, as missingCalendarStopsTheDraw shows.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2003, 4, ?), (2003, 5, ?), (2003, 6, ?)"),
                 {monthFlags(2003, 4, {29}), monthFlags(2003, 5, {3, 4, 5, 6}), monthFlags(2003, 6)});
        // ctl6 is the whole-company capacity shown as "20". ctl5 is the step put back when the
        // whole company is chosen again, though the box shows 8 at opening.
        db->exec(QStringLiteral("INSERT INTO ctl (ctl5, ctl6) VALUES (10, 20)"));
        // Process 10 has capacity 7.5 and step 2.5. Process 20 has capacity 6.5 and a NULL step,
        // the case in which a draw writes 1 into the step box.
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot3, kot6) VALUES (10, '切断', 7.5, 2.5), (20, '溶接', 6.5, NULL)"));
        order(300001, "フランジ", "2003-05-20");
        // Spans May 12 to 15, so this line shows on each of those days. The breakdown lists it
        // with 3 hours on days 12 and 13.
        line(300001, 0, 10, "2003-05-12", "2003-05-15", 10, QStringLiteral("切断"));
        line(300001, 1, 20, "2003-05-12", "2003-05-12", 30, QStringLiteral("溶接"));
        order(300002, "ギヤボックス", "2003-05-21");
        line(300002, 0, 10, "2003-05-12", "2003-05-12", 5, QStringLiteral("切断"));
        // Having no zmm row, this line appears in the breakdown with only its number and hours.
        line(300003, 0, 20, "2003-05-12", "2003-05-12", 2, QStringLiteral("溶接")); // its order is gone
        // Runs from May 29 into June with no order and no name. It paints June 2 and 3 and is the
        // booking "300004 2003-06-03" checked in failedDrawReportsIt.
        line(300004, 0, 10, "2003-05-29", "2003-06-03", 4);                           // into June
    }
    void cleanup()
    {
        // The sheet is reached through a static accessor, so it is deleted on its own before the
        // host window.
        if (DayBreakdown::sheet())
            delete DayBreakdown::sheet().data();
        delete main;
        main = nullptr;
        db.reset();
        // An invalid date unsets the fixed clock for whatever runs after this test.
        Clock::setToday(QDate());
    }

    void opensEmptyAtTheCurrentMonth()
    {
        open();
        QCOMPARE(chart->windowTitle(), QStringLiteral("工数山積み表"));
        QCOMPARE(chart->month()->caption()->text(), QStringLiteral("03 年 05 月"));
        // The whole company plus one entry per kot row.
        QCOMPARE(chart->subject()->count(), 3);
        QCOMPARE(chart->subject()->itemText(0), QStringLiteral(" 000 : 全　社"));
        QCOMPARE(chart->subject()->itemText(1), QStringLiteral(" 010 : 切断"));
        QCOMPARE(chart->subject()->currentText(), QStringLiteral(" 000 : 全　社"));
        QCOMPARE(chart->stepBox()->text(), QStringLiteral("8"));       // not ctl5
        QCOMPARE(chart->capacityBox()->text(), QStringLiteral("20"));
        QCOMPARE(back(chart->cell(3, 0)), Kit::vb(0x008080FF));        // Saturday
        QCOMPARE(back(chart->cell(6, 0)), Kit::vb(0x008080FF));        // Golden Week
        QCOMPARE(back(chart->cell(7, 0)), Kit::buttonFace());
        // Nothing is drawn until "表 示" is pressed.
        QVERIFY(paintedDays().isEmpty());
        QCOMPARE(chart->axis(1)->text(), QString());
        QCOMPARE(focused(), chart->subject());
        QVERIFY(!clickDay(12));                                          // nothing drawn yet
    }

    void drawsTheWholeCompany()
    {
        open();
        // Command3 is the "表 示" button.
        click(button("Command3"));
        // day 12: 3 + 30 + 5 + 2 = 40 hours against 20 a day, step 8
        QCOMPARE(paintedDays(), QStringList({"12:CCRRR", "13:C", "14:C", "15:C", "29:C", "30:C"}));
        // Level 2 is labelled 2 × 8 = 16. The axis cell of level 2 (16 hours, within 20) and that
        // of level 3 (24, past 20) take different colours.
        QCOMPARE(chart->axis(2)->text(), QStringLiteral("16"));
        QCOMPARE(back(chart->axis(2)), Kit::vb(0x00FFFFC0));
        QCOMPARE(back(chart->axis(3)), Kit::vb(0x00C0C0FF));
        // The tooltip sits on the topmost painted level, 5 for 40 hours. Level 6 above it has
        // none.
        QCOMPARE(chart->cell(12, 5)->toolTip(), QStringLiteral(" 03年05月12日の予定工数は 40 時間です。"));
        QCOMPARE(chart->cell(12, 6)->toolTip(), QString());
        // The global is indexed by day of month and holds the day's total after the draw.
        QCOMPARE(wk_DB::DailyHours[12], 40);

        // another subject clears the chart and waits for "表 示"
        choose(QStringLiteral(" 010 : 切断"));
        QVERIFY(paintedDays().isEmpty());
        QCOMPARE(chart->stepBox()->text(), QStringLiteral("2.5"));
        QCOMPARE(chart->capacityBox()->text(), QStringLiteral("8"));    // 7.5 rounds to even
        QCOMPARE(chart->axis(1)->text(), QString());
        click(button("Command3"));
        // Days 12 and 13 on step 2.5 against capacity 8: day 12 has 3 + 5 = 8 hours, four levels,
        // with 4 × 2.5 = 10 the first past 8. Day 13 has 3 hours, two levels.
        QCOMPARE(paintedDays(), QStringList({"12:CCCR", "13:CC", "14:CC", "15:C", "29:C", "30:C"}));

        // no step: the draw writes 1
        choose(QStringLiteral(" 020 : 溶接"));
        QCOMPARE(chart->stepBox()->text(), QString());
        QCOMPARE(chart->capacityBox()->text(), QStringLiteral("6"));    // 6.5 rounds to even
        click(button("Command3"));
        QCOMPARE(chart->stepBox()->text(), QStringLiteral("1"));
        // 30 + 2 = 32 hours at step 1 give 32 levels; the first 6 fit capacity 6 and the other 26
        // are over.
        QCOMPARE(paintedDays(), QStringList({"12:" + QString(6, QLatin1Char('C')) + QString(26, QLatin1Char('R'))}));

        // a typed step is used by the next draw; the whole company brings back ctl5
        type(chart->stepBox(), QStringLiteral("16"));
        click(button("Command3"));
        // With step 16 the same 32 hours take two levels, both over the capacity of 6.
        QCOMPARE(paintedDays(), QStringList({"12:RR"}));
        choose(QStringLiteral(" 000 : 全　社"));
        QCOMPARE(chart->stepBox()->text(), QStringLiteral("10"));
        QCOMPARE(chart->capacityBox()->text(), QStringLiteral("20"));
    }

    void monthButtonsRedraw()
    {
        open();
        click(button("Command3"));
        // The month buttons redraw at once without another press of "表 示". June shows only order
        // 300004's days 2 and 3.
        click(chart->month()->forwardButton());
        QCOMPARE(chart->month()->caption()->text(), QStringLiteral("03 年 06 月"));
        QCOMPARE(paintedDays(), QStringList({"2:C", "3:C"}));
        QCOMPARE(back(chart->cell(1, 0)), Kit::vb(0x008080FF));        // Sunday
        QCOMPARE(back(chart->cell(2, 0)), Kit::buttonFace());
        QCOMPARE(back(chart->cell(7, 0)), Kit::vb(0x008080FF));
        click(chart->month()->backButton());
        QCOMPARE(paintedDays().first(), QStringLiteral("12:CCRRR"));
    }

    void missingCalendarStopsTheDraw()
    {
        // Only June's row goes, yet drawing May stops with a message naming June.
        db->exec(QStringLiteral("DELETE FROM cal WHERE cal2 = 6"));
        open();
        ScriptedMessages messages;
        click(button("Command3"));
        QCOMPARE(messages.lines(), QStringList({"設定エラー: 2003年06月のカレンダーが存在しません。"}));
        QVERIFY(paintedDays().isEmpty());
        // The axis is already labelled with the step when the draw stops, but no bar is painted
        // and no day can be opened.
        QCOMPARE(chart->axis(1)->text(), QStringLiteral("8"));
        QVERIFY(!clickDay(12));
    }

    // A draw whose statement fails reports it through the suite's messages,
    // draws no bars and leaves the bookings of the draw before.
    void failedDrawReportsIt()
    {
        open();
        click(button("Command3"));
        // Joins every booking's ksf1, ksf3 and ksf4 into one string, so the whole temp table can
        // be compared before and after a failed draw.
        const QString bookings = QStringLiteral("SELECT group_concat(ksf1 || ' ' || ksf3 || ' ' || ksf4, ',') FROM temp.ksf");
        const QVariant booked = db->value(bookings);
        QVERIFY(booked.toString().contains(QStringLiteral("300004 2003-06-03 ")));
        ScriptedMessages messages;

        // Refuses only the booking for order 300002, so the draw fails partway through writing its
        // bookings.
        Db::sys()->exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON temp.ksf WHEN NEW.ksf1 = 300002"
                                       " BEGIN SELECT RAISE(ABORT, 'ksf is closed'); END"));
        click(button("Command3"));
        QCOMPARE(messages.lines(), QStringList({"更新エラー: データベースの更新に失敗しました。\nksf is closed"}));
        QVERIFY(paintedDays().isEmpty());
        QVERIFY(!clickDay(12));
        // The earlier draw's bookings are still there unchanged, so none of the failed draw's
        // partial writes stayed.
        QCOMPARE(db->value(bookings), booked);

        Db::sys()->exec(QStringLiteral("DROP TRIGGER temp.refuse"));
        // Renaming zdl makes the draw's read fail rather than its write, which is reported as the
        // unexpected-error message.
        Db::sys()->exec(QStringLiteral("ALTER TABLE zdl RENAME TO zdl_gone"));
        messages.clear();
        click(button("Command3"));
        QCOMPARE(messages.lines(), QStringList({"予期せぬエラー: データが読み込めません。"}));
        QVERIFY(paintedDays().isEmpty());
        QCOMPARE(db->value(bookings), booked);
    }

    void withoutControlRow()
    {
        db->exec(QStringLiteral("DELETE FROM ctl"));
        open();
        // Without a control row only one subject is offered, even though kot still has two rows.
        QCOMPARE(chart->subject()->count(), 1);
        QCOMPARE(chart->stepBox()->text(), QString());
        QCOMPARE(chart->capacityBox()->text(), QString());
        click(button("Command3"));
        QCOMPARE(chart->stepBox()->text(), QStringLiteral("1"));
        // With capacity 0 every level is over. Day 15 is one level, a single R.
        QCOMPARE(column(15), QStringLiteral("R"));                        // capacity 0: everything over
        QCOMPARE(back(chart->axis(1)), Kit::vb(0x00C0C0FF));
    }

    void breakdownOfADayWhoseBookingsAreGone()
    {
        open();
        click(button("Command3"));
        // Bookings are removed after the draw, so the day's column is still painted but its
        // breakdown has nothing to list.
        Db::sys()->exec(QStringLiteral("DELETE FROM temp.ksf"));
        ScriptedMessages messages;
        DayBreakdown *b = clickDay(12);
        QVERIFY(b);
        QCOMPARE(messages.lines(), QStringList({"表示確認: 表示データが存在しません。"}));
        // The header fields are still filled from the day and the capacity.
        QCOMPARE(b->box(QStringLiteral("Text1"))->text(), QStringLiteral("2003/05/12"));
        QCOMPARE(b->box(QStringLiteral("Text3"))->text(), QStringLiteral("20"));
        QCOMPARE(row(b, 1), QStringList(6, QString()));
        click(b->cell(1, 0));
        // An empty row opens no progress sheet.
        QVERIFY(!DayBreakdown::sheet());
    }

    void breakdownListsTheDay()
    {
        open();
        click(button("Command3"));
        DayBreakdown *b = clickDay(12, 0);     // the day's header
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QStringLiteral("工数内訳"));
        QTRY_COMPARE(focused(), b->findChild<QPushButton *>(QStringLiteral("Command4")));
        QCOMPARE(b->box(QStringLiteral("Text1"))->text(), QStringLiteral("2003/05/12"));
        // Text4 is capacity minus hours: 20 - 40 = -20.
        QCOMPARE(b->box(QStringLiteral("Text2"))->text(), QStringLiteral("40"));
        QCOMPARE(b->box(QStringLiteral("Text3"))->text(), QStringLiteral("20"));
        QCOMPARE(b->box(QStringLiteral("Text4"))->text(), QStringLiteral("-20"));
        // The order-less line comes first, then orders by due date 05/20 and 05/21. Lines of one
        // order follow in line order, each with its hours for this day.
        QCOMPARE(row(b, 1), QStringList({"03-00003", "", "", "", "", "2"}));
        QCOMPARE(row(b, 2), QStringList({"03-00001", "フランジ", "05/01～05/30", "05/20", " 切断", "3"}));
        QCOMPARE(row(b, 3), QStringList({"03-00001", "フランジ", "05/01～05/30", "05/20", " 溶接", "30"}));
        QCOMPARE(row(b, 4), QStringList({"03-00002", "ギヤボックス", "05/01～05/30", "05/21", " 切断", "5"}));
        QCOMPARE(row(b, 5), QStringList(6, QString()));
        QCOMPARE(back(b->cell(1, 3)), Kit::vb(0x00FFFFC0));
        QCOMPARE(back(b->cell(2, 3)), Kit::vb(0x00C0C0FF));              // due today
        QCOMPARE(back(b->cell(4, 3)), Kit::vb(0x00FFFFC0));
        // Four rows fit on one page, so both paging buttons stay disabled.
        QVERIFY(!b->findChild<QPushButton *>(QStringLiteral("Command5"))->isEnabled());
        QVERIFY(!b->findChild<QPushButton *>(QStringLiteral("Command6"))->isEnabled());

        // a row opens its order's sheet; the gone order an empty one; an empty row nothing
        click(b->cell(3, 4));
        QPointer<ProgressSheet> sheet = DayBreakdown::sheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->objectName(), QStringLiteral("loadchart_01_01"));
        QCOMPARE(sheet->box(QStringLiteral("Text17"))->text(), QStringLiteral("1"));
        QCOMPARE(sheet->lineCell(2, 1)->text(), QStringLiteral("溶接"));
        // Clicking another row closes the current sheet and opens a new one. The gone order gets a
        // sheet with Text17 empty.
        click(b->cell(1, 0));
        QTRY_VERIFY(!sheet);
        sheet = DayBreakdown::sheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->box(QStringLiteral("Text17"))->text(), QString());
        click(b->cell(5, 0));
        // An empty row leaves the open sheet as it is.
        QCOMPARE(DayBreakdown::sheet().data(), sheet.data());

        // another day replaces the breakdown; a day without hours only closes it
        QPointer<DayBreakdown> first = b;
        QVERIFY(clickDay(13));
        QTRY_VERIFY(!first);
        QCOMPARE(row(chart->breakdown(), 1), QStringList({"03-00001", "フランジ", "05/01～05/30", "05/20", " 切断", "3"}));
        first = chart->breakdown();
        // Day 16 has no hours, so the click returns null while still closing the open breakdown.
        QVERIFY(!clickDay(16));
        QTRY_VERIFY(!first);
        QVERIFY(sheet); // the sheet stays
    }

    void breakdownPagesThroughTheDay()
    {
        for (int i = 0; i < 30; ++i)
            line(300100 + i, 0, 10, "2003-05-14", "2003-05-14", 1);
        open();
        click(button("Command3"));
        DayBreakdown *b = clickDay(14);
        QVERIFY(b);
        QPushButton *next = b->findChild<QPushButton *>(QStringLiteral("Command5"));
        QPushButton *previous = b->findChild<QPushButton *>(QStringLiteral("Command6"));
        // 30 new hours plus order 300001's 3 hours on day 14 give 33.
        QCOMPARE(b->box(QStringLiteral("Text2"))->text(), QStringLiteral("33"));
        QCOMPARE(b->cell(1, 0)->text(), QStringLiteral("03-00100"));    // no due date: listed first
        // Lines without a due date come first, by number. 00100 to 00123 fill the 24 rows of the
        // first page.
        QCOMPARE(b->cell(24, 0)->text(), QStringLiteral("03-00123"));
        QVERIFY(next->isEnabled());
        QVERIFY(!previous->isEnabled());
        click(next);
        QCOMPARE(b->cell(1, 0)->text(), QStringLiteral("03-00124"));
        QCOMPARE(b->cell(6, 0)->text(), QStringLiteral("03-00129"));
        // The second page holds 00124 to 00129 and then order 300001 in row 7, leaving row 8
        // empty.
        QCOMPARE(row(b, 7), QStringList({"03-00001", "フランジ", "05/01～05/30", "05/20", " 切断", "3"}));
        QCOMPARE(b->cell(8, 0)->text(), QString());
        QVERIFY(!next->isEnabled());
        QVERIFY(previous->isEnabled());
        click(previous);
        QCOMPARE(b->cell(1, 0)->text(), QStringLiteral("03-00100"));
        // On page 2, row 7 held the order due today. Back on page 1, row 7 is an order-less line
        // again and has the plain due colour, so each page repaints its colours.
        QCOMPARE(back(b->cell(7, 3)), Kit::vb(0x00FFFFC0));
    }

    // Closing a window brings back the one it was opened from: the sheet
    // returns to the breakdown, the breakdown to the chart.
    void closingReturnsToTheOpener()
    {
        open();
        click(button("Command3"));
        DayBreakdown *b = clickDay(12);
        QVERIFY(b);
        // Row 2 is order 300001's first line, which opens its progress sheet.
        click(b->cell(2, 0));
        QPointer<ProgressSheet> sheet = DayBreakdown::sheet();
        QVERIFY(sheet);
        // QTRY waits for the sheet's sub-window to become the active one.
        QTRY_COMPARE(main->area()->activeSubWindow()->widget(), sheet.data());
        click(sheet->findChild<QPushButton *>(QStringLiteral("Command4")));
        QTRY_VERIFY(!sheet);
        // After the sheet closes, the breakdown it was opened from becomes active again and its
        // Command4 has focus.
        QCOMPARE(main->area()->activeSubWindow()->widget(), b);
        QCOMPARE(focused(), b->findChild<QPushButton *>(QStringLiteral("Command4")));
        QPointer<DayBreakdown> gone = b;
        click(b->findChild<QPushButton *>(QStringLiteral("Command4")));
        QTRY_VERIFY(!gone);
        QCOMPARE(main->area()->activeSubWindow()->widget(), chart);
    }

    // Paging the day keeps the focus on the paging buttons, so Enter pages back.
    void breakdownPagingKeepsTheFocusOnItsButtons()
    {
        for (int i = 0; i < 30; ++i)
            line(300100 + i, 0, 10, "2003-05-14", "2003-05-14", 1);
        open();
        click(button("Command3"));
        DayBreakdown *b = clickDay(14);
        QVERIFY(b);
        QPushButton *next = b->findChild<QPushButton *>(QStringLiteral("Command5"));
        QPushButton *previous = b->findChild<QPushButton *>(QStringLiteral("Command6"));
        click(next);
        QCOMPARE(b->cell(1, 0)->text(), QStringLiteral("03-00124"));
        // Next is disabled on the last page, so the focus moves to Previous; pressing Enter there
        // pages back.
        QCOMPARE(focused(), previous);
        enter(focused());
        QCOMPARE(b->cell(1, 0)->text(), QStringLiteral("03-00100"));
        // Back on the first page, the focus moves over to Next.
        QCOMPARE(focused(), next);
    }

    void printsTheWindows()
    {
        // The sink collects the print jobs, so nothing reaches a real printer.
        PrintService::Sink sink;
        open();
        click(button("Command3"));
        // Command5 prints the chart and Command1 prints the breakdown, in that order.
        click(button("Command5"));
        DayBreakdown *b = clickDay(12);
        click(b->findChild<QPushButton *>(QStringLiteral("Command1")));
        QCOMPARE(sink.jobs.size(), 2);
        QCOMPARE(sink.jobs.at(0).title, QStringLiteral("工数山積み表"));
        QCOMPARE(sink.jobs.at(1).title, QStringLiteral("工数内訳"));
        // The breakdown is printed as its grabbed image, compared pixel for pixel.
        QCOMPARE(sink.jobs.at(1).image, b->grab().toImage());
    }
};

// QTEST_MAIN makes a full application object, which the chart's widgets need.
QTEST_MAIN(LoadChartTest)
#include "tst_loadchart.moc"
