// The partner screen run as the customer master and as the supplier master,
// and its customer, supplier and staff search windows, driven as a user would.
// Every behaviour runs once with each setup: the bodies are the same, only
// the table, the field map and the texts differ.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "partnermaster.h"
#include "testkit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;

namespace {

// The sixteen boxes that are stored, in screen order.
const int kBoxes[] = {5, 4, 6, 7, 8, 9, 10, 11, 2, 12, 13, 14, 16, 17, 15, 18};

// Any text other than "customer" selects the supplier setup.
PartnerSetup setupOf(const QString &which)
{
    return which == QLatin1String("customer") ? PartnerSetup::customers() : PartnerSetup::suppliers();
}

} // namespace

class PartnerMasterTest : public QObject, ScreenFixture<PartnerMaster>
{
    Q_OBJECT

    PartnerSetup setup;

    QLabel *label(const char *name) { return screen->findChild<QLabel *>(QLatin1String(name)); }
    // Box number to field name for the current setup. A box missing from the map, such as the
    // read-only staff-name box 3, gives an empty name.
    QString field(int b) { return setup.fields.value(b); }

    // Opens the screen of the setup named by the current test row.
    void open()
    {
        QFETCH(QString, which);
        setup = setupOf(which);
        showScreen(new PartnerMaster(setup));
    }
    static void bothSetups()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("customer") << "customer";
        QTest::newRow("supplier") << "supplier";
    }

    // Inserts a partner with the given boxes' values (box number -> value; a
    // null QVariant stores no value).
    void insert(qlonglong code, const QMap<int, QVariant> &values)
    {
        // Box 1 is the code box, so its field is always the key column and comes first.
        QStringList names{field(1)};
        QStringList marks{QStringLiteral("?")};
        QVariantList args{code};
        // Names, placeholders and bound values are appended in the same loop, so each value lines
        // up with its field. For example, insert(5, {{5, "x"}}) builds INSERT INTO table (key,
        // field(5)) VALUES (?,?) and binds 5 and "x". A null QVariant binds as NULL.
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << field(it.key());
            marks << QStringLiteral("?");
            args << it.value();
        }
        // Only the table and field names come from the setup and are pasted into the text. Every
        // value is bound, so quotes in the data need no escaping.
        db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(setup.table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 args);
    }
    // The stored row of a code in screen box order, "<null>" for no value.
    QStringList stored(qlonglong code)
    {
        // An unknown code gives an empty list. A found row gives the 16 stored fields in kBoxes
        // order, with "<null>" so that NULL can be told apart from empty text.
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(setup.table, field(1)), {code});
        if (!r)
            return {};
        QStringList out;
        for (int b : kBoxes)
            out << (r->isNull(field(b)) ? QStringLiteral("<null>") : r->value(field(b)).toString());
        return out;
    }
    QStringList shown()
    {
        QStringList out;
        // Uses the same order as stored() and typedValues(), so the three lists compare position
        // by position.
        for (int b : kBoxes)
            out << box(b)->text();
        return out;
    }
    int rows() { return db->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(setup.table)); }
    // A full set of typed values, one per stored box; numbers in the number boxes.
    QStringList typedValues()
    {
        // Positions 8 to 11 go to boxes 2, 12, 13 and 14, which are the number boxes. So the class
        // is 2, and staff code 7 must match the row added in init().
        return {QStringLiteral("山田's 工業"), QStringLiteral("山田"), QStringLiteral("ヤマダ"), QStringLiteral("453-0015"),
                QStringLiteral("名古屋市中村区"), QStringLiteral("椿町1-15"), QStringLiteral("052-451-0001"),
                QStringLiteral("052-451-0002"), QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("10"),
                QStringLiteral("7"), QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"),
                QStringLiteral("右下")};
    }
    void typeAll(const QStringList &values)
    {
        int i = 0;
        // values must hold at least 16 entries, one for each box in kBoxes.
        for (int b : kBoxes)
            type(box(b), values.at(i++));
    }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        // Three staff rows used by the name and search tests: 7 has a name, 8 has a NULL name and
        // 12 has a quote in its name.
        db->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (7, '佐藤 一郎'), (8, NULL), (12, 'O''Brien')"));
    }
    void cleanup() { closeAll(); }

    void screenAsOpened_data() { bothSetups(); }
    void screenAsOpened()
    {
        open();
        QCOMPARE(screen->windowTitle(), setup.caption);
        QCOMPARE(screen->size(), Kit::size(9870, 6150));
        QCOMPARE(focused(), box(1));
        // Boxes 1 and 3 are included along with the stored boxes, so every box starts empty.
        for (int i = 1; i <= 18; ++i)
            QCOMPARE(box(i)->text(), QString());
        QVERIFY(screen->classPanel()->isHidden());
        QVERIFY(box(3)->isReadOnly());
        QCOMPARE(box(1)->toolTip(), QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると検索画面が表示されます。"));
        // Boxes 1 and 14 carry the same tooltip. Both have a search behind them, as the later
        // tests show by opening a search from box 1 and handing a code back into box 14.
        QCOMPARE(box(14)->toolTip(), box(1)->toolTip());
        QCOMPARE(button("Command1")->text(), QStringLiteral("書込み"));
        QCOMPARE(button("Command2")->text(), QStringLiteral("削除"));
        QCOMPARE(button("Command3")->text(), QStringLiteral("終了"));
        QCOMPARE(label("Label13")->text(), QStringLiteral("　　営　業　担　当　者"));
        QCOMPARE(label("Label17")->text(), QStringLiteral("　　客先担当者名　（１）"));
    }

    // The eight texts and the field map that make the supplier screen.
    void supplierTextsAndFields()
    {
        const PartnerSetup s = PartnerSetup::suppliers();
        PartnerMaster supplier(s);
        QCOMPARE(supplier.windowTitle(), QStringLiteral("仕入先マスター保守"));
        const QStringList labels = {supplier.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                                    supplier.findChild<QLabel *>(QStringLiteral("Label10"))->text(),
                                    supplier.findChild<QLabel *>(QStringLiteral("Label11"))->text(),
                                    supplier.findChild<QLabel *>(QStringLiteral("Label12"))->text(),
                                    supplier.classCaption(0)->text(), supplier.classCaption(1)->text(),
                                    supplier.classCaption(2)->text()};
        QCOMPARE(labels, (QStringList{QStringLiteral("　　仕　　入　　先　　名"), QStringLiteral("仕入先№"),
                                      QStringLiteral("支払区分"), QStringLiteral("支払日"),
                                      QStringLiteral("0 : 当月仕入 ・ 当月支払"), QStringLiteral("1 : 当月仕入 ・ 次月支払"),
                                      QStringLiteral("2 : 当月仕入 ・ 次々月支払")}));
        // the supplier fields run on without the customer's gap at 13
        QStringList map;
        for (int b : kBoxes)
            map << s.fields.value(b);
        // Reading kBoxes order, the staff-code box 14 maps to sim17 here and to tmm18 for
        // customers, while boxes 16 to 18 sit on fields just below it.
        QCOMPARE(map, (QStringList{"sim2", "sim4", "sim3", "sim5", "sim6", "sim7", "sim8", "sim9", "sim10", "sim11",
                                   "sim12", "sim17", "sim13", "sim14", "sim15", "sim16"}));
        QStringList customer;
        for (int b : kBoxes)
            customer << PartnerSetup::customers().fields.value(b);
        QCOMPARE(customer, (QStringList{"tmm2", "tmm4", "tmm3", "tmm5", "tmm6", "tmm7", "tmm8", "tmm9", "tmm10",
                                        "tmm11", "tmm12", "tmm18", "tmm14", "tmm15", "tmm16", "tmm17"}));
        QCOMPARE(s.codeSearch.caption, QStringLiteral("得意先検索"));
        // The supplier code search reports this caption and the table sim.
        // codeSearchFillsAndHandsBack checks the same window title for both setups.
        QCOMPARE(s.codeSearch.table, QStringLiteral("sim"));
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("入力エラー: コードが不正です。");
        const QString tooLong = QStringLiteral("入力エラー: コードは５桁以内で設定して下さい。");
        // This data function adds its own "which" column, so open() can fetch it as the bothSetups
        // rows do. Every case runs for both setups.
        for (const char *which : {"customer", "supplier"}) {
            // newRow returns a reference, so the lambda hands back its address and each row is
            // streamed with *row(...) <<.
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(which), QLatin1String(name)))); };
            *row("letters after digits") << which << "12ab" << "Command1" << bad;
            *row("empty") << which << "" << "Command2" << bad;
            *row("thousands separator") << which << "1,200" << "Command1" << bad;
            *row("fraction") << which << "12.5" << "Command2" << bad;
            *row("fraction checked before the limit") << which << "100000.5" << "Command1" << bad;
            *row("above five digits") << which << "100000" << "Command1" << tooLong;
            *row("above five digits on delete") << which << "100000" << "Command2" << tooLong;
            *row("beyond any key") << which << "-99999999999999999999" << "Command1" << bad;
        }
    }
    void codeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, message);
        open();
        ScriptedMessages messages;
        type(box(1), code);
        type(box(5), QStringLiteral("名前"));
        type(box(2), QStringLiteral("15"));
        click(this->button(button.toLatin1().constData()));
        QCOMPARE(messages.lines(), QStringList{message});
        // No row is written, and a failed delete check removes nothing.
        QCOMPARE(rows(), 0);
        QCOMPARE(box(1)->text(), code);
        QCOMPARE(box(5)->text(), QStringLiteral("名前"));
        QCOMPARE(box(2)->text(), QStringLiteral("15"));
        QCOMPARE(focused(), box(1));
        // The whole code text is left selected for retyping. Every code in these rows is shorter
        // than 50 characters, so left(50) is the full text.
        QCOMPARE(box(1)->selectedText(), code.left(50));
    }

    void lookupFillsEveryBox_data() { bothSetups(); }
    void lookupFillsEveryBox()
    {
        open();
        QMap<int, QVariant> values;
        int i = 0;
        for (int b : kBoxes)
            values.insert(b, typedValues().at(i++));
        // Code 12 gets every box filled. Its staff box holds 7, so box 3 should show that staff
        // name after loading.
        insert(12, values);
        // a row whose numbers and some texts hold no value
        insert(13, {{5, QStringLiteral("空き")}, {2, QVariant()}, {12, QVariant()}, {13, QVariant()}, {14, QVariant()}});
        ScriptedMessages messages;
        // Leading zeros are accepted: "00012" finds the row stored under 12.
        loadCode(QStringLiteral("00012"));
        QCOMPARE(shown(), typedValues());
        QCOMPARE(box(3)->text(), QStringLiteral("佐藤 一郎"));

        loadCode(QStringLiteral("13"));
        // NULL number fields come back as "0" and NULL texts as empty. The staff code is therefore
        // 0, which has no staff row.
        QCOMPARE(shown(), (QStringList{QStringLiteral("空き"), "", "", "", "", "", "", "", "0", "0", "0", "0", "", "", "", ""}));
        QCOMPARE(box(3)->text(), QString()); // staff 0 has no row

        // a code without a row empties every other box and keeps the code
        loadCode(QStringLiteral("12"));
        loadCode(QStringLiteral("44"));
        QCOMPARE(box(1)->text(), QStringLiteral("44"));
        QCOMPARE(shown(), QStringList(16));
        QCOMPARE(box(3)->text(), QString());

        // a code box that is not a number as a whole loads nothing
        type(box(5), QStringLiteral("手入力"));
        // A code that is not a number as a whole does nothing: no lookup, no clearing and no
        // message, unlike the write and delete checks in codeChecks.
        loadCode(QStringLiteral("12ab"));
        QCOMPARE(box(5)->text(), QStringLiteral("手入力"));
        QVERIFY(messages.shown.isEmpty());
    }

    void writeNewAndExistingCodes_data() { bothSetups(); }
    void writeNewAndExistingCodes()
    {
        open();
        ScriptedMessages messages;
        loadCode(QStringLiteral("00012"));
        typeAll(typedValues());
        click(button("Command1"));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(stored(12), typedValues()); // every text back in the field of its own box
        // A successful write clears every box and puts focus back on the code box, ready for the
        // next code.
        QCOMPARE(box(1)->text(), QString());
        QCOMPARE(shown(), QStringList(16));
        QCOMPARE(focused(), box(1));

        // the stored row comes back into the boxes it came from
        loadCode(QStringLiteral("12"));
        QCOMPARE(shown(), typedValues());

        // an existing code: the update alone, numbers read from the start of the box
        type(box(5), QStringLiteral("改名"));
        // "15日" is stored as 15 because the number is read from the start of the box. The emptied
        // box 13 is stored as 0, per the row checks below.
        type(box(2), QStringLiteral("15日"));
        type(box(13), QString());
        type(box(14), QStringLiteral("12"));
        enter(box(14));
        QCOMPARE(box(3)->text(), QStringLiteral("O'Brien"));
        click(button("Command1"));
        // Still one row, so writing an existing code updated it rather than adding a second.
        QCOMPARE(rows(), 1);
        const QStringList row = stored(12);
        QCOMPARE(row.at(0), QStringLiteral("改名"));
        QCOMPARE(row.at(8), QStringLiteral("15"));
        QCOMPARE(row.at(10), QStringLiteral("0"));
        QCOMPARE(row.at(11), QStringLiteral("12"));

        // code 0 and a negative code are partners like any other
        loadCode(QStringLiteral("0"));
        type(box(5), QStringLiteral("ゼロ"));
        click(button("Command1"));
        loadCode(QStringLiteral("-3"));
        click(button("Command1"));
        loadCode(QStringLiteral("99999"));
        click(button("Command1"));
        QCOMPARE(stored(0).at(0), QStringLiteral("ゼロ"));
        // Code -3 was written with an empty name. stored() returns "<null>" for NULL, so this
        // shows empty text was stored.
        QCOMPARE(stored(-3).at(0), QString());
        // The four codes are 12, 0, -3 and 99999.
        QCOMPARE(rows(), 4);
        QVERIFY(messages.shown.isEmpty());
    }

    // The number fields hold whole numbers: a typed fraction is rounded, a
    // half to the even neighbour; the text of the box reads from its start.
    void numberBoxesStoreWholeNumbers_data() { bothSetups(); }
    void numberBoxesStoreWholeNumbers()
    {
        open();
        loadCode(QStringLiteral("30"));
        type(box(2), QStringLiteral("14.5日"));
        type(box(12), QStringLiteral("1.5")); // kept as typed by the class box
        type(box(13), QStringLiteral("-1"));
        type(box(14), QStringLiteral("7.5"));
        click(button("Command1"));
        const QStringList row = stored(30);
        // Rows 8 to 11 are boxes 2, 12, 13 and 14. 14.5 goes down to the even 14, 1.5 goes up to 2
        // and 7.5 goes up to 8.
        QCOMPARE((QStringList{row.at(8), row.at(9), row.at(10), row.at(11)}), (QStringList{"14", "2", "-1", "8"}));
        // The table holds only the row for code 30, so this reads that row's class field. It
        // checks the stored type, not only the text.
        QCOMPARE(db->value(QStringLiteral("SELECT typeof(%1) FROM %2").arg(field(12), setup.table)).toString(),
                 QStringLiteral("integer"));
    }

    void deletes_data() { bothSetups(); }
    void deletes()
    {
        open();
        insert(5, {{5, QStringLiteral("残る")}});
        ScriptedMessages messages;

        // a code without a row: nothing asked, nothing shown, the screen cleared
        loadCode(QStringLiteral("6"));
        type(box(5), QStringLiteral("新規"));
        click(button("Command2"));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(box(1)->text(), QString());
        QCOMPARE(box(5)->text(), QString());
        QCOMPARE(focused(), box(1));

        // The answer is scripted before the click that asks the question.
        messages.answerNo();
        loadCode(QStringLiteral("5"));
        click(button("Command2"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(messages.shown[0].kind, Messages::Kind::Question);
        // "No" keeps the row, but the screen is still cleared.
        QCOMPARE(rows(), 1);
        QCOMPARE(box(1)->text(), QString());
        QCOMPARE(box(5)->text(), QString());

        messages.answerYes();
        loadCode(QStringLiteral("5"));
        click(button("Command2"));
        QCOMPARE(rows(), 0);
        QCOMPARE(box(5)->text(), QString());
        QCOMPARE(focused(), box(1));
    }

    void staffName_data() { bothSetups(); }
    void staffName()
    {
        open();
        loadCode(QStringLiteral("1"));
        type(box(14), QStringLiteral("7"));
        tab(box(14));
        QCOMPARE(box(3)->text(), QStringLiteral("佐藤 一郎"));
        // an empty staff box keeps the name; a text that is not a number too
        type(box(14), QString());
        tab(box(14));
        QCOMPARE(box(3)->text(), QStringLiteral("佐藤 一郎"));
        type(box(14), QStringLiteral("x"));
        tab(box(14));
        QCOMPARE(box(3)->text(), QStringLiteral("佐藤 一郎"));
        // a staff member without a name, and a code without a row, empty it
        type(box(14), QStringLiteral("8"));
        tab(box(14));
        QCOMPARE(box(3)->text(), QString());
        // Re-fills the name first, so the 99 step below starts from a non-empty box 3.
        type(box(14), QStringLiteral("7"));
        tab(box(14));
        type(box(14), QStringLiteral("99"));
        tab(box(14));
        QCOMPARE(box(3)->text(), QString());
        // the code is stored as typed, unchecked
        click(button("Command1"));
        // Position 11 is box 14, the staff code. 99 is stored even though no staff row has it.
        QCOMPARE(stored(1).at(11), QStringLiteral("99"));
    }

    void shortNameProposal_data() { bothSetups(); }
    void shortNameProposal()
    {
        open();
        type(box(5), QStringLiteral("株式会社東海"));
        tab(box(5));
        // Leaving the name box copies the name into box 4, but only while box 4 is empty. Both "A"
        // and a single space block the copy.
        QCOMPARE(box(4)->text(), QStringLiteral("株式会社東海"));
        type(box(4), QStringLiteral("A"));
        type(box(5), QStringLiteral("別名"));
        tab(box(5));
        QCOMPARE(box(4)->text(), QStringLiteral("A"));
        type(box(4), QStringLiteral(" "));
        type(box(5), QStringLiteral("別名"));
        tab(box(5));
        QCOMPARE(box(4)->text(), QStringLiteral(" ")); // a blank is a short name
    }

    void classPanel_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        for (const char *which : {"customer", "supplier"}) {
            const struct { const char *name, *typed, *kept; } cases[] = {
                {"3", "3", "0"}, {"letters", "abc", "0"}, {"empty", "", "0"}, {"2", "2", "2"},
                {"below 0", "-1", "-1"}, {"fraction", "1.5", "1.5"}, {"9", "9", "0"}};
            for (const auto &c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(which), QLatin1String(c.name))))
                    << which << c.typed << c.kept;
        }
    }
    void classPanel()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        open();
        QVERIFY(screen->classPanel()->isHidden());
        type(box(12), typed);
        // Typing in box 12 shows the panel, and leaving the box hides it again.
        QVERIFY(screen->classPanel()->isVisible());
        tab(box(12));
        QVERIFY(screen->classPanel()->isHidden());
        QCOMPARE(box(12)->text(), kept);
    }

    void classCaptionClick_data() { bothSetups(); }
    void classCaptionClick()
    {
        open();
        focus(box(12));
        // Clicking a caption writes its number into box 12 and keeps focus there with the panel
        // open.
        click(screen->classCaption(1));
        QCOMPARE(box(12)->text(), QStringLiteral("1"));
        QCOMPARE(focused(), box(12));
        QVERIFY(screen->classPanel()->isVisible());
        click(screen->classCaption(2));
        enter(box(12));
        QCOMPARE(focused(), box(13));
        QVERIFY(screen->classPanel()->isHidden());
        QCOMPARE(box(12)->text(), QStringLiteral("2"));
    }

    void enterChain_data() { bothSetups(); }
    void enterChain()
    {
        open();
        // The Enter order follows kBoxes with the code box in front.
        const QList<int> chain = {1, 5, 4, 6, 7, 8, 9, 10, 11, 2, 12, 13, 14, 16, 17, 15, 18};
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QCOMPARE(focused(), box(chain.at(i)));
            enter(box(chain.at(i)));
        }
        QCOMPARE(focused(), box(18));
        enter(box(18));
        QCOMPARE(focused(), button("Command1"));
        // Box 3 is read-only and outside the chain, yet Enter from it moves on to box 16.
        focus(box(3));
        enter(box(3));
        QCOMPARE(focused(), box(16));
    }

    void failedWriteKeepsTheScreen_data() { bothSetups(); }
    void failedWriteKeepsTheScreen()
    {
        open();
        // The trigger refuses only updates, so the write's key insert runs and the failure comes
        // at the update step.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(setup.table));
        ScriptedMessages messages;
        loadCode(QStringLiteral("40"));
        type(box(5), QStringLiteral("消えない"));
        click(button("Command1"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("データベースの更新に失敗しました。\n")));
        QCOMPARE(rows(), 0); // the key insert went back with the update
        // A failed write leaves the typed text in every box, so the user can try again.
        QCOMPARE(box(1)->text(), QStringLiteral("40"));
        QCOMPARE(box(5)->text(), QStringLiteral("消えない"));
    }

    // --- search windows ---

    void codeSearchFillsAndHandsBack_data() { bothSetups(); }
    void codeSearchFillsAndHandsBack()
    {
        open();
        insert(12, {{5, QStringLiteral("東海精機")}});
        insert(3, {{5, QStringLiteral("中部工業")}});
        // A NULL name is left out even under "*". An empty name is listed.
        insert(4, {{5, QVariant()}});             // no name: never matched
        insert(5, {{5, QString()}});              // empty name
        insert(6, {{5, QStringLiteral("O'Hara 商会")}});
        ScriptedMessages messages;
        type(box(5), QStringLiteral("そのまま"));
        // Clicking the code label opens the code search. Focus starts on its back button, with "*"
        // typed as the pattern but nothing listed yet.
        click(label("Label10"));
        SearchWindow *seek = screen->codeSearch();
        QVERIFY(seek);
        QCOMPARE(seek->objectName(), setup.codeSearch.objectName);
        QCOMPARE(seek->windowTitle(), QStringLiteral("得意先検索"));
        QCOMPARE(seek->pattern()->text(), QStringLiteral("*"));
        QCOMPARE(seek->pattern()->toolTip(), QStringLiteral("得意先名入力"));
        QCOMPARE(seek->list1()->count(), 0);
        QCOMPARE(focused(), seek->backButton());

        click(seek->startButton());
        // A second press refills the list rather than adding to it.
        click(seek->startButton());
        QStringList lines;
        for (int i = 0; i < seek->list1()->count(); ++i)
            lines << seek->list1()->item(i)->text();
        // Lines are sorted by code with a five-digit pad. list2 keeps the bare key, so row 3 is
        // "12".
        QCOMPARE(lines, (QStringList{QStringLiteral(" 00003 : 中部工業"), QStringLiteral(" 00005 : "),
                                     QStringLiteral(" 00006 : O'Hara 商会"), QStringLiteral(" 00012 : 東海精機")}));
        QCOMPARE(seek->list2()->item(3)->text(), QStringLiteral("12"));

        // a quote in the pattern is matched, never carried into the statement
        type(seek->pattern(), QStringLiteral("O'H*"));
        click(seek->startButton());
        QCOMPARE(seek->list1()->count(), 1);
        QCOMPARE(seek->list2()->item(0)->text(), QStringLiteral("6"));
        // an empty pattern matches the empty name only
        type(seek->pattern(), QString());
        enter(seek->pattern()); // Enter does not fill the list
        // The list still shows the one row of the previous search, proving that Enter did not run
        // a new one.
        QCOMPARE(seek->list1()->count(), 1);
        click(seek->startButton());
        // Only code 5, the empty name, matches the empty pattern.
        QCOMPARE(seek->list2()->item(0)->text(), QStringLiteral("5"));

        type(seek->pattern(), QStringLiteral("*精*"));
        click(seek->startButton());
        doubleClickRow(seek->list1(), 0);
        QTRY_VERIFY(!screen->codeSearch());
        QCOMPARE(box(1)->text(), QStringLiteral("12"));
        // The hand-back fills only box 1. The row loads when focus leaves the code box, as the tab
        // below shows.
        QCOMPARE(box(5)->text(), QStringLiteral("そのまま")); // loaded only when the box is left
        QTRY_COMPARE(focused(), box(1));
        tab(box(1));
        QCOMPARE(box(5)->text(), QStringLiteral("東海精機"));
        QVERIFY(messages.shown.isEmpty());
    }

    void searchFindsNothing_data() { bothSetups(); }
    void searchFindsNothing()
    {
        open();
        insert(1, {{5, QStringLiteral("東海精機")}});
        ScriptedMessages messages;
        type(box(1), QStringLiteral("77"));
        click(label("Label10"));
        SearchWindow *seek = screen->codeSearch();
        type(seek->pattern(), QStringLiteral("無い*"));
        click(seek->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        QTRY_VERIFY(!screen->codeSearch());
        // With no match the window reports it and closes, and the code box keeps what was typed.
        QCOMPARE(box(1)->text(), QStringLiteral("77"));
    }

    void searchOpensAfresh_data() { bothSetups(); }
    void searchOpensAfresh()
    {
        open();
        insert(1, {{5, QStringLiteral("東海精機")}});
        click(label("Label10"));
        SearchWindow *first = screen->codeSearch();
        type(first->pattern(), QStringLiteral("東*"));
        click(first->startButton());
        QCOMPARE(first->list1()->count(), 1);
        // a double-click on Text1 closes it and opens a new one with "*" and an empty list
        QTest::mouseDClick(box(1), Qt::LeftButton, Qt::NoModifier, QPoint(4, box(1)->height() / 2));
        QTRY_VERIFY(screen->codeSearch() && screen->codeSearch() != first);
        QCOMPARE(screen->codeSearch()->pattern()->text(), QStringLiteral("*"));
        QCOMPARE(screen->codeSearch()->list1()->count(), 0);
        // Two subwindows: the screen and the new search. The first search is already gone.
        QCOMPARE(main->area()->subWindowList().size(), 2);
        // a double-click on an empty list hands nothing back
        QTest::mouseDClick(screen->codeSearch()->list1()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(screen->codeSearch());
        // the back button closes it
        click(screen->codeSearch()->backButton());
        QTRY_VERIFY(!screen->codeSearch());
    }

    void staffSearch_data() { bothSetups(); }
    void staffSearch()
    {
        open();
        ScriptedMessages messages;
        type(box(5), QStringLiteral("名前"));
        click(label("Label13"));
        SearchWindow *seek = screen->staffSearch();
        QVERIFY(seek);
        QCOMPARE(seek->objectName(), QStringLiteral("seek_tan"));
        QCOMPARE(seek->windowTitle(), QStringLiteral("担当者検索"));
        // Clicking the label left box 5, so the short-name copy ran on the way.
        QCOMPARE(box(4)->text(), QStringLiteral("名前")); // the name box was left on the way
        click(seek->startButton());
        // Staff 8 has a NULL name, so only 7 and 12 are listed.
        QCOMPARE(seek->list1()->count(), 2); // staff 8 has no name
        QCOMPARE(seek->list1()->item(0)->text(), QStringLiteral(" 00007 : 佐藤 一郎"));
        QCOMPARE(seek->list1()->item(1)->text(), QStringLiteral(" 00012 : O'Brien"));
        // the customer search may be open at the same time
        click(label("Label10"));
        QVERIFY(screen->codeSearch());
        // Opening the code search leaves the staff search window in place.
        QVERIFY(screen->staffSearch() == seek);
        doubleClickRow(seek->list1(), 1);
        QTRY_VERIFY(!screen->staffSearch());
        QCOMPARE(box(14)->text(), QStringLiteral("12"));
        // The handed-back staff code does not look up its name until Enter is pressed in box 14.
        QCOMPARE(box(3)->text(), QString());
        QTRY_COMPARE(focused(), box(14));
        enter(box(14));
        QCOMPARE(box(3)->text(), QStringLiteral("O'Brien"));
        QVERIFY(messages.shown.isEmpty());
    }

    void endButtonEndsTheProgram()
    {
        PartnerMaster partner(PartnerSetup::customers());
        // Built without showing it. endsProgram checks that clicking the end button ends the
        // program.
        QVERIFY(endsProgram([&] { partner.findChild<QPushButton *>(QStringLiteral("Command3"))->click(); }));
    }
};

QTEST_MAIN(PartnerMasterTest)
#include "tst_partnermaster.moc"
