// The account master with its class buttons and its pick list, driven as a user would.
#include "accountmaster.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "testkit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;

// Each test function starts with four accounts: code 3 with class 3, code 7 with class 0, code 8
// with class 9, which has no button, and code 9 with a NULL class.
class AccountMasterTest : public QObject, ScreenFixture<AccountMaster>
{
    Q_OBJECT

    QLabel *codeCaption() { return screen->findChild<QLabel *>(QStringLiteral("Label1")); }
    // "name/class" of a stored account, "<none>" without a row
    QString stored(int code)
    {
        // Looks the account up through the program's own database layer. A NULL class prints as
        // "null", for example "未分類/null".
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM kam WHERE kam1 = ?"), {code});
        if (!r)
            return QStringLiteral("<none>");
        return r->text(QStringLiteral("kam2")) + QLatin1Char('/') +
               (r->isNull(QStringLiteral("kam3")) ? QStringLiteral("null") : r->plain(QStringLiteral("kam3")));
    }
    // Most write checks compare against these rows: the four seeds plus any new codes.
    int rows() { return db->count(QStringLiteral("SELECT COUNT(*) FROM kam")); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        // Later row counts start from these four rows.
        db->exec(QStringLiteral("INSERT INTO kam (kam1, kam2, kam3) VALUES (3, '消耗工具', 3), (7, '鋼材', 0), "
                                "(8, '旧科目', 9), (9, '未分類', NULL)"));
        showScreen(new AccountMaster);
    }
    void cleanup() { closeAll(); }

    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("科目名保守"));
        QCOMPARE(screen->size(), Kit::size(5535, 3495));
        QCOMPARE(focused(), box(1));
        // No class button is chosen as index -1, so 0 here means the first button is chosen.
        QCOMPARE(screen->chosenClass(), 0);
        QStringList captions;
        for (int i = 0; i < 4; ++i)
            captions << screen->option(i)->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("材料費"), QStringLiteral("外注費"), QStringLiteral("購入品費"),
                                        QStringLiteral("経   費")}));
    }

    void classStaysChosenAfterClearing()
    {
        // Any box shown here would be recorded; the test requires none at the end.
        ScriptedMessages messages;
        // right after start a new account gets class 0
        type(box(1), QStringLiteral("20"));
        // Enter moves the focus from the code box to the name box. Enter in the name box moves it
        // on to the write button, and Enter there writes the account.
        enter(box(1));
        // keys types at the cursor with no click first, so this also checks that Enter really
        // moved the focus.
        keys(box(2), QStringLiteral("樹脂"));
        enter(box(2));
        QCOMPARE(focused(), button("update_t"));
        enter(button("update_t"));
        QCOMPARE(stored(20), QStringLiteral("樹脂/0"));

        // Code 21 has no row, so the lookup leaves the name empty and the class as it was.
        loadCode(QStringLiteral("21"));
        type(box(2), QStringLiteral("ボルト"));
        click(screen->option(2));
        click(button("update_t"));
        QCOMPARE(stored(21), QStringLiteral("ボルト/2"));
        QCOMPARE(box(1)->text(), QString());
        QCOMPARE(box(2)->text(), QString());
        QCOMPARE(screen->chosenClass(), 2); // the cleared screen keeps the class
        QCOMPARE(focused(), box(1));

        // No class button is clicked: class 2 is still chosen from the previous write and is
        // stored with the new account.
        loadCode(QStringLiteral("22"));
        type(box(2), QStringLiteral("ナット"));
        click(button("update_t"));
        QCOMPARE(stored(22), QStringLiteral("ナット/2"));
        QVERIFY(messages.shown.isEmpty());
    }

    void lookupChoosesTheStoredClass_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("chosen");
        QTest::newRow("class 3") << "3" << QStringLiteral("消耗工具") << 3;
        QTest::newRow("class 0") << "7" << QStringLiteral("鋼材") << 0;
        // Class 9 and a NULL class both show as -1, because no button stands for them.
        QTest::newRow("class outside 0 to 3") << "8" << QStringLiteral("旧科目") << -1;
        QTest::newRow("no class") << "9" << QStringLiteral("未分類") << -1;
    }
    void lookupChoosesTheStoredClass()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, chosen);
        // Choosing class 1 first shows that the lookup sets the class. It is not simply left over
        // from the last test.
        click(screen->option(1));
        loadCode(code);
        QCOMPARE(box(2)->text(), name);
        QCOMPARE(screen->chosenClass(), chosen);
        // a code without a row empties the name and leaves the class as it is
        loadCode(QStringLiteral("55"));
        QCOMPARE(box(2)->text(), QString());
        QCOMPARE(screen->chosenClass(), chosen);
    }

    void writeWithNoClassChosenKeepsTheStoredClass()
    {
        // Code 8 has a stored class 9 and no button for it. Writing with -1 keeps the 9.
        loadCode(QStringLiteral("8"));
        QCOMPARE(screen->chosenClass(), -1);
        type(box(2), QStringLiteral("旧科目改"));
        click(button("update_t"));
        QCOMPARE(stored(8), QStringLiteral("旧科目改/9"));
        // a new account written with no class chosen takes the table's default 0
        loadCode(QStringLiteral("40"));
        click(button("update_t"));
        QCOMPARE(stored(40), QStringLiteral("/0"));
        // an existing account: name and class together, no second row
        loadCode(QStringLiteral("3"));
        // The apostrophe checks that a quote in the name is stored unchanged.
        type(box(2), QStringLiteral("O'Ring 工具"));
        click(screen->option(1));
        click(button("update_t"));
        QCOMPARE(stored(3), QStringLiteral("O'Ring 工具/1"));
        // Four seeds plus code 40. The update of code 3 added no row.
        QCOMPARE(rows(), 5);
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("入力エラー: コードは４桁以内で設定して下さい。");
        const QString none = QStringLiteral("入力エラー: コードを設定して下さい。");
        QTest::newRow("10000") << "10000" << "update_t" << tooLong;
        QTest::newRow("10000 on delete") << "10000" << "update_d" << tooLong;
        QTest::newRow("letters") << "abc" << "update_t" << none;
        QTest::newRow("zero") << "0" << "update_d" << none;
        QTest::newRow("fraction") << "1.5" << "update_t" << none;
        QTest::newRow("missing code on delete") << "44" << "update_d" << QStringLiteral("削除エラー: 科目が存在しません。");
    }
    void codeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, message);
        ScriptedMessages messages;
        // type without Tab, so no lookup runs and the name typed next stays.
        type(box(1), code);
        type(box(2), QStringLiteral("名前"));
        click(screen->option(3));
        // this-> is needed because the fetched QString named button hides the member function.
        click(this->button(button.toLatin1().constData()));
        // Exactly one message, no row written, and the boxes and class exactly as entered.
        QCOMPARE(messages.lines(), QStringList{message});
        QCOMPARE(rows(), 4);
        QCOMPARE(box(1)->text(), code);
        QCOMPARE(box(2)->text(), QStringLiteral("名前"));
        QCOMPARE(screen->chosenClass(), 3);
    }

    void edgeCodes()
    {
        // 9999 is the largest four-digit code and -2 is accepted. "12ab" is written as 12, so only
        // its leading digits count.
        for (const char *code : {"9999", "-2", "12ab"}) {
            loadCode(QLatin1String(code));
            click(button("update_t"));
        }
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM kam WHERE kam1 IN (9999, -2, 12)")), 3);
    }

    void deleteAsksFirst()
    {
        ScriptedMessages messages;
        // The "no" is used by the delete question; the screen is cleared all the same.
        messages.answerNo();
        loadCode(QStringLiteral("3"));
        click(button("update_d"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(stored(3), QStringLiteral("消耗工具/3"));
        QCOMPARE(box(1)->text(), QString());
        QCOMPARE(box(2)->text(), QString());
        QCOMPARE(focused(), box(1));
        // Scripted only after the first answer was used, because answers are taken in order.
        messages.answerYes();
        loadCode(QStringLiteral("3"));
        click(button("update_d"));
        QCOMPARE(stored(3), QStringLiteral("<none>"));
    }

    void pickListHandsBackCodeNameAndClass()
    {
        ScriptedMessages messages;
        // A click on the code caption opens the pick list. It stays empty until its start button
        // is pressed.
        click(codeCaption());
        AccountPickList *list = screen->pickList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("科目一覧表示"));
        QCOMPARE(list->size(), Kit::size(3855, 4710));
        QCOMPARE(list->list1()->count(), 0);
        click(list->startButton());
        // Codes show zero-padded to four digits. list2 holds the bare code of each row at the same
        // index, so row 1 holds "7".
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 0003 : 消耗工具"));
        QCOMPARE(list->list1()->count(), 4);
        QCOMPARE(list->list2()->item(1)->text(), QStringLiteral("7"));
        // A second caption click returns the same list without reloading it.
        click(codeCaption());
        QCOMPARE(screen->pickList(), list);
        QCOMPARE(list->list1()->count(), 4);

        doubleClickRow(list->list1(), 0);
        // QTRY_VERIFY polls until the list has closed after the double click.
        QTRY_VERIFY(!screen->pickList());
        QCOMPARE(box(1)->text(), QStringLiteral("3"));
        QCOMPARE(box(2)->text(), QStringLiteral("消耗工具"));
        QCOMPARE(screen->chosenClass(), 3);

        // a class outside the buttons chooses none
        click(codeCaption());
        click(screen->pickList()->startButton());
        // Rows follow code order 3, 7, 8, 9, so row 2 is code 8, whose class 9 has no button.
        doubleClickRow(screen->pickList()->list1(), 2);
        QTRY_VERIFY(!screen->pickList());
        QCOMPARE(box(1)->text(), QStringLiteral("8"));
        QCOMPARE(screen->chosenClass(), -1);
        QVERIFY(messages.shown.isEmpty());
    }

    void pickListOnAnEmptyTable()
    {
        // Empties the seeded table before the list is opened.
        db->exec(QStringLiteral("DELETE FROM kam"));
        ScriptedMessages messages;
        click(codeCaption());
        click(screen->pickList()->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        // After the "not found" message the pick list closes.
        QTRY_VERIFY(!screen->pickList());
    }
};

QTEST_MAIN(AccountMasterTest)
#include "tst_accountmaster.moc"
