// The order entry screen, its write and delete, its pick lists and the
// new-product dialog, driven as a user would.
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "newproduct.h"
#include "orderentry.h"
#include "orderlist.h"
#include "productmaster.h"
#include "testkit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;

// Drives OrderEntry inside a host frame against a fresh test database for each function. init
// seeds products, routings, staff and customers. The helpers type, tab and press Enter as a user
// would, and field() and lines() read back what a write stored in zmm and zdl. shown() captures
// every box at once, so a whole screen can be compared before and after an action.
class OrderEntryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Created in each init and hosted by main. cleanup deletes main and drops the database.
    OrderEntry *screen = nullptr;
    MDIForm1 *main = nullptr;

    // The box numbers are the screen's own; shown() lists which number holds which value.
    QLineEdit *box(int n) { return screen->box(n); }
    MaskEdBox *date(int n) { return screen->dateBox(n); }

    // What the screen shows, in a fixed order: number, dates, customer, staff,
    // contacts, product, item, quantity, price, amount.
    QStringList shown()
    {
        // The writes tie the date boxes to columns: date 1 is zmm5, date 2 is zmm10, date 3 is
        // zmm30, and date 4, the completion date, is zmm6.
        return {box(1)->text(),  box(2)->text(),  date(1)->shownText(), date(2)->shownText(),
                date(3)->shownText(), date(4)->shownText(), box(7)->text(), screen->customerName()->text(),
                box(9)->text(),  screen->staffName()->text(), box(12)->text(), box(13)->text(),
                box(14)->text(), box(3)->text(),  box(8)->text(),  box(10)->text(), box(11)->text()};
    }
    // Reads one column of the zmm row with key `order`. A SQL null gives "<null>" and a missing
    // row gives "<no order>". Otherwise it returns plain(name), falling back to text(name) when
    // that is empty.
    QString field(qint32 order, const QString &name)
    {
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM zmm WHERE zmm1 = ?"), {order});
        return r ? (r->isNull(name) ? QStringLiteral("<null>") : r->plain(name).isEmpty() ? r->text(name) : r->plain(name))
                 : QStringLiteral("<no order>");
    }
    // One text per line: "LineNo process name predProcess predSeq overlap stdHours charge predName plannedHours".
    QStringList lines(qint32 order)
    {
        // String-typed columns are read with text(), all others with plain(). The lines come back
        // sorted by zdl2, which starts at 0 for the first routing step.
        QStringList out;
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM zdl WHERE zdl1 = ? ORDER BY zdl2"), {order})) {
            QStringList f;
            for (const char *n : {"zdl2", "zdl3", "zdl10", "zdl11", "zdl16", "zdl12", "zdl13", "zdl14", "zdl15", "zdl6"}) {
                const QString name = QLatin1String(n);
                f << (r.value(name).typeId() == QMetaType::QString ? r.text(name) : r.plain(name));
            }
            out << f.join(QLatin1Char(' '));
        }
        return out;
    }

    void load(const QString &year, const QString &serial)
    {
        // Typing year and serial, then tabbing out of the serial box, runs the serial's leave
        // action. That action loads the order with that number, as loadShowsEveryBox checks.
        type(box(1), year);
        type(box(2), serial);
        tab(box(2));
    }
    void typeDate(int n, const QString &digits)
    {
        type(date(n), digits);
    }
    // A new order for product 10 typed through the screen.
    void typeOrder(const QString &serial, const QString &quantity, const QString &product = QStringLiteral("10"))
    {
        // Dates are typed as yymmdd, so 270115 shows as 27/01/15. Customer 7 brings its staff
        // member 5 along when its box is left. The closing tab leaves the price box before any
        // write.
        type(box(2), serial);
        tab(box(2));
        typeDate(1, QStringLiteral("270115"));
        typeDate(2, QStringLiteral("261201"));
        typeDate(3, QStringLiteral("270110"));
        type(box(7), QStringLiteral("7"));
        tab(box(7));
        type(box(14), product);
        tab(box(14));
        type(box(8), quantity);
        tab(box(8));
        tab(box(10));
    }
    template <typename T> T *child(const QString &name) { return screen->findChild<T *>(name); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        // Today 2026-12-14 gives the year box its "26" and is the value that empty date boxes 1..3
        // fall back to.
        Clock::setToday(QDate(2026, 12, 14));
        db = std::make_unique<TestDb>();
        // product 10: the cost sheet with total 850 and a routing of three steps
        db->exec(QStringLiteral("INSERT INTO smm VALUES (10, '歯車A', 100, 50, 0, 20, 30, 200, 25, 850, 1000, 15)"));
        // Column roles, read from the productLookup strings: smk3 process, smk4 predecessor
        // process, smk5 overlap, smk6 standard hours, smk7 charge, smk8 process name, smk9
        // predecessor name, smk10 predecessor sequence. The 1.5 hours and the 2500.5 charge
        // exercise rounding, and the doubled quote yields the name O'Neil組立.
        db->exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk4, smk5, smk6, smk7, smk8, smk9, smk10) VALUES "
                                "(10, 1, 5, 0, 100, 2, 3000, '旋盤', '初期工程', 0),"
                                "(10, 2, 12, 5, 50, 1.5, 2500.5, '研削', '旋盤', 10),"
                                "(10, 3, 7, 12, 100, 0.5, 3500, 'O''Neil組立', '研削', 20)"));
        // product 20: another sheet and a one-step routing; product 30: no routing
        db->exec(QStringLiteral("INSERT INTO smm VALUES (20, '軸B', 10, 0, 0, 0, 0, 10, 1, 11, 90, 87)"));
        db->exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk4, smk5, smk6, smk7, smk8, smk9, smk10) VALUES "
                                "(20, 1, 30, 0, 100, 4, 2000, '塗装', '初期工程', 0)"));
        // Product 30 sets only its name and smm11 = 500. That value comes back both as the price
        // and as the ninth cost value.
        db->exec(QStringLiteral("INSERT INTO smm (smm1, smm2, smm11) VALUES (30, '図面のみ', 500)"));
        // Staff 9 has a null name, so a lookup finds the code but shows an empty name.
        db->exec(QStringLiteral("INSERT INTO tan VALUES (5, '佐藤'), (6, '鈴木'), (9, NULL)"));
        // One customer per lookup case: 7 has staff 5 and contacts; 8 has staff 99, who is absent
        // from tan; 9 has staff 9 and empty contact texts; 12345 has staff 0 and an apostrophe in
        // its name.
        db->exec(QStringLiteral("INSERT INTO tmm (tmm1, tmm2, tmm14, tmm15, tmm16, tmm17, tmm18) VALUES "
                                "(7, 'ABC商事', '山田', '営業部', NULL, '090', 5),"
                                "(8, '無担当', NULL, NULL, NULL, NULL, 99),"
                                "(9, '名無し担当', '', '', '', '', 9),"
                                "(12345, 'O''Hara', NULL, NULL, NULL, NULL, 0)"));
        screen = new OrderEntry;
        main = host(screen);
    }
    void cleanup()
    {
        // Dropping the frame, the database and the fixed today after each function lets the next
        // init start from nothing.
        delete main;
        db.reset();
        Clock::setToday(QDate());
    }

    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("受注入力"));
        QCOMPARE(screen->size(), Kit::size(8895, 4335));
        // Focus starts in the year box, which already holds "26" from the fixed today, while the
        // date boxes show only their empty mask.
        QCOMPARE(focused(), box(1));
        QCOMPARE(box(1)->text(), QStringLiteral("26"));
        QCOMPARE(date(1)->shownText(), QStringLiteral("__/__/__"));
        const QList<QPair<const char *, const char *>> captions{
            {"Label1", "受　注　№"}, {"Label8", "得　　　　　意　　　　　先　　　　　名"},
            {"Label9", "営　　業　　担　　当　　者"}, {"Label2", "受　　　　　注　　　　　品　　　　　名"},
            {"Label15", "客　　　　　　　先　　　　　　　担　　　　　　　当　　　　　　　者"}};
        for (const auto &c : captions)
            QCOMPARE(child<QLabel>(QLatin1String(c.first))->text(), QString::fromUtf8(c.second));
        QCOMPARE(screen->newProductButton()->text(), QStringLiteral("新規受注品"));
        QCOMPARE(screen->writeButton()->text(), QStringLiteral("書込み"));
        QCOMPARE(screen->deleteButton()->text(), QStringLiteral("削除"));
        QCOMPARE(screen->endButton()->text(), QStringLiteral("終了"));
        QCOMPARE(box(14)->geometry(), Kit::rect(360, 2760, 615, 375));
        QCOMPARE(date(4)->geometry(), Kit::rect(7440, 600, 1095, 375));
    }

    // ---- loading an order ------------------------------------------------

    void loadShowsEveryBox()
    {
        // The key zmm1 is year × 100000 + serial, so year 26 and serial 1 give 2600001. Loaded
        // numbers are shown with thousands separators: 1,200 and 420,000.
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm10, zmm30, zmm11, zmm12, zmm13, "
                                "zmm14, zmm16, zmm17, zmm18, zmm19) VALUES (2600001, 26, 1, '歯車A 特注', '2027-01-15', "
                                "'2027-01-20', '2026-12-01', '2027-01-10', 7, ' ABC商事', 5, ' 佐藤', 1200, 350, 420000, 10)"));
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm10) VALUES (2600002, 26, 2, '日付なし', '2026-11-30')"));
        // Box 12 is set directly and is not part of the order row. Seeing it unchanged after a
        // load shows that loading leaves the contact boxes alone.
        box(12)->setText(QStringLiteral(" 前の連絡先"));
        load(QStringLiteral("26"), QStringLiteral("1"));
        QCOMPARE(shown(), (QStringList{"26", "1", "27/01/15", "26/12/01", "27/01/10", "27/01/20", "7", " ABC商事", "5",
                                       " 佐藤", " 前の連絡先", "", "10", "歯車A 特注", "1,200", "350", "420,000"}));
        QVERIFY(screen->routeSteps().isEmpty()); // loading looks nothing up

        // an order without dates empties the date boxes of the order shown before
        load(QStringLiteral("26"), QStringLiteral("2"));
        // number fields hold 0 in a new row, and 0 is shown
        QCOMPARE(shown(), (QStringList{"26", "2", "__/__/__", "26/11/30", "__/__/__", "__/__/__", "0", "", "0", "",
                                       " 前の連絡先", "", "0", "日付なし", "0", "0", "0"}));

        // a new number keeps the dates, product and contacts, but never the completion date
        load(QStringLiteral("26"), QStringLiteral("1"));
        // Serial 77 has no order. Dates 1..3, the product and the contacts stay from order 1,
        // while the completion date and all other fields are emptied.
        load(QStringLiteral("26"), QStringLiteral("77"));
        QCOMPARE(shown(), (QStringList{"26", "77", "27/01/15", "26/12/01", "27/01/10", "__/__/__", "", "", "", "",
                                       " 前の連絡先", "", "10", "", "", "", ""}));

        // a number that cannot be built finds no order
        load(QStringLiteral("26"), QStringLiteral("1"));
        // "-26" forms no order key, so the item and the completion date are emptied just as for a
        // missing order.
        load(QStringLiteral("-26"), QStringLiteral("1"));
        QCOMPARE(box(3)->text(), QString());
        QCOMPARE(date(4)->shownText(), QStringLiteral("__/__/__"));
    }

    // ---- lookups -----------------------------------------------------------

    void customerLookup_data()
    {
        QTest::addColumn<QString>("staffBefore");
        QTest::addColumn<QString>("customer");
        // The contacts read "name : department" for the first line and " : phone" for the second,
        // from customer 7's tmm14..tmm17. When a customer's contact fields are null or empty, both
        // boxes keep what they held.
        QTest::addColumn<QStringList>("after"); // code, name, staff code, staff name, contact 1, contact 2
        const QString c1 = QStringLiteral(" 前1"), c2 = QStringLiteral(" 前2");
        QTest::newRow("staff proposed with contacts")
            << "" << "7" << QStringList{"7", " ABC商事", "5", " 佐藤", " 山田 : 営業部", "  : 090"};
        // A staff code already in the box is kept over customer 7's staff 5. The expected staff
        // name is the one set beforehand, not 鈴木.
        QTest::newRow("staff already typed stays, name follows the code")
            << "6" << "7" << QStringList{"7", " ABC商事", "6", " 前の担当", " 山田 : 営業部", "  : 090"};
        QTest::newRow("no staff known, empty contacts keep their boxes")
            << "" << "12345" << QStringList{"12345", " O'Hara", "", " 前の担当", c1, c2};
        QTest::newRow("staff code not in the staff master") << "" << "8" << QStringList{"8", " 無担当", "", " 前の担当", c1, c2};
        QTest::newRow("staff without a name shows no name")
            << "" << "9" << QStringList{"9", " 名無し担当", "9", "", c1, c2};
        // An unknown customer empties the name box but leaves the staff and contact boxes as they
        // were.
        QTest::newRow("customer not found") << "" << "44" << QStringList{"44", "", "", " 前の担当", c1, c2};
    }
    void customerLookup()
    {
        QFETCH(QString, staffBefore);
        QFETCH(QString, customer);
        QFETCH(QStringList, after);
        // Every box starts with a marker text, so each row shows which boxes the lookup rewrote
        // and which it left alone.
        screen->customerName()->setText(QStringLiteral(" 前の得意先"));
        screen->staffName()->setText(QStringLiteral(" 前の担当"));
        box(9)->setText(staffBefore);
        box(12)->setText(QStringLiteral(" 前1"));
        box(13)->setText(QStringLiteral(" 前2"));
        type(box(7), customer);
        focus(box(3)); // leaving by a click elsewhere
        QCOMPARE((QStringList{box(7)->text(), screen->customerName()->text(), box(9)->text(),
                              screen->staffName()->text(), box(12)->text(), box(13)->text()}),
                 after);
    }

    void staffLookup()
    {
        // Staff 5 shows its name. Staff 9 exists with a null name, 404 does not exist, and an
        // empty code looks up nothing. Those three all replace the " 前" marker with an empty name.
        for (const auto &[code, name] : {std::pair{"5", " 佐藤"}, {"9", ""}, {"404", ""}, {"", ""}}) {
            screen->staffName()->setText(QStringLiteral(" 前"));
            type(box(9), QLatin1String(code));
            tab(box(9));
            QCOMPARE(screen->staffName()->text(), QString::fromUtf8(name));
        }
    }

    void productLookup_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("costs");   // CostValues 1 .. 10
        QTest::addColumn<QStringList>("steps");
        // The expected steps show 1.5 standard hours as 2 and 0.5 as 0, and the charge 2500.5 as
        // 2500: halves go to the even neighbour.
        QTest::newRow("found with routing")
            << "10" << "歯車A" << "1000" << "100 50 0 20 30 200 25 850 1000 15"
            << QStringList{"5 旋盤 0 0 100 2 3000 初期工程", "12 研削 5 10 50 2 2500 旋盤",
                           "7 O'Neil組立 12 20 100 0 3500 研削"};
        QTest::newRow("found without routing") << "30" << "図面のみ" << "500" << "0 0 0 0 0 0 0 0 500 0" << QStringList{};
        // A missing product empties the item and the price, even though 777 was typed. Code 0 and
        // an empty code also empty the price, zero the costs and clear the routing, but they keep
        // the item.
        QTest::newRow("not found empties the item") << "31" << "" << "" << "0 0 0 0 0 0 0 0 0 0" << QStringList{};
        QTest::newRow("code 0 keeps the item") << "0" << "前の品名" << "" << "0 0 0 0 0 0 0 0 0 0" << QStringList{};
        QTest::newRow("empty code keeps the item") << "" << "前の品名" << "" << "0 0 0 0 0 0 0 0 0 0" << QStringList{};
    }
    void productLookup()
    {
        QFETCH(QString, code);
        QFETCH(QString, item);
        QFETCH(QString, price);
        QFETCH(QString, costs);
        QFETCH(QStringList, steps);
        // Looking up product 20 first fills the held costs and routing. Each row then shows the
        // second lookup replacing them, or zeroing and emptying them.
        type(box(14), QStringLiteral("20")); // something held before
        tab(box(14));
        type(box(3), QStringLiteral("前の品名"));
        type(box(10), QStringLiteral("777"));
        type(box(14), code);
        tab(box(14));
        QCOMPARE(box(3)->text(), item);
        QCOMPARE(box(10)->text(), price);
        QStringList values;
        for (int i = 1; i <= 10; ++i)
            values << screen->costValues()[i].toText();
        QCOMPARE(values.join(QLatin1Char(' ')), costs);
        QStringList held;
        for (const auto &s : screen->routeSteps())
            held << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                        .arg(s.process).arg(s.processName).arg(s.predProcess).arg(s.predSequence).arg(s.overlap)
                        .arg(s.standardHours).arg(s.charge).arg(s.predName);
        QCOMPARE(held, steps);
    }

    void amount_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shownQuantity");
        QTest::addColumn<QString>("shownPrice");
        QTest::addColumn<QString>("amount");
        // The amount is quantity × price, shown with separators. Typed separators are accepted.
        // 2.5 rounds half away from zero to 3, giving 3 × 350 = 1,050. Text that is no number
        // counts as 0 and stays as typed, while "12abc" counts its leading 12, giving 12 × 10 =
        // 120.
        QTest::newRow("plain") << "1200" << "350" << "1,200" << "350" << "420,000";
        QTest::newRow("separators typed") << "1,200" << "1,000" << "1,200" << "1,000" << "1,200,000";
        QTest::newRow("fraction rounds half away") << "2.5" << "350" << "3" << "350" << "1,050";
        QTest::newRow("letters count 0 and stay") << "abc" << "350" << "abc" << "350" << "0";
        QTest::newRow("leading number") << "12abc" << "10" << "12abc" << "10" << "120";
        QTest::newRow("empty") << "" << "350" << "" << "350" << "0";
        // 123,456,789 × 1,000 = 123,456,789,000 is shown in full, well past the 32-bit range.
        QTest::newRow("nine digits") << "123456789" << "1000" << "123,456,789" << "1,000" << "123,456,789,000";
    }
    void amount()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, shownQuantity);
        QFETCH(QString, shownPrice);
        QFETCH(QString, amount);
        type(box(8), quantity);
        tab(box(8));
        type(box(10), price);
        tab(box(10));
        QCOMPARE(box(8)->text(), shownQuantity);
        QCOMPARE(box(10)->text(), shownPrice);
        QCOMPARE(box(11)->text(), amount);
    }

    void dateBoxesDefaultToToday()
    {
        // Boxes 1..3 fall back to today, 26/12/14, when left holding an impossible, empty or
        // partial date, and keep a valid one. Box 4, the completion date, keeps an impossible date
        // as typed and stays empty when left empty.
        const struct
        {
            int box;
            const char *typed;
            const char *after;
        } cases[] = {{1, "261345", "26/12/14"}, {2, "", "26/12/14"},     {3, "2702", "26/12/14"},
                     {1, "270228", "27/02/28"}, {4, "261345", "26/13/45"}, {4, "", "__/__/__"}};
        for (const auto &c : cases) {
            typeDate(c.box, QLatin1String(c.typed));
            focus(box(3));
            QCOMPARE(date(c.box)->shownText(), QLatin1String(c.after));
        }
    }

    // A key that is no digit, typed over a date the box selected on entry,
    // leaves the date as it was: the date is not lost and then silently
    // replaced by today's when the box is left.
    void dateBoxRefusesAWrongKey()
    {
        // A letter, a full-width digit, a minus and a space are each refused. Leaving the box
        // afterwards must still show 27/02/28, not today's date.
        const QStringList wrongKeys{"a", "２", "-", " "};
        for (const QString &key : wrongKeys) {
            typeDate(1, QStringLiteral("270228"));
            focus(box(3));
            // Re-entering the box selects the whole date, which a typed key would otherwise
            // replace.
            focus(date(1));
            QCOMPARE(date(1)->selectedText(), QStringLiteral("27/02/28"));
            keys(date(1), key);
            QCOMPARE(date(1)->shownText(), QStringLiteral("27/02/28"));
            focus(box(3));
            QCOMPARE(date(1)->shownText(), QStringLiteral("27/02/28"));
        }
        // digits still replace the selected date
        focus(date(1));
        keys(date(1), QStringLiteral("270301"));
        QCOMPARE(date(1)->shownText(), QStringLiteral("27/03/01"));
    }

    void enterChain()
    {
        QCOMPARE(focused(), box(1));
        // Enter moves through the header boxes in this order. Enter in the completion date box
        // goes back to the customer box.
        const QList<QWidget *> first{box(1), box(2), date(1), date(2), date(3), box(7)};
        for (int i = 0; i + 1 < first.size(); ++i) {
            enter(first[i]);
            QCOMPARE(focused(), first[i + 1]);
        }
        focus(date(4));
        enter(date(4));
        QCOMPARE(focused(), box(7));

        // a customer with a known sales staff member: on to the product code
        type(box(7), QStringLiteral("7"));
        // Where Enter goes from the customer box depends on the staff box after the lookup. If the
        // customer's staff filled it, or a code was already typed, focus skips to the product
        // code; if it is left empty, focus stops at the staff box.
        enter(box(7));
        QCOMPARE(focused(), box(14));
        QCOMPARE(box(9)->text(), QStringLiteral("5"));
        // without one: the staff box
        box(9)->clear();
        type(box(7), QStringLiteral("12345"));
        enter(box(7));
        QCOMPARE(focused(), box(9));
        // a staff code already typed: straight to the product code
        type(box(9), QStringLiteral("6"));
        // Customer 12345 has staff 0, so the typed 6 stays and its name 鈴木 is looked up.
        type(box(7), QStringLiteral("12345"));
        enter(box(7));
        QCOMPARE(focused(), box(14));
        QCOMPARE(screen->staffName()->text(), QStringLiteral(" 鈴木"));

        // After the staff box the chain runs product, item, quantity, price and amount, and ends
        // on the write button.
        const QList<QWidget *> rest{box(9), box(14), box(3), box(8), box(10), box(11), screen->writeButton()};
        focus(box(9));
        for (int i = 0; i + 1 < rest.size(); ++i) {
            enter(rest[i]);
            QCOMPARE(focused(), rest[i + 1]);
        }
    }

    // ---- writing -------------------------------------------------------------

    void writeNewOrderWithLines()
    {
        typeOrder(QStringLiteral("1"), QStringLiteral("1,200"));
        // The apostrophe in the item must reach zmm4 unchanged.
        type(box(3), QStringLiteral("O'Neil向け 歯車"));
        type(box(10), QStringLiteral("350"));
        tab(box(10));
        click(screen->writeButton());
        // Year 26 and serial 1 give key 26 × 100000 + 1.
        const qint32 n = 2600001;
        const QStringList header{field(n, "zmm2"),  field(n, "zmm3"),  field(n, "zmm4"),  field(n, "zmm5"),
                                 field(n, "zmm6"),  field(n, "zmm10"), field(n, "zmm30"), field(n, "zmm11"),
                                 field(n, "zmm12"), field(n, "zmm13"), field(n, "zmm14"), field(n, "zmm16"),
                                 field(n, "zmm17"), field(n, "zmm18"), field(n, "zmm19")};
        // Dates are stored as ISO text, and the untyped completion date as null. Quantity, price
        // and the amount 1200 × 350 = 420000 are stored without separators.
        QCOMPARE(header, (QStringList{"26", "1", "O'Neil向け 歯車", "2027-01-15", "<null>", "2026-12-01", "2027-01-10", "7",
                                      " ABC商事", "5", " 佐藤", "1200", "350", "420000", "10"}));
        QStringList costs;
        for (int i = 20; i <= 29; ++i)
            costs << field(n, QStringLiteral("zmm%1").arg(i));
        // Product 10's first eight per-unit costs are multiplied by the quantity 1200, so 100
        // becomes 120000 and 850 becomes 1020000. The ninth and tenth values, 1000 and 15, are
        // copied as they are.
        QCOMPARE(costs, (QStringList{"120000", "60000", "0", "24000", "36000", "240000", "30000", "1020000", "1000", "15"}));
        // the planned and actual fields start at 0 and no date
        QCOMPARE((QStringList{field(n, "zmm7"), field(n, "zmm8"), field(n, "zmm9"), field(n, "zmm15"), field(n, "zmm31")}),
                 (QStringList{"0", "<null>", "<null>", "0", "0"}));
        // standard hours 2, 1.5 and 0.5 become 2, 2 and 0 before the multiplication
        QCOMPARE(lines(n), (QStringList{"0 5 旋盤 0 0 100 2 3000 初期工程 2400", "1 12 研削 5 10 50 2 2500 旋盤 2400",
                                        "2 7 O'Neil組立 12 20 100 0 3500 研削 0"}));
        // On all three lines the planned start, the actual first date and the worked values start
        // empty or 0.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zdl WHERE zdl1 = ? AND zdl4 IS NULL AND zdl7 IS NULL "
                                          "AND zdl9 = 0 AND zdl17 = 0 AND zdl18 = 0"),
                           {n}),
                 3);
        // cleared for the next order
        QCOMPARE(focused(), box(1));
        // After the write only the year stays. Serial, dates, customer and staff are emptied, and
        // focus returns to the year box.
        QCOMPARE(shown().mid(0, 10), (QStringList{"26", "", "__/__/__", "__/__/__", "__/__/__", "__/__/__", "", "", "", ""}));
        QCOMPARE(box(14)->text(), QString());
    }

    void writeCompletionAndYearZero()
    {
        // Product 30 has no routing. Typing year 0 afterwards makes the key just the serial: 0 ×
        // 100000 + 5 = 5.
        typeOrder(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("30"));
        type(box(1), QStringLiteral("0"));
        typeDate(4, QStringLiteral("270131"));
        click(screen->writeButton());
        QCOMPARE(field(5, "zmm6"), QStringLiteral("2027-01-31"));
        QCOMPARE(field(5, "zmm2"), QStringLiteral("0"));
        QVERIFY(lines(5).isEmpty()); // a product without routing gives no line
    }

    void inputErrors_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("completion");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("message");
        // A six-digit serial is refused on both write and delete. Empty text, letters and a
        // fraction all count as no serial. Negative numbers, and keys past 32 bits, cannot form a
        // key: 21475 × 100000 + 1 = 2147500001, which exceeds 2147483647.
        const QString tooLong = QStringLiteral("入力エラー: 受注連番は５桁以内で設定して下さい。");
        const QString none = QStringLiteral("入力エラー: 受注連番を設定して下さい。");
        const QString bad = QStringLiteral("入力エラー: 受注№が不正です。");
        QTest::newRow("serial 100000") << "26" << "100000" << "" << false << tooLong;
        QTest::newRow("serial 100000 delete") << "26" << "100000" << "" << true << tooLong;
        QTest::newRow("serial empty") << "26" << "" << "" << false << none;
        QTest::newRow("serial letters") << "26" << "abc" << "" << true << none;
        QTest::newRow("serial fraction") << "26" << "2.5" << "" << false << none;
        QTest::newRow("negative serial") << "26" << "-3" << "" << false << bad;
        QTest::newRow("negative year delete") << "-1" << "3" << "" << true << bad;
        QTest::newRow("key beyond 32 bits") << "21475" << "1" << "" << false << bad;
        // The completion date is checked only at write time, since it does not fall back to today.
        // An impossible or partly typed date refuses the write.
        QTest::newRow("completion not a date") << "26" << "3" << "261345" << false
                                               << QStringLiteral("入力エラー: 製造完了日が不正です。");
        QTest::newRow("completion partly typed") << "26" << "3" << "2612" << false
                                                 << QStringLiteral("入力エラー: 製造完了日が不正です。");
    }
    void inputErrors()
    {
        QFETCH(QString, year);
        QFETCH(QString, serial);
        QFETCH(QString, completion);
        QFETCH(bool, remove);
        QFETCH(QString, message);
        // A stored order with its own item proves that a refused write or delete changes neither
        // that order nor the zdl table.
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4) VALUES (2600003, 26, 3, '残る')"));
        typeOrder(QStringLiteral("3"), QStringLiteral("10"));
        type(box(1), year);
        type(box(2), serial);
        if (!completion.isEmpty())
            typeDate(4, completion);
        focus(box(3)); // the serial's leave action has run when a button is clicked
        // Each refusal shows exactly one message, leaves every box as it was and puts focus back
        // in the year box.
        const QStringList before = shown();
        ScriptedMessages messages;
        click(remove ? screen->deleteButton() : screen->writeButton());
        QCOMPARE(messages.lines(), QStringList{message});
        QCOMPARE(shown(), before);
        QCOMPARE(focused(), box(1));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zmm")), 1);
        QCOMPARE(field(2600003, "zmm4"), QStringLiteral("残る"));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zdl")), 0);
    }

    // An amount, a cost or a line's planned hours beyond the range of the
    // suite's amounts (64-bit ten-thousandths) refuses the write; one just
    // inside it is stored as it is.
    void valuesBeyondTheRange_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");    // the amount box
        QTest::addColumn<QStringList>("stored"); // zmm16, zmm18, zmm27 and the lines' zdl6; empty: refused
        // The largest amount is 9223372036854775807 / 10000, about 922337203685477.58. So a
        // quantity of 922337203685477 at price 1 fits, and 922337203685478 does not. The costs
        // 2000000000000 × 850 also exceed it, and product 40's routing makes a huge quantity
        // overflow the line hours even though the amount is 0.
        const QString huge = QStringLiteral("99999999999999999999");
        QTest::newRow("huge quantity") << "10" << huge << "1000" << "100,000,000,000,000,000,000,000" << QStringList{};
        // Product 30 has no routing, so only the amount, 2 × the huge price, is too large.
        QTest::newRow("huge unit price") << "30" << "2" << huge << "200,000,000,000,000,000,000" << QStringList{};
        QTest::newRow("huge quantity, price 0, a routing") << "40" << huge << "0" << "0" << QStringList{};
        QTest::newRow("costs beyond the range") << "10" << "2000000000000" << "0" << "0" << QStringList{};
        QTest::newRow("amount one past the range")
            << "40" << "922337203685478" << "1" << "922,337,203,685,478" << QStringList{};
        QTest::newRow("just inside the range")
            << "40" << "922337203685477" << "1" << "922,337,203,685,477"
            << QStringList{"922337203685477", "922337203685477", "0", "922337203685477", "0"};
    }
    void valuesBeyondTheRange()
    {
        QFETCH(QString, product);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(QStringList, stored);
        // product 40: no costs, a routing of standard hours 1 and 0
        db->exec(QStringLiteral("INSERT INTO smm (smm1, smm2) VALUES (40, '治具')"));
        db->exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk4, smk5, smk6, smk7, smk8, smk9, smk10) VALUES "
                                "(40, 1, 5, 0, 100, 1, 3000, '旋盤', '初期工程', 0),"
                                "(40, 2, 7, 5, 100, 0, 3500, '組立', '旋盤', 10)"));
        typeOrder(QStringLiteral("8"), quantity, product);
        type(box(10), price);
        tab(box(10));
        QCOMPARE(box(11)->text(), amount);
        const QStringList before = shown();
        ScriptedMessages messages;
        click(screen->writeButton());
        const qint32 n = 2600008;
        // A refused write stores neither the header nor any line. It shows one exclamation
        // message, keeps the screen and sends focus to the year box.
        if (stored.isEmpty()) {
            QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: 数値が大きすぎます。")});
            QCOMPARE(messages.shown.at(0).kind, Messages::Kind::Exclamation);
            QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zmm")), 0);
            QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zdl")), 0);
            QCOMPARE(shown(), before);
            QCOMPARE(focused(), box(1));
            return;
        }
        QCOMPARE(messages.lines(), QStringList{});
        // The stored values are zmm16, zmm18 and zmm27, then the last field of each line, its
        // planned hours. For product 40's two steps these are 1 × the quantity and 0 × the
        // quantity.
        QStringList values{field(n, "zmm16"), field(n, "zmm18"), field(n, "zmm27")};
        for (const QString &line : lines(n))
            values << line.section(QLatin1Char(' '), -1);
        QCOMPARE(values, stored);
    }

    void untouchedLinesFollowTheQuantity()
    {
        // After a write with quantity 100, reloading and writing with quantity 30 rebuilds the
        // untouched lines from the new quantity: 2 × 30 = 60. The header's zmm27 becomes 850 × 30
        // = 25500.
        typeOrder(QStringLiteral("1"), QStringLiteral("100"));
        click(screen->writeButton());
        QCOMPARE(lines(2600001).size(), 3);
        load(QStringLiteral("26"), QStringLiteral("1"));
        type(box(8), QStringLiteral("30"));
        tab(box(8));
        click(screen->writeButton());
        QCOMPARE(field(2600001, "zmm16"), QStringLiteral("30"));
        QCOMPARE(field(2600001, "zmm27"), QStringLiteral("25500"));
        QCOMPARE(lines(2600001), (QStringList{"0 5 旋盤 0 0 100 2 3000 初期工程 60", "1 12 研削 5 10 50 2 2500 旋盤 60",
                                              "2 7 O'Neil組立 12 20 100 0 3500 研削 0"}));
    }

    void plannedOrWorkedLinesStay_data()
    {
        QTest::addColumn<QString>("touch");
        // Each row touches the third line (zdl2 = 2) in one way: a planned date, changed planned
        // hours, an actual date, worked hours, worked minutes or completion.
        QTest::newRow("planned start") << "zdl4 = '2027-01-05'";
        QTest::newRow("planned hours changed by scheduling") << "zdl6 = 150";
        QTest::newRow("actual first date") << "zdl7 = '2026-12-20'";
        QTest::newRow("actual hours") << "zdl9 = 1.5";
        QTest::newRow("actual minutes") << "zdl17 = 30";
        QTest::newRow("completed") << "zdl18 = 1";
    }
    void plannedOrWorkedLinesStay()
    {
        QFETCH(QString, touch);
        typeOrder(QStringLiteral("1"), QStringLiteral("100"));
        click(screen->writeButton());
        db->exec(QStringLiteral("UPDATE zdl SET ") + touch + QStringLiteral(" WHERE zdl1 = 2600001 AND zdl2 = 2"));
        // Planned and actual fields in the header are set here too, and they must survive the
        // rewrite.
        db->exec(QStringLiteral("UPDATE zmm SET zmm7 = 1.5, zmm8 = '2027-01-05', zmm15 = 200 WHERE zmm1 = 2600001"));
        // Snapshots columns zdl1..zdl18 of every line, for an exact comparison after the rewrite.
        const QList<QVariantList> before = [&] {
            QList<QVariantList> rows;
            for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM zdl ORDER BY zdl2"))) {
                QVariantList v;
                for (int i = 1; i <= 18; ++i)
                    v << r.value(QStringLiteral("zdl%1").arg(i));
                rows << v;
            }
            return rows;
        }();
        load(QStringLiteral("26"), QStringLiteral("1"));
        type(box(14), QStringLiteral("20")); // even another product leaves the lines alone
        tab(box(14));
        type(box(8), QStringLiteral("30"));
        tab(box(8));
        click(screen->writeButton());
        QCOMPARE(field(2600001, "zmm16"), QStringLiteral("30"));
        QCOMPARE(field(2600001, "zmm19"), QStringLiteral("20"));
        // With product 20 and quantity 30 the header takes the new values, so zmm27 = 11 × 30 =
        // 330. The lines stay exactly as the snapshot, still product 10's routing.
        QCOMPARE(field(2600001, "zmm27"), QStringLiteral("330"));
        QCOMPARE((QStringList{field(2600001, "zmm7"), field(2600001, "zmm8"), field(2600001, "zmm15")}),
                 (QStringList{"1.5", "2027-01-05", "200"}));
        QList<QVariantList> after;
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM zdl ORDER BY zdl2"))) {
            QVariantList v;
            for (int i = 1; i <= 18; ++i)
                v << r.value(QStringLiteral("zdl%1").arg(i));
            after << v;
        }
        QCOMPARE(after, before);
    }

    // The routing and cost sheet held from an earlier lookup never reach the write.
    void heldProductDoesNotLeakIntoTheWrite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("new order after a pick from the order list") << "new";
        QTest::newRow("order without lines loaded by its number") << "no lines";
        QTest::newRow("order with untouched lines picked from the list") << "with lines";
    }
    void heldProductDoesNotLeakIntoTheWrite()
    {
        QFETCH(QString, kind);
        // Stored with product 10, quantity 10 and no lines.
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm16, zmm19) VALUES (2600005, 26, 5, '歯車A', 10, 10)"));
        if (kind == QLatin1String("with lines")) {
            load(QStringLiteral("26"), QStringLiteral("5"));
            click(screen->writeButton()); // untouched lines of product 10, quantity 10
            QCOMPARE(lines(2600005).size(), 3);
        }
        // product 20 is the last one looked up
        type(box(14), QStringLiteral("20"));
        tab(box(14));
        // This lookup leaves one route step of product 20 held. The write below must still use
        // product 10's routing and costs, because that is the product the loaded or picked order
        // names.
        QCOMPARE(screen->routeSteps().size(), 1);
        // The stored order is written unless the "new" case moves on to serial 6.
        qint32 written = 2600005;
        if (kind == QLatin1String("no lines")) {
            load(QStringLiteral("26"), QStringLiteral("5"));
        } else {
            // Clicking the order caption opens the pick list. Double-clicking its first row, the
            // stored order, fills the screen and closes the list.
            click(screen->orderCaption());
            OrderPickList *list = screen->orderList();
            click(list->startButton());
            doubleClickRow(list->list1(), 0);
            QTRY_VERIFY(!screen->orderList());
            if (kind == QLatin1String("new")) {
                type(box(2), QStringLiteral("6"));
                tab(box(2));
                written = 2600006;
            }
        }
        QCOMPARE(box(14)->text(), QStringLiteral("10"));
        type(box(8), QStringLiteral("4"));
        click(screen->writeButton());
        QCOMPARE(field(written, "zmm19"), QStringLiteral("10"));
        // Costs come from product 10: 850 × 4 = 3400 for zmm27, with the ninth value 1000 copied.
        // Line hours are 2 × 4 = 8.
        QCOMPARE(field(written, "zmm27"), QStringLiteral("3400"));
        QCOMPARE(field(written, "zmm28"), QStringLiteral("1000"));
        QCOMPARE(lines(written), (QStringList{"0 5 旋盤 0 0 100 2 3000 初期工程 8", "1 12 研削 5 10 50 2 2500 旋盤 8",
                                              "2 7 O'Neil組立 12 20 100 0 3500 研削 0"}));
        QCOMPARE(screen->routeSteps().size(), 1); // the write changed nothing held
    }

    void failedWriteKeepsTheScreen()
    {
        // The trigger makes every insert into zdl fail, so the write fails at its lines. The zmm
        // count below shows the header insert undone with them.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON zdl BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        typeOrder(QStringLiteral("1"), QStringLiteral("5"));
        const QStringList before = shown();
        ScriptedMessages messages;
        click(screen->writeButton());
        // One message, titled 更新エラー, whose text opens with the database failure line.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("データベースの更新に失敗しました。\n")));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zmm")), 0); // the header went back too
        QCOMPARE(shown(), before);
    }

    // ---- deleting -------------------------------------------------------------

    void deleteAsksAndLeavesTickets()
    {
        typeOrder(QStringLiteral("1"), QStringLiteral("5"));
        click(screen->writeButton());
        // A ticket row in sgf that names the order. The later delete must leave it in place.
        db->exec(QStringLiteral("INSERT INTO sgf (sgf1, sgf2, sgf3, sgf4) VALUES ('2026-12-10', 1, 1, 2600001)"));
        ScriptedMessages messages;

        // The first question is answered No. Nothing is deleted, yet the serial is still cleared
        // and focus returns to the year box.
        messages.answerNo();
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->deleteButton());
        QCOMPARE(messages.lines(),
                 QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？\n削除受注に対する計画や進捗に影響が出る恐れがあります。\n"
                                            "( 復旧は出来ません )")});
        QCOMPARE(messages.shown[0].kind, Messages::Kind::Question);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zdl")), 3);
        QCOMPARE(box(2)->text(), QString()); // cleared after No too
        QCOMPARE(focused(), box(1));

        messages.answerYes();
        load(QStringLiteral("26"), QStringLiteral("1"));
        click(screen->deleteButton());
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zmm")), 0);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM zdl")), 0);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM sgf WHERE sgf4 = 2600001")), 1);
        QCOMPARE(box(3)->text(), QString());

        messages.clear();
        // Serial 1 no longer has an order, so delete is refused with a message and the typed item
        // text stays.
        type(box(2), QStringLiteral("1"));
        type(box(3), QStringLiteral("残す"));
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除エラー: 受注が存在しません。")});
        QCOMPARE(box(3)->text(), QStringLiteral("残す"));
    }

    // ---- pick lists -----------------------------------------------------------

    void orderListHandsTheOrderBack()
    {
        // Key 300012 is year 3 and serial 12.
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm11, zmm12, zmm16, zmm19) VALUES "
                                "(300012, 3, 12, 'ABC', '2003-04-15', 7, ' ABC商事', 1200, 10)"));
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3) VALUES (2600001, 26, 1)"));
        // Dates 3 and 4 and a contact are set first to show what the pick overwrites: both dates
        // are emptied, while the contact stays.
        typeDate(3, QStringLiteral("270101"));
        typeDate(4, QStringLiteral("270102"));
        box(12)->setText(QStringLiteral(" 前1"));
        focus(box(10));
        click(screen->orderCaption());
        OrderPickList *list = screen->orderList();
        QCOMPARE(list->objectName(), QStringLiteral("orderentry_01"));
        click(list->startButton());
        // Each entry shows the key padded to seven digits, then the item. The pick fills year,
        // serial and date 1, and shows staff code 0 as "0".
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 0300012 : ABC"));
        QCOMPARE(list->list1()->item(1)->text(), QStringLiteral(" 2600001 : "));
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!screen->orderList());
        QCOMPARE(shown(), (QStringList{"3", "12", "03/04/15", "__/__/__", "__/__/__", "__/__/__", "7", " ABC商事", "0", "",
                                       " 前1", "", "10", "ABC", "1,200", "0", "0"}));
        QVERIFY(screen->routeSteps().isEmpty());
        // the two boxes read back as that same order
        tab(box(2));
        focus(box(2));
        tab(box(2));
        QCOMPARE(box(3)->text(), QStringLiteral("ABC"));

        // a click while open gives a fresh list; a pick of an order deleted meanwhile does nothing
        click(screen->orderCaption());
        list = screen->orderList();
        click(list->startButton());
        click(screen->orderCaption());
        QTRY_VERIFY(screen->orderList() != list);
        list = screen->orderList();
        // Until its start button is clicked, the replacement list is empty.
        QCOMPARE(list->list1()->count(), 0);
        click(list->startButton());
        db->exec(QStringLiteral("DELETE FROM zmm WHERE zmm1 = 2600001"));
        // The order in row 1 was deleted after it was listed, so picking it leaves the list open.
        doubleClickRow(list->list1(), 1);
        QCOMPARE(screen->orderList(), list);
    }

    void customerList()
    {
        ScriptedMessages messages;
        click(screen->customerCaption());
        CustomerPickList *list = screen->customerList();
        QCOMPARE(list->windowTitle(), QStringLiteral("得意先一覧表示"));
        // The pattern starts as "*", which lists all four customers with codes padded to at least
        // four digits. "O'*" finds only O'Hara, whose bare code list2 holds.
        QCOMPARE(list->pattern()->text(), QStringLiteral("*"));
        QCOMPARE(list->pattern()->toolTip(), QStringLiteral("得意先名入力"));
        click(list->startButton());
        QStringList all;
        for (int i = 0; i < list->list1()->count(); ++i)
            all << list->list1()->item(i)->text();
        QCOMPARE(all, (QStringList{" 0007 : ABC商事", " 0008 : 無担当", " 0009 : 名無し担当", " 12345 : O'Hara"}));

        type(list->pattern(), QStringLiteral("O'*"));
        click(list->startButton());
        QCOMPARE(list->list1()->count(), 1);
        QCOMPARE(list->list2()->item(0)->text(), QStringLiteral("12345"));

        // a customer without a known staff member leaves the staff boxes
        type(box(9), QStringLiteral("6"));
        screen->staffName()->setText(QStringLiteral(" 鈴木"));
        box(12)->setText(QStringLiteral(" 前1"));
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!screen->customerList());
        // Customer 12345 has staff 0, so the typed staff 6 and its name stay, and focus goes to
        // the staff box.
        QCOMPARE((QStringList{box(7)->text(), screen->customerName()->text(), box(9)->text(), screen->staffName()->text(),
                              box(12)->text()}),
                 (QStringList{"12345", " O'Hara", "6", " 鈴木", " 前1"}));
        QCOMPARE(focused(), box(9));

        // a customer with a staff member and contacts, picked again
        click(screen->customerCaption());
        list = screen->customerList();
        click(list->startButton());
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!screen->customerList());
        QCOMPARE((QStringList{box(7)->text(), screen->customerName()->text(), box(9)->text(), screen->staffName()->text(),
                              box(12)->text(), box(13)->text()}),
                 (QStringList{"7", " ABC商事", "5", " 佐藤", " 山田 : 営業部", "  : 090"}));

        // a customer deleted meanwhile: code and name emptied, the list stays
        click(screen->customerCaption());
        list = screen->customerList();
        click(list->startButton());
        // Customer 8 is deleted after the listing. Picking its row empties the code and name, and
        // the list stays open.
        db->exec(QStringLiteral("DELETE FROM tmm WHERE tmm1 = 8"));
        doubleClickRow(list->list1(), 1);
        QCOMPARE(screen->customerList(), list);
        QCOMPARE(box(7)->text(), QString());
        QCOMPARE(screen->customerName()->text(), QString());

        // an empty pattern finds nobody
        type(list->pattern(), QString());
        click(list->startButton());
        // After this message the list closes by itself.
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        QTRY_VERIFY(!screen->customerList());
    }

    void staffList()
    {
        click(screen->staffCaption());
        OrderStaffPickList *list = screen->staffList();
        QCOMPARE(list->windowTitle(), QStringLiteral("担当者一覧表示"));
        click(list->startButton());
        // Staff codes are padded to three digits. Staff 9 has no name, so its pick empties the
        // name box and focus moves on to the item box.
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 005 : 佐藤"));
        QCOMPARE(list->list1()->item(2)->text(), QStringLiteral(" 009 : "));
        screen->staffName()->setText(QStringLiteral(" 前"));
        doubleClickRow(list->list1(), 2);
        QTRY_VERIFY(!screen->staffList());
        QCOMPARE(box(9)->text(), QStringLiteral("9"));
        QCOMPARE(screen->staffName()->text(), QString());
        QCOMPARE(focused(), box(3));

        click(screen->staffCaption());
        click(screen->staffList()->startButton());
        doubleClickRow(screen->staffList()->list1(), 0);
        QTRY_VERIFY(!screen->staffList());
        // the same as typing 5 and leaving the box
        QCOMPARE(box(9)->text(), QStringLiteral("5"));
        QCOMPARE(screen->staffName()->text(), QStringLiteral(" 佐藤"));

        // With no staff at all, the search reports nothing found and closes the list.
        db->exec(QStringLiteral("DELETE FROM tan"));
        ScriptedMessages messages;
        click(screen->staffCaption());
        click(screen->staffList()->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        QTRY_VERIFY(!screen->staffList());
    }

    // A serial typed but not yet left is left when a pick puts the focus
    // elsewhere: the order it names is loaded first, and the pick wins.
    void pickAfterATypedSerial_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("customerAndStaff");
        // For both a new serial and stored order 31 (customer 12345, staff 6), the customer pick
        // fills customer 7 and its staff 5 over whatever the load brought.
        QTest::newRow("new order") << "77" << QStringList{"7", " ABC商事", "5", " 佐藤"};
        QTest::newRow("stored order") << "31" << QStringList{"7", " ABC商事", "5", " 佐藤"};
    }
    void pickAfterATypedSerial()
    {
        QFETCH(QString, serial);
        QFETCH(QStringList, customerAndStaff);
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm11, zmm12, zmm13, zmm14, zmm19) "
                                "VALUES (2600031, 26, 31, '保存品', 12345, ' O''Hara', 6, ' 鈴木', 20)"));
        auto customerAndStaffShown = [&] {
            return QStringList{box(7)->text(), screen->customerName()->text(), box(9)->text(),
                               screen->staffName()->text()};
        };

        // The serial is typed but not left before each pick.
        type(box(2), serial);
        click(screen->customerCaption());
        click(screen->customerList()->startButton());
        doubleClickRow(screen->customerList()->list1(), 0);
        QTRY_VERIFY(!screen->customerList());
        QCOMPARE(customerAndStaffShown(), customerAndStaff);
        QCOMPARE(focused(), box(9));
        // Typing "6" leaves exactly "6", so the staff box's text is replaced, not added to.
        keys(focused(), QStringLiteral("6"));
        QCOMPARE(box(9)->text(), QStringLiteral("6"));

        type(box(2), serial);
        click(screen->staffCaption());
        click(screen->staffList()->startButton());
        doubleClickRow(screen->staffList()->list1(), 0);
        QTRY_VERIFY(!screen->staffList());
        QCOMPARE((QStringList{box(9)->text(), screen->staffName()->text()}), (QStringList{"5", " 佐藤"}));
        QCOMPARE(focused(), box(3));
        keys(focused(), QStringLiteral("X"));
        QCOMPARE(box(3)->text(), QStringLiteral("X"));
    }

    void productListHandsToTheProductBox()
    {
        // Focus is in the quantity box when the item caption Label2 is clicked. The flow's current
        // box becomes the product code, and that box receives the pick.
        focus(box(8));
        click(child<QLabel>(QStringLiteral("Label2")));
        QCOMPARE(screen->flow()->current(), box(14));
        ProductPickList *list = screen->productList();
        QVERIFY(list);
        click(list->startButton());
        doubleClickRow(list->list1(), 1);
        QTRY_VERIFY(!screen->productList());
        QCOMPARE(box(14)->text(), QStringLiteral("20"));
        QCOMPARE(box(3)->text(), QString()); // looked up only when the box is left
        QCOMPARE(focused(), box(14));
        tab(box(14));
        QCOMPARE(box(3)->text(), QStringLiteral("軸B"));
    }

    // ---- the new-product dialog ---------------------------------------------

    void newProductWriteHandsItsCodeBack()
    {
        type(box(14), QStringLiteral("20"));
        tab(box(14));
        // The screen's cost sheet after looking up product 20. Later comparisons show that nothing
        // done inside the dialog reaches it.
        const OrderRules::CostSheet held = screen->costValues();
        click(screen->newProductButton());
        NewProductDialog *dialog = screen->newProductDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("新規受注品"));
        // On opening, the dialog's delete button is hidden and its code box is empty.
        QVERIFY(dialog->deleteButton()->isHidden());
        QCOMPARE(dialog->writeButton()->geometry(), Kit::rect(6600, 480, 975, 375));
        QCOMPARE(dialog->box(1)->text(), QString());

        // the dialog loads and computes its own cost sheet
        type(dialog->box(1), QStringLiteral("10"));
        tab(dialog->box(1));
        // 850 is product 10's total cost from smm.
        QCOMPARE(dialog->box(14)->text(), QStringLiteral("850"));
        type(dialog->box(3), QStringLiteral("400"));
        tab(dialog->box(3));
        QCOMPARE(screen->costValues(), held);

        // a new product with two steps
        type(dialog->box(1), QStringLiteral("123"));
        tab(dialog->box(1));
        type(dialog->box(2), QStringLiteral("新型 O'Ring"));
        // unlike on the product screen, entering the name box selects its text
        focus(dialog->text12(1));
        focus(dialog->box(2));
        QCOMPARE(dialog->box(2)->selectedText(), QStringLiteral("新型 O'Ring"));
        // Two routing steps, processes 5 and 12, give the new product two smk rows. The price 2000
        // in box 15 is what the order screen later reads back.
        type(dialog->text7(1), QStringLiteral("5"));
        type(dialog->text7(2), QStringLiteral("12"));
        type(dialog->box(15), QStringLiteral("2000"));
        tab(dialog->box(15));
        click(dialog->writeButton());
        QTRY_VERIFY(!screen->newProductDialog());
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 123")), 2);
        // The written code 123 arrives in the product box along with focus. The held cost sheet is
        // unchanged until the box is left and product 123 is looked up.
        QCOMPARE(box(14)->text(), QStringLiteral("123"));
        QCOMPARE(focused(), box(14));
        QCOMPARE(screen->costValues(), held);
        tab(box(14));
        QCOMPARE(box(3)->text(), QStringLiteral("新型 O'Ring"));
        QCOMPARE(box(10)->text(), QStringLiteral("2000"));
        QCOMPARE(screen->routeSteps().size(), 2);
    }

    void newProductRefusedWriteStaysOpen()
    {
        // The code 10 is typed, but the product box is not left before the dialog opens.
        type(box(14), QStringLiteral("10"));
        click(screen->newProductButton());
        NewProductDialog *dialog = screen->newProductDialog();
        type(dialog->box(2), QStringLiteral("名前だけ"));
        ScriptedMessages messages;
        click(dialog->writeButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: コードを設定して下さい。")});
        // After the refusal the dialog stays open and keeps its name, while the product box is
        // empty.
        QCOMPARE(screen->newProductDialog(), dialog);
        QCOMPARE(dialog->box(2)->text(), QStringLiteral("名前だけ"));
        QCOMPARE(box(14)->text(), QString());

        messages.clear();
        type(dialog->box(1), QStringLiteral("10000"));
        click(dialog->writeButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: コードは４桁以内で設定して下さい。")});
        // Even a refused five-digit code reaches the product box, while no product row is added:
        // smm still holds its three seeded rows.
        QCOMPARE(box(14)->text(), QStringLiteral("10000"));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smm")), 3);
    }

    void newProductClosingHandsBack()
    {
        click(screen->newProductButton());
        NewProductDialog *first = screen->newProductDialog();
        type(first->box(1), QStringLiteral("77"));
        // a fresh dialog hands the open one's code back
        click(screen->newProductButton());
        QTRY_VERIFY(screen->newProductDialog() != first);
        QCOMPARE(box(14)->text(), QStringLiteral("77"));
        NewProductDialog *second = screen->newProductDialog();
        // The new dialog starts with an empty code box.
        QCOMPARE(second->box(1)->text(), QString());
        // "終了" with an empty code box empties the product box, and the program goes on
        bool ended = false;
        // The end handler is swapped for a flag, so an end of the program would show as a flag
        // rather than quit the run. Resetting it afterwards keeps later functions away from this
        // lambda.
        Frame::setEndHandler([&] { ended = true; });
        click(second->endButton());
        Frame::setEndHandler(nullptr);
        QVERIFY(!ended);
        QTRY_VERIFY(!screen->newProductDialog());
        QCOMPARE(box(14)->text(), QString());
        QCOMPARE(focused(), box(14));
    }

    // The order screen's serial typed while the dialog is open, not yet left:
    // the dialog's code handed back on closing is what the product box keeps.
    void newProductClosingAfterATypedSerial()
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm19) VALUES (2600031, 26, 31, '保存品', 20)"));
        click(screen->newProductButton());
        NewProductDialog *dialog = screen->newProductDialog();
        // The serial is typed on the order screen, not left, while the dialog is open. Closing the
        // dialog loads order 31 (item 保存品, product 20). The dialog's code 10 then replaces that
        // product and is selected.
        type(box(2), QStringLiteral("31"));
        type(dialog->box(1), QStringLiteral("10"));
        tab(dialog->box(1));
        click(dialog->endButton());
        QTRY_VERIFY(!screen->newProductDialog());
        QCOMPARE(box(3)->text(), QStringLiteral("保存品"));
        QCOMPARE(box(14)->text(), QStringLiteral("10"));
        QCOMPARE(focused(), box(14));
        QCOMPARE(box(14)->selectedText(), QStringLiteral("10"));
    }

    void productListFollowsItsOpener()
    {
        click(screen->newProductButton());
        NewProductDialog *dialog = screen->newProductDialog();
        // A list opened from the dialog's code caption hands its pick to the dialog's code box and
        // leaves the screen's product box empty. One opened from the screen's product caption
        // fills the product box and leaves the dialog's code alone.
        click(dialog->codeCaption());
        ProductPickList *list = screen->productList();
        QVERIFY(list);
        click(list->startButton());
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!screen->productList());
        QCOMPARE(dialog->box(1)->text(), QStringLiteral("10"));
        QCOMPARE(box(14)->text(), QString());

        click(screen->productCaption());
        click(screen->productList()->startButton());
        doubleClickRow(screen->productList()->list1(), 2);
        QTRY_VERIFY(!screen->productList());
        QCOMPARE(box(14)->text(), QStringLiteral("30"));
        QCOMPARE(dialog->box(1)->text(), QStringLiteral("10"));

        // a list opened from the dialog outlives it: its pick goes nowhere
        click(dialog->codeCaption());
        list = screen->productList();
        click(list->startButton());
        // Closing the dialog hands its code 10 to the product box. The list it opened stays open,
        // and its later pick changes nothing.
        click(dialog->endButton());
        QTRY_VERIFY(!screen->newProductDialog());
        QCOMPARE(box(14)->text(), QStringLiteral("10"));
        doubleClickRow(list->list1(), 1);
        QTRY_VERIFY(!screen->productList());
        QCOMPARE(box(14)->text(), QStringLiteral("10"));
    }

    void endButtonEndsTheProgram()
    {
        bool ended = false;
        // A flag stands in for the end handler, so the end button's effect is seen without ending
        // the test run.
        Frame::setEndHandler([&] { ended = true; });
        click(screen->endButton());
        Frame::setEndHandler(nullptr);
        QVERIFY(ended);
    }
};

QTEST_MAIN(OrderEntryTest)
#include "tst_orderentry.moc"
