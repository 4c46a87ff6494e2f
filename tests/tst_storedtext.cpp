// Names as they are stored, shown character for character: a name that looks
// like markup is drawn as typed, never as formatting, in labels, grid cells
// and their tooltips.
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "orderentry.h"
#include "orderplan.h"
#include "progresslist.h"
#include "progresssheet.h"
#include "schedulegrid.h"
#include "testkit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using namespace UserInput;

namespace {

// What a label puts on the screen: its text as it is, or what is left of it
// once it has been read as markup.
QString shownText(const QLabel *label)
{
    const bool markup = label->textFormat() == Qt::RichText
                     || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!markup)
        return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

// Rests the mouse on the control and reads the tooltip that comes up.
QString shownTip(QWidget *control)
{
    const QPoint at(4, 4);
    QHelpEvent event(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *tip = qobject_cast<QLabel *>(w);
        if (tip && tip->objectName() == QLatin1String("qtooltip_label") && tip->isVisible()
            && tip->text() == QToolTip::text())
            return shownText(tip);
    }
    return QStringLiteral("<no tooltip>");
}

QPushButton *button(QWidget *screen, const char *name)
{
    return screen->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class StoredTextTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;

private slots:
    void initTestCase() { Kit::setupApplication(); }
    void init() { db = std::make_unique<TestDb>(); }
    void cleanup()
    {
        QToolTip::hideText();
        db.reset();
    }

    void namesShowAsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("bold tag") << "山田<B>商事";
        QTest::newRow("italic tag at the end") << "鈴木<I>";
        QTest::newRow("anchor tag") << "ブラケット<A>";
        QTest::newRow("escaped brackets") << "&lt;x&gt;";
        QTest::newRow("leading blank and a tag") << " 先頭<b>太字</b>";
        QTest::newRow("paragraph, two blanks inside") << "<p>段落  二つ</p>";
    }
    void namesShowAsStored()
    {
        QFETCH(QString, name);
        const QString stored = QStringLiteral(" ") + name; // customer and staff copies carry one leading blank
        db->exec(QStringLiteral("INSERT INTO tan (tan1, tan2) VALUES (5, ?)"), {name});
        db->exec(QStringLiteral("INSERT INTO tmm (tmm1, tmm2, tmm18) VALUES (7, ?, 5)"), {name});
        db->exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3, zmm4, zmm5, zmm12, zmm14) "
                                "VALUES (300012, 3, 12, ?, '2003-05-20', ?, ?)"),
                 {name, stored, stored});
        db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2, zdl3, zdl10) VALUES (300012, 0, 5, ?)"), {name});

        // order entry: the customer and the staff looked up from the customer code
        {
            auto *entry = new OrderEntry;
            std::unique_ptr<MDIForm1> main(host(entry));
            type(entry->box(7), QStringLiteral("7"));
            tab(entry->box(7));
            QCOMPARE(shownText(entry->customerName()), stored);
            QCOMPARE(shownText(entry->staffName()), stored);
        }

        // the schedule by order: the item cell and the customer on the number's tooltip
        {
            auto *plan = new OrderPlan;
            std::unique_ptr<MDIForm1> main(host(plan));
            click(button(plan, "Command3"));
            QCOMPARE(plan->grid()->cell(1, 0)->text(), QStringLiteral("03-00012"));
            QCOMPARE(shownText(plan->grid()->cell(1, 1)), name);
            QCOMPARE(plan->grid()->cell(1, 0)->toolTip(), stored);
            QCOMPARE(shownTip(plan->grid()->cell(1, 0)), stored);
            QToolTip::hideText();
        }

        // the progress list's block and the progress sheet it opens
        {
            auto *list = new ProgressList;
            std::unique_ptr<MDIForm1> main(host(list));
            click(button(list, "Command3"));
            QCOMPARE(shownText(list->headerCell(1, 1)), name);
            QCOMPARE(shownText(list->headerCell(1, 4)), stored);
            QCOMPARE(shownText(list->stepCell(QStringLiteral("Ko"), 1, 1)), name.left(4));
            click(list->headerCell(1, 0));
            ProgressSheet *sheet = list->sheet();
            QVERIFY(sheet);
            QCOMPARE(sheet->box(QStringLiteral("Text18"))->text(), stored);
            QCOMPARE(sheet->box(QStringLiteral("Text19"))->text(), name);
            QCOMPARE(shownText(sheet->lineCell(1, 1)), name);
        }
    }
};

QTEST_MAIN(StoredTextTest)
#include "tst_storedtext.moc"
