/*
 * Builds the product maintenance screen: a product (smm row) with a cost sheet and a routing grid
 * of process steps (smk rows). Leaving the code box loads the product's costs and up to Rows
 * steps. Leaving a grid or cost box runs a lookup or a recalculation, and the labour, cost total,
 * overhead, total cost and margin boxes are filled from m_cost. The buttons set wk_DB::ProcMode
 * before calling WriteOrDelete, which replaces the whole routing within the same MasterRecord
 * write or removes it with the product. Two pick lists hand codes back, one to the code box and
 * one to the grid row last double-clicked.
 */
#include "productmaster.h"
#include "action.h"
#include "codecheck.h"
#include "db.h"
#include "frame.h"
#include "masterrecord.h"
#include "textrules.h"
#include "wkdb.h"

#include <QEvent>
#include <QFocusEvent>

using namespace TextRules;

namespace {

const QColor Blue = Kit::vb(0x00C00000);
const QColor LightYellow = Kit::vb(0x00C0FFFF);
const QColor LightCyan = Kit::vb(0x00FFFFC0);
const QColor White = Kit::vb(0x00FFFFFF);

// Grid geometry in twips: row r lies at RowTop + RowStep * (r - 1).
constexpr int RowTop = 1800;
// Row 3, for example, lies at 1800 + 240 × 2 = 2280; with RowStep equal to RowHeight the rows sit
// edge to edge.
constexpr int RowStep = 240;
constexpr int RowHeight = 240;

QLabel *gridLabel(QWidget *parent, const QString &name, const QRect &r, Qt::Alignment align)
{
    QLabel *l = Kit::label(parent, name, QString(), r, align | Qt::AlignVCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    return Kit::label(parent, name, text, r, Qt::AlignCenter);
}

} // namespace

ProductMaster::ProductMaster(QWidget *parent)
    : Screen(QStringLiteral("productmaster"), QStringLiteral("製品保守"), 9135, 7215, parent)
{
    m_codeCaption = Kit::clickLabel(this, QStringLiteral("Label1"), QStringLiteral("コード"),
                                    Kit::rect(360, 360, 975, 240), Qt::AlignCenter);
    Kit::setForeground(m_codeCaption, Blue);
    m_codeCaption->setCursor(Qt::PointingHandCursor);
    m_text[1] = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(360, 600, 975, 375), Qt::AlignRight);
    caption(this, QStringLiteral("Label2"), QStringLiteral("製　　　　　品　　　　　名"), Kit::rect(1320, 360, 3855, 240));
    m_text[2] = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(1320, 600, 3855, 375), Qt::AlignLeft);

    m_write = Kit::button(this, QStringLiteral("update_t"), QStringLiteral("書込み"), Kit::rect(5520, 480, 975, 375));
    m_delete = Kit::button(this, QStringLiteral("update_d"), QStringLiteral("削除"), Kit::rect(6600, 480, 975, 375));
    m_end = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("終了"), Kit::rect(7680, 480, 975, 375));

    buildGrid();
    buildCostSheet();

    // Tab order: code, name, the grid row by row, the cost sheet line by line.
    QList<QWidget *> tabs{m_text[1], m_text[2]};
    for (int r = 1; r <= Rows; ++r)
        tabs << m_row[r].process << m_row[r].pred << m_row[r].overlap << m_row[r].hours;
    // Tab order includes the computed boxes Text13, Text10, Text14 and Text16, in the sheet's
    // left-to-right reading order.
    for (int n : {3, 4, 5, 6, 11, 13, 10, 14, 15, 16})
        tabs << m_text[n];
    for (int i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs.at(i), tabs.at(i + 1));
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();

    // The Enter chain: code, name, each row's process, predecessor, overlap,
    // hours, then the typed costs and the price, then "書込み".
    QList<QWidget *> enterChain{m_text[1], m_text[2]};
    for (int r = 1; r <= Rows; ++r)
        enterChain << m_row[r].process << m_row[r].pred << m_row[r].overlap << m_row[r].hours;
    // The Enter chain skips the computed boxes, going from labour (Text11) straight to the price
    // (Text15).
    for (int n : {3, 4, 5, 6, 11, 15})
        enterChain << m_text[n];
    enterChain << m_write;
    f->chain(enterChain);

    // The name and the computed boxes keep the cursor where it falls.
    for (int n : {2, 13, 10, 14, 16})
        f->noSelectOnEnter(m_text[n]);

    // Leaving the code box loads the product, replacing everything below the name.
    f->onLeave(m_text[1], [this] { loadProduct(); });
    // Each typed cost box feeds its slot in m_cost: Text3 to 1, Text4 to 2, Text5 to 3, Text6 to 4
    // and Text11 to 5.
    costBoxLeft(3, 1);
    costBoxLeft(4, 2);
    costBoxLeft(5, 3);
    costBoxLeft(6, 4);
    costBoxLeft(11, 5);
    f->onLeave(m_text[15], [this] { priceLeft(); });

    for (int r = 1; r <= Rows; ++r) {
        const GridRow &row = m_row[r];
        // Per row: leaving the process looks it up, entering the predecessor proposes the row
        // above, leaving it resolves the number, leaving the overlap fills its default and leaving
        // the hours recomputes labour.
        f->onLeave(row.process, [this, r] { lookupProcess(r); });
        f->onEnter(row.pred, [this, r] { proposePredecessor(r); });
        f->onLeave(row.pred, [this, r] { resolvePredecessor(r); });
        f->onLeave(row.overlap, [this, r] { defaultOverlap(r); });
        f->onLeave(row.hours, [this] { labourSum(); });
        // The filter lets eventFilter catch double-clicks on the process box to open the process
        // list.
        row.process->installEventFilter(this);
        // Clicking a row's sequence label empties that row.
        connect(row.seq, &ClickLabel::clicked, this, [this, r] { clearRow(r); });
    }

    connect(m_codeCaption, &ClickLabel::clicked, this, &ProductMaster::openProductList);
    connect(m_write, &QPushButton::clicked, this, [this] { writeClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // WriteOrDelete reads its mode from the global wk_DB::ProcMode, so each button sets it
        // immediately before the call.
        wk_DB::ProcMode = 2;
        WriteOrDelete();
    });
    connect(m_end, &QPushButton::clicked, this, [this] { closeRequested(); });

    // ClearFields does not touch m_overheadRate, so the rate read afterwards stays for every later
    // calculation.
    ClearFields();
    readOverheadRate();
}

void ProductMaster::buildGrid()
{
    const struct
    {
        const char *name;
        const char *text;
        int left, width;
    } heads[] = {
        {"Label3", "順序", 360, 615},
        {"Label4", "作　業　工　程", 960, 2535},
        {"Label5", "チャージ", 3480, 975},
        {"Label6", "前工程　（順序指定）", 4440, 2535},
        {"Label7", "同時進行", 6960, 975},
        {"Label8", "S/T（h）", 7920, 855},
    };
    for (const auto &h : heads) {
        QLabel *l = caption(this, QLatin1String(h.name), QString::fromUtf8(h.text), Kit::rect(h.left, 1560, h.width, 240));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    }

    for (int r = 1; r <= Rows; ++r) {
        const int top = RowTop + RowStep * (r - 1);
        GridRow &row = m_row[r];

        // The sequence label shows 10 × r: row 3 reads 30, the number a later row's predecessor
        // box refers to.
        row.seq = Kit::clickLabel(this, Kit::arrayName(QStringLiteral("Label13"), r), QString::number(10 * r),
                                  Kit::rect(360, top, 615, RowHeight), Qt::AlignCenter);
        row.seq->setFrameStyle(QFrame::Box | QFrame::Plain);
        Kit::setForeground(row.seq, Blue);
        Kit::setBackground(row.seq, LightYellow);
        row.seq->setCursor(Qt::PointingHandCursor);

        row.process = Kit::textBox(this, Kit::arrayName(QStringLiteral("Text7"), r), Kit::rect(960, top, 735, RowHeight),
                                   Qt::AlignRight);
        row.process->setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで一覧画面が表示されます。"));

        row.name = gridLabel(this, Kit::arrayName(QStringLiteral("Label14"), r), Kit::rect(1680, top, 1815, RowHeight),
                             Qt::AlignLeft);

        row.charge = gridLabel(this, Kit::arrayName(QStringLiteral("Label20"), r), Kit::rect(3480, top, 975, RowHeight),
                               Qt::AlignHCenter);
        Kit::setBackground(row.charge, White);

        row.pred = Kit::textBox(this, Kit::arrayName(QStringLiteral("Text8"), r), Kit::rect(4440, top, 735, RowHeight));
        Kit::setForeground(row.pred, Blue);
        Kit::setBackground(row.pred, LightYellow);

        row.predName = gridLabel(this, Kit::arrayName(QStringLiteral("Label15"), r), Kit::rect(5160, top, 1815, RowHeight),
                                 Qt::AlignLeft);

        row.overlap = Kit::textBox(this, Kit::arrayName(QStringLiteral("Text9"), r), Kit::rect(6960, top, 975, RowHeight),
                                   Qt::AlignHCenter);

        row.hours = Kit::textBox(this, Kit::arrayName(QStringLiteral("Text12"), r), Kit::rect(7920, top, 855, RowHeight),
                                 Qt::AlignRight);

        // The hidden predCode box holds the predecessor's process code, stored as smk4, while pred
        // holds the typed sequence number, stored as smk10.
        row.predCode = Kit::textBox(this, Kit::arrayName(QStringLiteral("Text17"), r), Kit::rect(8775, top, 375, RowHeight));
        row.predCode->setFocusPolicy(Qt::NoFocus);
        row.predCode->hide();
    }
}

void ProductMaster::buildCostSheet()
{
    const int lefts[] = {360, 2040, 3720, 5400, 7080};
    const struct
    {
        int box;
        const char *label;
        const char *text;
        bool computed;
    } lines[2][5] = {
        {{3, "Label9", "材料費", false}, {4, "Label10", "購入品費", false}, {5, "Label11", "外注費", false},
         {6, "Label12", "経　　　費", false}, {11, "Label16", "労務費", false}},
        {{13, "Label17", "原価計", true}, {10, "Label18", "一般管理費", true}, {14, "Label19", "総原価", true},
         {15, "Label21", "受注単価", false}, {16, "Label22", "利益率", true}},
    };
    for (int line = 0; line < 2; ++line) {
        // The first line holds the typed costs and the second mostly computed ones; each caption
        // sits 240 above its box.
        const int captionTop = line == 0 ? 5520 : 6240;
        for (int c = 0; c < 5; ++c) {
            const auto &item = lines[line][c];
            caption(this, QLatin1String(item.label), QString::fromUtf8(item.text), Kit::rect(lefts[c], captionTop, 1695, 240));
            const QString name = QStringLiteral("Text%1").arg(item.box);
            const QRect where = Kit::rect(lefts[c], captionTop + 240, 1695, 375);
            m_text[item.box] = Kit::textBox(this, name, where, Qt::AlignRight);
        }
    }
    // The four computed boxes get their own background; the typed price box is white.
    for (int n : {13, 10, 14, 16})
        Kit::setBackground(m_text[n], LightCyan);
    Kit::setBackground(m_text[15], White);
}

void ProductMaster::readOverheadRate()
{
    // Only the first ctl row's ctl1 is read; with no row or a failed query, m_overheadRate keeps
    // its earlier value.
    Action::run([this] {
        const auto row = Db::sys()->first(QStringLiteral("SELECT ctl1 FROM ctl"));
        if (row)
            m_overheadRate = row->amount(QStringLiteral("ctl1"));
    });
}

void ProductMaster::GridRow::clear()
{
    // Clears every widget of the row, the hidden predCode too, so a cleared row has no numeric
    // process and is skipped on write.
    process->clear();
    name->clear();
    charge->clear();
    pred->clear();
    predName->clear();
    overlap->clear();
    hours->clear();
    predCode->clear();
}

void ProductMaster::ClearFields()
{
    // Text1 and Text2 are left alone; every m_cost slot returns to a default WideAmount.
    for (int r = 1; r <= Rows; ++r)
        m_row[r].clear();
    for (int n : {3, 4, 5, 6, 11, 13, 10, 14, 15, 16})
        m_text[n]->clear();
    for (int i = 1; i <= 10; ++i)
        m_cost[i] = WideAmount();
}

void ProductMaster::CalcCosts()
{
    // Slots 1 to 5 add up to the cost total: 100, 200, 0, 50 and 150 give 500 in Text13. The
    // overhead is then derived from m_overheadRate and that total, and the total cost is their
    // sum.
    m_cost[6] = m_cost[1] + m_cost[2] + m_cost[3] + m_cost[4] + m_cost[5];
    m_text[13]->setText(m_cost[6].toText());
    m_cost[7] = WideAmount::percentOfFloor(m_overheadRate, m_cost[6]);
    m_text[10]->setText(m_cost[7].toText());
    m_cost[8] = m_cost[6] + m_cost[7];
    m_text[14]->setText(m_cost[8].toText());
    // The price is read afresh from Text15; when it is zero, m_cost[10] and Text16 keep their
    // earlier values.
    m_cost[9] = WideAmount::fromText(m_text[15]->text());
    if (!m_cost[9].isZero()) {
        m_cost[10] = WideAmount::marginPercentFloor(m_cost[8], m_cost[9]);
        m_text[16]->setText(m_cost[10].toText());
    }
}

void ProductMaster::costBoxLeft(int box, int index)
{
    // The hook captures box and index by value, so each registration stays tied to its own pair.
    flow()->onLeave(m_text[box], [this, box, index] {
        m_cost[index] = WideAmount::fromText(m_text[box]->text());
        CalcCosts();
    });
}

void ProductMaster::priceLeft()
{
    // Only the margin is refreshed, against the m_cost[8] total of the last recalculation.
    m_cost[9] = WideAmount::fromText(m_text[15]->text());
    if (!m_cost[9].isZero()) {
        m_cost[10] = WideAmount::marginPercentFloor(m_cost[8], m_cost[9]);
        m_text[16]->setText(m_cost[10].toText());
    }
}

void ProductMaster::showCosts()
{
    // boxes[i] is the text box of m_cost[i]; slot 0 is unused so the indices match m_cost's 1 ..
    // 10.
    const int boxes[] = {0, 3, 4, 5, 6, 11, 13, 10, 14, 15, 16};
    for (int i = 1; i <= 10; ++i)
        m_text[boxes[i]]->setText(m_cost[i].toText());
}

void ProductMaster::loadProduct()
{
    // The name is cleared before the query; ClearFields then empties grid and costs even when no
    // product matches, leaving only the typed code.
    m_text[2]->clear();
    Action::run([this] {
        const QVariant code = valParam(m_text[1]->text());
        Db *db = Db::sys();
        const auto product = db->first(QStringLiteral("SELECT * FROM smm WHERE smm1 = ?"), {code});
        ClearFields();
        if (!product)
            return;
        m_text[2]->setText(product->text(QStringLiteral("smm2")));
        // smm3 .. smm12 fill m_cost[1] .. m_cost[10] in order, the same order the write stores
        // them in.
        for (int i = 1; i <= 10; ++i)
            m_cost[i] = product->amount(QStringLiteral("smm%1").arg(i + 2));
        showCosts();

        const QList<Row> steps = db->query(QStringLiteral("SELECT * FROM smk WHERE smk1 = ? ORDER BY smk2"), {code});
        // Steps fill rows 1, 2, ... in smk2 order; steps past Rows are not shown, and rows past
        // the last step stay empty.
        for (int k = 1; k <= Rows && k <= steps.size(); ++k) {
            const Row &s = steps.at(k - 1);
            GridRow &row = m_row[k];
            row.process->setText(s.plain(QStringLiteral("smk3")));
            row.predCode->setText(s.plain(QStringLiteral("smk4")));
            row.pred->setText(s.plain(QStringLiteral("smk10")));
            row.overlap->setText(s.plain(QStringLiteral("smk5")));
            row.hours->setText(s.plain(QStringLiteral("smk6")));
            row.charge->setText(s.plain(QStringLiteral("smk7")));
            row.name->setText(s.text(QStringLiteral("smk8")));
            row.predName->setText(s.text(QStringLiteral("smk9")));
        }
    });
}

void ProductMaster::lookupProcess(int r)
{
    GridRow &row = m_row[r];
    // Only the name is cleared first; with no kot row the charge keeps its earlier text.
    row.name->clear();
    Action::run([&] {
        const auto process = Db::sys()->first(QStringLiteral("SELECT kot2, kot4 FROM kot WHERE kot1 = ?"),
                                              {valParam(row.process->text())});
        if (!process)
            return;
        row.name->setText(process->text(QStringLiteral("kot2")));
        // A NULL kot4 shows as 0 rather than an empty box.
        row.charge->setText(process->isNull(QStringLiteral("kot4")) ? QStringLiteral("0")
                                                                     : process->plain(QStringLiteral("kot4")));
    });
}

void ProductMaster::proposePredecessor(int r)
{
    GridRow &row = m_row[r];
    // From row 2 on, entering the box overwrites it with the row above: in row 4 it proposes 30
    // with row 3's name and process code. Row 1 gets no proposal.
    if (r >= 2) {
        const GridRow &above = m_row[r - 1];
        row.pred->setText(QString::number(10 * (r - 1)));
        row.predName->setText(above.name->text());
        row.predCode->setText(above.process->text());
    }
    FocusFlow::selectText(row.pred);
}

void ProductMaster::resolvePredecessor(int r)
{
    GridRow &row = m_row[r];
    row.predName->clear();
    const double p = val(row.pred->text());
    const double c = val(row.process->text());
    // When both the predecessor and the process read as zero, the row is left without a
    // predecessor name.
    if (p == 0 && c == 0)
        return;
    // A zero predecessor for a filled row marks it as the first step, with code 0.
    if (p == 0) {
        row.predName->setText(QStringLiteral("初期工程"));
        row.predCode->setText(QStringLiteral("0"));
        return;
    }
    // The number maps to the row it names: 30 gives row 3, and 35 also gives row 3 since the
    // division is floored. The target row must exist and hold a non-zero process; otherwise the
    // error text shows and predCode keeps its earlier value.
    const double t = intFloor(p / 10);
    if (t >= 1 && t <= Rows && val(m_row[int(t)].process->text()) != 0) {
        row.predName->setText(m_row[int(t)].name->text());
        row.predCode->setText(m_row[int(t)].process->text());
    } else {
        row.predName->setText(QStringLiteral("指定エラーです。"));
    }
}

void ProductMaster::defaultOverlap(int r)
{
    // A value that reads as zero becomes 100.
    if (val(m_row[r].overlap->text()) == 0)
        m_row[r].overlap->setText(QStringLiteral("100"));
}

void ProductMaster::labourSum()
{
    WideAmount sum;
    for (int i = 1; i <= Rows; ++i) {
        const QString hours = m_row[i].hours->text();
        const QString charge = m_row[i].charge->text();
        // Rows whose hours or charge is not numeric are skipped; for 2 hours at a charge of 3000,
        // their product is added to the sum.
        if (isNumeric(hours) && isNumeric(charge))
            sum = sum + WideAmount::product(valText(hours), valText(charge));
    }
    // The sum replaces whatever the labour box held and m_cost[5], then the whole sheet is
    // recalculated.
    m_text[11]->setText(sum.toText());
    m_cost[5] = sum;
    CalcCosts();
}

void ProductMaster::clearRow(int r)
{
    // Clearing the row removes its hours from the labour total, so labourSum runs again.
    m_row[r].clear();
    labourSum();
}

void ProductMaster::WriteOrDelete()
{
    // Codes are checked against 9999; on failure nothing is written or deleted.
    const auto code = checkedCode(m_text[1]->text(), 9999, QStringLiteral("コードは４桁以内で設定して下さい。"));
    if (!code)
        return;
    const QVariant key = *code;
    const MasterRecord record{QStringLiteral("smm"), {QStringLiteral("smm1")}, {key},
                              QStringLiteral("製品が存在しません。")};
    // Both write and delete remove every routing step of this product code through this lambda,
    // run within the MasterRecord call.
    auto dropRouting = [&key](Db *db) { db->exec(QStringLiteral("DELETE FROM smk WHERE smk1 = ?"), {key}); };

    if (wk_DB::ProcMode == 1) {
        // Every amount the write stores, from the cost sheet and from the
        // routing's charges, as the boxes show it: one that does not fit
        // refuses the whole write before anything is written.
        auto amount = [](const QString &text) { return Fixed::storable(Fixed::checkedText(text)).toVariant(); };
        QVariantList values{m_text[2]->text()};
        // charge[r] is set only for rows with a numeric process, the same rows the insert loop
        // writes.
        QVariant charge[Rows + 1];
        try {
            for (int n : {3, 4, 5, 6, 11, 13, 10, 14, 15, 16})
                values << amount(m_text[n]->text());
            for (int r = 1; r <= Rows; ++r)
                if (isNumeric(m_row[r].process->text()))
                    charge[r] = amount(m_row[r].charge->text());
        } catch (const Fixed::TooLarge &) {
            Action::refuseTooLarge();
            return;
        }
        // smm2 takes the name and smm3 .. smm12 the ten amounts, in the order they were appended
        // to values.
        const QStringList fields{QStringLiteral("smm2"), QStringLiteral("smm3"), QStringLiteral("smm4"),
                                 QStringLiteral("smm5"), QStringLiteral("smm6"), QStringLiteral("smm7"),
                                 QStringLiteral("smm8"), QStringLiteral("smm9"), QStringLiteral("smm10"),
                                 QStringLiteral("smm11"), QStringLiteral("smm12")};
        const bool done = record.write(fields, values, [&](Db *db) {
            // The routing becomes exactly the filled rows, numbered 1 .. n in screen order.
            dropRouting(db);
            // n counts only filled rows: with rows 1 and 3 filled and row 2 empty, they are stored
            // with smk2 1 and 2.
            int n = 0;
            for (int r = 1; r <= Rows; ++r) {
                const GridRow &row = m_row[r];
                if (!isNumeric(row.process->text()))
                    continue;
                ++n;
                db->exec(QStringLiteral("INSERT INTO smk (smk1, smk2, smk3, smk4, smk10, smk5, smk6, smk7, smk8, smk9) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {key, n, valParam(row.process->text()), valParam(row.predCode->text()),
                          valParam(row.pred->text()), valParam(row.overlap->text()), valParam(row.hours->text()),
                          charge[r], row.name->text(), row.predName->text()});
            }
        });
        // Success empties the screen through written.
        if (done)
            written();
        return;
    }

    // A ProcMode other than 1 or 2 does nothing.
    if (wk_DB::ProcMode == 2 && record.remove(dropRouting))
        emptied();
}

void ProductMaster::emptied()
{
    ClearFields();
    m_text[1]->setFocus(Qt::OtherFocusReason);
    // The code box is focused with its text selected, so the next code typed replaces it.
    FocusFlow::selectText(m_text[1]);
}

void ProductMaster::closeRequested()
{
    Frame::endProgram();
}

void ProductMaster::writeClicked()
{
    wk_DB::ProcMode = 1;
    WriteOrDelete();
}

void ProductMaster::written()
{
    emptied();
}

bool ProductMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int r = 1; r <= Rows; ++r) {
            // A double-click on a row's process box opens the process list for that row; the event
            // still goes on to Screen::eventFilter.
            if (watched == m_row[r].process) {
                openProcessList(r);
                break;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

void ProductMaster::openProductList()
{
    m_text[1]->setFocus(Qt::OtherFocusReason);
    // The callback may run after this screen is destroyed; the QPointer then reads null and the
    // code is dropped.
    QPointer<ProductMaster> self(this);
    ProductPickList::open(*m_productList, this, [self](const QString &code) {
        if (!self)
            return;
        // The callback sets only the code box; it makes no loadProduct call itself.
        self->m_text[1]->setText(code);
        Frame::raiseChild(self);
    });
}

void ProductMaster::openProcessList(int r)
{
    // m_pickRow records the row, so takeProcess knows where the chosen code goes.
    m_pickRow = r;
    ChildWindows::reopen(m_processList, this, [this] { return new RoutingProcessList(this); });
}

void ProductMaster::takeProcess(const QString &code)
{
    // A row outside 1 .. Rows is ignored.
    if (m_pickRow < 1 || m_pickRow > Rows)
        return;
    QLineEdit *target = m_row[m_pickRow].process;
    target->setText(code);
    flow()->moveFocus(target);
    Frame::raiseChild(this);
}

// ---------------------------------------------------------------------------

ProductPickList::ProductPickList(Target target)
    : PickList(QStringLiteral("productmaster_01"), QStringLiteral("製品一覧表示"), 5175), m_target(std::move(target))
{
}

ProductPickList *ProductPickList::open(QPointer<ProductPickList> &slot, QWidget *opener, Target target)
{
    // The list is built without a target; setTarget then gives it this caller's callback.
    ProductPickList *list = ChildWindows::bringToFront(slot, opener, [] { return new ProductPickList(nullptr); });
    list->setTarget(std::move(target));
    return list;
}

void ProductPickList::fillRows()
{
    addRows(QStringLiteral("SELECT smm1, smm2 FROM smm ORDER BY smm1"), QStringLiteral("smm1"), QStringLiteral("smm2"),
            QStringLiteral("0000"));
}

bool ProductPickList::handBack(const QString &key)
{
    // An empty target ignores the pick; true is returned either way.
    if (m_target)
        m_target(key);
    return true;
}

RoutingProcessList::RoutingProcessList(ProductMaster *target)
    : PickList(QStringLiteral("productmaster_02"), QStringLiteral("工程一覧表示"), 3975), m_target(target)
{
}

void RoutingProcessList::fillRows()
{
    addRows(QStringLiteral("SELECT kot1, kot2 FROM kot ORDER BY kot1"), QStringLiteral("kot1"), QStringLiteral("kot2"),
            QStringLiteral("000"));
}

bool RoutingProcessList::handBack(const QString &key)
{
    // The QPointer reads null once the product screen is gone, and the pick is then dropped.
    if (m_target)
        m_target->takeProcess(key);
    return true;
}
