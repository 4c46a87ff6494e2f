// The working-day calendar form, driven as a user would: choosing or typing
// the year and month, "確認", clicks on day buttons, "書込み" and "削除".
#include "db.h"
#include "frame.h"
#include "holiday.h"
#include "kit.h"
#include "testkit.h"
#include "textrules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace UserInput;

using Days = QList<int>;

// Drives the calendar screen. Its day buttons run from index 1 in rows of seven: index 1 is the
// Sunday of the first week, and day d sits at button first + d - 1.
class CalendarMasterTest : public QObject, ScreenFixture<Holiday>
{
    Q_OBJECT

    QPushButton *day(int index) { return screen->dayButton(index); }

    // An entry of the list is chosen, anything else is typed.
    void enterInto(QComboBox *box, const QString &text)
    {
        // Text that is an exact list entry is picked through the popup. Any other text, such as
        // "2003" or "13", is typed into the combo's editor.
        if (box->findText(text) >= 0)
            choose(box, text);
        else
            type(box->lineEdit(), text);
    }
    void showMonth(const QString &year, const QString &month)
    {
        enterInto(screen->yearBox(), year);
        enterInto(screen->monthBox(), month);
        // Command5 is "確認", which shows the month named by the two boxes.
        click(button("Command5"));
    }
    // Clicks the button that shows the given day of the month.
    void clickDay(int dayOfMonth)
    {
        // Searches by caption, so callers pass day numbers and need not know on which weekday the
        // month starts.
        for (int i = 1; i <= Holiday::ButtonCount; ++i) {
            if (day(i)->text() == QString::number(dayOfMonth)) {
                click(day(i));
                return;
            }
        }
        // QFAIL returns from this function, so the test stops at the missing day.
        QFAIL("day not shown");
    }
    Days redDays()
    {
        Days out;
        // Scans in button order, so the days come out in ascending order.
        for (int i = 1; i <= Holiday::ButtonCount; ++i)
            if (screen->isHoliday(i))
                out << day(i)->text().toInt();
        return out;
    }
    int shownDays()
    {
        int n = 0;
        // Each shown day adds true as 1.
        for (int i = 1; i <= Holiday::ButtonCount; ++i)
            n += screen->isDay(i);
        return n;
    }
    void verifyEmptyGrid()
    {
        for (int i = 1; i <= Holiday::ButtonCount; ++i) {
            QCOMPARE(day(i)->text(), QStringLiteral("--"));
            QVERIFY(!day(i)->isEnabled());
            QVERIFY(!screen->isHoliday(i));
            QCOMPARE(screen->dayColour(i), Kit::buttonFace());
        }
        QVERIFY(screen->storedMark()->isHidden());
    }
    // The flags text with "1" on the given days.
    static QString flags(int length, const Days &holidays)
    {
        // Day d sets character d - 1: flags(7, {2, 7}) gives "0100001".
        QString f(length, QLatin1Char('0'));
        for (int d : holidays)
            f[d - 1] = QLatin1Char('1');
        return f;
    }
    QStringList calRows()
    {
        QStringList out;
        // Ordered by year, then month, one "year/month=flags" entry per row, with a NULL cal3
        // shown as "NULL".
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM cal ORDER BY cal1, cal2")))
            out << r.plain(QStringLiteral("cal1")) + QLatin1Char('/') + r.plain(QStringLiteral("cal2")) + QLatin1Char('=')
                    + (r.isNull(QStringLiteral("cal3")) ? QStringLiteral("NULL") : r.text(QStringLiteral("cal3")));
        return out;
    }
    // The colour the button really shows, away from its border and caption.
    static QColor paintedColour(QWidget *b) { return b->grab().toImage().pixelColor(6, b->height() / 2); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        // No calendar rows are seeded; each test inserts the rows it needs.
        showScreen(new Holiday);
    }
    void cleanup() { closeAll(); }

    void screenAsOpened()
    {
        QCOMPARE(screen->objectName(), QStringLiteral("holiday"));
        QCOMPARE(screen->windowTitle(), QStringLiteral("稼働日設定"));
        QCOMPARE(screen->yearBox()->currentText(), QStringLiteral("年を選択して下さい"));
        QCOMPARE(screen->monthBox()->currentText(), QStringLiteral("月を選択して下さい"));
        // One entry per year from 2000 to 2100.
        QCOMPARE(screen->yearBox()->count(), 101);
        QCOMPARE(screen->yearBox()->itemText(0), QStringLiteral("2000年"));
        QCOMPARE(screen->yearBox()->itemText(100), QStringLiteral("2100年"));
        QCOMPARE(screen->monthBox()->count(), 12);
        QCOMPARE(screen->monthBox()->itemText(11), QStringLiteral("12月"));
        QCOMPARE(focused(), screen->yearBox());
        QCOMPARE(screen->storedMark()->text(), QStringLiteral("修　　正"));
        QCOMPARE(button("Command2")->text(), QStringLiteral("書込み"));
        QCOMPARE(button("Command3")->text(), QStringLiteral("削除"));
        QCOMPARE(button("Command4")->text(), QStringLiteral("終了"));
        QCOMPARE(button("Command5")->text(), QStringLiteral("確認"));
        QStringList headings;
        for (int c = 0; c < 7; ++c)
            headings << screen->findChild<QLabel *>(Kit::arrayName(QStringLiteral("Label2"), c))->text();
        QCOMPARE(headings.join(QString()), QStringLiteral("日月火水木金土"));
        for (int i = 1; i <= Holiday::ButtonCount; ++i) {
            QCOMPARE(day(i)->objectName(), Kit::arrayName(QStringLiteral("Command1"), i));
            QCOMPARE(day(i)->toolTip(), QStringLiteral("赤色は休日です"));
        }
        verifyEmptyGrid();
        // the grid: index 7 is the Saturday of the first week, 36 the Sunday of the sixth
        QCOMPARE(day(7)->geometry(), Kit::rect(4800, 1440, 735, 615));
        QCOMPARE(day(36)->geometry(), Kit::rect(480, 4440, 735, 615));
    }

    void monthLayout_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        // 1 February 2024 is a Thursday, so with Sunday at index 1 day 1 sits at button 5. 2100 is
        // not a leap year because it divides by 100 but not by 400.
        QTest::addColumn<int>("first");  // the button of day 1
        QTest::addColumn<int>("days");
        QTest::newRow("leap February 2024") << "2024年" << "2月" << 5 << 29;
        QTest::newRow("February 2100 is no leap month") << "2100年" << "2月" << 2 << 28;
        QTest::newRow("January 2100 by its own calendar") << "2100年" << "1月" << 6 << 31;
        QTest::newRow("January 2000 starts on a Saturday") << "2000年" << "1月" << 7 << 31;
        QTest::newRow("31 days from a Saturday") << "2023年" << "7月" << 7 << 31;
        QTest::newRow("February from a Sunday") << "2015年" << "2月" << 1 << 28;
        // These values are in neither list, so they are typed. " 2023年です" and "09月" show that a
        // leading space and text around the number are tolerated.
        QTest::newRow("typed digits alone") << "2003" << "4" << 3 << 30;
        QTest::newRow("typed with units") << " 2023年です" << "09月" << 6 << 30;
    }
    void monthLayout()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, first);
        QFETCH(int, days);
        ScriptedMessages messages;
        showMonth(year, month);
        for (int i = 1; i <= Holiday::ButtonCount; ++i) {
            // With first 5 and 29 days, buttons 5 to 33 carry days.
            const bool isDay = i >= first && i < first + days;
            QCOMPARE(screen->isDay(i), isDay);
            QCOMPARE(day(i)->isEnabled(), isDay);
            QCOMPARE(day(i)->text(), isDay ? QString::number(i - first + 1) : QStringLiteral("--"));
            // a new month: its Sundays are holidays, Saturdays are not
            QCOMPARE(screen->isHoliday(i), isDay && i % 7 == 1);
            QCOMPARE(day(i)->toolTip(), QStringLiteral("赤色は休日です"));
        }
        // The latest day 1 can sit is button 7, and 7 + 31 - 1 = 37, so buttons 38 to 42 never
        // carry a day.
        for (int i = 38; i <= 42; ++i)
            QVERIFY(!screen->isDay(i));
        QVERIFY(screen->storedMark()->isHidden());
        QVERIFY(messages.shown.isEmpty());
    }

    void monthsThatShowNothing_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("prompts") << "年を選択して下さい" << "月を選択して下さい";
        QTest::newRow("no year") << "年を選択して下さい" << "4月";
        QTest::newRow("no month") << "2024年" << "月を選択して下さい";
        QTest::newRow("year 0") << "0" << "4月";
        QTest::newRow("year 24") << "24" << "4月";
        QTest::newRow("1999") << "1999" << "4月";
        QTest::newRow("2101") << "2101年" << "4月";
        QTest::newRow("month 0") << "2024年" << "0月";
        QTest::newRow("month 13") << "2024年" << "13月";
        QTest::newRow("fractional month") << "2024年" << "4.5";
        QTest::newRow("fractional year") << "2024.5" << "4月";
    }
    void monthsThatShowNothing()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        // Rows for years 0 and 24 mean that a short year accepted by mistake would show stored
        // data, not an empty grid.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (0, 4, '1111'), (24, 4, '1111')"));
        ScriptedMessages messages;
        // March 2024 fills the grid first, so the invalid entry has to clear 31 shown days.
        showMonth(QStringLiteral("2024年"), QStringLiteral("3月"));
        QCOMPARE(shownDays(), 31);
        showMonth(year, month);
        verifyEmptyGrid();
        QVERIFY(messages.shown.isEmpty());
        // the boxes keep what was entered
        QCOMPARE(screen->yearBox()->currentText(), year);
        QCOMPARE(screen->monthBox()->currentText(), month);
    }

    void togglingDays()
    {
        showMonth(QStringLiteral("2024年"), QStringLiteral("6月"));  // June 1st is a Saturday: button 7
        // In June 2024 the Sundays are 2, 9, 16, 23 and 30.
        QCOMPARE(redDays(), (Days{2, 9, 16, 23, 30}));
        clickDay(3);
        clickDay(1);   // a Saturday
        clickDay(9);   // a Sunday back to a working day
        QCOMPARE(redDays(), (Days{1, 2, 3, 16, 23, 30}));
        // June starts at button 7, so day 3 is button 9 and day 9 is button 15.
        QCOMPARE(paintedColour(day(9)), Kit::vb(0x000000FF));  // day 3
        QCOMPARE(paintedColour(day(15)), Kit::buttonFace());   // day 9
        clickDay(3);
        clickDay(9);
        QCOMPARE(redDays(), (Days{1, 2, 9, 16, 23, 30}));
        QCOMPARE(paintedColour(day(9)), Kit::buttonFace());
        QCOMPARE(paintedColour(day(15)), Kit::vb(0x000000FF));

        // a button without a day does nothing, whether clicked or toggled
        click(day(1));
        screen->toggleDay(40);
        QCOMPARE(day(1)->text(), QStringLiteral("--"));
        QVERIFY(!screen->isHoliday(1) && !screen->isHoliday(40));
        QCOMPARE(redDays(), (Days{1, 2, 9, 16, 23, 30}));
    }

    void writeAndShowAgain_data()
    {
        QTest::addColumn<QString>("stored");  // cal3 of an existing row, or "-" for none
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<Days>("toggles");
        QTest::addColumn<Days>("holidays");
        QTest::addColumn<int>("days");
        // February 2024 Sundays are 4, 11, 18 and 25. Toggling 10 adds it and toggling 11 removes
        // it. With the stored "111", days 1 to 3 start red, 2 is cleared and 28 is added. A NULL
        // row shows no Sundays, so a stored row replaces the Sunday default.
        QTest::newRow("new leap February") << "-" << "2024年" << "2月" << Days{10, 11} << Days{4, 10, 18, 25} << 29;
        QTest::newRow("new 30-day month") << "-" << "2023年" << "9月" << Days{1} << Days{1, 3, 10, 17, 24} << 30;
        QTest::newRow("stored February 2100") << "111" << "2100年" << "2月" << Days{2, 28} << Days{1, 3, 28} << 28;
        QTest::newRow("stored with NULL flags") << "NULL" << "2003" << "4" << Days{} << Days{} << 30;
    }
    void writeAndShowAgain()
    {
        QFETCH(QString, stored);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(Days, toggles);
        QFETCH(Days, holidays);
        QFETCH(int, days);
        // Converts "2024年" to 2024 and "2月" to 2 for the expected row.
        const int y = int(TextRules::val(year));
        const int m = int(TextRules::val(month));
        if (stored == QLatin1String("NULL"))
            db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2) VALUES (?, ?)"), {y, m});
        else if (stored != QLatin1String("-"))
            db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (?, ?, ?)"), {y, m, stored});
        ScriptedMessages messages;
        showMonth(year, month);
        QCOMPARE(screen->storedMark()->isVisible(), stored != QLatin1String("-"));
        for (int d : toggles)
            clickDay(d);
        click(button("Command2"));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(calRows(), QStringList{QStringLiteral("%1/%2=%3").arg(y).arg(m).arg(flags(days, holidays))});
        // A successful write clears the grid, but the year box keeps its text.
        verifyEmptyGrid();
        QCOMPARE(screen->yearBox()->currentText(), year);

        // Shows the month again from the text left in the boxes; now it has a row, so the mark
        // shows.
        click(button("Command5"));
        QVERIFY(screen->storedMark()->isVisible());
        QCOMPARE(shownDays(), days);
        QCOMPARE(redDays(), holidays);
    }

    void retypedYearStillNamesTheShownMonth()
    {
        // Retyping the same year and month as bare numbers still names the shown month, so the
        // write is accepted. The November 2024 Sundays are 3, 10, 17 and 24, plus the toggled 23.
        showMonth(QStringLiteral("2024年"), QStringLiteral("11月"));
        clickDay(23);
        type(screen->yearBox()->lineEdit(), QStringLiteral("2024"));
        type(screen->monthBox()->lineEdit(), QStringLiteral("11"));
        ScriptedMessages messages;
        click(button("Command2"));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(calRows(), QStringList{QStringLiteral("2024/11=") + flags(30, {3, 10, 17, 23, 24})});
    }

    void storedFlagsShorterOrLongerThanTheMonth_data()
    {
        QTest::addColumn<QString>("cal3");
        QTest::addColumn<Days>("holidays");
        QTest::newRow("NULL") << "NULL" << Days{};
        QTest::newRow("empty") << "" << Days{};
        QTest::newRow("one day") << "1" << Days{1};
        QTest::newRow("short") << "0100001" << Days{2, 7};
        // Only '1' marks a holiday, so "x1 2" makes day 2 the only one.
        QTest::newRow("other characters") << "x1 2" << Days{2};
        QTest::newRow("longer than the month") << QString(31, QLatin1Char('1')) << Days{} /* all 28 */;
    }
    void storedFlagsShorterOrLongerThanTheMonth()
    {
        QFETCH(QString, cal3);
        QFETCH(Days, holidays);
        if (cal3 == QLatin1String("NULL"))
            db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2) VALUES (2015, 2)"));
        else
            db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2015, 2, ?)"), {cal3});
        // Of the 31 characters only the first 28 apply, so every day of February 2015 is a
        // holiday.
        if (cal3.size() == 31)
            for (int d = 1; d <= 28; ++d)
                holidays << d;
        // February 2015 fills exactly four rows from button 1.
        showMonth(QStringLiteral("2015年"), QStringLiteral("2月"));  // starts on a Sunday
        QVERIFY(screen->storedMark()->isVisible());
        QCOMPARE(shownDays(), 28);
        QCOMPARE(redDays(), holidays);
    }

    void writeRefusals_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("shownAfter");  // days still on screen after the refusal
        QTest::newRow("never shown") << "never" << 0;
        QTest::newRow("shown with an invalid month") << "month13" << 0;
        QTest::newRow("month changed after showing") << "month" << 31;
        QTest::newRow("year changed after showing") << "year" << 31;
        QTest::newRow("year emptied after showing") << "noyear" << 31;
        QTest::newRow("month 0 after showing") << "month0" << 31;
    }
    void writeRefusals()
    {
        QFETCH(QString, scenario);
        QFETCH(int, shownAfter);
        // April 2024 is stored with no holidays, so a write that wrongly went to April would
        // change this row.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2024, 4, ?)"), {flags(30, {})});
        const QStringList before = calRows();
        ScriptedMessages messages;
        if (scenario == QLatin1String("never")) {
            // The boxes are filled, but "確認" is never clicked, so no month is shown.
            enterInto(screen->yearBox(), QStringLiteral("2024年"));
            enterInto(screen->monthBox(), QStringLiteral("5月"));
        } else if (scenario == QLatin1String("month13")) {
            showMonth(QStringLiteral("2024年"), QStringLiteral("13"));
        } else {
            // After March is shown and day 5 toggled, the boxes are changed. A write must then be
            // refused, because they no longer name the shown month.
            showMonth(QStringLiteral("2024年"), QStringLiteral("3月"));
            clickDay(5);
            if (scenario == QLatin1String("month"))
                choose(screen->monthBox(), QStringLiteral("4月"));
            else if (scenario == QLatin1String("year"))
                choose(screen->yearBox(), QStringLiteral("2025年"));
            else if (scenario == QLatin1String("noyear"))
                type(screen->yearBox()->lineEdit(), QStringLiteral("年"));
            else
                type(screen->monthBox()->lineEdit(), QStringLiteral("0"));
        }
        click(button("Command2"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: 日付を設定して下さい。")});
        // An exclamation box, which takes no scripted answer.
        QCOMPARE(messages.shown[0].kind, Messages::Kind::Exclamation);
        QCOMPARE(calRows(), before);
        QCOMPARE(shownDays(), shownAfter);
        if (shownAfter)
            QCOMPARE(redDays(), (Days{3, 5, 10, 17, 24, 31}));
    }

    void deleteAsksFirst()
    {
        // A second row, June 2024, lets the test check that the delete removes only May.
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2024, 5, ?), (2024, 6, '1')"),
                 {flags(31, {3, 4, 5, 6})});
        ScriptedMessages messages;
        showMonth(QStringLiteral("2024年"), QStringLiteral("5月"));
        QCOMPARE(redDays(), (Days{3, 4, 5, 6}));

        // With "no" the row stays, but the grid is cleared anyway and the month box keeps "5月".
        messages.answerNo();
        click(button("Command3"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(messages.shown[0].kind, Messages::Kind::Question);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM cal")), 2);
        verifyEmptyGrid();
        QCOMPARE(screen->monthBox()->currentText(), QStringLiteral("5月"));

        // Clears the recorded boxes so that the next lines() holds only the second question.
        messages.clear();
        messages.answerYes();
        click(button("Command3"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(calRows(), QStringList{QStringLiteral("2024/6=1")});
        verifyEmptyGrid();

        // shown again, the month is new: its Sundays red, no "修　　正"
        click(button("Command5"));
        QVERIFY(screen->storedMark()->isHidden());
        QCOMPARE(redDays(), (Days{5, 12, 19, 26}));
    }

    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("message");
        // "7月" has no stored row. "月" carries no month number.
        QTest::newRow("no row") << "7月" << "削除エラー: 登録情報が存在しません。";
        QTest::newRow("no month") << "月" << "入力エラー: 日付を設定して下さい。";
    }
    void deleteRefusals()
    {
        QFETCH(QString, month);
        QFETCH(QString, message);
        db->exec(QStringLiteral("INSERT INTO cal (cal1, cal2, cal3) VALUES (2024, 6, '1')"));
        ScriptedMessages messages;
        // June 2024 is shown first, so the refusal has a filled grid that it must leave alone.
        showMonth(QStringLiteral("2024年"), QStringLiteral("6月"));
        enterInto(screen->monthBox(), month);
        click(button("Command3"));
        QCOMPARE(messages.lines(), QStringList{message});
        QCOMPARE(calRows(), QStringList{QStringLiteral("2024/6=1")});
        QCOMPARE(shownDays(), 30);  // the grid keeps what it shows
        QVERIFY(screen->storedMark()->isVisible());
    }

    void failedWriteLeavesNothingBehind()
    {
        // The trigger makes every UPDATE on cal fail. The empty table checked afterwards shows
        // that a row inserted by the same write did not survive the failure.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON cal BEGIN SELECT RAISE(ABORT, 'disk is read-only'); END"));
        ScriptedMessages messages;
        showMonth(QStringLiteral("2024年"), QStringLiteral("8月"));
        clickDay(15);
        click(button("Command2"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("データベースの更新に失敗しました。")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("disk is read-only")));
        QCOMPARE(calRows(), QStringList{});  // the insert went back too
        // After the failed write, the August 2024 Sundays 4, 11, 18 and 25 and the toggled 15 are
        // still shown.
        QCOMPARE(redDays(), (Days{4, 11, 15, 18, 25}));
    }

    void endButton_data()
    {
        QTest::addColumn<bool>("contained");
        QTest::newRow("calendarmaster ends the program") << false;
        QTest::newRow("inside another program only the window closes") << true;
    }
    void endButton()
    {
        QFETCH(bool, contained);
        // The QPointer turns null once the form is deleted, which QTRY_VERIFY below waits for.
        QPointer<Holiday> form = screen;
        if (contained) {
            // This form is opened as a second sub-window beside the fixture's screen.
            form = new Holiday(Holiday::EndMode::CloseWindow);
            Frame::showChild(form, screen);
            QCOMPARE(main->area()->subWindowList().size(), 2);
        }
        // The end handler only records that the end was asked for, so the test process keeps
        // running.
        const bool ended = endsProgram([&] { click(form->findChild<QPushButton *>(QStringLiteral("Command4"))); });
        QCOMPARE(ended, !contained);
        if (contained) {
            // In close-window mode the form goes away, while the fixture's screen and main window
            // stay.
            QTRY_VERIFY(!form);
            QVERIFY(screen->isVisible());
            QCOMPARE(main->area()->subWindowList().size(), 1);
        }
    }
};

QTEST_MAIN(CalendarMasterTest)
#include "tst_calendarmaster.moc"
