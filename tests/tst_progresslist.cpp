// The progress list: every order with its steps, six to a screen, paging,
// the block click opening the sheet through its number boxes.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "printservice.h"
#include "progresslist.h"
#include "testkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace UserInput;

namespace {
// A null pointer gives a null QVariant, so an omitted date is bound as NULL rather than as an
// empty string.
QVariant day(const char *iso) { return iso ? QVariant(QString::fromLatin1(iso)) : QVariant(); }
} // namespace

// Every test gets a fresh database and a new list screen hosted in a main window; cleanup deletes
// only main and never deletes screen itself.
class ProgressListTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    MDIForm1 *main = nullptr;
    ProgressList *screen = nullptr;

    // The order number is split into prefix and serial, e.g. 300012 gives 3 and 12, which the list
    // shows as "03-00012"; item and customer names come from the serial, and the customer keeps
    // its leading space.
    void order(qint64 number, const char *due, const char *done = nullptr, const char *from = nullptr,
               const char *to = nullptr)
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm8, zmm9, zmm12) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {number, number / 100000, number % 100000, QStringLiteral("品%1").arg(number % 100000), day(due),
                  day(done), day(from), day(to), QStringLiteral(" 顧客%1").arg(number % 100000)});
    }
    // Values are bound in column order: end date to zdl5, planned to zdl6, last date to zdl8,
    // actual to zdl9, name to zdl10 and done flag to zdl18; a null name leaves zdl10 NULL.
    void line(qint64 order, int no, const QVariant &name, double planned, const char *end, double actual,
              const char *last, int done)
    {
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl5, zdl6, zdl8, zdl9, zdl10, zdl18) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {order, no, day(end), planned, day(last), actual, name, done});
    }
    QPushButton *button(const char *name) { return screen->findChild<QPushButton *>(QLatin1String(name)); }
    // Blocks are numbered 1 to 6 and their header cells 0 to 5.
    QStringList header(int b)
    {
        QStringList out;
        for (int e = 0; e < 6; ++e)
            out << screen->headerCell(b, e)->text();
        return out;
    }
    // In the first test the five rows carry the step's name, end date, planned value, last date
    // and actual value.
    QStringList step(int b, int k)
    {
        QStringList out;
        for (const char *r : {"Ko", "Y11", "Y12", "Z11", "Z12"})
            out << screen->stepCell(QLatin1String(r), b, k)->text();
        return out;
    }
    QColor koColour(int b, int k) { return screen->stepCell(QStringLiteral("Ko"), b, k)->palette().color(QPalette::Window); }
    // Cell 0 of each block holds the order number, and an empty block reads as an empty string.
    QStringList listedNumbers()
    {
        QStringList out;
        for (int b = 1; b <= 6; ++b)
            out << screen->headerCell(b, 0)->text();
        return out;
    }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        screen = new ProgressList;
        main = host(screen);
    }
    void cleanup()
    {
        delete main;
        db.reset();
    }

    void listsOrdersWithTheirSteps()
    {
        // Orders are inserted out of their expected order, so the listing has to sort them: no due
        // date first, then by due date and number.
        order(300012, "2003-04-20", nullptr, "2003-04-01", "2003-04-15");
        line(300012, 0, QStringLiteral("旋盤加工工程"), 1234.5, "2003-04-03", 12.5, "2003-04-04", 1);
        line(300012, 1, QVariant(), 0, nullptr, 0, nullptr, 0);
        line(300012, 4, QStringLiteral("組立"), 8, "2003-04-15", 0.25, nullptr, 0);
        order(300003, "2003-04-20", "2003-05-01");   // completed, same due date: by number
        order(300001, nullptr);                      // no due date: first
        ScriptedMessages none;
        click(button("Command3"));
        QVERIFY(none.shown.isEmpty());
        QCOMPARE(listedNumbers(), (QStringList{"03-00001", "03-00003", "03-00012", "", "", ""}));
        // With no from or to date the range cell shows only the separator, and cell 5 holds text
        // only for a completed order.
        QCOMPARE(header(1), (QStringList{"03-00001", "品1", "～", "", " 顧客1", ""}));
        QCOMPARE(header(2), (QStringList{"03-00003", "品3", "～", "04/20", " 顧客3", "完了日 : 05/01 "}));
        QCOMPARE(header(3), (QStringList{"03-00012", "品12", "04/01～04/15", "04/20", " 顧客12", ""}));
        // 1234.5 is shown rounded with grouping as "1,235", while the actual value keeps two
        // decimals.
        QCOMPARE(step(3, 1), (QStringList{"旋盤加工", "04/03", "1,235", "04/04", "12.50"}));
        QCOMPARE(step(3, 2), (QStringList{"", "", "", "", ""}));
        QCOMPARE(step(3, 3), (QStringList{"組立", "04/15", "8", "", "0.25"}));
        QCOMPARE(step(3, 4), (QStringList{"", "", "", "", ""}));
        QCOMPARE(step(2, 1), (QStringList{"", "", "", "", ""}));
        // A done flag of 1 colours the Ko cell; a flag of 0 leaves the button face.
        QCOMPARE(koColour(3, 1), Kit::vb(0x00C0C0FF));
        QCOMPARE(koColour(3, 3), Kit::buttonFace());
        QVERIFY(!button("Command1")->isEnabled()); // 条件設定 stays disabled
        QVERIFY(!button("Command5")->isEnabled());

        // a new listing resets the step colours and leaves no stale block
        db->exec(QStringLiteral("DELETE FROM zmm WHERE zmm1 <> 300001"));
        // Only order 300001 is left, now with one step, so block 3's text and colour from the
        // previous listing must be cleared.
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl10) VALUES (300001, 0, '切断')"));
        click(button("Command3"));
        QCOMPARE(listedNumbers(), (QStringList{"03-00001", "", "", "", "", ""}));
        QCOMPARE(step(1, 1).first(), QStringLiteral("切断"));
        QCOMPARE(koColour(3, 1), Kit::buttonFace());
        QCOMPARE(step(3, 1), (QStringList{"", "", "", "", ""}));
    }

    void noOrderAtAll()
    {
        ScriptedMessages messages;
        click(button("Command3"));
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("表示確認: 表示データが存在しません。")});
        // QStringList(6) is six empty strings: every block is blank.
        QCOMPARE(listedNumbers(), QStringList(6));
        QVERIFY(!button("Command5")->isEnabled());
    }

    // An order with more lines than a block holds shows its first 15 and
    // leaves the next block to the next order.
    void aBlockHoldsFifteenSteps()
    {
        // Seventeen lines numbered 0 to 16: slot 15 receives the fifteenth, the last two are
        // dropped, and the next order starts in block 2.
        order(300001, "2003-04-01");
        for (int i = 0; i < 17; ++i)
            line(300001, i, QStringLiteral("工%1").arg(i), 1, nullptr, 0, nullptr, 0);
        order(300002, "2003-04-02");
        line(300002, 0, QStringLiteral("次"), 1, nullptr, 0, nullptr, 0);
        click(button("Command3"));
        QCOMPARE(step(1, 15).first(), QStringLiteral("工14"));
        QCOMPARE(step(2, 1).first(), QStringLiteral("次"));
        QCOMPARE(step(2, 2).first(), QString());
    }

    void pagesSixOrdersAtATime()
    {
        // Eight orders make a second page; only order 300002's step is done, so that colour can be
        // seen leaving and coming back while paging.
        for (int i = 1; i <= 8; ++i) {
            order(300000 + i, "2003-04-01");
            line(300000 + i, 0, QStringLiteral("工程"), 1, nullptr, 0, nullptr, i == 2 ? 1 : 0);
        }
        click(button("Command3"));
        QCOMPARE(listedNumbers().last(), QStringLiteral("03-00006"));
        QVERIFY(button("Command5")->isEnabled());
        QVERIFY(!button("Command6")->isEnabled());
        // Order 300007 still shows on page two after this deletion, so paging does not query the
        // database again.
        db->exec(QStringLiteral("DELETE FROM zmm WHERE zmm1 = 300007")); // the listing holds its orders
        click(button("Command5"));
        QCOMPARE(listedNumbers(), (QStringList{"03-00007", "03-00008", "", "", "", ""}));
        // Block 2 now holds 300008, whose step is not done, so the colour that 300002 set on page
        // one must be cleared.
        QCOMPARE(koColour(2, 1), Kit::buttonFace());
        QCOMPARE(step(3, 1).first(), QString());
        QVERIFY(!button("Command5")->isEnabled());
        QVERIFY(button("Command6")->isEnabled());
        click(button("Command6"));
        QCOMPARE(listedNumbers().first(), QStringLiteral("03-00001"));
        // On page one again the done colour for 300002 is set once more.
        QCOMPARE(koColour(2, 1), Kit::vb(0x00C0C0FF));
    }

    // Paging keeps the focus on the paging buttons, so Enter pages back.
    void pagingKeepsTheFocusOnItsButtons()
    {
        // These orders have no steps, because only the order numbers and the focus are checked.
        for (int i = 1; i <= 8; ++i)
            order(300000 + i, "2003-04-01");
        click(button("Command3"));
        click(button("Command5"));
        QCOMPARE(listedNumbers().first(), QStringLiteral("03-00007"));
        QCOMPARE(focused(), button("Command6"));
        // Enter on the focused button acts like a click, which pages back.
        enter(focused());
        QCOMPARE(listedNumbers().first(), QStringLiteral("03-00001"));
        QCOMPARE(focused(), button("Command5"));
    }

    // A click on a block's header opens its order's sheet through the two
    // number boxes; an order gone since the listing shows only its numbers.
    void blockClickOpensTheSheet()
    {
        order(300001, "2003-04-01");
        order(300002, "2003-04-02");
        line(300002, 0, QStringLiteral("溶接"), 1, nullptr, 0, nullptr, 0);
        click(button("Command3"));
        // Block 4 holds no order, so a click on it opens nothing.
        click(screen->headerCell(4, 0)); // empty block: nothing
        QVERIFY(!screen->sheet());
        // Any header cell of a filled block opens the sheet; SelectedRow records the block number
        // that was clicked.
        click(screen->headerCell(2, 4));
        QVERIFY(screen->sheet());
        QCOMPARE(screen->sheet()->objectName(), QStringLiteral("progresslist_01"));
        QCOMPARE(wk_DB::SelectedRow, 2);
        QCOMPARE(screen->sheet()->box(QStringLiteral("Text19"))->text(), QStringLiteral("品2"));
        QCOMPARE(screen->sheet()->lineCell(1, 1)->text(), QStringLiteral("溶接"));
        db->exec(QStringLiteral("DELETE FROM zmm WHERE zmm1 = 300001"));
        // Order 300001 is gone, yet its listed numbers 3 and 1 are still handed over; the item
        // name is empty because no order row is found.
        click(screen->headerCell(1, 5));
        QCOMPARE(screen->sheet()->box(QStringLiteral("Text16"))->text(), QStringLiteral("3"));
        QCOMPARE(screen->sheet()->box(QStringLiteral("Text17"))->text(), QStringLiteral("1"));
        QCOMPARE(screen->sheet()->box(QStringLiteral("Text19"))->text(), QString());
    }

    void printsTheWindow()
    {
        PrintService::Sink sink;
        click(button("Command7"));
        QCOMPARE(sink.jobs.size(), 1);
        QCOMPARE(sink.jobs[0].title, QStringLiteral("作業進捗一覧表"));
        // The job's image is the window itself, scaled by the device pixel ratio.
        QCOMPARE(sink.jobs[0].image.size(), screen->size() * screen->devicePixelRatio());
    }
};

QTEST_MAIN(ProgressListTest)
#include "tst_progresslist.moc"
