// The control settings screen, driven as a user would.
#include "controlmaster.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "testkit.h"
#include "textrules.h"

#include <QTest>

using namespace UserInput;

namespace {

// What one box shows and which field holds it.
struct BoxField
{
    const char *box;
    const char *column;
    const char *typed;
    const char *stored;   // the field read back as plain text
    const char *shown;    // the box after the reload
};

// Distinct values for every box, so a box written into the wrong field shows.
const BoxField EveryBox[] = {
    {"Text1", "ctl39", "4", "4", "4"},
    {"Text2", "ctl40", "20", "20", "20"},
    {"Text3", "ctl19", "5", "5", "5.0"},
    {"Text4", "ctl3", "8.26", "8.3", "8.3"},
    {"Text5", "ctl7", "101", "101", "101"},
    {"Text6", "ctl8", "102", "102", "102"},
    {"Text7", "ctl9", "103", "103", "103"},
    {"Text8", "ctl10", "104", "104", "104"},
    {"Text9", "ctl11", "0105", "105", "105"},
    {"Text10", "ctl2", "3000.5", "3000.5", "3000.5"},
    {"Text11", "ctl4", "4,000", "4", "4"},
    {"Text12", "ctl5", "8", "8", "8"},
    {"Text13", "ctl6", " 40", "40", "40"},
    {"Text14", "ctl1", "15.25", "15.25", "15.25"},
    {"Text15", "ctl20", "7.5", "7.5", "7.5"},
    {"Text16", "ctl21", "2.25", "2.25", "2.25"},
    {"Text17", "ctl22", "1h", "1", "1"},
    {"Text20", "ctl24", "O'Neil's 製作所", "O'Neil's 製作所", "O'Neil's 製作所"},
    {"Text23", "ctl23", "123-4567", "123-4567", "123-4567"},
    {"Text24", "ctl25", "東京都大田区１丁目", "東京都大田区１丁目", "東京都大田区１丁目"},
    {"Text25", "ctl26", "第二ビル 3F", "第二ビル 3F", "第二ビル 3F"},
    {"Text26", "ctl27", "03-1111-2222", "03-1111-2222", "03-1111-2222"},
    {"Text27", "ctl28", "03-1111-3333", "03-1111-3333", "03-1111-3333"},
    {"MaskEdBox1", "ctl17", "240401", "24/04/01", "24/04/01"},
    {"MaskEdBox2", "ctl29", "240131", "24/01/31", "24/01/31"},
    {"MaskEdBox3", "ctl30", "240229", "24/02/29", "24/02/29"},
    {"MaskEdBox4", "ctl31", "240331", "24/03/31", "24/03/31"},
    {"MaskEdBox5", "ctl32", "240430", "24/04/30", "24/04/30"},
    {"MaskEdBox6", "ctl33", "240531", "24/05/31", "24/05/31"},
    {"MaskEdBox7", "ctl12", "231231", "23/12/31", "23/12/31"},
    {"MaskEdBox8", "ctl13", "231130", "23/11/30", "23/11/30"},
    {"MaskEdBox9", "ctl14", "231031", "23/10/31", "23/10/31"},
    {"MaskEdBox10", "ctl15", "230930", "23/09/30", "23/09/30"},
    {"MaskEdBox11", "ctl16", "230831", "23/08/31", "23/08/31"},
};

} // namespace

class ControlMasterTest : public QObject, ScreenFixture<ControlMaster>
{
    Q_OBJECT

    void open()
    {
        showScreen(new ControlMaster);
    }
    QLineEdit *box(const QString &name) { return screen->findChild<QLineEdit *>(name); }
    QString shown(const QString &name)
    {
        QLineEdit *b = box(name);
        auto *m = qobject_cast<MaskEdBox *>(b);
        return m ? m->shownText() : b->text();
    }
    // A field of the settings row as plain text; "<null>" when it holds no value.
    QString stored(const QString &column)
    {
        const QVariant v = db->value(QStringLiteral("SELECT %1 FROM ctl").arg(column));
        return v.isNull() ? QStringLiteral("<null>") : TextRules::plainField(v);
    }
    int rows() { return db->count(QStringLiteral("SELECT COUNT(*) FROM ctl")); }
    QString focusedName() { return focused() ? focused()->objectName() : QString(); }
    QStringList allShown()
    {
        QStringList out;
        for (const BoxField &b : EveryBox)
            out << shown(QLatin1String(b.box));
        return out;
    }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup() { closeAll(); }

    // With no settings row the screen opens blank: each date box shows only its mask prompts and
    // every other box is empty.
    void emptyTableOpensEmpty()
    {
        open();
        QCOMPARE(screen->windowTitle(), QStringLiteral("コントロールマスター保守"));
        QCOMPARE(screen->size(), Kit::size(8865, 7080));
        QCOMPARE(focusedName(), QStringLiteral("Text1"));
        for (const BoxField &b : EveryBox) {
            const QString name = QLatin1String(b.box);
            QVERIFY2(box(name), qPrintable(name));
            // Only the date boxes may be MaskEdBox. The check runs both ways, so a date box built
            // as a plain line edit fails, and so does a text box built with a mask.
            const bool isDate = name.startsWith(QLatin1String("MaskEdBox"));
            QCOMPARE(bool(qobject_cast<MaskEdBox *>(box(name))), isDate);
            QCOMPARE(shown(name), isDate ? QStringLiteral("__/__/__") : QString());
        }
        QCOMPARE(button("Command1")->text(), QStringLiteral("書込み"));
        QCOMPARE(button("Command2")->text(), QStringLiteral("削除"));
        QCOMPARE(button("Command3")->text(), QStringLiteral("終了"));
        // Command2 must be visible here. deleteCannotBePressed checks that it stays disabled.
        QVERIFY(button("Command2")->isVisible());

        QStringList captions;
        // The label texts are collected once so that each caption below can be looked up in the
        // same list.
        for (QLabel *l : screen->findChildren<QLabel *>())
            captions << l->text();
        for (const char *c : {"期首月", "自社締日", "税変更日", "まで税率", "以降税率", "伝　　票　　№", "集　計　日",
                              "圧　縮　日", "計　画　項　目", "稼働時間", "自　　社　　情　　報", "社内ﾁｬｰｼﾞ",
                              "外注ﾁｬｰｼﾞ", "表示単位", "社内能力値", "管理費率", "　名　称", "　〒", "　住　所",
                              "　TEL", "　FAX"})
            QVERIFY2(captions.contains(QString::fromUtf8(c)), c);
        // Repeated captions are counted rather than looked up, because contains() would still pass
        // if only one copy were present.
        QCOMPARE(captions.count(QStringLiteral("５")), 3);
        QCOMPARE(captions.count(QStringLiteral("３")), 4);
        QCOMPARE(captions.count(QString()), 2); // the two framing labels
    }

    // The delete button stays disabled even when a row exists. A click on it leaves the table and
    // the screen unchanged and raises no message.
    void deleteCannotBePressed()
    {
        db->exec(QStringLiteral("INSERT INTO ctl (ctl39, ctl24) VALUES (4, '本社')"));
        open();
        // Collects every message raised while it lives into messages.shown, so a test can assert
        // that none appeared or check their titles and texts.
        ScriptedMessages messages;
        QVERIFY(!button("Command2")->isEnabled());
        click(button("Command2"));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(rows(), 1);
        QCOMPARE(shown(QStringLiteral("Text20")), QStringLiteral("本社"));
    }

    // On an empty table the first write inserts the single row. The second write updates that row
    // rather than adding another.
    void firstWriteInsertsOneRowOnly()
    {
        open();
        ScriptedMessages messages;
        type(box(QStringLiteral("Text1")), QStringLiteral("4"));
        click(button("Command1"));
        QCOMPARE(rows(), 1);
        QCOMPARE(stored(QStringLiteral("ctl39")), QStringLiteral("4"));
        // every field is written by the first press, the empty boxes too
        QCOMPARE(stored(QStringLiteral("ctl6")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("ctl24")), QString());
        // An empty date box is stored as 00/00/00 rather than NULL. After the reload the box shows
        // that value instead of its prompts.
        QCOMPARE(stored(QStringLiteral("ctl17")), QStringLiteral("00/00/00"));
        QCOMPARE(shown(QStringLiteral("MaskEdBox11")), QStringLiteral("00/00/00"));

        // type() replaces the box text, so the second write stores 10, not 410.
        type(box(QStringLiteral("Text1")), QStringLiteral("10"));
        click(button("Command1"));
        QCOMPARE(rows(), 1);
        QCOMPARE(stored(QStringLiteral("ctl39")), QStringLiteral("10"));
        QVERIFY(messages.shown.isEmpty());
    }

    // Every box gets a distinct value and is written with a single press. Each field is then read
    // back, and each box is read again after the reload.
    void everyBoxLandsInItsField()
    {
        open();
        ScriptedMessages messages;
        for (const BoxField &b : EveryBox)
            type(box(QLatin1String(b.box)), QString::fromUtf8(b.typed));
        click(button("Command1"));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(rows(), 1);
        for (const BoxField &b : EveryBox) {
            // This names the box and its field, so a failure points at the pair that went wrong.
            const QString what = QStringLiteral("%1 -> %2").arg(QLatin1String(b.box), QLatin1String(b.column));
            QVERIFY2(stored(QLatin1String(b.column)) == QString::fromUtf8(b.stored),
                     qPrintable(what + QStringLiteral(" stored ") + stored(QLatin1String(b.column))));
            QVERIFY2(shown(QLatin1String(b.box)) == QString::fromUtf8(b.shown),
                     qPrintable(what + QStringLiteral(" shows ") + shown(QLatin1String(b.box))));
        }
        // the reloaded screen, then the focus back in the first box with its text selected
        QCOMPARE(focusedName(), QStringLiteral("Text1"));
        // Text1 held "4", so a full selection reads exactly that text.
        QCOMPARE(box(QStringLiteral("Text1"))->selectedText(), QStringLiteral("4"));

        // a second screen opened on the same row shows the same
        const QStringList first = allShown();
        open(); // in place of the first
        QCOMPARE(allShown(), first);
    }

    // The write carries no key. With two rows already present both are updated, and no third row
    // is inserted.
    void updatesEveryRowTheTableHolds()
    {
        db->exec(QStringLiteral("INSERT INTO ctl (ctl39) VALUES (1)"));
        db->exec(QStringLiteral("INSERT INTO ctl (ctl39) VALUES (2)"));
        open();
        type(box(QStringLiteral("Text13")), QStringLiteral("40"));
        click(button("Command1"));
        QCOMPARE(rows(), 2);
        // Text13 writes ctl6, so both rows must now hold 40.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM ctl WHERE ctl6 = 40")), 2);
    }

    // Covers the two tax boxes. whenLeft is the box text right after Tab, stored is the field
    // after 書込み, and reloaded is the box after the screen reloads. Boxes show one decimal place,
    // rounded half away from zero in decimal: 0.15 gives 0.2 and -1.25 gives -1.3. The stored
    // field drops a trailing .0, so 8 is stored as 8 but shown as 8.0.
    void taxRates_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whenLeft");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reloaded");
        QTest::newRow("whole") << "Text3" << "ctl19" << "8" << "8.0" << "8" << "8.0";
        QTest::newRow("rounded") << "Text4" << "ctl3" << "8.26" << "8.3" << "8.3" << "8.3";
        QTest::newRow("half up, not binary") << "Text3" << "ctl19" << "0.15" << "0.2" << "0.2" << "0.2";
        QTest::newRow("negative half") << "Text4" << "ctl3" << "-1.25" << "-1.3" << "-1.3" << "-1.3";
        QTest::newRow("blanks around") << "Text4" << "ctl3" << " 10 " << "10.0" << "10" << "10.0";
        // not numeric, so it stays as typed, but its value is rounded like a number
        QTest::newRow("number then letters") << "Text4" << "ctl3" << "8.26%" << "8.26%" << "8.3" << "8.3";
        // Text with no leading number stores 0, which the box shows as 0.0.
        QTest::newRow("letters") << "Text3" << "ctl19" << "abc" << "abc" << "0" << "0.0";
        // An empty box is stored as 0 rather than left empty.
        QTest::newRow("empty") << "Text4" << "ctl3" << "" << "" << "0" << "0.0";
    }
    void taxRates()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, whenLeft);
        QFETCH(QString, stored);
        QFETCH(QString, reloaded);
        open();
        type(this->box(box), typed);
        // Tab leaves the box, which runs its leave formatting before whenLeft is read.
        tab(this->box(box));
        QCOMPARE(shown(box), whenLeft);
        // The write is followed by a reload, so the last comparison sees the text loaded from the
        // field, not the text left on screen.
        click(button("Command1"));
        QCOMPARE(this->stored(column), stored);
        QCOMPARE(shown(box), reloaded);
    }

    // Entering a tax box reformats its text to one decimal and selects all of it. Text5 is entered
    // the same way but keeps 12.5 exactly as typed.
    void enteringATaxBoxReformatsAndSelects()
    {
        open();
        QLineEdit *rate = box(QStringLiteral("Text4"));
        // setText changes the text without entering the box, so any reformat seen next comes only
        // from the focus.
        rate->setText(QStringLiteral("10"));
        focus(rate);
        QCOMPARE(rate->text(), QStringLiteral("10.0"));
        QCOMPARE(rate->selectedText(), QStringLiteral("10.0"));
        QLineEdit *slip = box(QStringLiteral("Text5"));
        type(slip, QStringLiteral("12.5"));
        // Leaving first makes the next focus a fresh entry into the box, not a focus it already
        // held.
        tab(slip);
        focus(slip);
        QCOMPARE(slip->text(), QStringLiteral("12.5")); // other boxes keep what is typed
        QCOMPARE(slip->selectedText(), QStringLiteral("12.5"));
    }

    // On leave, a date box keeps a complete valid yy/mm/dd date and turns everything else into
    // 00/00/00. For example, 240229 is kept because 24 is read as a leap year, while 230229
    // becomes 00/00/00.
    void datesWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whenLeft");
        QTest::newRow("valid") << "240115" << "24/01/15";
        QTest::newRow("leap day") << "240229" << "24/02/29";
        QTest::newRow("no leap day") << "230229" << "00/00/00";
        QTest::newRow("99/99/99") << "999999" << "00/00/00";
        QTest::newRow("month 13") << "241301" << "00/00/00";
        QTest::newRow("partial") << "2401" << "00/00/00";
        QTest::newRow("empty") << "" << "00/00/00";
    }
    void datesWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whenLeft);
        open();
        // The three boxes come from the start, middle and end of the date boxes, so a rule kept by
        // only some of them fails.
        for (const char *name : {"MaskEdBox1", "MaskEdBox6", "MaskEdBox11"}) {
            auto *date = qobject_cast<MaskEdBox *>(box(QLatin1String(name)));
            type(date, typed);
            tab(date);
            QVERIFY2(date->shownText() == whenLeft, name);
        }
        click(button("Command1"));
        for (const char *column : {"ctl17", "ctl33", "ctl16"})
            QVERIFY2(stored(QLatin1String(column)) == whenLeft, column);
        // After the reload MaskEdBox6 shows what was stored, including 00/00/00 for the refused
        // inputs.
        QCOMPARE(shown(QStringLiteral("MaskEdBox6")), whenLeft);
    }

    void dateBoxNeverLeftIsWrittenAsNoDate()
    {
        // clicking "書込み" straight from a partial date: its leave runs first
        open();
        auto *date = qobject_cast<MaskEdBox *>(box(QStringLiteral("MaskEdBox4")));
        type(date, QStringLiteral("2403"));
        // There is no Tab before the click. The partial 2403 becomes 00/00/00 only if the box's
        // leave runs before the write reads it.
        click(button("Command1"));
        QCOMPARE(stored(QStringLiteral("ctl31")), QStringLiteral("00/00/00"));
        QCOMPARE(stored(QStringLiteral("ctl32")), QStringLiteral("00/00/00")); // never touched
    }

    // NULL number and text fields load as empty boxes, not 0. 7.25 loads as 7.3 by the same
    // half-up rounding. A date field that is NULL, empty or invalid such as '24/13/01' loads as
    // 00/00/00, and only a valid one like '24/05/31' is shown as stored.
    void loadShowsTheStoredRow()
    {
        db->exec(QStringLiteral("INSERT INTO ctl (ctl39, ctl40, ctl19, ctl3, ctl2, ctl6, ctl24, ctl17, ctl29, ctl30, "
                                "ctl31) VALUES (NULL, 25, 7.25, NULL, 3000.5, NULL, NULL, NULL, '24/13/01', '', "
                                "'24/05/31')"));
        open();
        const QStringList boxes{"Text1", "Text2", "Text3", "Text4", "Text10", "Text13", "Text20",
                                "MaskEdBox1", "MaskEdBox2", "MaskEdBox3", "MaskEdBox4", "MaskEdBox5"};
        QStringList got;
        for (const QString &b : boxes)
            got << shown(b);
        QCOMPARE(got, (QStringList{"", "25", "7.3", "", "3000.5", "", "", "00/00/00", "00/00/00", "00/00/00",
                                   "24/05/31", "00/00/00"}));
        QCOMPARE(focusedName(), QStringLiteral("Text1"));
    }

    // Clearing a box that held a number writes 0. The reload then shows 0, or 0.0 for the tax box
    // Text3.
    void emptyNumberBoxIsStoredAsZero()
    {
        db->exec(QStringLiteral("INSERT INTO ctl (ctl39, ctl6, ctl21, ctl19) VALUES (4, 40, 2, 5)"));
        open();
        QCOMPARE(shown(QStringLiteral("Text13")), QStringLiteral("40"));
        // Passing an empty string clears the box, because type() replaces its text.
        type(box(QStringLiteral("Text13")), QString());
        type(box(QStringLiteral("Text16")), QString());
        type(box(QStringLiteral("Text3")), QString());
        click(button("Command1"));
        QCOMPARE(stored(QStringLiteral("ctl6")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("ctl21")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("ctl19")), QStringLiteral("0"));
        QCOMPARE(shown(QStringLiteral("Text13")), QStringLiteral("0"));
        QCOMPARE(shown(QStringLiteral("Text16")), QStringLiteral("0"));
        QCOMPARE(shown(QStringLiteral("Text3")), QStringLiteral("0.0"));
    }

    // Enter follows a fixed chain that differs from the Tab order: MaskEdBox1 comes right after
    // Text2, the other date boxes after Text9, and the chain ends on 書込み.
    void enterChainEndsOnWrite()
    {
        open();
        QStringList visited{focusedName()};
        // The cap of 40 stops the loop if the chain never reaches Command1. The expected walk
        // takes 33 presses.
        for (int i = 0; i < 40 && focusedName() != QLatin1String("Command1"); ++i) {
            enter(focused());
            visited << focusedName();
        }
        QStringList expected{"Text1", "Text2", "MaskEdBox1", "Text3", "Text4"};
        for (int n = 5; n <= 9; ++n)
            expected << QStringLiteral("Text%1").arg(n);
        for (int n = 2; n <= 11; ++n)
            expected << QStringLiteral("MaskEdBox%1").arg(n);
        for (int n = 10; n <= 17; ++n)
            expected << QStringLiteral("Text%1").arg(n);
        expected << "Text20" << "Text23" << "Text24" << "Text25" << "Text26" << "Text27" << "Command1";
        QCOMPARE(visited, expected);

        ScriptedMessages messages;
        // Enter on the write button presses it, just as a click does.
        enter(button("Command1"));
        QCOMPARE(rows(), 1);
        QCOMPARE(stored(QStringLiteral("ctl17")), QStringLiteral("00/00/00")); // every date box was left empty
        // After the write, focus returns to Text1 just as it does after a click.
        QCOMPARE(focusedName(), QStringLiteral("Text1"));
        QVERIFY(messages.shown.isEmpty());
    }

    // Tab visits Text1, then the write button, then the text boxes in number order, then the date
    // boxes, and 終了 last. The loop stops once the focus wraps back to Text1.
    void tabOrder()
    {
        open();
        QStringList visited{focusedName()};
        // The cap of 40 ends the loop if the order never wraps back to Text1.
        for (int i = 0; i < 40; ++i) {
            tab(focused());
            if (focusedName() == QLatin1String("Text1"))
                break;
            visited << focusedName();
        }
        QStringList expected{"Text1", "Command1"};
        for (int n = 2; n <= 17; ++n)
            expected << QStringLiteral("Text%1").arg(n);
        expected << "Text20";
        for (int n = 23; n <= 27; ++n)
            expected << QStringLiteral("Text%1").arg(n);
        for (int n = 1; n <= 11; ++n)
            expected << QStringLiteral("MaskEdBox%1").arg(n);
        expected << "Command3";
        QCOMPARE(visited, expected);
        QCOMPARE(rows(), 0); // passing over the buttons presses nothing
    }

    // The trigger refuses every UPDATE on ctl, so on an empty table the write fails after its
    // insert. The screen then keeps what was typed, formatted as on leave (5 shows as 5.0),
    // instead of reloading from the table.
    void failedWriteKeepsScreenAndTable()
    {
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ctl BEGIN SELECT RAISE(ABORT, 'settings locked'); END"));
        open();
        ScriptedMessages messages;
        type(box(QStringLiteral("Text1")), QStringLiteral("4"));
        type(box(QStringLiteral("Text3")), QStringLiteral("5"));
        type(box(QStringLiteral("Text20")), QStringLiteral("本社"));
        type(box(QStringLiteral("MaskEdBox1")), QStringLiteral("240401"));
        click(button("Command1"));
        // Exactly one message is raised for the whole failed write, not one per refused statement.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("データベースの更新に失敗しました。")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("settings locked")));
        QCOMPARE(rows(), 0); // the insert went back with the update
        QCOMPARE(shown(QStringLiteral("Text1")), QStringLiteral("4"));
        QCOMPARE(shown(QStringLiteral("Text3")), QStringLiteral("5.0"));
        QCOMPARE(shown(QStringLiteral("Text20")), QStringLiteral("本社"));
        QCOMPARE(shown(QStringLiteral("MaskEdBox1")), QStringLiteral("24/04/01"));
        QCOMPARE(shown(QStringLiteral("MaskEdBox2")), QStringLiteral("__/__/__"));
    }

    // Only an update of ctl29 is refused, so the write gets partway before it fails. The old
    // values found in ctl39 and ctl24 show that the write runs as one transaction, and the screen
    // still holds the typed values.
    void failedWriteLeavesTheStoredRow()
    {
        db->exec(QStringLiteral("INSERT INTO ctl (ctl39, ctl24, ctl17) VALUES (4, '本社', '24/04/01')"));
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF ctl29 ON ctl BEGIN SELECT RAISE(ABORT, 'no'); END"));
        open();
        ScriptedMessages messages;
        type(box(QStringLiteral("Text1")), QStringLiteral("10"));
        type(box(QStringLiteral("Text20")), QStringLiteral("支社"));
        click(button("Command1"));
        QCOMPARE(messages.shown.size(), 1);
        // the two updates that ran before the refused one went back too
        QCOMPARE(stored(QStringLiteral("ctl39")), QStringLiteral("4"));
        QCOMPARE(stored(QStringLiteral("ctl24")), QStringLiteral("本社"));
        QCOMPARE(shown(QStringLiteral("Text1")), QStringLiteral("10"));
        QCOMPARE(shown(QStringLiteral("Text20")), QStringLiteral("支社"));
    }

    // 終了 ends the whole program, not just this screen.
    void endButtonEndsTheProgram()
    {
        open();
        QVERIFY(endsProgram([&] { click(button("Command3")); }));
    }
};

QTEST_MAIN(ControlMasterTest)
#include "tst_controlmaster.moc"
