// The month view: month bounds and steps, bar placement on the day columns,
// due colours against the clock, and the schedule grid drawn from its rows.
#include "clock.h"
#include "kit.h"
#include "monthcontrols.h"
#include "monthview.h"
#include "schedulegrid.h"
#include "testkit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Builds a QDate from a full year. The month() helper below takes a year offset from 2000 instead.
QDate d(int y, int m, int day) { return QDate(y, m, day); }
// Returns a MonthView showing month m of year 2000 + year2, as the bounds check on first()
// confirms. For example, month(3, 4) is April 2003 and month(100, 2) is February 2100.
MonthView month(int year2, int m)
{
    MonthView v;
    v.show(year2, m);
    return v;
}
} // namespace

class MonthViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Kit::setupApplication(); }
    // Runs after each test function. A null date clears the fixed today that some functions set,
    // so no later function starts from it.
    void cleanup() { Clock::setToday(QDate()); }

    // Each row gives the year as an offset from 2000. The caption prints that offset with at least
    // two digits: 3 gives "03", 0 gives "00" and 100 gives "100". The days column is the last
    // day's number as text, e.g. 29 for February 2004.
    void bounds_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("caption");
        QTest::newRow("May 2003") << 3 << 5 << d(2003, 5, 31) << "31" << "03 年 05 月";
        QTest::newRow("April has 30") << 3 << 4 << d(2003, 4, 30) << "30" << "03 年 04 月";
        QTest::newRow("February 2003") << 3 << 2 << d(2003, 2, 28) << "28" << "03 年 02 月";
        QTest::newRow("leap February") << 4 << 2 << d(2004, 2, 29) << "29" << "04 年 02 月";
        QTest::newRow("year 2000") << 0 << 1 << d(2000, 1, 31) << "31" << "00 年 01 月";
        QTest::newRow("year 100") << 100 << 2 << d(2100, 2, 28) << "28" << "100 年 02 月";
    }
    void bounds()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        const MonthView v = ::month(year, month);
        // The first day is always day 1 of 2000 + year, so the "year 100" row expects 2100-02-01
        // and a 28-day February.
        QCOMPARE(v.first(), QDate(2000 + year, month, 1));
        QFETCH(QDate, last);
        QCOMPARE(v.last(), last);
        QTEST(v.days(), "days");
        QTEST(v.caption(), "caption");
    }

    // Only stepBack reports whether it moved: a back step from 00/01 is refused and keeps the
    // caption. Forward steps cross December into January of the next offset and go on past 99 to
    // 100.
    void steps_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("moved");
        QTest::newRow("back across the year") << 3 << 1 << false << "02 年 12 月" << true;
        QTest::newRow("back within a year") << 3 << 5 << false << "03 年 04 月" << true;
        QTest::newRow("back at 00/01 stops") << 0 << 1 << false << "00 年 01 月" << false;
        QTest::newRow("back from 00/02") << 0 << 2 << false << "00 年 01 月" << true;
        QTest::newRow("forward across the year") << 3 << 12 << true << "04 年 01 月" << true;
        QTest::newRow("forward past 99") << 99 << 12 << true << "100 年 01 月" << true;
    }
    void steps()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, forward);
        MonthView v = ::month(year, month);
        // Starts true because stepForward's result is not read; only the back step can set it
        // false.
        bool moved = true;
        if (forward)
            v.stepForward();
        else
            moved = v.stepBack();
        QTEST(v.caption(), "caption");
        QTEST(moved, "moved");
    }

    // start takes a full date and shows its month from day 1, so 2026-12-14 gives caption "26 年 12
    // 月" and first day 2026-12-01.
    void startsAtTheClocksMonth()
    {
        MonthView v;
        v.start(d(2026, 12, 14));
        QCOMPARE(v.caption(), QStringLiteral("26 年 12 月"));
        QCOMPARE(v.first(), d(2026, 12, 1));
    }

    // The buttons step, update the caption and ask for a redraw; a refused
    // step asks for nothing.
    void buttonsStepAndAskForARedraw()
    {
        // Fixing today at 2000-02-10 makes the controls open on "00 年 02 月", one step above the
        // back limit at 00/01.
        Clock::setToday(d(2000, 2, 10));
        QWidget screen;
        MonthControls controls(&screen, QRect(8400, 120, 1215, 375), QRect(9720, 120, 1935, 375),
                               QRect(11760, 120, 1215, 375));
        int redraws = 0;
        // Counts stepped signals. The refused second back click must leave the count at 1, and the
        // forward click must raise it to 2.
        connect(&controls, &MonthControls::stepped, [&] { ++redraws; });
        QCOMPARE(controls.caption()->text(), QStringLiteral("00 年 02 月"));
        QCOMPARE(controls.caption()->objectName(), QStringLiteral("Label28"));
        QTest::mouseClick(controls.backButton(), Qt::LeftButton);
        QCOMPARE(controls.caption()->text(), QStringLiteral("00 年 01 月"));
        QCOMPARE(redraws, 1);
        QTest::mouseClick(controls.backButton(), Qt::LeftButton);
        QCOMPARE(controls.caption()->text(), QStringLiteral("00 年 01 月"));
        QCOMPARE(redraws, 1);
        QTest::mouseClick(controls.forwardButton(), Qt::LeftButton);
        QCOMPARE(controls.caption()->text(), QStringLiteral("00 年 02 月"));
        QCOMPARE(redraws, 2);
        QCOMPARE(controls.backButton()->text(), QStringLiteral("＜＜"));
        QCOMPARE(controls.forwardButton()->text(), QStringLiteral("＞＞"));
    }

    // The expected numbers follow day columns 240 wide starting at 6960. A bar starting on day n
    // has left 6960 + 240 × (n − 1), so day 10 gives 9120. A bar of k days inside the month is 240
    // × k + 15 wide, so days 10..12 give 735.
    void placement_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<uint>("colour");
        // A bar running past the month's last day is 10 narrower: April 20..30 gives 2655 − 10 =
        // 2645. One starting before the month simply starts at 6960. Bars wholly outside the month
        // become teal stubs 135 wide: at 6960 when before, at 14280 when after, whatever the
        // month's length.
        const uint blue = BarColours::Planned, teal = BarColours::Stub;
        QTest::newRow("days 10 to 12") << 3 << 4 << d(2003, 4, 10) << d(2003, 4, 12) << 9120 << 735 << blue;
        QTest::newRow("one day") << 3 << 4 << d(2003, 4, 7) << d(2003, 4, 7) << 8400 << 255 << blue;
        QTest::newRow("whole 30-day month") << 3 << 4 << d(2003, 4, 1) << d(2003, 4, 30) << 6960 << 7215 << blue;
        QTest::newRow("whole 31-day month") << 3 << 5 << d(2003, 5, 1) << d(2003, 5, 31) << 6960 << 7455 << blue;
        QTest::newRow("whole 28-day month") << 3 << 2 << d(2003, 2, 1) << d(2003, 2, 28) << 6960 << 6735 << blue;
        QTest::newRow("whole 29-day month") << 4 << 2 << d(2004, 2, 1) << d(2004, 2, 29) << 6960 << 6975 << blue;
        QTest::newRow("ends after April") << 3 << 4 << d(2003, 4, 20) << d(2003, 5, 1) << 11520 << 2645 << blue;
        QTest::newRow("starts before May") << 3 << 5 << d(2003, 4, 20) << d(2003, 5, 1) << 6960 << 255 << blue;
        QTest::newRow("starts before, ends day 5") << 3 << 5 << d(2003, 4, 20) << d(2003, 5, 5) << 6960 << 1215 << blue;
        QTest::newRow("past both ends of a 31-day month")
            << 3 << 5 << d(2003, 4, 1) << d(2003, 6, 30) << 6960 << 7445 << blue;
        QTest::newRow("past both ends of February")
            << 3 << 2 << d(2003, 1, 1) << d(2003, 3, 30) << 6960 << 6725 << blue;
        QTest::newRow("ends after, from the last day") << 3 << 4 << d(2003, 4, 30) << d(2003, 5, 3) << 13920 << 245 << blue;
        QTest::newRow("wholly before") << 3 << 5 << d(2003, 3, 1) << d(2003, 4, 30) << 6960 << 135 << teal;
        QTest::newRow("wholly after, 30-day month") << 3 << 4 << d(2003, 5, 1) << d(2003, 5, 9) << 14280 << 135 << teal;
        QTest::newRow("wholly after, February") << 3 << 2 << d(2003, 3, 2) << d(2003, 3, 9) << 14280 << 135 << teal;
        // With the end before the start, or only one date given, the bar is one day (255) on the
        // date it has. With no dates at all, the width is −235.
        QTest::newRow("end before start") << 3 << 4 << d(2003, 4, 12) << d(2003, 4, 10) << 9120 << 255 << blue;
        QTest::newRow("only a start date") << 3 << 4 << d(2003, 4, 3) << QDate() << 7440 << 255 << blue;
        QTest::newRow("only an end date") << 3 << 4 << QDate() << d(2003, 4, 30) << 13920 << 255 << blue;
        QTest::newRow("only an end, before the month") << 3 << 4 << QDate() << d(2003, 3, 30) << 6960 << 135 << teal;
        QTest::newRow("only a start, after the month") << 3 << 4 << d(2003, 5, 2) << QDate() << 14280 << 135 << teal;
        QTest::newRow("no dates") << 3 << 4 << QDate() << QDate() << 6960 << -235 << teal;
    }
    void placement()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        const BarPlace bar = placeBar(start, end, ::month(year, month), BarKind::Planned);
        QTEST(bar.left, "left");
        QTEST(bar.width, "width");
        QTEST(uint(bar.colour), "colour");
        QFETCH(int, width);
        // A bar counts as visible exactly when its width is at least 135. The 135-wide stubs still
        // show; the −235 "no dates" bar does not.
        QCOMPARE(bar.visible(), width >= 135);
        // actual bars are red where planned bars are blue
        const BarPlace actual = placeBar(start, end, ::month(year, month), BarKind::Actual);
        QCOMPARE(actual.colour, bar.colour == BarColours::Planned ? BarColours::Actual : bar.colour);
    }

    // Checked against today 2003-04-10. A due date on or before today gives DueReached; a later
    // date or no date gives DueRest.
    void dueColours_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<uint>("colour");
        QTest::newRow("yesterday") << d(2003, 4, 9) << uint(BarColours::DueReached);
        QTest::newRow("today") << d(2003, 4, 10) << uint(BarColours::DueReached);
        QTest::newRow("tomorrow") << d(2003, 4, 11) << uint(BarColours::DueRest);
        QTest::newRow("no date") << QDate() << uint(BarColours::DueRest);
    }
    void dueColours()
    {
        QFETCH(QDate, due);
        QTEST(uint(dueColour(due, d(2003, 4, 10))), "colour");
    }

    // A pager of 24 per page over 50 rows has pages starting at rows 0, 24 and 48. next() returns
    // false on the last page and leaves it there, as the following previous() back to 24 shows. 24
    // rows fill exactly one page, and 0 rows give no page either way.
    void paging()
    {
        Pager p(24);
        p.reset(50);
        QVERIFY(p.hasNext());
        QVERIFY(!p.hasPrevious());
        QVERIFY(p.next());
        QCOMPARE(p.first(), 24);
        QVERIFY(p.next());
        QCOMPARE(p.first(), 48);
        QVERIFY(!p.hasNext());
        QVERIFY(!p.next());
        QVERIFY(p.previous());
        QCOMPARE(p.first(), 24);
        p.reset(24);
        QVERIFY(!p.hasNext());
        p.reset(0);
        QVERIFY(!p.hasNext());
        QVERIFY(!p.hasPrevious());
    }

    // The grid draws what its rows say: bars where the placement puts them,
    // the due colour, the tooltip; a new listing of fewer rows leaves nothing
    // of the old one behind.
    void gridDrawsItsRows()
    {
        QWidget screen;
        screen.resize(Kit::size(14655, 9990));
        ScheduleGrid grid(&screen);
        screen.show();
        const MonthView april = month(3, 4);
        const QDate today = d(2003, 4, 10);
        QList<ScheduleRow> rows;
        // Thirty rows make one full page of 24 plus six more. Each due date cycles through 9, 10
        // and 11 April via i % 3, which against the fixed today is yesterday, today and tomorrow
        // for grid rows 1, 2 and 3.
        for (int i = 0; i < 30; ++i) {
            ScheduleRow r;
            r.number = QStringLiteral("03-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            r.item = QStringLiteral("品%1").arg(i);
            r.planStart = d(2003, 4, 10);
            r.planEnd = d(2003, 4, 12);
            // Actual dates in March lie wholly before April, so every actual bar becomes the teal
            // stub at 6960, 135 wide.
            r.actualStart = d(2003, 3, 1);
            r.actualEnd = d(2003, 3, 2);
            r.dueDate = d(2003, 4, 9 + i % 3);
            r.tooltip = QStringLiteral(" 顧客%1").arg(i);
            rows << r;
        }
        grid.showRows(rows, april, today);
        QCOMPARE(grid.cell(1, 0)->text(), QStringLiteral("03-00001"));
        QCOMPARE(grid.cell(24, 0)->text(), QStringLiteral("03-00024"));
        QCOMPARE(grid.cell(1, 0)->toolTip(), QStringLiteral(" 顧客0"));
        QCOMPARE(grid.cell(2, 0)->objectName(), QStringLiteral("Label2_0"));
        QVERIFY(grid.plannedBar(1)->isVisible());
        // Row 1's planned bar for April 10..12 has the left 9120 and width 735 from the placement
        // rows. Its top of 1140 is the first grid row; each later row sits 360 lower, and the
        // actual bar sits 140 under the planned one, at 1280.
        QCOMPARE(grid.plannedBar(1)->geometry(), QRect(Kit::px(9120), Kit::px(1140), Kit::px(735), Kit::px(120)));
        QCOMPARE(grid.plannedBar(1)->palette().color(QPalette::Window), Kit::vb(BarColours::Planned));
        QCOMPARE(grid.actualBar(1)->geometry(), QRect(Kit::px(6960), Kit::px(1280), Kit::px(135), Kit::px(120)));
        QCOMPARE(grid.actualBar(1)->palette().color(QPalette::Window), Kit::vb(BarColours::Stub));
        QCOMPARE(grid.plannedBar(24)->y(), Kit::px(1140 + 360 * 23));
        const QColor pink = Kit::vb(BarColours::DueReached), rest = Kit::vb(BarColours::DueRest);
        QCOMPARE(grid.cell(1, 3)->palette().color(QPalette::Window), pink);  // due yesterday
        QCOMPARE(grid.cell(2, 3)->palette().color(QPalette::Window), pink);  // due today
        QCOMPARE(grid.cell(3, 3)->palette().color(QPalette::Window), rest);  // due tomorrow

        // second page: six rows; the rest of the grid is empty, tooltips too
        grid.showRows(rows.mid(24), april, today);
        // rows.mid(24) holds numbers 03-00025 to 03-00030, so grid row 6 shows the last one. Rows
        // 7..24 must lose the text, tooltip, bars and pink due colour left by the first page.
        QCOMPARE(grid.cell(6, 0)->text(), QStringLiteral("03-00030"));
        for (int n = 7; n <= 24; ++n) {
            QVERIFY(grid.cell(n, 0)->text().isEmpty());
            QVERIFY(grid.cell(n, 0)->toolTip().isEmpty());
            QVERIFY(!grid.plannedBar(n)->isVisible());
            QVERIFY(!grid.actualBar(n)->isVisible());
            QCOMPARE(grid.cell(n, 3)->palette().color(QPalette::Window), rest);
        }
        // a month step redraws the same rows: still nothing below row 6
        const MonthView may = month(3, 5);
        // Only the bars are redrawn, now for May. The held rows' April 10..12 plans lie wholly
        // before May, so they turn into the 135-wide stub at 6960, and rows from 7 on stay hidden.
        grid.DrawPlannedBars(may, today);
        grid.DrawActualBars(may);
        QCOMPARE(grid.plannedBar(1)->geometry().x(), Kit::px(6960));
        QCOMPARE(grid.plannedBar(1)->width(), Kit::px(135));
        QVERIFY(!grid.plannedBar(7)->isVisible());
        QCOMPARE(grid.cell(7, 0)->toolTip(), QString());

        // a row without planned dates: no bar, but its tooltip and due colour
        ScheduleRow bare;
        // With no planned or actual dates the placement is the −235-wide "no dates" bar, which
        // stays hidden. The tooltip and due colour are still drawn; due 1 April is before today,
        // hence pink.
        bare.number = QStringLiteral("03-00099");
        bare.dueDate = d(2003, 4, 1);
        bare.tooltip = QStringLiteral(" 無計画");
        grid.showRows({bare}, april, today);
        QVERIFY(!grid.plannedBar(1)->isVisible());
        QVERIFY(!grid.actualBar(1)->isVisible());
        QCOMPARE(grid.cell(1, 0)->toolTip(), QStringLiteral(" 無計画"));
        QCOMPARE(grid.cell(1, 3)->palette().color(QPalette::Window), pink);
    }
};

QTEST_MAIN(MonthViewTest)
#include "tst_monthview.moc"
