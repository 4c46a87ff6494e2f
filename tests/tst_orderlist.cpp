// The order number and the order pick list that order entry, scheduling and
// work tickets share: its fill, its empty result and the program's hand-back.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "orderlist.h"
#include "ordernumber.h"
#include "screen.h"
#include "testkit.h"

#include <QListWidget>
#include <QTest>

using namespace UserInput;

// A stand-in for the screen of a program that opens the list.
class Opener : public Screen
{
public:
    Opener() : Screen(QStringLiteral("opener"), QStringLiteral("opener"), 3000, 1500)
    {
        year = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(120, 120, 600, 375));
        serial = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(840, 120, 900, 375));
        setStartFocus(year);
        flow()->watchAll();
    }
    QLineEdit *year;
    QLineEdit *serial;
    QPointer<OrderPickList> list;
};

class OrderListTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Created in init() for each test and hosted in the main window; cleanup deletes main, which
    // takes the opener with it.
    Opener *opener = nullptr;
    MDIForm1 *main = nullptr;
    // Every number the list handed back, in order, so a test can check both the count and the
    // value of hand-backs.
    QList<qint32> handed;
    // What the hand-back returns. True tells the list to close; false keeps it open, as in
    // refusedHandBackKeepsTheListOpen.
    bool closeOnPick = true;

    OrderPickList *open(const QString &name = QStringLiteral("scheduler_01"))
    {
        // reopen is passed the opener's QPointer, and openingAgainGivesAFreshList shows that it
        // closes an open list and leaves the pointer on the new one. The callback stands in for
        // the program's hand-back: it splits the number into its year and serial boxes, raises the
        // opener and puts focus on the serial box.
        return OrderPickList::reopen(opener->list, opener, name, [this](qint32 number) {
            handed << number;
            if (closeOnPick) {
                opener->year->setText(QString::number(OrderNumber::prefixOf(number)));
                opener->serial->setText(QString::number(OrderNumber::serialOf(number)));
                Frame::raiseChild(opener);
                opener->flow()->moveFocus(opener->serial);
            }
            return closeOnPick;
        });
    }
    QStringList lines(OrderPickList *list)
    {
        QStringList out;
        // Reads only the visible list1 texts. The matching keys sit in list2, which stays hidden.
        for (int i = 0; i < list->list1()->count(); ++i)
            out << list->list1()->item(i)->text();
        return out;
    }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        // Each test starts on an empty database and a new opener, so rows and hand-backs never
        // leak between tests.
        db = std::make_unique<TestDb>();
        handed.clear();
        closeOnPick = true;
        opener = new Opener;
        main = host(opener);
    }
    void cleanup()
    {
        delete main;
        db.reset();
    }

    void orderNumbers_data()
    {
        QTest::addColumn<double>("prefix");
        QTest::addColumn<double>("serial");
        QTest::addColumn<qint64>("number"); // -1: no number can be built
        // The rows show the number is the prefix followed by the serial padded to five digits: 26
        // and 123 give "26"+"00123" = 2600123. A longer serial is appended whole, so 26 and 123456
        // give 26123456 rather than 2600000+123456.
        QTest::newRow("26-123") << 26.0 << 123.0 << qint64(2600123);
        QTest::newRow("5-7") << 5.0 << 7.0 << qint64(500007);
        QTest::newRow("year 0") << 0.0 << 1.0 << qint64(1);
        QTest::newRow("three-digit year") << 123.0 << 5.0 << qint64(12300005);
        QTest::newRow("six-digit serial is text") << 26.0 << 123456.0 << qint64(26123456);
        // "21474"+"83647" is exactly the largest qint32, 2147483647. Serial 83648 goes one past
        // it, so build returns nothing.
        QTest::newRow("largest key") << 21474.0 << 83647.0 << qint64(2147483647);
        QTest::newRow("beyond 32 bits") << 21474.0 << 83648.0 << qint64(-1);
        QTest::newRow("far beyond") << 1e12 << 1.0 << qint64(-1);
        QTest::newRow("negative year") << -1.0 << 5.0 << qint64(-1);
        QTest::newRow("negative serial") << 3.0 << -2.0 << qint64(-1);
        // Both halves round up here, 2.5 to 3 and 7.5 to 8, giving "3"+"00008".
        QTest::newRow("fractions round") << 2.5 << 7.5 << qint64(300008);
    }
    void orderNumbers()
    {
        QFETCH(double, prefix);
        QFETCH(double, serial);
        QFETCH(qint64, number);
        const auto built = OrderNumber::build(prefix, serial);
        if (number < 0) {
            QVERIFY(!built);
        } else {
            QVERIFY(built);
            QCOMPARE(qint64(*built), number);
        }
    }

    void boxTextsAndParts()
    {
        QCOMPARE(OrderNumber::fromBoxes(QStringLiteral("26"), QStringLiteral("00123")), std::optional<qint32>(2600123));
        // An empty year box and a non-numeric serial box both read as 0. A negative year gives no
        // number at all.
        QCOMPARE(OrderNumber::fromBoxes(QString(), QStringLiteral("abc")), std::optional<qint32>(0));
        QVERIFY(!OrderNumber::fromBoxes(QStringLiteral("-3"), QStringLiteral("1")));
        QCOMPARE(OrderNumber::prefixOf(1500001), 15);
        QCOMPARE(OrderNumber::serialOf(1500001), 1);
        // The list text pads to seven digits, but wider numbers are not cut. The fill test shows
        // 12345678 listed in full.
        QCOMPARE(OrderNumber::listText(300012), QStringLiteral("0300012"));
    }

    void fillListsEveryOrderInNumberOrder()
    {
        // The rows go in out of key order, and one has no name, so the test covers both the
        // sorting and an empty name after the colon.
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm6) VALUES (2600002, 26, 2, '閉じた受注', '2026-12-01')"));
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4) VALUES (300012, 3, 12, 'ABC')"));
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3) VALUES (2600001, 26, 1)"));
        // The quote is doubled for the SQL literal and shows as a single quote in the list.
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4) VALUES (12345678, 123, 45678, 'O''Brien')"));
        OrderPickList *list = open(QStringLiteral("workticket_01"));
        QCOMPARE(list->objectName(), QStringLiteral("workticket_01"));
        QCOMPARE(list->windowTitle(), QStringLiteral("受注一覧表示"));
        QCOMPARE(list->list1()->count(), 0); // nothing read before "開　始"
        click(list->startButton());
        click(list->startButton()); // a second press lists every order once
        QCOMPARE(lines(list), (QStringList{QStringLiteral(" 0300012 : ABC"), QStringLiteral(" 2600001 : "),
                                           QStringLiteral(" 2600002 : 閉じた受注"),
                                           QStringLiteral(" 12345678 : O'Brien")}));
        QStringList keys;
        for (int i = 0; i < list->list2()->count(); ++i)
            keys << list->list2()->item(i)->text();
        // list2 holds the bare keys in the same order as list1, without the padding, so row i of
        // both lists names the same order.
        QCOMPARE(keys, (QStringList{"300012", "2600001", "2600002", "12345678"}));
        QVERIFY(list->list2()->isHidden());
    }

    void handBackGoesToTheProgram()
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4) VALUES (300012, 3, 12, 'ABC')"));
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4) VALUES (1500001, 15, 1, 'DEF')"));
        OrderPickList *list = open();
        click(list->startButton());
        // Rows are sorted by number, so row 1 is 1500001 and not 300012.
        doubleClickRow(list->list1(), 1);
        // QTRY polls while the event loop runs, so a close that happens after the double-click
        // returns is still seen.
        QTRY_VERIFY(!opener->list);
        QCOMPARE(handed, QList<qint32>{1500001});
        QCOMPARE(opener->year->text(), QStringLiteral("15"));
        QCOMPARE(opener->serial->text(), QStringLiteral("1"));
        QCOMPARE(focused(), opener->serial);
    }

    void refusedHandBackKeepsTheListOpen()
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4) VALUES (300012, 3, 12, 'ABC')"));
        closeOnPick = false;
        OrderPickList *list = open();
        click(list->startButton());
        doubleClickRow(list->list1(), 0);
        QCOMPARE(handed, QList<qint32>{300012});
        // The refused hand-back leaves the same list object in place with its rows still listed.
        QCOMPARE(opener->list, list);
        QCOMPARE(list->list1()->count(), 1);
    }

    void emptyTableSaysSoAndCloses()
    {
        // Captures message boxes instead of showing them, so lines() can be compared.
        ScriptedMessages messages;
        OrderPickList *list = open();
        click(list->startButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("検索結果: 見つかりませんでした。")});
        QTRY_VERIFY(!opener->list);
        QVERIFY(handed.isEmpty());
    }

    void openingAgainGivesAFreshList()
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4) VALUES (300012, 3, 12, 'ABC')"));
        OrderPickList *first = open();
        click(first->startButton());
        QCOMPARE(first->list1()->count(), 1);
        // Held separately because reopen moves opener->list to the new window.
        QPointer<OrderPickList> old(first);
        OrderPickList *second = open();
        QTRY_VERIFY(!old);
        QCOMPARE(opener->list, second);
        // The new list starts empty until its own start press, even though the table has a row.
        QCOMPARE(second->list1()->count(), 0);
    }
};

QTEST_MAIN(OrderListTest)
#include "tst_orderlist.moc"
