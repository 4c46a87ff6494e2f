// The purchased item master with its item, supplier and account pick lists,
// driven as a user would.
#include "db.h"
#include "frame.h"
#include "itemmaster.h"
#include "kit.h"
#include "testkit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;

// Drives the ItemMaster screen as a user would, through ScreenFixture. Before each test, init
// gives a fresh TestDb seeded with suppliers (sim), accounts (kam) and two items (hnm), and only
// then opens the screen. Tests type into Text1 to Text7, press Enter or Tab, and click buttons and
// captions. They then check box contents, focus, stored rows and the messages that
// ScriptedMessages captures. Clicking Label1, Label5 or Label4 opens a pick list, its start button
// fills it, and double-clicking a row closes it and copies the picked record into the boxes.
class ItemMasterTest : public QObject, ScreenFixture<ItemMaster>
{
    Q_OBJECT

    QLabel *caption(const char *name) { return screen->findChild<QLabel *>(QLatin1String(name)); }
    // Text1 .. Text7 as shown
    QStringList boxes()
    {
        // The box order is: code, name, price, account code, account name, supplier code and
        // supplier name. Elsewhere QStringList(7) is seven empty strings, so comparing against it
        // checks that every box is empty.
        QStringList out;
        for (int i = 1; i <= 7; ++i)
            out << box(i)->text();
        return out;
    }
    // "name price supplier account" of a stored item
    QString stored(int code)
    {
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM hnm WHERE hnm1 = ?"), {code});
        if (!r)
            return QStringLiteral("<none>");
        return QStringList{r->text(QStringLiteral("hnm2")), r->plain(QStringLiteral("hnm3")),
                           r->plain(QStringLiteral("hnm4")), r->plain(QStringLiteral("hnm5"))}
            .join(QLatin1Char('|'));
    }
    // The seed holds two items, so any count other than 2 shows that a write or delete took place.
    int rows() { return db->count(QStringLiteral("SELECT COUNT(*) FROM hnm")); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        // Supplier 13 and account 9 have NULL names, item 6 points at account 99, which has no kam
        // row, and supplier 12345 has five digits. Each case is exercised by a test below.
        db->exec(QStringLiteral("INSERT INTO sim (sim1, sim2) VALUES (12, '東海鋼材'), (12345, '遠方商事'), (13, NULL)"));
        db->exec(QStringLiteral("INSERT INTO kam (kam1, kam2, kam3) VALUES (7, '鋼材', 0), (8, 'ベアリング', 2), (9, NULL, 1)"));
        db->exec(QStringLiteral("INSERT INTO hnm (hnm1, hnm2, hnm3, hnm4, hnm5) VALUES "
                                "(5, 'SS400 平鋼', 1200, 12, 7), (6, 'ベアリング 6204', 12.5, 12345, 99)"));
        // The screen opens only after seeding, so every lookup and pick list sees these rows.
        showScreen(new ItemMaster);
    }
    void cleanup() { closeAll(); }

    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("購入品名保守"));
        QCOMPARE(screen->size(), Kit::size(6990, 3750));
        // Boxes 5 and 7 hold names looked up from the codes in boxes 4 and 6, so the user cannot
        // type in them.
        QCOMPARE(boxes(), QStringList(7));
        QVERIFY(box(5)->isReadOnly());
        QVERIFY(box(7)->isReadOnly());
        // The three captions that open pick lists share one text colour.
        for (const char *name : {"Label1", "Label5", "Label4"})
            QCOMPARE(caption(name)->palette().color(QPalette::WindowText), Kit::vb(0x00C00000));
        QCOMPARE(caption("Label5")->text(), QStringLiteral("仕               入               先"));
    }

    void loadingAnItem()
    {
        loadCode(QStringLiteral("5"));
        // Item 5 carries account 7 and supplier 12, so their names 鋼材 and 東海鋼材 are filled in
        // beside the codes.
        QCOMPARE(boxes(), (QStringList{"5", QStringLiteral("SS400 平鋼"), "1200", "7", QStringLiteral("鋼材"), "12",
                                       QStringLiteral("東海鋼材")}));
        // an account that is gone: its code with an empty name; a price with a fraction as typed
        loadCode(QStringLiteral("6"));
        QCOMPARE(boxes(), (QStringList{"6", QStringLiteral("ベアリング 6204"), "12.5", "99", "", "12345",
                                       QStringLiteral("遠方商事")}));
        // a code without a row empties the other boxes, also what was typed
        type(box(2), QStringLiteral("打ちかけ"));
        // Code 70 has no row: the code stays, and the name typed just before is cleared along with
        // the rest.
        loadCode(QStringLiteral("70"));
        QCOMPARE(boxes(), (QStringList{"70", "", "", "", "", "", ""}));
    }

    // Where the item master differs from the partner screen on purpose: a code
    // without a row leaves the name beside it as it was.
    void nameLookups_data()
    {
        QTest::addColumn<int>("codeBox");
        QTest::addColumn<int>("nameBox");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("foundName");
        QTest::addColumn<QString>("nameless");
        // Codes 12 and 8 have names, while 13 and 9 have rows with NULL names; 404 has no row at
        // all.
        QTest::newRow("supplier") << 6 << 7 << "12" << QStringLiteral("東海鋼材") << "13";
        QTest::newRow("account") << 4 << 5 << "8" << QStringLiteral("ベアリング") << "9";
    }
    void nameLookups()
    {
        QFETCH(int, codeBox);
        QFETCH(int, nameBox);
        QFETCH(QString, found);
        QFETCH(QString, foundName);
        QFETCH(QString, nameless);
        type(box(codeBox), found);
        tab(box(codeBox));
        QCOMPARE(box(nameBox)->text(), foundName);
        // After a name is shown, an unknown code, a nameless code and an empty box each leave that
        // name unchanged.
        type(box(codeBox), QStringLiteral("404"));
        tab(box(codeBox));
        QCOMPARE(box(nameBox)->text(), foundName);
        type(box(codeBox), nameless);
        tab(box(codeBox));
        QCOMPARE(box(nameBox)->text(), foundName);
        type(box(codeBox), QString());
        tab(box(codeBox));
        QCOMPARE(box(nameBox)->text(), foundName);
    }

    void writeNewAndExisting()
    {
        ScriptedMessages messages;
        // Enter moves focus in the order code, name, supplier, price, account, then the update
        // button. Leaving the supplier box with Enter fills in the supplier name at once.
        type(box(1), QStringLiteral("9999"));
        enter(box(1));
        QCOMPARE(focused(), box(2));
        keys(box(2), QStringLiteral("O'Ring φ20"));
        enter(box(2));
        QCOMPARE(focused(), box(6));
        keys(box(6), QStringLiteral("12"));
        enter(box(6));
        QCOMPARE(box(7)->text(), QStringLiteral("東海鋼材"));
        QCOMPARE(focused(), box(3));
        keys(box(3), QStringLiteral("12.5"));
        enter(box(3));
        keys(box(4), QStringLiteral("8"));
        enter(box(4));
        QCOMPARE(focused(), button("update_t"));
        // Pressing Enter on the button writes the row, empties every box and puts focus back on
        // the code box.
        enter(button("update_t"));
        // The apostrophe in the name survives the write, and the price keeps its fraction.
        QCOMPARE(stored(9999), QStringLiteral("O'Ring φ20|12.5|12|8"));
        QCOMPARE(boxes(), QStringList(7));
        QCOMPARE(focused(), box(1));

        // the stored item comes back as typed
        loadCode(QStringLiteral("9999"));
        QCOMPARE(boxes(), (QStringList{"9999", QStringLiteral("O'Ring φ20"), "12.5", "8", QStringLiteral("ベアリング"), "12",
                                       QStringLiteral("東海鋼材")}));

        // empty figures store 0; unknown codes are stored all the same
        loadCode(QStringLiteral("5"));
        // Emptied price and account boxes are stored as 0, and supplier 777 is stored although sim
        // has no such row.
        type(box(3), QString());
        type(box(6), QStringLiteral("777"));
        type(box(4), QString());
        click(button("update_t"));
        QCOMPARE(stored(5), QStringLiteral("SS400 平鋼|0|777|0"));
        // Two seeded rows plus 9999 make 3, so item 5 was updated in place, not added again.
        QCOMPARE(rows(), 3);
        // No message was shown during either write.
        QVERIFY(messages.shown.isEmpty());
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("入力エラー: コードは４桁以内で設定して下さい。");
        const QString none = QStringLiteral("入力エラー: コードを設定して下さい。");
        // The code 10000 exceeds four digits and is refused on both buttons; an empty code,
        // letters and a fraction all get the "set a code" message instead.
        QTest::newRow("10000") << "10000" << "update_t" << tooLong;
        QTest::newRow("10000 on delete") << "10000" << "update_d" << tooLong;
        QTest::newRow("empty") << "" << "update_t" << none;
        QTest::newRow("letters") << "abc" << "update_d" << none;
        QTest::newRow("fraction") << "5.5" << "update_t" << none;
        // Code 44 is a valid number but has no row, so only delete refuses it.
        QTest::newRow("missing item on delete") << "44" << "update_d"
                                                << QStringLiteral("削除エラー: 購入品名マスターが存在しません。");
    }
    void codeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, message);
        ScriptedMessages messages;
        type(box(1), code);
        type(box(2), QStringLiteral("名前"));
        type(box(3), QStringLiteral("100"));
        // The local QString named button hides the fixture's button() member, so the member has to
        // be reached through this.
        click(this->button(button.toLatin1().constData()));
        QCOMPARE(messages.lines(), QStringList{message});
        // A refused action writes nothing and keeps what was typed. Focus stays on the button that
        // was pressed.
        QCOMPARE(rows(), 2);
        QCOMPARE(boxes().mid(0, 3), (QStringList{code, QStringLiteral("名前"), "100"}));
        QCOMPARE(focused(), this->button(button.toLatin1().constData()));
    }

    void deleteAsksFirst()
    {
        ScriptedMessages messages;
        // When the answer is No, the row stays, but the boxes are still emptied, so the item has
        // to be loaded again before the second try.
        messages.answerNo();
        loadCode(QStringLiteral("5"));
        click(button("update_d"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(rows(), 2);
        QCOMPARE(boxes(), QStringList(7));
        messages.answerYes();
        loadCode(QStringLiteral("5"));
        click(button("update_d"));
        QCOMPARE(stored(5), QStringLiteral("<none>"));
        QCOMPARE(focused(), box(1));
    }

    void pickLists_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QStringList>("after"); // Text1 .. Text7 after the pick
        // The column is an int because the data table stores the List enum as a plain number;
        // pickLists converts it back.
        QTest::newRow("items") << int(ItemMaster::List::Items) << "Label1" << QStringLiteral("品名一覧表示")
                               << QStringList{QStringLiteral(" 0005 : SS400 平鋼"), QStringLiteral(" 0006 : ベアリング 6204")}
                               << 1 // emptied first: the account that is gone leaves its name box empty
                               << QStringList{"6", QStringLiteral("ベアリング 6204"), "12.5", "99", "", "12345",
                                              QStringLiteral("遠方商事")};
        // Lines are ordered by code, with codes padded to four digits: 12 becomes " 0012", while
        // 12345 stays as it is. A NULL name shows as nothing after the colon. Picking a supplier
        // changes only boxes 6 and 7.
        QTest::newRow("suppliers") << int(ItemMaster::List::Suppliers) << "Label5" << QStringLiteral("仕入先一覧表示")
                                   << QStringList{QStringLiteral(" 0012 : 東海鋼材"), QStringLiteral(" 0013 : "),
                                                  QStringLiteral(" 12345 : 遠方商事")}
                                   << 2 << QStringList{"1", "x", "2", "3", "y", "12345", QStringLiteral("遠方商事")};
        // Picking the nameless supplier 13 sets the code but leaves "z" in the name box, matching
        // the lookup rule in nameLookups.
        QTest::newRow("supplier without a name") << int(ItemMaster::List::Suppliers) << "Label5"
                                                 << QStringLiteral("仕入先一覧表示")
                                                 << QStringList{QStringLiteral(" 0012 : 東海鋼材"), QStringLiteral(" 0013 : "),
                                                                QStringLiteral(" 12345 : 遠方商事")}
                                                 << 1 << QStringList{"1", "x", "2", "3", "y", "13", "z"};
        // Picking an account changes only boxes 4 and 5, so the supplier boxes keep "4" and "z".
        QTest::newRow("accounts") << int(ItemMaster::List::Accounts) << "Label4" << QStringLiteral("科目一覧表示")
                                  << QStringList{QStringLiteral(" 0007 : 鋼材"), QStringLiteral(" 0008 : ベアリング"),
                                                 QStringLiteral(" 0009 : ")}
                                  << 0 << QStringList{"1", "x", "2", "7", QStringLiteral("鋼材"), "4", "z"};
    }
    void pickLists()
    {
        QFETCH(int, which);
        QFETCH(QString, label);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(int, pick);
        QFETCH(QStringList, after);
        const auto list = ItemMaster::List(which);
        // what the screen shows before the pick; codes without rows, so no lookup changes a name
        for (int i : {1, 2, 3, 4, 6})
            type(box(i), QStringList{"1", "x", "2", "3", "y", "4", "z"}.at(i - 1));
        // Boxes 5 and 7 are read-only, so they are set directly instead of typed.
        box(5)->setText(QStringLiteral("y"));
        box(7)->setText(QStringLiteral("z"));
        ScriptedMessages messages;
        click(caption(label.toLatin1().constData()));
        ItemPickList *window = screen->list(list);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), title);
        // The list stays empty until the start button runs the search.
        QCOMPARE(window->list1()->count(), 0);
        click(window->startButton());
        QStringList shown;
        for (int i = 0; i < window->list1()->count(); ++i)
            shown << window->list1()->item(i)->text();
        QCOMPARE(shown, lines);
        // clicking the caption again brings the same list forward with its lines
        click(caption(label.toLatin1().constData()));
        // The second click returns the very same window, still holding its lines, instead of a new
        // one.
        QCOMPARE(screen->list(list), window);
        QCOMPARE(window->list1()->count(), lines.size());
        doubleClickRow(window->list1(), pick);
        // QTRY_VERIFY polls until the list is gone, so the close may happen after the double-click
        // returns.
        QTRY_VERIFY(!screen->list(list));
        QCOMPARE(boxes(), after);
        QVERIFY(messages.shown.isEmpty());
    }

    void pickOfAnItemDeletedMeanwhile()
    {
        click(caption("Label1"));
        ItemPickList *window = screen->list(ItemMaster::List::Items);
        click(window->startButton());
        type(box(2), QStringLiteral("消える"));
        // Item 5 is deleted after the list was filled, so its line now points at a missing row.
        db->exec(QStringLiteral("DELETE FROM hnm WHERE hnm1 = 5"));
        doubleClickRow(window->list1(), 0);
        // Picking the missing item leaves the list open and empties every box, including the name
        // typed meanwhile.
        QVERIFY(screen->list(ItemMaster::List::Items));
        QCOMPARE(boxes(), QStringList(7));
    }

    void emptyTablesCloseTheirLists_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("label");
        QTest::newRow("items") << int(ItemMaster::List::Items) << "hnm" << "Label1";
        QTest::newRow("suppliers") << int(ItemMaster::List::Suppliers) << "sim" << "Label5";
        QTest::newRow("accounts") << int(ItemMaster::List::Accounts) << "kam" << "Label4";
    }
    void emptyTablesCloseTheirLists()
    {
        QFETCH(int, which);
        QFETCH(QString, table);
        QFETCH(QString, label);
        // Emptying the whole table leaves the search with nothing to show.
        db->exec(QStringLiteral("DELETE FROM ") + table);
        ScriptedMessages messages;
        click(caption(label.toLatin1().constData()));
        click(screen->list(ItemMaster::List(which))->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        // Once the "not found" message is answered, the list closes; the check polls for this.
        QTRY_VERIFY(!screen->list(ItemMaster::List(which)));
    }
};

// QTEST_MAIN supplies main(). The moc include that follows is needed because this .cpp declares a
// Q_OBJECT class.
QTEST_MAIN(ItemMasterTest)
#include "tst_itemmaster.moc"
