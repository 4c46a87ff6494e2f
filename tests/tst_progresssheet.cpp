// The progress sheet of one order: header, judgement, lines, both ways of
// handing the order over, the order that is not found, and printing.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "printservice.h"
#include "progresssheet.h"
#include "testkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace UserInput;

// init fills the database with order 300012 and its lines and hosts an opener widget in a main
// window; slot follows the open sheet through each test.
class ProgressSheetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    QWidget *opener = nullptr;
    MDIForm1 *main = nullptr;
    // ProgressSheet::open receives this pointer; after a reopen it holds the newest sheet, and it
    // clears once that sheet is deleted.
    QPointer<ProgressSheet> slot;

    // Binding follows the column list: completion to zmm6, actual to zmm7, planned to zmm15; an
    // empty completion is stored as NULL.
    void order(qint64 number, const QVariant &planned, const QVariant &actual, const QString &completion = QString())
    {
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm6, zmm7, zmm10, zmm12, zmm14, zmm15) "
                                "VALUES (?, ?, ?, 'ギヤボックス', '2003-05-20', ?, ?, '2003-03-01', ' 山田工業', ' 佐藤', ?)"),
                 {number, number / 100000, number % 100000, completion.isEmpty() ? QVariant() : QVariant(completion),
                  actual, planned});
    }
    // Binding follows the column list: from to zdl4, to to zdl5, planned to zdl6, first to zdl7,
    // last to zdl8, actual to zdl9, name to zdl10, done to zdl18; zdl3 is always 5.
    void line(qint64 order, int no, const QVariant &name, double planned, const QVariant &from, const QVariant &to,
              double actual, const QVariant &first, const QVariant &last, int done)
    {
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl4, zdl5, zdl6, zdl7, zdl8, zdl9, zdl10, zdl18) "
                                "VALUES (?, ?, 5, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {order, no, from, to, planned, first, last, actual, name, done});
    }
    // The sheet takes the order to show from these two globals, and the given name becomes its
    // object name.
    ProgressSheet *openSheet(qint64 prefix, qint64 serial)
    {
        wk_DB::SheetOrderPrefix = prefix;
        wk_DB::SheetOrderSerial = serial;
        return ProgressSheet::open(slot, opener, QStringLiteral("procplan_01"));
    }
    QString text(ProgressSheet *s, const char *box) { return s->box(QLatin1String(box))->text(); }
    // Cells are read in the order 0, 1, 2, 3, 5, 4, giving number, name, planned, plan range,
    // actual value and actual range.
    QStringList row(ProgressSheet *s, int k)
    {
        QStringList out;
        for (int e : {0, 1, 2, 3, 5, 4})
            out << s->lineCell(k, e)->text();
        return out;
    }
    QColor back(QWidget *w) { return w->palette().color(QPalette::Window); }

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init()
    {
        db = std::make_unique<TestDb>();
        order(300012, 120, 80.5);
        line(300012, 0, QStringLiteral("旋盤加工"), 7.5, "2003-04-01", "2003-04-03", 12.5, "2003-04-01", "2003-04-04", 1);
        line(300012, 1, QVariant(), 40, "2003-04-04", QVariant(), 0.25, "2003-04-07", QVariant(), 0);
        line(300012, 3, QStringLiteral("組立"), 0, QVariant(), QVariant(), 0, QVariant(), QVariant(), 0);
        opener = new QWidget;
        main = host(opener);
    }
    void cleanup()
    {
        delete main;
        db.reset();
        // The handover globals are reset so the next test does not open a previous order.
        wk_DB::SheetOrderPrefix = wk_DB::SheetOrderSerial = 0;
        wk_DB::SelectedRow = 0;
    }

    void showsTheOrderAndItsLines()
    {
        ProgressSheet *s = openSheet(3, 12);
        QCOMPARE(s->windowTitle(), QStringLiteral("作業進捗表"));
        QCOMPARE(s->objectName(), QStringLiteral("procplan_01"));
        const QStringList header = {text(s, "Text16"), text(s, "Text17"), text(s, "Text18"), text(s, "Text19"),
                                    text(s, "Text22"), text(s, "Text20"), text(s, "Text23"), text(s, "Text1"),
                                    text(s, "Text21"), text(s, "Text2")};
        // The due date 2003-05-20 shows as "03/05/20", planned 120 as "120" and actual 80.5 as
        // "80.50"; Text1 is empty because the completion is NULL.
        QCOMPARE(header, (QStringList{"3", "12", " 山田工業", "ギヤボックス", " 佐藤", "03/05/20", "03/03/01", "",
                                      "120", "80.50"}));
        // The judgement is 1 because the actual value 80.5 is below the planned 120.
        QCOMPARE(s->judgement(), 1);
        // Slot k shows k×10 as its number; a missing end date leaves only the start and the
        // separator.
        QCOMPARE(row(s, 1), (QStringList{"10", "旋盤加工", "7.5", "04/01～04/03", "12.50", "04/01～04/04"}));
        // A line's actual 0.25 shows as ".25", unlike the header's two-decimal format.
        QCOMPARE(row(s, 2), (QStringList{"20", "", "40", "04/04～", ".25", "04/07～"}));
        QCOMPARE(row(s, 3), (QStringList{"30", "組立", "", "～", "", "～"}));
        // Slot 4 has no stored line, so only its number is shown.
        QCOMPARE(row(s, 4), (QStringList{"40", "", "", "", "", ""}));
        // a completed line's name on pink; the plan columns stay grey, the actuals pink
        QCOMPARE(back(s->lineCell(1, 1)), Kit::vb(0x00C0C0FF));
        QCOMPARE(back(s->lineCell(2, 1)), Kit::vb(0x00E0E0E0));
        QCOMPARE(back(s->lineCell(1, 3)), Kit::vb(0x00E0E0E0));
        QCOMPARE(back(s->lineCell(2, 5)), Kit::vb(0x00C0C0FF));
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("Picture1"))->pixmap().toImage()
                != s->findChild<QLabel *>(QStringLiteral("Picture2"))->pixmap().toImage());
    }

    // Face 1 appears only when the actual value is below the plan; equal, over, zero, a null
    // actual and a null plan all give 2.
    void judgement_data()
    {
        QTest::addColumn<QVariant>("planned");
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("actualText");
        QTest::newRow("below plan") << QVariant(120) << QVariant(80.5) << 1 << "80.50";
        QTest::newRow("on plan") << QVariant(120) << QVariant(120) << 2 << "120.00";
        QTest::newRow("over plan") << QVariant(10) << QVariant(10.005) << 2 << "10.01";
        QTest::newRow("not planned") << QVariant(0) << QVariant(0) << 2 << "0.00";
        // A null actual leaves the text empty, and a null plan still shows the actual as "-1.00".
        QTest::newRow("no actual value") << QVariant(8) << QVariant() << 2 << "";
        QTest::newRow("no planned value") << QVariant() << QVariant(-1) << 2 << "-1.00";
    }
    void judgement()
    {
        QFETCH(QVariant, planned);
        QFETCH(QVariant, actual);
        order(2400001, planned, actual);
        ProgressSheet *s = openSheet(24, 1);
        QTEST(s->judgement(), "face");
        QTEST(text(s, "Text2"), "actualText");
        // Every judgement row shows an image, while an order that is not found shows none.
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull(), false);
    }

    void sixteenLinesShowTheFirstFifteen()
    {
        order(2400002, 1, 0);
        // Lines are inserted from 15 down to 0, yet slot 1 shows 工程0, so the sheet orders lines by
        // step number and drops the sixteenth.
        for (int i = 0; i < 16; ++i)
            line(2400002, 15 - i, QStringLiteral("工程%1").arg(15 - i), 1, QVariant(), QVariant(), 0, QVariant(),
                 QVariant(), 0);
        ProgressSheet *s = openSheet(24, 2);
        QCOMPARE(s->lineCell(1, 1)->text(), QStringLiteral("工程0"));
        QCOMPARE(s->lineCell(15, 1)->text(), QStringLiteral("工程14"));
    }

    void orderNotFound()
    {
        // No order 3/13 exists: the boxes stay empty, the judgement is 0 and only the row numbers
        // remain.
        ProgressSheet *s = openSheet(3, 13);
        for (const char *b : {"Text16", "Text17", "Text18", "Text2", "Text21"})
            QCOMPARE(text(s, b), QString());
        QCOMPARE(s->judgement(), 0);
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
        QCOMPARE(row(s, 1), (QStringList{"10", "", "", "", "", ""}));
    }

    // The progress list hands the clicked block's order over through the two
    // number boxes: shown even when the order is gone.
    void handOverThroughTheBoxes()
    {
        // The row arrays are indexed by block, and SelectedRow chooses the pair; order 7/99 does
        // not exist, so only its numbers appear.
        wk_DB::RowOrderPrefix[2] = 3;
        wk_DB::RowOrderSerial[2] = 12;
        wk_DB::RowOrderPrefix[3] = 7;
        wk_DB::RowOrderSerial[3] = 99;
        wk_DB::SelectedRow = 2;
        ProgressSheet *s = ProgressSheet::open(slot, opener, QStringLiteral("progresslist_01"),
                                               ProgressSheet::HandOver::ThroughBoxes);
        QCOMPARE(text(s, "Text19"), QStringLiteral("ギヤボックス"));
        QCOMPARE(s->lineCell(3, 1)->text(), QStringLiteral("組立"));
        wk_DB::SelectedRow = 3;
        s = ProgressSheet::open(slot, opener, QStringLiteral("progresslist_01"), ProgressSheet::HandOver::ThroughBoxes);
        QCOMPARE((QStringList{text(s, "Text16"), text(s, "Text17"), text(s, "Text18")}),
                 (QStringList{"7", "99", ""}));
        QCOMPARE(s->lineCell(1, 1)->text(), QString());
    }

    // Every opening replaces the open sheet; "戻　　る" closes it.
    void reopenAndBack()
    {
        openSheet(3, 12);
        ProgressSheet *second = openSheet(3, 13);
        // Events are processed so the replaced sheet is gone before the windows are counted.
        QApplication::processEvents();
        QCOMPARE(main->area()->subWindowList().size(), 2); // the opener and one sheet
        QCOMPARE(slot.data(), second);
        click(second->findChild<QPushButton *>(QStringLiteral("Command4")));
        // The deferred deletion is flushed so the closed sheet is really destroyed and slot is
        // cleared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(slot.isNull());
        QCOMPARE(main->area()->subWindowList().size(), 1);
    }

    void printsTheSheetsImage()
    {
        ProgressSheet *s = openSheet(3, 12);
        {
            PrintService::Sink sink;
            click(s->findChild<QPushButton *>(QStringLiteral("Command1")));
            QCOMPARE(sink.jobs.size(), 1);
            // A job from the default sink does not go through the dialog.
            QCOMPARE(sink.jobs[0].throughDialog, false);
            QCOMPARE(sink.jobs[0].title, QStringLiteral("作業進捗表"));
            QCOMPARE(sink.jobs[0].image.size(), s->size() * s->devicePixelRatio());
            // the image is the sheet as shown: the item name's box is in it
            QCOMPARE(sink.jobs[0].image, s->grab().toImage());
        }
        {
            // A sink built with false records the same click as a job that went through the
            // dialog.
            PrintService::Sink noPrinter(false);
            click(s->findChild<QPushButton *>(QStringLiteral("Command1")));
            QCOMPARE(noPrinter.jobs.size(), 1);
            QCOMPARE(noPrinter.jobs[0].throughDialog, true);
        }
    }
};

QTEST_MAIN(ProgressSheetTest)
#include "tst_progresssheet.moc"
