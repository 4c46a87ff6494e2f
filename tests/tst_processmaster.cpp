// The process master and its pick list, driven as a user would.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "processmaster.h"
#include "testkit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;

// Each test opens a fresh ProcessMaster over a TestDb holding two processes, 5 and 12, and drives
// it through the fixture's typing, clicking and focus helpers.
class ProcessMasterTest : public QObject, ScreenFixture<ProcessMaster>
{
    Q_OBJECT

    QStringList kotRow(int code)
    {
        // Returns an empty list when the code has no row. kot2 is read as text and the figures
        // plain, so 7.5 compares as "7.5".
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM kot WHERE kot1 = ?"), {code});
        if (!r)
            return {};
        return {r->text(QStringLiteral("kot2")), r->plain(QStringLiteral("kot3")), r->plain(QStringLiteral("kot4")),
                r->plain(QStringLiteral("kot5")), r->plain(QStringLiteral("kot6"))};
    }
    QStringList boxes() { return {box(1)->text(), box(2)->text(), box(3)->text(), box(4)->text(), box(5)->text()}; }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        // Only code 5 has a kot6; code 12 leaves it empty.
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot3, kot4, kot5, kot6) VALUES (5, '旋盤', 7.5, 3000, 4000, 4)"));
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot3, kot4, kot5) VALUES (12, '研削', 8, 3500, 4200)"));
        showScreen(new ProcessMaster);
    }
    void cleanup() { closeAll(); }

    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("工程保守"));
        QCOMPARE(focused(), box(1));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("工　　　程　　　名"));
        QCOMPARE(button("update_t")->text(), QStringLiteral("書込み"));
        QCOMPARE(button("update_d")->text(), QStringLiteral("削除"));
        QCOMPARE(button("Command1")->text(), QStringLiteral("終了"));
        QCOMPARE(screen->size(), Kit::size(5535, 3135));
    }

    // Enter moves the focus from each box to the next and from box 5 to the write button. "007" is
    // stored under code 7, and the new row gets 0 in kot6.
    void newCodeThroughTheEnterChain()
    {
        ScriptedMessages messages;
        type(box(1), QStringLiteral("007"));
        enter(box(1));
        QCOMPARE(focused(), box(2));
        keys(box(2), QStringLiteral("フライス"));
        enter(box(2));
        keys(box(3), QStringLiteral("7.50"));
        enter(box(3));
        keys(box(4), QStringLiteral("3200"));
        enter(box(4));
        keys(box(5), QStringLiteral("4,500"));
        enter(box(5));
        QCOMPARE(focused(), button("update_t"));
        enter(button("update_t"));
        QVERIFY(messages.shown.isEmpty());
        // "4,500" in box 5 is stored in kot5 as 4.
        QCOMPARE(kotRow(7), (QStringList{QStringLiteral("フライス"), "7.5", "3200", "4", "0"}));
        // After a write, all five boxes are empty and the focus is back on the code box.
        QCOMPARE(boxes(), QStringList(5));
        QCOMPARE(focused(), box(1));
    }

    // Tab on the code box loads the existing row. The write then updates it in place: the row
    // count stays 2, the apostrophes are stored intact, "abc" in the hours box is stored as 0, and
    // kot6 keeps its 4.
    void updateKeepsTheChartStepAndQuotes()
    {
        type(box(1), QStringLiteral("5"));
        tab(box(1));
        QCOMPARE(boxes(), (QStringList{"5", "旋盤", "7.5", "3000", "4000"}));
        type(box(2), QStringLiteral("O'Neil's 旋盤"));
        type(box(3), QStringLiteral("abc"));
        click(button("update_t"));
        QCOMPARE(kotRow(5), (QStringList{QStringLiteral("O'Neil's 旋盤"), "0", "3000", "4000", "4"}));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kot")), 2);
    }

    void clickingWriteRightAfterTypingANewCode()
    {
        // the lookup runs before the click: the name empties, the figures stay
        type(box(1), QStringLiteral("5"));
        tab(box(1));
        // Typing a new code without Tab leaves code 5's figures in boxes 3 to 5, so the new row 30
        // takes them with an empty name.
        type(box(1), QStringLiteral("30"));
        click(button("update_t"));
        QCOMPARE(kotRow(30), (QStringList{"", "7.5", "3000", "4000", "0"}));
        QCOMPARE(db->value(QStringLiteral("SELECT typeof(kot2) FROM kot WHERE kot1 = 30")).toString(),
                 QStringLiteral("text")); // an empty name is an empty text
        QCOMPARE(kotRow(5).first(), QStringLiteral("旋盤"));
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("入力エラー: コードは３桁以内で設定して下さい。");
        const QString none = QStringLiteral("入力エラー: コードを設定して下さい。");
        // Codes above 999, fractional ones included, give the three-digit message; empty,
        // non-numeric, zero, fractional and out-of-range codes give the missing-code message.
        QTest::newRow("1000 write") << "1000" << "update_t" << tooLong;
        QTest::newRow("1000 delete") << "1000" << "update_d" << tooLong;
        QTest::newRow("999.5 is above 999") << "999.5" << "update_t" << tooLong;
        QTest::newRow("empty") << "" << "update_t" << none;
        QTest::newRow("letters") << "abc" << "update_d" << none;
        QTest::newRow("zero") << "0" << "update_t" << none;
        QTest::newRow("fraction") << "12.5" << "update_t" << none;
        QTest::newRow("fraction on delete") << "12.5" << "update_d" << none;
        QTest::newRow("beyond any key") << "-99999999999999999999" << "update_t" << none;
    }
    void codeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, message);
        ScriptedMessages messages;
        type(box(1), code);
        type(box(2), QStringLiteral("名前"));
        type(box(3), QStringLiteral("8"));
        // this-> is needed because the local QString button hides the member function, which takes
        // a Latin-1 name.
        click(this->button(button.toLatin1().constData()));
        QCOMPARE(messages.lines(), QStringList{message});
        // A refused code writes nothing, leaves the boxes as typed, and leaves the focus on the
        // button that was clicked.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kot")), 2);
        QCOMPARE(box(1)->text(), code);
        QCOMPARE(box(2)->text(), QStringLiteral("名前"));
        QCOMPARE(focused(), this->button(button.toLatin1().constData()));
    }

    void edgeCodesAreAccepted()
    {
        type(box(1), QStringLiteral("999"));
        click(button("update_t"));
        type(box(1), QStringLiteral("-4"));
        click(button("update_t"));
        type(box(1), QStringLiteral("-9007199254740993")); // beyond a double's exact whole numbers
        click(button("update_t"));
        // The count of 3 shows that the last code was stored exactly as typed.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kot WHERE kot1 IN (999, -4, -9007199254740993)")), 3);
    }

    void leavingTheCodeBoxShowsNoMessage()
    {
        ScriptedMessages messages;
        // On leaving the code box, each of these invalid codes empties the name box but keeps the
        // hours, and none of them shows a message.
        for (const QString &code : {QStringLiteral("0"), QString(), QStringLiteral("1000")}) {
            type(box(2), QStringLiteral("残す?"));
            type(box(3), QStringLiteral("9"));
            type(box(1), code);
            tab(box(1));
            QCOMPARE(box(2)->text(), QString());
            QCOMPARE(box(3)->text(), QStringLiteral("9"));
        }
        QVERIFY(messages.shown.isEmpty());
    }

    void deleteAsksFirst()
    {
        ScriptedMessages messages;
        // Answering No keeps the row, but the boxes still clear and the focus returns to the code
        // box.
        messages.answerNo();
        type(box(1), QStringLiteral("5"));
        click(button("update_d"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(messages.shown[0].kind, Messages::Kind::Question);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kot WHERE kot1 = 5")), 1);
        QCOMPARE(boxes(), QStringList(5));
        QCOMPARE(focused(), box(1));

        messages.answerYes();
        // "005" finds code 5, so leading zeros are accepted on delete as well.
        type(box(1), QStringLiteral("005"));
        click(button("update_d"));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kot WHERE kot1 = 5")), 0);
        QCOMPARE(boxes(), QStringList(5));
    }

    void deleteUnderAWindowManager_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void deleteUnderAWindowManager()
    {
        QFETCH(bool, yes);
        WindowManagedMessages messages;
        // The window manager decides when the question closes, so the focus is checked only after
        // the main window has been activated again.
        yes ? messages.answerYes() : messages.answerNo();
        type(box(1), QStringLiteral("5"));
        tab(box(1));
        click(button("update_d"));
        activate(main); // the question has closed; the main window is active again
        QCOMPARE(focused(), box(1));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kot WHERE kot1 = 5")), yes ? 0 : 1);
        // The keys go to whatever has the focus, which shows that the code box took it back.
        keys(focused(), QStringLiteral("12")); // the next code goes into the code box
        tab(box(1));
        QCOMPARE(boxes(), (QStringList{"12", "研削", "8", "3500", "4200"}));
    }

    void deleteOfAMissingCode()
    {
        ScriptedMessages messages;
        type(box(1), QStringLiteral("44"));
        type(box(2), QStringLiteral("無い"));
        click(button("update_d"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除エラー: 工程が存在しません。")});
        QCOMPARE(box(1)->text(), QStringLiteral("44"));
        QCOMPARE(box(2)->text(), QStringLiteral("無い"));
    }

    void failedWriteKeepsTheScreen()
    {
        // The trigger makes any UPDATE on kot fail. The write of code 40 still fails, and the
        // count below shows that nothing from it stays in the table.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON kot BEGIN SELECT RAISE(ABORT, 'disk is read-only'); END"));
        ScriptedMessages messages;
        type(box(1), QStringLiteral("40"));
        type(box(2), QStringLiteral("塗装"));
        type(box(3), QStringLiteral("6"));
        click(button("update_t"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        // Only the first line of the text is fixed; the lines after it carry the database's own
        // error.
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("データベースの更新に失敗しました。\n") + messages.shown[0].text.section(QLatin1Char('\n'), 1));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("disk is read-only")));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kot WHERE kot1 = 40")), 0); // the insert went back too
        // The boxes keep what was typed, and the two figure boxes left empty stay empty.
        QCOMPARE(boxes(), (QStringList{"40", "塗装", "6", "", ""}));
    }

    void pickListFillsAndHandsBack()
    {
        ScriptedMessages messages;
        type(box(3), QStringLiteral("1"));
        click(screen->findChild<QLabel *>(QStringLiteral("Label1")));
        ProcessPickList *list = screen->pickList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("工程一覧表示"));
        QCOMPARE(list->list1()->count(), 0); // nothing read before "開　始"
        // The second click still leaves two lines, so reading again does not add duplicates.
        click(list->startButton());
        click(list->startButton());
        QCOMPARE(list->list1()->count(), 2);
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 005 : 旋盤"));
        QCOMPARE(list->list1()->item(1)->text(), QStringLiteral(" 012 : 研削"));
        // list2 holds the plain code of each line and stays hidden.
        QCOMPARE(list->list2()->item(1)->text(), QStringLiteral("12"));
        QVERIFY(list->list2()->isHidden());

        // opening again while open keeps its lines
        click(screen->findChild<QLabel *>(QStringLiteral("Label1")));
        QCOMPARE(screen->pickList(), list);
        QCOMPARE(list->list1()->count(), 2);

        // The double-click closes the list, which QTRY_VERIFY waits for, and loads code 12,
        // replacing the "1" typed in the hours box.
        doubleClickRow(list->list1(), 1);
        QTRY_VERIFY(!screen->pickList());
        QCOMPARE(boxes(), (QStringList{"12", "研削", "8", "3500", "4200"}));
        QVERIFY(messages.shown.isEmpty());
    }

    void pickOfAProcessDeletedMeanwhile()
    {
        click(screen->findChild<QLabel *>(QStringLiteral("Label1")));
        ProcessPickList *list = screen->pickList();
        click(list->startButton());
        db->exec(QStringLiteral("DELETE FROM kot WHERE kot1 = 5"));
        // When the picked code no longer exists, the list stays open and the boxes stay empty.
        doubleClickRow(list->list1(), 0);
        QVERIFY(screen->pickList());
        QCOMPARE(boxes(), QStringList(5));
    }

    void pickListOnAnEmptyTable()
    {
        db->exec(QStringLiteral("DELETE FROM kot"));
        ScriptedMessages messages;
        click(screen->findChild<QLabel *>(QStringLiteral("Label1")));
        click(screen->pickList()->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        // With no rows, the not-found message appears and the list closes.
        QTRY_VERIFY(!screen->pickList());
    }

    void endButtonEndsTheProgram()
    {
        QVERIFY(endsProgram([&] { click(button("Command1")); }));
    }
};

QTEST_MAIN(ProcessMasterTest)
#include "tst_processmaster.moc"
