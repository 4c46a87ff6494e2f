// The staff master and its pick list, driven as a user would.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "staffmaster.h"
#include "testkit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;

// Besides QObject, the class takes screen, db, box(n), button(name), showScreen and closeAll from
// the ScreenFixture base, none of which is declared here.
class StaffMasterTest : public QObject, ScreenFixture<StaffMaster>
{
    Q_OBJECT

    QLabel *codeCaption() { return screen->findChild<QLabel *>(QStringLiteral("Label1")); }
    // Returns a QVariant rather than a string so that a deleted row, or a row with a NULL name,
    // can be checked with isNull.
    QVariant name(int code) { return db->value(QStringLiteral("SELECT tan2 FROM tan WHERE tan1 = ?"), {code}); }
    // Tests compare this with the three rows seeded in init to prove that a rejected or cancelled
    // action wrote nothing.
    int rows() { return db->count(QStringLiteral("SELECT COUNT(*) FROM tan")); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        // Each test gets a fresh database. Code 20 is seeded with a NULL name so that the name
        // swap and the pick list can be checked against a stored member who has no name.
        db = std::make_unique<TestDb>();
        db->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (7, '佐藤 一郎'), (12, '鈴木 花子'), (20, NULL)"));
        showScreen(new StaffMaster);
    }
    // Tears down what the fixture opened, so no window or pick list carries over into the next
    // test.
    void cleanup() { closeAll(); }

    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("担当者保守"));
        QCOMPARE(screen->size(), Kit::size(5535, 2310));
        QCOMPARE(focused(), box(1));
        // The caption is written with ideographic spaces between the characters, so the comparison
        // must match them exactly.
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("担　　　当　　　者　　　名"));
        QCOMPARE(codeCaption()->palette().color(QPalette::WindowText), Kit::vb(0x00C00000));
    }

    void writeNewAndExisting()
    {
        ScriptedMessages messages;
        // The trailing letters are typed on purpose: Enter must still look up code 12 and fill in
        // its stored name.
        type(box(1), QStringLiteral("12ab"));
        enter(box(1));
        QCOMPARE(box(2)->text(), QStringLiteral("鈴木 花子"));
        type(box(2), QStringLiteral("O'Neil 花子"));
        enter(box(2));
        QCOMPARE(focused(), button("update_t"));
        enter(button("update_t"));
        QCOMPARE(name(12).toString(), QStringLiteral("O'Neil 花子"));
        // The count stays at 3, so saving an existing code replaces its name instead of adding a
        // row.
        QCOMPARE(rows(), 3);
        QCOMPARE(box(1)->text(), QString());
        QCOMPARE(focused(), box(1));

        // a new code, with an empty name, and the edge codes
        for (const char *code : {"999", "-4", "30"}) {
            type(box(1), QLatin1String(code));
            click(button("update_t"));
        }
        QCOMPARE(rows(), 6);
        // The empty name box is stored as empty text, not as NULL.
        QCOMPARE(db->value(QStringLiteral("SELECT typeof(tan2) FROM tan WHERE tan1 = 30")).toString(), QStringLiteral("text"));
        QVERIFY(messages.shown.isEmpty());
    }

    void leavingTheCodeReplacesTheName()
    {
        type(box(2), QStringLiteral("打ちかけ"));
        type(box(1), QStringLiteral("44"));
        tab(box(1));
        QCOMPARE(box(2)->text(), QString());
        // Code 20 exists but has a NULL name, so leaving the box must still clear the name typed
        // earlier.
        type(box(1), QStringLiteral("20")); // a stored staff member without a name
        type(box(2), QStringLiteral("x"));
        // Focus is put back on the code box first, so the following Tab is a real leave from it
        // and triggers the name replacement.
        focus(box(1));
        tab(box(1));
        QCOMPARE(box(2)->text(), QString());
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("入力エラー: コードは３桁以内で設定して下さい。");
        const QString none = QStringLiteral("入力エラー: コードを設定して下さい。");
        // Codes over three digits are refused by both the save and the delete button. Empty, zero
        // and fractional codes count as no code at all.
        QTest::newRow("1000") << "1000" << "update_t" << tooLong;
        QTest::newRow("1000 on delete") << "1000" << "update_d" << tooLong;
        QTest::newRow("empty") << "" << "update_t" << none;
        QTest::newRow("zero") << "0" << "update_d" << none;
        QTest::newRow("fraction") << "1.5" << "update_t" << none;
        QTest::newRow("fraction on delete") << "7.5" << "update_d" << none;
    }
    void codeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, message);
        ScriptedMessages messages;
        type(box(1), code);
        type(box(2), QStringLiteral("名前"));
        click(this->button(button.toLatin1().constData()));
        // Every refusal shows exactly one message, writes nothing and leaves both boxes as typed.
        QCOMPARE(messages.lines(), QStringList{message});
        QCOMPARE(rows(), 3);
        QCOMPARE(box(1)->text(), code);
        QCOMPARE(box(2)->text(), QStringLiteral("名前"));
    }

    void deletes()
    {
        ScriptedMessages messages;
        type(box(1), QStringLiteral("44"));
        type(box(2), QStringLiteral("居ない"));
        click(button("update_d"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除エラー: 担当者が存在しません。")});
        QCOMPARE(messages.shown[0].kind, Messages::Kind::Exclamation);
        QCOMPARE(box(1)->text(), QStringLiteral("44"));
        QCOMPARE(box(2)->text(), QStringLiteral("居ない"));

        messages.clear();
        // Scripts the answer to the next confirmation. Answering No still clears the code box and
        // returns focus to it.
        messages.answerNo();
        type(box(1), QStringLiteral("7"));
        click(button("update_d"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(rows(), 3);
        QCOMPARE(box(1)->text(), QString());
        QCOMPARE(focused(), box(1));

        messages.answerYes();
        // The leading zeros are typed on purpose: "007" must delete the row stored as 7.
        type(box(1), QStringLiteral("007"));
        click(button("update_d"));
        QCOMPARE(rows(), 2);
        QVERIFY(name(7).isNull());
    }

    void pickListFillsAndHandsBack()
    {
        ScriptedMessages messages;
        click(codeCaption());
        StaffPickList *list = screen->pickList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("担当者一覧表示"));
        QCOMPARE(list->size(), Kit::size(5805, 4710));
        QCOMPARE(list->list1()->count(), 0);
        click(list->startButton());
        // The second click must not append duplicates; the list still holds exactly the three
        // stored members.
        click(list->startButton());
        QStringList lines;
        for (int i = 0; i < list->list1()->count(); ++i)
            lines << list->list1()->item(i)->text();
        // Each line shows the code padded to three digits and then the name. A NULL name leaves
        // nothing after the colon.
        QCOMPARE(lines, (QStringList{QStringLiteral(" 007 : 佐藤 一郎"), QStringLiteral(" 012 : 鈴木 花子"),
                                     QStringLiteral(" 020 : ")}));
        // The second list runs parallel to the first and holds the bare codes, so row 1 maps to
        // 12.
        QCOMPARE(list->list2()->item(1)->text(), QStringLiteral("12"));

        // opening again while open brings it forward with its lines
        click(codeCaption());
        QCOMPARE(screen->pickList(), list);
        QCOMPARE(list->list1()->count(), 3);

        // a line whose row was deleted meanwhile does nothing
        db->exec(QStringLiteral("DELETE FROM tan WHERE tan1 = 7"));
        // The line is still shown, but its row is gone, so the pick list stays open and nothing is
        // handed back.
        doubleClickRow(list->list1(), 0);
        QVERIFY(screen->pickList());
        QCOMPARE(box(1)->text(), QString());

        doubleClickRow(list->list1(), 1);
        // The list may close after the event loop runs, so the check polls with QTRY_VERIFY.
        QTRY_VERIFY(!screen->pickList());
        QCOMPARE(box(1)->text(), QStringLiteral("12"));
        QCOMPARE(box(2)->text(), QStringLiteral("鈴木 花子"));
        QVERIFY(messages.shown.isEmpty());
    }

    void pickListOnAnEmptyTable()
    {
        db->exec(QStringLiteral("DELETE FROM tan"));
        ScriptedMessages messages;
        click(codeCaption());
        click(screen->pickList()->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        QTRY_VERIFY(!screen->pickList());
    }

    void failedWriteKeepsTheScreen()
    {
        // The trigger aborts every UPDATE on tan. The save must then report the failure under the
        // update-error title and leave the table and both boxes unchanged.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tan BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        ScriptedMessages messages;
        type(box(1), QStringLiteral("40"));
        tab(box(1));
        type(box(2), QStringLiteral("新人"));
        click(button("update_t"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QCOMPARE(rows(), 3);
        QCOMPARE(box(1)->text(), QStringLiteral("40"));
        QCOMPARE(box(2)->text(), QStringLiteral("新人"));
    }
};

// QTEST_MAIN provides main(), which creates the application and runs each private slot, calling
// init and cleanup around every test.
QTEST_MAIN(StaffMasterTest)
#include "tst_staffmaster.moc"
