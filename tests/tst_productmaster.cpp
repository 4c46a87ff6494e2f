// The product master with its routing grid, cost sheet and two pick lists,
// driven as a user would.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "productmaster.h"
#include "testkit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QTest>

using namespace UserInput;

// Each test slot gets a fresh TestDb from init and a newly opened ProductMaster; the screen, box,
// type, tab, focus and click helpers come from ScreenFixture and UserInput, and cleanup closes
// every window so no pick list or dialog carries over into the next slot.
class ProductMasterTest : public QObject, ScreenFixture<ProductMaster>
{
    Q_OBJECT

    void openScreen() { showScreen(new ProductMaster); }

    // The product's stored row: name, then smm3 .. smm12 as plain numbers.
    QStringList smmRow(int code)
    {
        // The list order matches costs(): smm3 to smm12 line up with Text3, 4, 5, 6, 11, 13, 10,
        // 14, 15, 16, so a stored product can be compared field by field with the sheet. An absent
        // product yields an empty list, which the tests read as nothing stored.
        const auto r = Db::sys()->first(QStringLiteral("SELECT * FROM smm WHERE smm1 = ?"), {code});
        if (!r)
            return {};
        QStringList out{r->text(QStringLiteral("smm2"))};
        for (int i = 3; i <= 12; ++i)
            out << r->plain(QStringLiteral("smm%1").arg(i));
        return out;
    }
    // One line per stored step: "step process predCode predSeq overlap hours charge name predName".
    QStringList smkRows(int code)
    {
        QStringList out;
        // ORDER BY smk2 makes the result independent of insertion order; product 8's steps are
        // inserted as step 2 and then step 1, and step 1 still comes back first.
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT * FROM smk WHERE smk1 = ? ORDER BY smk2"), {code})) {
            QStringList f;
            // smk10 is read right after smk4 so the predecessor's process code and the typed
            // predecessor step sit side by side, in the same order as Text17 and Text8 in gridRow.
            for (const char *n : {"smk2", "smk3", "smk4", "smk10", "smk5", "smk6", "smk7"})
                f << r.plain(QLatin1String(n));
            f << r.text(QStringLiteral("smk8")) << r.text(QStringLiteral("smk9"));
            out << f.join(QLatin1Char(' '));
        }
        return out;
    }
    // What row r of the grid shows, in the same order as smkRows (without the step).
    QString gridRow(int r)
    {
        // Eight fields joined by spaces, so a fully empty row reads as seven spaces and a row
        // lacking only the predecessor name ends in one trailing space. Text17 is hidden on screen
        // but holds the predecessor's process code, the value stored as smk4.
        return QStringList{screen->text7(r)->text(), screen->text17(r)->text(), screen->text8(r)->text(),
                           screen->text9(r)->text(), screen->text12(r)->text(), screen->label20(r)->text(),
                           screen->label14(r)->text(), screen->label15(r)->text()}
            .join(QLatin1Char(' '));
    }
    // The cost sheet as shown: Text3, 4, 5, 6, 11, 13, 10, 14, 15, 16.
    QStringList costs()
    {
        QStringList out;
        // Same order as the numbers in smmRow, so QStringList(10), ten empty strings, stands for a
        // cleared sheet.
        for (int n : {3, 4, 5, 6, 11, 13, 10, 14, 15, 16})
            out << box(n)->text();
        return out;
    }

    // Types one routing row the way a user tabs through it.
    void fillRow(int r, const QString &process, const QString &pred, const QString &overlap, const QString &hours)
    {
        // Each Tab leaves a box and runs its leave handling: the process is looked up, the
        // predecessor resolved, the overlap defaulted and the labour sum redone. An empty overlap
        // is still tabbed through, so it ends up as 100.
        type(screen->text7(r), process);
        tab(screen->text7(r));
        type(screen->text8(r), pred);
        tab(screen->text8(r));
        type(screen->text9(r), overlap);
        tab(screen->text9(r));
        type(screen->text12(r), hours);
        tab(screen->text12(r));
    }

private slots:
    // Runs once before all slots.
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        // Fixture: rate 12.5 in ctl; four processes, of which code 20 has a NULL charge; product 7
        // with five complete steps; product 8 with two complete steps and a bare step 3. That
        // makes eight smk rows, the count several tests check to show that nothing was written.
        db = std::make_unique<TestDb>();
        db->exec(QStringLiteral("INSERT INTO ctl (ctl1) VALUES (12.5)"));
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot4) VALUES (5, '旋盤', 3000), (12, '研削', 2500), "
                                "(30, '組立', 4000)"));
        // A separate insert for the NULL charge, which the grid shows as 0 (see processLookup).
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot4) VALUES (20, '塗装', NULL)"));
        db->exec(QStringLiteral("INSERT INTO smm VALUES (7, 'ギア', 1000, 500, 0, 200, 300, 2000, 250, 2250, 2800, 19)"));
        db->exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk4, smk5, smk6, smk7, smk8, smk9, smk10) VALUES "
                                "(7, 1, 5, 0, 100, 1.5, 3000, '旋盤', '初期工程', 0),"
                                "(7, 2, 12, 5, 100, 2, 2500, '研削', '旋盤', 10),"
                                "(7, 3, 30, 12, 50, 1, 4000, '組立', '研削', 20),"
                                "(7, 4, 5, 30, 100, 0.5, 3000, '旋盤', '組立', 30),"
                                "(7, 5, 20, 5, 100, 3, 0, '塗装', '旋盤', 40)"));
        // Product 8 has only a price of 1500 and a rate of 15; the other cost columns stay NULL
        // and load as 0.
        db->exec(QStringLiteral("INSERT INTO smm (smm1, smm2, smm11, smm12) VALUES (8, 'シャフト', 1500, 15)"));
        db->exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk4, smk5, smk6, smk7, smk8, smk9, smk10) VALUES "
                                "(8, 2, 30, 12, 100, 4, 4000, '組立', '研削', 10),"
                                "(8, 1, 12, 0, 100, 2.25, 2500, '研削', '初期工程', 0)"));
        // A bare step with only product, step, process and name, used to check the defaults a row
        // shows when loaded.
        db->exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk8) VALUES (8, 3, 5, '旋盤')"));
        openScreen();
    }
    // Runs after every slot, even a failed one.
    void cleanup() { closeAll(); }

    // Geometries are given in twips and converted by Kit::rect. Grid row r sits at y = 1800 + 240
    // * (r - 1), so row 15 is at 1800 + 3360 = 5160.
    void screenAsOpened()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("製品保守"));
        QCOMPARE(focused(), box(1));
        QCOMPARE(screen->writeButton()->text(), QStringLiteral("書込み"));
        QCOMPARE(screen->deleteButton()->text(), QStringLiteral("削除"));
        QCOMPARE(screen->endButton()->text(), QStringLiteral("終了"));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("製　　　　　品　　　　　名"));
        QCOMPARE(box(1)->geometry(), Kit::rect(360, 600, 975, 375));
        QCOMPARE(screen->writeButton()->geometry(), Kit::rect(5520, 480, 975, 375));
        QCOMPARE(box(16)->geometry(), Kit::rect(7080, 6480, 1695, 375));
        QCOMPARE(screen->text12(15)->geometry(), Kit::rect(7920, 1800 + 240 * 14, 855, 240));
        QCOMPARE(screen->findChild<QLineEdit *>(QStringLiteral("Text7_15")), screen->text7(15));
        // label13 shows the step number, which is the row times ten, so row 12 shows 120. Clicking
        // it clears the row, and several tests below rely on that.
        QCOMPARE(screen->label13(12)->text(), QStringLiteral("120"));
        QVERIFY(screen->text17(1)->isHidden());
        QCOMPARE(screen->text7(3)->toolTip(), QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで一覧画面が表示されます。"));
        // The computed boxes 13, 10, 14 and 16 get a distinct background but stay editable. Later
        // tests type into Text13 and Text10 and depend on this.
        for (int n : {13, 10, 14, 16}) {
            QCOMPARE(box(n)->palette().color(QPalette::Base), Kit::vb(0x00FFFFC0));
            QVERIFY(!box(n)->isReadOnly());
        }
    }

    // Text13 is Text3 + 4 + 5 + 6 + 11. Text10 is rate percent of Text13, dropped to a whole
    // number. Text14 is Text13 + Text10. Text16 is (price - total) / price * 100, rounded down.
    // Worked example: 1000 + 500 + 0 + 200 + 300 = 2000; 12.5 % gives 250; the total is 2250;
    // (2800 - 2250) / 2800 * 100 = 19.6, shown as 19. An empty price leaves the rate empty.
    void costSheet_data()
    {
        QTest::addColumn<QString>("rate");       // ctl1; empty: no ctl row
        QTest::addColumn<QStringList>("typed");  // Text3, 4, 5, 6, 11, 15
        QTest::addColumn<QStringList>("shown");  // Text13, 10, 14, 16
        QTest::newRow("worked example") << "12.5" << QStringList{"1000", "500", "0", "200", "300", "2800"}
                                        << QStringList{"2000", "250", "2250", "19"};
        QTest::newRow("29 % of 100 is 29") << "29" << QStringList{"100", "", "", "", "", ""}
                                           << QStringList{"100", "29", "129", ""};
        QTest::newRow("900 at 1000 is 10 %") << "0" << QStringList{"900", "", "", "", "", "1000"}
                                             << QStringList{"900", "0", "900", "10"};
        // (1000 - 1255) / 1000 * 100 = -25.5, and rounding down gives -26 rather than -25.
        QTest::newRow("loss rounds down") << "0" << QStringList{"1255", "", "", "", "", "1000"}
                                          << QStringList{"1255", "0", "1255", "-26"};
        // 12.5 % of 1001 is 125.125, shown as 125; the total uses the shown 125.
        QTest::newRow("12.5 % of 1001") << "12.5" << QStringList{"1000", "1", "", "", "", ""}
                                        << QStringList{"1001", "125", "1126", ""};
        // Only the digits before the comma count, so "1,200" is read as 1 and 12.5 % of 1 drops to
        // 0.
        QTest::newRow("thousands separator ends the number") << "12.5" << QStringList{"1,200", "", "", "", "", ""}
                                                             << QStringList{"1", "0", "1", ""};
        // 0.1 + 0.2 gives exactly 0.3. 10 % of 0.3 is 0.03, dropped to 0. (0.4 - 0.3) / 0.4 is
        // exactly 25 %.
        QTest::newRow("fractions are exact") << "10" << QStringList{"0.1", "0.2", "", "", "", "0.4"}
                                             << QStringList{"0.3", "0", "0.3", "25"};
        // With the ctl row deleted the rate acts as 0, so no overhead is added.
        QTest::newRow("no control row") << "" << QStringList{"1000", "", "", "", "", "2000"}
                                        << QStringList{"1000", "0", "1000", "50"};
    }
    void costSheet()
    {
        QFETCH(QString, rate);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        if (rate.isEmpty())
            db->exec(QStringLiteral("DELETE FROM ctl"));
        else
            db->exec(QStringLiteral("UPDATE ctl SET ctl1 = ?"), {rate.toDouble()});
        // Reopened after the ctl change so the screen starts from the changed control row.
        openScreen();
        // The price is typed but its box is never left, so the rate is first computed when the
        // last cost box is left.
        type(box(15), typed[5]);
        const int boxes[] = {3, 4, 5, 6, 11};
        for (int i = 0; i < 5; ++i) {
            type(box(boxes[i]), typed[i]);
            tab(box(boxes[i]));
        }
        // The parentheses keep the brace list's commas from being split into separate macro
        // arguments.
        QCOMPARE((QStringList{box(13)->text(), box(10)->text(), box(14)->text(), box(16)->text()}), shown);
        QCOMPARE(box(3)->text(), typed[0]); // left as typed
    }

    // A cost typed or computed beyond the range of the suite's amounts is
    // shown as it is, and the write refuses it; a cost just inside the range
    // is stored as it is.
    void costsBeyondTheRange_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("process");  // routing row 1
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QStringList>("shown");   // Text13, 10, 14
        QTest::addColumn<QStringList>("stored");  // smmRow; empty: refused
        // Amounts are computed exactly even past the range: 12.5 % of 99999999999999999999 is
        // shown as exactly 12500000000000000000. An empty stored list means the write must be
        // refused.
        QTest::newRow("a typed cost") << "12.5" << "99999999999999999999" << "" << "" << ""
                                      << QStringList{"99999999999999999999", "12500000000000000000",
                                                     "112500000000000000000"}
                                      << QStringList{};
        // Each cost of 600000000000000 fits on its own, but their sum of 1200000000000000 does
        // not, so the check also covers computed fields.
        QTest::newRow("costs that fit, their subtotal not")
            << "12.5" << "600000000000000" << "600000000000000" << "" << ""
            << QStringList{"1200000000000000", "150000000000000", "1350000000000000"} << QStringList{};
        // The subtotal of 900000000000000 fits; only the total, 900000000000000 + 112500000000000
        // = 1012500000000000, lies beyond the range.
        QTest::newRow("a total beyond the range") << "12.5" << "900000000000000" << "" << "" << ""
                                                  << QStringList{"900000000000000", "112500000000000", "1012500000000000"}
                                                  << QStringList{};
        // Process 5 charges 3000, so 1000000000000 hours give a labour sum of 3000000000000000,
        // which reaches the subtotal without any material.
        QTest::newRow("a labour sum beyond the range")
            << "12.5" << "" << "" << "5" << "1000000000000"
            << QStringList{"3000000000000000", "375000000000000", "3375000000000000"} << QStringList{};
        // Process 40 is added in the test body with a charge of 100000000000000000000. With 0
        // hours the labour stays 0 and the sheet shows zeros, yet the charge itself would be
        // stored in smk7, so the write is refused.
        QTest::newRow("a charge beyond the range") << "12.5" << "" << "" << "40" << "0" << QStringList{"0", "0", "0"}
                                                   << QStringList{};
        // A rate of 0 keeps the overhead at 0, so subtotal and total equal the material exactly,
        // and the value is stored unchanged with the name typed in the body.
        QTest::newRow("just inside the range")
            << "0" << "922337203685477" << "" << "" << ""
            << QStringList{"922337203685477", "0", "922337203685477"}
            << QStringList{"治具", "922337203685477", "0", "0", "0", "0", "922337203685477", "0", "922337203685477", "0", "0"};
    }
    void costsBeyondTheRange()
    {
        QFETCH(QString, rate);
        QFETCH(QString, material);
        QFETCH(QString, parts);
        QFETCH(QString, process);
        QFETCH(QString, hours);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, stored);
        db->exec(QStringLiteral("UPDATE ctl SET ctl1 = ?"), {rate.toDouble()});
        // Inserted before openScreen so the process lookup in fillRow can find it; only the "a
        // charge beyond the range" row uses it.
        db->exec(QStringLiteral("INSERT INTO kot (kot1, kot2, kot4) VALUES (40, '検査', 100000000000000000000)"));
        openScreen();
        // Code 50 has no product, so the screen starts empty apart from the code.
        loadCode(QStringLiteral("50"));
        type(box(2), QStringLiteral("治具"));
        if (!process.isEmpty())
            fillRow(1, process, QStringLiteral("0"), QString(), hours);
        type(box(3), material);
        tab(box(3));
        type(box(4), parts);
        tab(box(4));
        QCOMPARE((QStringList{box(13)->text(), box(10)->text(), box(14)->text()}), shown);
        // Captured before the write so the test can show that a refused write leaves the sheet and
        // row 1 of the grid untouched.
        const QStringList before = costs();
        const QString row = gridRow(1);
        ScriptedMessages messages;
        click(screen->writeButton());
        // Rows that have a stored list expect a silent write; the others expect the refusal
        // checked below.
        if (!stored.isEmpty()) {
            QCOMPARE(messages.lines(), QStringList{});
            QCOMPARE(smmRow(50), stored);
            return;
        }
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("入力エラー: 数値が大きすぎます。")});
        QCOMPARE(messages.shown.at(0).kind, Messages::Kind::Exclamation);
        QCOMPARE(smmRow(50), QStringList{});
        // Eight is the fixture's step count, so the refused write added no steps for code 50.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk")), 8);
        QCOMPARE(costs(), before);
        QCOMPARE(gridRow(1), row);
        QCOMPARE(box(1)->text(), QStringLiteral("50"));
        // After the refusal, focus stays on the write button and does not move to a cost box.
        QCOMPARE(focused(), screen->writeButton());
    }

    void priceZeroKeepsTheProfitRate()
    {
        // Product 8 loads with price 1500 and rate 15. A price of 0 would divide by zero, so the
        // rate keeps 15. Material 700 at 12.5 % gives 87.5, dropped to 87, for a total of 787.
        loadCode(QStringLiteral("8"));
        QCOMPARE(box(16)->text(), QStringLiteral("15"));
        type(box(15), QStringLiteral("0"));
        tab(box(15));
        type(box(3), QStringLiteral("700"));
        tab(box(3));
        QCOMPARE(box(14)->text(), QStringLiteral("787"));
        QCOMPARE(box(16)->text(), QStringLiteral("15"));
    }

    void leavingThePriceComputesOnlyTheProfitRate()
    {
        loadCode(QStringLiteral("7"));
        QCOMPARE(costs(), (QStringList{"1000", "500", "0", "200", "300", "2000", "250", "2250", "2800", "19"}));
        // Text13 is typed but never left, so only that box changes. Leaving the price then
        // computes (4500 - 2250) / 4500 * 100 = 50 from the shown total, and the typed 9999 stays.
        type(box(13), QStringLiteral("9999")); // a typed subtotal is not summed again here
        type(box(15), QStringLiteral("4500"));
        tab(box(15));
        QCOMPARE(box(16)->text(), QStringLiteral("50"));
        QCOMPARE(box(13)->text(), QStringLiteral("9999"));
        // entering and leaving a cost box without typing recomputes from the same values
        focus(box(3));
        tab(box(3));
        QCOMPARE(costs(), (QStringList{"1000", "500", "0", "200", "300", "2000", "250", "2250", "4500", "50"}));
    }

    void labourSumFollowsTheHours()
    {
        // The price of 20000 is set first. Text11 is replaced by the sum of hours times charge:
        // row 1 gives 1.5 * 3000 = 4500 and row 2 adds 2 * 2500 = 5000, for 9500. Then the
        // subtotal is 1000 + 9500 = 10500, the overhead 1312.5 drops to 1312, the total is 11812,
        // and (20000 - 11812) / 20000 = 40.9 % is shown as 40.
        type(box(15), QStringLiteral("20000"));
        type(box(11), QStringLiteral("777")); // typed labour is replaced by the next sum
        type(box(3), QStringLiteral("1000"));
        tab(box(3));
        fillRow(1, QStringLiteral("5"), QStringLiteral("0"), QString(), QStringLiteral("1.5"));
        QCOMPARE(box(11)->text(), QStringLiteral("4500"));
        fillRow(2, QStringLiteral("12"), QStringLiteral("10"), QString(), QStringLiteral("2"));
        QCOMPARE(box(11)->text(), QStringLiteral("9500"));
        QCOMPARE((QStringList{box(13)->text(), box(10)->text(), box(14)->text(), box(16)->text()}),
                 (QStringList{"10500", "1312", "11812", "40"}));
        // a row without a charge does not count
        fillRow(3, QStringLiteral("99"), QString(), QString(), QStringLiteral("0.333"));
        QCOMPARE(screen->label20(3)->text(), QString()); // no charge: the row does not count
        QCOMPARE(box(11)->text(), QStringLiteral("9500"));

        // Clicking the step label clears only row 1. Labour falls to the remaining 5000 and the
        // subtotal to 1000 + 5000 = 6000; the rows below keep their places rather than moving up.
        click(screen->label13(1));
        QCOMPARE(gridRow(1), QStringLiteral("       "));
        QCOMPARE(box(11)->text(), QStringLiteral("5000"));
        QCOMPARE(box(13)->text(), QStringLiteral("6000"));
        QCOMPARE(gridRow(2).section(QLatin1Char(' '), 0, 0), QStringLiteral("12")); // rows below stay put
    }

    void processLookup()
    {
        // Leaving the process code looks up the name in Label14 and the charge in Label20 from
        // kot.
        type(screen->text7(1), QStringLiteral("5"));
        tab(screen->text7(1));
        QCOMPARE(screen->label14(1)->text(), QStringLiteral("旋盤"));
        QCOMPARE(screen->label20(1)->text(), QStringLiteral("3000"));
        type(screen->text7(1), QStringLiteral("99"));
        tab(screen->text7(1));
        QCOMPARE(screen->label14(1)->text(), QString());
        QCOMPARE(screen->label20(1)->text(), QStringLiteral("3000"));
        // Process 20 has a NULL charge in kot, which is shown as 0.
        type(screen->text7(1), QStringLiteral("20"));
        tab(screen->text7(1));
        QCOMPARE(screen->label14(1)->text(), QStringLiteral("塗装"));
        QCOMPARE(screen->label20(1)->text(), QStringLiteral("0"));
    }

    void overlapDefault_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Leaving the overlap box turns empty, zero or non-numeric text into 100; any other number
        // is kept as typed.
        QTest::newRow("empty") << "" << "100";
        QTest::newRow("zero") << "0" << "100";
        QTest::newRow("letters") << "abc" << "100";
        QTest::newRow("50 stays") << "50" << "50";
    }
    void overlapDefault()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        type(screen->text9(2), typed);
        tab(screen->text9(2));
        QCOMPARE(screen->text9(2)->text(), shown);
    }

    // Text8 takes a step number, the row times ten; the row is the typed value divided by ten and
    // dropped to a whole number, so 25 names row 2. A value of 0, or an empty box in row 1, means
    // the initial step with code 0. Any value that names no filled row shows the error text in
    // Label15: 5 gives row 0 without being 0 itself, 160 is past the grid, 50 is an empty row, and
    // -10 is negative. A later row or the row itself is accepted.
    void predecessor_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // On success Text17 gets the named row's process code; on error it keeps the code proposed
        // on entry, which for row 3 is row 2's 12.
        QTest::addColumn<QString>("code"); // Text17 afterwards
        QTest::newRow("0 is the initial step") << 1 << "0" << "初期工程" << "0";
        QTest::newRow("empty in row 1 is the initial step") << 1 << "" << "初期工程" << "0";
        QTest::newRow("5 names no row") << 3 << "5" << "指定エラーです。" << "12";
        QTest::newRow("160 is beyond the grid") << 3 << "160" << "指定エラーです。" << "12";
        QTest::newRow("an empty row") << 3 << "50" << "指定エラーです。" << "12";
        QTest::newRow("25 names row 2") << 3 << "25" << "研削" << "12";
        QTest::newRow("a later row") << 1 << "30" << "組立" << "30";
        QTest::newRow("the row itself") << 2 << "20" << "研削" << "12";
        QTest::newRow("negative") << 3 << "-10" << "指定エラーです。" << "12";
    }
    void predecessor()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, code);
        // Rows 1 to 3 get processes 5, 12 and 30, so steps 10, 20 and 30 name them.
        for (int r = 1; r <= 3; ++r) {
            type(screen->text7(r), QStringList{"5", "12", "30"}[r - 1]);
            tab(screen->text7(r));
        }
        type(screen->text8(row), typed);
        tab(screen->text8(row));
        QCOMPARE(screen->label15(row)->text(), name);
        QCOMPARE(screen->text17(row)->text(), code);
        // Text8 keeps the value as typed even when it resolves, so 25 stays 25 and does not become
        // 20.
        QCOMPARE(screen->text8(row)->text(), typed); // stored as typed
    }

    void anEmptyRowStaysEmpty()
    {
        // In a row with no process, leaving the predecessor box resolves nothing. In predecessor,
        // by contrast, an empty Text8 in a filled row 1 becomes the initial step.
        focus(screen->text8(1));
        tab(screen->text8(1));
        QCOMPARE(gridRow(1), QStringLiteral("       "));
    }

    void enteringThePredecessorProposesTheRowAbove()
    {
        // Each time Text8 of a row after the first takes focus, it is overwritten with the step of
        // the row above, selected, and resolved at once. For row 4 that is 30, with process code
        // 30 and its name, replacing the 10 typed before.
        for (int r = 1; r <= 4; ++r) {
            type(screen->text7(r), QStringList{"5", "12", "30", "20"}[r - 1]);
            tab(screen->text7(r));
        }
        type(screen->text8(4), QStringLiteral("10"));
        tab(screen->text8(4));
        QCOMPARE(screen->label15(4)->text(), QStringLiteral("旋盤"));
        focus(screen->text8(4));
        QCOMPARE(screen->text8(4)->text(), QStringLiteral("30"));
        QCOMPARE(screen->text8(4)->selectedText(), QStringLiteral("30"));
        QCOMPARE(screen->label15(4)->text(), QStringLiteral("組立"));
        QCOMPARE(screen->text17(4)->text(), QStringLiteral("30"));
        // the proposal is selected, so typing replaces it
        keys(screen->text8(4), QStringLiteral("20"));
        tab(screen->text8(4));
        QCOMPARE(screen->text8(4)->text(), QStringLiteral("20"));
        QCOMPARE(screen->label15(4)->text(), QStringLiteral("研削"));
        QCOMPARE(screen->text17(4)->text(), QStringLiteral("12"));
        // row 1 gets no proposal
        type(screen->text8(1), QStringLiteral("0"));
        tab(screen->text8(1));
        focus(screen->text8(1));
        QCOMPARE(screen->text8(1)->text(), QStringLiteral("0"));
    }

    void newProductWithAClearedMiddleRow()
    {
        // Row 3 is cleared before the write, so the steps are stored compacted as 1 to 4, and the
        // former rows 4 and 5 become steps 3 and 4. Labour is 1.5 * 3000 + 2 * 2500 + 0.5 * 0 +
        // 0.25 * 3000 = 4500 + 5000 + 0 + 750 = 10250.
        ScriptedMessages messages;
        loadCode(QStringLiteral("50"));
        QCOMPARE(box(2)->text(), QString());
        // A name with apostrophes, to check it is stored exactly as typed.
        keys(box(2), QStringLiteral("O'Brien's 歯車"));
        fillRow(1, QStringLiteral("5"), QStringLiteral("0"), QString(), QStringLiteral("1.5"));
        fillRow(2, QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("2"));
        fillRow(3, QStringLiteral("30"), QStringLiteral("20"), QString(), QStringLiteral("1"));
        fillRow(4, QStringLiteral("20"), QStringLiteral("30"), QString(), QStringLiteral("0.5"));
        // Predecessor 15 names row 1, so the stored predecessor code is 5 while smk10 keeps the 15
        // as typed.
        fillRow(5, QStringLiteral("5"), QStringLiteral("15"), QString(), QStringLiteral("0.25"));
        click(screen->label13(3));
        // Stored with four decimals, so 1.23456 becomes 1.2346.
        type(box(3), QStringLiteral("1.23456"));
        tab(box(3));
        // Typed without leaving the box, so the total keeps the overhead computed when Text3 was
        // left: 12.5 % of 10251.2346 is 1281.4, dropped to 1281, giving 10251.2346 + 1281 =
        // 11532.2346. The 777 is what gets stored as overhead. With no price, the price and rate
        // store 0.
        type(box(10), QStringLiteral("777")); // a computed box keeps what is typed into it
        click(screen->writeButton());
        QVERIFY(messages.shown.isEmpty());

        QCOMPARE(smmRow(50), (QStringList{QStringLiteral("O'Brien's 歯車"), "1.2346", "0", "0", "0", "10250", "10251.2346",
                                          "777", "11532.2346", "0", "0"}));
        QCOMPARE(smkRows(50), (QStringList{QStringLiteral("1 5 0 0 100 1.5 3000 旋盤 初期工程"),
                                           QStringLiteral("2 12 5 10 50 2 2500 研削 旋盤"),
                                           QStringLiteral("3 20 30 30 100 0.5 0 塗装 組立"),
                                           QStringLiteral("4 5 5 15 100 0.25 3000 旋盤 旋盤")}));

        // emptied, code and name kept, focus back in the code box
        QCOMPARE(box(1)->text(), QStringLiteral("50"));
        QCOMPARE(box(2)->text(), QStringLiteral("O'Brien's 歯車"));
        QCOMPARE(gridRow(1), QStringLiteral("       "));
        QCOMPARE(costs(), QStringList(10));
        QCOMPARE(focused(), box(1));
        QCOMPARE(box(1)->selectedText(), QStringLiteral("50"));

        // Leaving the code box reloads product 50, which now shows the compacted steps.
        tab(box(1));
        QCOMPARE(gridRow(3), QStringLiteral("20 30 30 100 0.5 0 塗装 組立"));
        QCOMPARE(gridRow(4), QStringLiteral("5 5 15 100 0.25 3000 旋盤 旋盤"));
        QCOMPARE(gridRow(5), QStringLiteral("       "));
        QCOMPARE(box(14)->text(), QStringLiteral("11532.2346"));
    }

    void emptyNameIsStoredAsText()
    {
        // No name is typed; the write stores an empty text value rather than NULL and, with no
        // filled rows, writes no steps.
        loadCode(QStringLiteral("60"));
        click(screen->writeButton());
        QCOMPARE(db->value(QStringLiteral("SELECT typeof(smm2) FROM smm WHERE smm1 = 60")).toString(), QStringLiteral("text"));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 60")), 0);
    }

    void loadingShowsExactlyTheProductsSteps()
    {
        loadCode(QStringLiteral("7"));
        QCOMPARE(box(2)->text(), QStringLiteral("ギア"));
        QCOMPARE(gridRow(5), QStringLiteral("20 5 40 100 3 0 塗装 旋盤"));
        // Loading product 8 replaces every row of product 7; rows 4 and 5 would otherwise still
        // show 7's steps.
        loadCode(QStringLiteral("8"));
        QCOMPARE(box(2)->text(), QStringLiteral("シャフト"));
        QCOMPARE(gridRow(1), QStringLiteral("12 0 0 100 2.25 2500 研削 初期工程"));
        QCOMPARE(gridRow(2), QStringLiteral("30 12 10 100 4 4000 組立 研削"));
        QCOMPARE(gridRow(3), QStringLiteral("5 0 0 0 0 0 旋盤 ")); // defaults of a bare row, no predecessor name
        QCOMPARE(gridRow(4), QStringLiteral("       "));
        QCOMPARE(gridRow(5), QStringLiteral("       "));
        // The NULL cost columns load as 0; only the price 1500 and the rate 15 are stored values.
        QCOMPARE(costs(), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "1500", "15"}));
        // a code without a product clears everything but the code
        loadCode(QStringLiteral("1234"));
        QCOMPARE(box(1)->text(), QStringLiteral("1234"));
        QCOMPARE(box(2)->text(), QString());
        QCOMPARE(gridRow(1), QStringLiteral("       "));
        QCOMPARE(costs(), QStringList(10));
    }

    void writingWithAllRowsEmptyDeletesTheRouting()
    {
        loadCode(QStringLiteral("7"));
        // Clearing all five rows brings the labour sum to 0.
        for (int r = 1; r <= 5; ++r)
            click(screen->label13(r));
        QCOMPARE(box(11)->text(), QStringLiteral("0"));
        click(screen->writeButton());
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 7")), 0);
        // Only product 7's steps are deleted. The stored sheet is 1000 + 500 + 0 + 200 + 0 = 1700,
        // an overhead of 212.5 dropped to 212, a total of 1912, and (2800 - 1912) / 2800 = 31.7 %,
        // stored as 31.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 8")), 3);
        QCOMPARE(smmRow(7), (QStringList{"ギア", "1000", "500", "0", "200", "0", "1700", "212", "1912", "2800", "31"}));
    }

    void deleteAsksFirst()
    {
        ScriptedMessages messages;
        // Answering No keeps the product and its steps, yet the screen is still cleared and focus
        // goes back to the code box.
        messages.answerNo();
        loadCode(QStringLiteral("7"));
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？")});
        QCOMPARE(messages.shown[0].kind, Messages::Kind::Question);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 7")), 5);
        QCOMPARE(smmRow(7).first(), QStringLiteral("ギア"));
        QCOMPARE(gridRow(1), QStringLiteral("       "));
        QCOMPARE(focused(), box(1));

        messages.answerYes();
        // Tab out of the code box reloads product 7 before the second delete.
        tab(box(1));
        click(screen->deleteButton());
        QCOMPARE(smmRow(7), QStringList());
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 7")), 0);
        // Only product 7 is removed; product 8's three steps remain.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 8")), 3);
        QCOMPARE(costs(), QStringList(10));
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
        // The question box runs under a window manager, so the main window becomes active again
        // after it closes. For both answers, focus and the selected code must survive that
        // activation.
        WindowManagedMessages messages;
        yes ? messages.answerYes() : messages.answerNo();
        loadCode(QStringLiteral("7"));
        click(screen->deleteButton());
        activate(main); // the question has closed; the main window is active again
        QCOMPARE(focused(), box(1));
        QCOMPARE(box(1)->selectedText(), QStringLiteral("7"));
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smm WHERE smm1 = 7")), yes ? 0 : 1);
        // The new code replaces the old one only because the old code is selected.
        keys(focused(), QStringLiteral("8")); // the next code replaces the selected one
        tab(box(1));
        QCOMPARE(box(2)->text(), QStringLiteral("シャフト"));
    }

    void deleteOfAMissingProduct()
    {
        ScriptedMessages messages;
        // Deleting an unstored product reports an error and leaves what was typed in place.
        loadCode(QStringLiteral("44"));
        type(box(3), QStringLiteral("12"));
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), QStringList{QStringLiteral("削除エラー: 製品が存在しません。")});
        QCOMPARE(box(1)->text(), QStringLiteral("44"));
        QCOMPARE(box(3)->text(), QStringLiteral("12"));
    }

    void codeChecks_data()
    {
        // Codes above 9999, including 9999.5, are too long; 0, empty and non-whole codes count as
        // no code. The check applies to both write and delete.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("入力エラー: コードは４桁以内で設定して下さい。");
        const QString none = QStringLiteral("入力エラー: コードを設定して下さい。");
        QTest::newRow("10000") << "10000" << true << tooLong;
        QTest::newRow("10000 delete") << "10000" << false << tooLong;
        QTest::newRow("9999.5 is above 9999") << "9999.5" << true << tooLong;
        QTest::newRow("0") << "0" << true << none;
        QTest::newRow("empty") << "" << false << none;
        QTest::newRow("12.5") << "12.5" << true << none;
        QTest::newRow("12.5 delete") << "12.5" << false << none;
    }
    void codeChecks()
    {
        QFETCH(QString, code);
        QFETCH(bool, write);
        QFETCH(QString, message);
        ScriptedMessages messages;
        loadCode(code);
        type(box(2), QStringLiteral("名前"));
        fillRow(1, QStringLiteral("5"), QStringLiteral("0"), QString(), QStringLiteral("1"));
        QPushButton *button = write ? screen->writeButton() : screen->deleteButton();
        click(button);
        QCOMPARE(messages.lines(), QStringList{message});
        // Still two products and eight steps, the fixture's counts; the screen is left as typed.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smm")), 2);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk")), 8);
        QCOMPARE(box(1)->text(), code);
        QCOMPARE(box(2)->text(), QStringLiteral("名前"));
        QCOMPARE(gridRow(1), QStringLiteral("5 0 0 100 1 3000 旋盤 初期工程"));
        // Focus stays on whichever button was clicked.
        QCOMPARE(focused(), button);
    }

    void edgeCodesAreAccepted()
    {
        // 9999 is the upper bound, negative codes pass, and leading zeros are dropped, so 0012 is
        // stored as 12.
        for (const QString &code : {QStringLiteral("9999"), QStringLiteral("-3"), QStringLiteral("0012")}) {
            loadCode(code);
            click(screen->writeButton());
        }
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smm WHERE smm1 IN (9999, -3, 12)")), 3);
    }

    void failedWriteKeepsTheStoredProduct()
    {
        // The trigger makes every smk insert fail, so the write fails partway. The test expects
        // product 7 and its steps exactly as captured before, so the product row and its steps are
        // written as one unit.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON smk BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        const QStringList product = smmRow(7);
        const QStringList routing = smkRows(7);
        ScriptedMessages messages;
        loadCode(QStringLiteral("7"));
        type(box(2), QStringLiteral("新ギア"));
        click(screen->label13(2));
        click(screen->writeButton());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("更新エラー"));
        // The message begins with a fixed line and also carries the database's own error text.
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("データベースの更新に失敗しました。")));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("disk full")));
        QCOMPARE(smmRow(7), product);
        QCOMPARE(smkRows(7), routing);
        // the screen keeps what was typed
        QCOMPARE(box(2)->text(), QStringLiteral("新ギア"));
        // Row 2 stays cleared and row 3 keeps its loaded step; nothing is reloaded after the
        // failure.
        QCOMPARE(gridRow(2), QStringLiteral("       "));
        QCOMPARE(gridRow(3), QStringLiteral("30 12 20 50 1 4000 組立 研削"));

        // a new product is not left half written either
        loadCode(QStringLiteral("70"));
        fillRow(1, QStringLiteral("5"), QStringLiteral("0"), QString(), QStringLiteral("1"));
        click(screen->writeButton());
        QCOMPARE(smmRow(70), QStringList());
    }

    void failedDeleteKeepsTheProductAndItsRouting()
    {
        // This trigger blocks deleting steps. Product 7's row must survive as well, even though
        // deleting it on its own would succeed.
        db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON smk BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        const QStringList product = smmRow(7);
        const QStringList routing = smkRows(7);
        ScriptedMessages messages;
        messages.answerYes();
        loadCode(QStringLiteral("7"));
        click(screen->deleteButton());
        QCOMPARE(messages.lines(), (QStringList{QStringLiteral("削除確認: 削除してもよろしいですか？"),
                                                QStringLiteral("更新エラー: データベースの更新に失敗しました。\ndisk full")}));
        // the product's row is not deleted without its routing
        QCOMPARE(smmRow(7), product);
        QCOMPARE(smkRows(7), routing);
        QCOMPARE(box(1)->text(), QStringLiteral("7"));
        QCOMPARE(box(2)->text(), QStringLiteral("ギア"));
    }

    void enterChain()
    {
        // The Enter order is: the name, then the four entry boxes of every grid row, then cost
        // boxes 3, 4, 5, 6, 11 and the price, then the write button. The computed boxes and the
        // hidden Text17 are skipped. The walk starts in the code box right after typing 55.
        QList<QWidget *> expected{box(2)};
        for (int r = 1; r <= ProductMaster::Rows; ++r)
            expected << screen->text7(r) << screen->text8(r) << screen->text9(r) << screen->text12(r);
        for (int n : {3, 4, 5, 6, 11, 15})
            expected << box(n);
        expected << screen->writeButton();
        type(box(1), QStringLiteral("55"));
        for (QWidget *next : expected) {
            enter(focused());
            QCOMPARE(focused(), next);
        }
        enter(focused()); // Enter on "書込み" writes
        // Empty rows are not stored, so product 55 is written with no steps.
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smm WHERE smm1 = 55")), 1);
        QCOMPARE(db->count(QStringLiteral("SELECT COUNT(*) FROM smk WHERE smk1 = 55")), 0);
    }

    void selectionOnEntry()
    {
        // loadCode ends with a Tab into the name. The name is entered without selection, unlike
        // the code, cost and hours boxes.
        loadCode(QStringLiteral("7")); // Tab into the name
        QCOMPARE(box(2)->selectedText(), QString());
        focus(box(1));
        QCOMPARE(box(1)->selectedText(), QStringLiteral("7"));
        enter(box(1));
        QCOMPARE(focused(), box(2));
        QCOMPARE(box(2)->selectedText(), QString());
        focus(box(11));
        QCOMPARE(box(11)->selectedText(), QStringLiteral("300"));
        // Tab still reaches the computed boxes, even though Enter skips them.
        tab(box(11)); // into the computed subtotal
        QCOMPARE(focused(), box(13));
        QCOMPARE(box(13)->selectedText(), QString());
        focus(screen->text12(2));
        QCOMPARE(screen->text12(2)->selectedText(), QStringLiteral("2"));
        focus(box(2)); // nor by mouse
        QCOMPARE(box(2)->selectedText(), QString());
    }

    void productListHandsTheCodeBack()
    {
        ScriptedMessages messages;
        // A product with a NULL name is still listed, with nothing after the colon.
        db->exec(QStringLiteral("INSERT INTO smm (smm1) VALUES (1234)"));
        focus(box(3));
        click(screen->codeCaption());
        QCOMPARE(screen->flow()->current(), box(1)); // the code box took the focus before the list opened
        ProductPickList *list = screen->productList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("製品一覧表示"));
        QCOMPARE(list->list1()->width(), Kit::px(5175));
        // The list starts empty and is filled only by its start button. Each line is a space, the
        // code as four digits, " : ", then the name; list2 holds the plain codes in the same
        // order.
        QCOMPARE(list->list1()->count(), 0);
        click(list->startButton());
        QCOMPARE(list->list1()->count(), 3);
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 0007 : ギア"));
        QCOMPARE(list->list1()->item(2)->text(), QStringLiteral(" 1234 : "));
        QCOMPARE(list->list2()->item(1)->text(), QStringLiteral("8"));

        click(screen->codeCaption()); // open: brought up with its lines
        QCOMPARE(screen->productList(), list);
        QCOMPARE(list->list1()->count(), 3);

        db->exec(QStringLiteral("DELETE FROM smm WHERE smm1 = 8")); // the list reads no record
        doubleClickRow(list->list1(), 1);
        // The list closes itself after a pick.
        QTRY_VERIFY(!screen->productList());
        QCOMPARE(box(1)->text(), QStringLiteral("8"));
        QCOMPARE(box(2)->text(), QString()); // loaded only on leaving the box
        QCOMPARE(focused(), box(1));
        // Product 8 is inserted again under a new name. Leaving the code box reads it then, and
        // the steps still in smk are shown.
        db->exec(QStringLiteral("INSERT INTO smm (smm1, smm2) VALUES (8, '復活')"));
        tab(box(1));
        QCOMPARE(box(2)->text(), QStringLiteral("復活"));
        QCOMPARE(gridRow(1).section(QLatin1Char(' '), 0, 0), QStringLiteral("12"));
        QVERIFY(messages.shown.isEmpty());
    }

    void productListHandsBackToItsTarget()
    {
        // whoever opens the list decides where a pick goes
        QPointer<ProductPickList> slot;
        QString received;
        // The caller's slot is filled while the list is open and cleared when it closes; the
        // callback, not the screen's code box, receives the pick.
        ProductPickList *list = ProductPickList::open(slot, screen, [&](const QString &code) { received = code; });
        click(list->startButton());
        doubleClickRow(list->list1(), 0);
        QTRY_VERIFY(!slot);
        QCOMPARE(received, QStringLiteral("7"));
        QCOMPARE(box(1)->text(), QString());
    }

    void processListHandsTheCodeToItsRow()
    {
        ScriptedMessages messages;
        type(screen->text7(3), QStringLiteral("20"));
        tab(screen->text7(3));
        // Double-clicking a process box opens the process list for that row, and pickRow records
        // which row will receive the pick.
        QTest::mouseDClick(screen->text7(2), Qt::LeftButton);
        RoutingProcessList *first = screen->processList();
        QVERIFY(first);
        QCOMPARE(screen->pickRow(), 2);
        // A double-click on another row replaces the open list rather than reusing it.
        QTest::mouseDClick(screen->text7(3), Qt::LeftButton); // opened afresh
        QTRY_VERIFY(screen->processList() != first);
        RoutingProcessList *list = screen->processList();
        QCOMPARE(screen->pickRow(), 3);
        QCOMPARE(list->windowTitle(), QStringLiteral("工程一覧表示"));
        QCOMPARE(list->list1()->width(), Kit::px(3975));
        QCOMPARE(list->list1()->count(), 0);
        // Process lines show the code as three digits. All four kot rows are listed in code order,
        // so item 1 is code 12.
        click(list->startButton());
        QCOMPARE(list->list1()->count(), 4);
        QCOMPARE(list->list1()->item(0)->text(), QStringLiteral(" 005 : 旋盤"));
        QCOMPARE(list->list1()->item(3)->text(), QStringLiteral(" 030 : 組立"));
        doubleClickRow(list->list1(), 1);
        QTRY_VERIFY(!screen->processList());
        QCOMPARE(screen->text7(3)->text(), QStringLiteral("12"));
        QCOMPARE(screen->label14(3)->text(), QStringLiteral("塗装")); // looked up only on leaving
        QCOMPARE(screen->text7(2)->text(), QString());
        QCOMPARE(focused(), screen->text7(3));
        tab(screen->text7(3));
        QCOMPARE(screen->label14(3)->text(), QStringLiteral("研削"));
        QCOMPARE(screen->label20(3)->text(), QStringLiteral("2500"));
        QVERIFY(messages.shown.isEmpty());
    }

    void pickListsOnEmptyTables()
    {
        // Both tables are emptied, so each list's search finds nothing, shows the not-found
        // message and closes itself.
        db->exec(QStringLiteral("DELETE FROM smm"));
        db->exec(QStringLiteral("DELETE FROM kot"));
        ScriptedMessages messages;
        click(screen->codeCaption());
        click(screen->productList()->startButton());
        QTRY_VERIFY(!screen->productList());
        QTest::mouseDClick(screen->text7(1), Qt::LeftButton);
        click(screen->processList()->startButton());
        QTRY_VERIFY(!screen->processList());
        QCOMPARE(messages.lines(), (QStringList{QStringLiteral("検索結果: 見つかりませんでした。"),
                                                QStringLiteral("検索結果: 見つかりませんでした。")}));
    }

    void endButtonEndsTheProgram()
    {
        QVERIFY(endsProgram([&] { click(screen->endButton()); }));
    }
};

// QTEST_MAIN creates the application and runs every private slot in declaration order; the moc
// include is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ProductMasterTest)
#include "tst_productmaster.moc"
