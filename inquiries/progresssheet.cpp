/*
 * Builds and fills the progress sheet of one order. The constructor lays out the read-only header
 * boxes, the judgement faces and the grid of up to MaxLines process lines, then calls load at
 * once. In ThroughBoxes mode, load first copies the clicked block's order numbers from wk_DB into
 * Text16 and Text17. When a database is open, load reads the order through ProgressSheetData,
 * fills the non-empty header fields, sets the face and calls LoadProgressRows. Both load and
 * LoadProgressRows get the order numbers from lineNumbers, so in ThroughBoxes mode the boxes'
 * current text decides which order is read.
 */
#include "progresssheet.h"
#include "action.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "printservice.h"
#include "sheetdata.h"
#include "textrules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

constexpr unsigned int Grey = 0x00E0E0E0;
constexpr unsigned int Pink = 0x00C0C0FF;
constexpr unsigned int HeaderGrey = 0x00C0C0C0;

// Draws on a transparent 32×32 pixmap with antialiasing. Smiling picks a yellow fill and a mouth
// bent downward on screen; otherwise the fill is light blue and the mouth curve is flipped.
QPixmap face(bool smiling)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x30, 0x00), 1.5));
    p.setBrush(smiling ? QColor(0xFF, 0xE0, 0x30) : QColor(0x90, 0xC0, 0xF0));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setBrush(QColor(0x30, 0x20, 0x00));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(9.5, 10, 4, 5));
    p.drawEllipse(QRectF(18.5, 10, 4, 5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x20, 0x00), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    if (smiling) {
        mouth.moveTo(8.5, 19);
        // The control point at y 27 lies below the ends at y 19; since y grows downward, the mouth
        // curves into a smile. The frown puts its control point above its ends.
        mouth.quadTo(16, 27, 23.5, 19);
    } else {
        mouth.moveTo(9.5, 25);
        mouth.quadTo(16, 18, 22.5, 25);
    }
    p.drawPath(mouth);
    return pm;
}

} // namespace

namespace ProgressSheetFaces {
QPixmap smiling() { return face(true); }
QPixmap frowning() { return face(false); }
} // namespace ProgressSheetFaces

ProgressSheet::ProgressSheet(const QString &objectName, HandOver handOver, QWidget *parent)
    : Screen(objectName, QStringLiteral("作業進捗表"), 11550, 5445, parent), m_handOver(handOver)
{
    Kit::frameLabel(this, QStringLiteral("Label16"), Kit::rect(120, 120, 11295, 5175));
    Kit::frameLabel(this, QStringLiteral("Label29"), Kit::rect(4560, 360, 6615, 4695))->raise();

    auto caption = [this](const char *name, const char *text, int l, int t, int w) {
        return Kit::label(this, QLatin1String(name), QString::fromUtf8(text), Kit::rect(l, t, w, 255), Qt::AlignCenter);
    };
    auto field = [this](const char *name, int l, int t, int w, Qt::Alignment align = Qt::AlignLeft) {
        QLineEdit *e = Kit::textBox(this, QLatin1String(name), Kit::rect(l, t, w, 375), align);
        e->setReadOnly(true);
        Kit::setBackground(e, Kit::vb(Grey));
        return e;
    };
    caption("Label17", "受  注  №", 360, 360, 1455);
    field("Text16", 360, 600, 495, Qt::AlignRight);
    field("Text17", 840, 600, 975, Qt::AlignRight);
    caption("Label18", "得       意       先       名", 360, 1080, 3975);
    field("Text18", 360, 1320, 3975);
    caption("Label19", "受       注       品       名", 360, 1800, 3975);
    field("Text19", 360, 2040, 3975);
    caption("Label22", "担            当            者", 360, 2520, 3975);
    field("Text22", 360, 2760, 3975);
    caption("Label20", "客先納期", 360, 3240, 1215);
    field("Text20", 360, 3480, 1215, Qt::AlignCenter);
    caption("Label23", "受 注 日", 1560, 3240, 1215);
    field("Text23", 1560, 3480, 1215, Qt::AlignCenter);
    caption("Label24", "製造完了日", 2760, 3240, 1215);
    field("Text1", 2760, 3480, 1215, Qt::AlignCenter);
    caption("Label21", "予定工数計", 360, 3960, 1215);
    field("Text21", 360, 4200, 1215, Qt::AlignRight);
    caption("Label32", "実績工数計", 1560, 3960, 1215);
    field("Text2", 1560, 4200, 1215, Qt::AlignRight);
    caption("Label33", "判定", 3360, 3960, 615);
    auto *judgeFrame = Kit::label(this, QStringLiteral("Label34"), QString(), Kit::rect(3360, 4200, 615, 615));
    judgeFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The image sits 70 units right and down inside the Label34 frame.
    m_image = Kit::label(this, QStringLiteral("Image1"), QString(), Kit::rect(3430, 4270, 615, 615),
                         Qt::AlignLeft | Qt::AlignTop);
    m_smile = Kit::label(this, QStringLiteral("Picture1"), QString(), Kit::rect(720, 4680, 375, 375), Qt::AlignCenter);
    // Both faces are scaled to their labels' pixel size, keeping their aspect ratio.
    m_smile->setPixmap(face(true).scaled(m_smile->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_frown = Kit::label(this, QStringLiteral("Picture2"), QString(), Kit::rect(1200, 4680, 375, 375), Qt::AlignCenter);
    m_frown->setPixmap(face(false).scaled(m_frown->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto *back = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("戻　　る"), Kit::rect(4680, 480, 1695, 375));
    auto *print = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("画面印刷"), Kit::rect(6480, 480, 1695, 375));
    connect(back, &QPushButton::clicked, this, [this] { Frame::closeChild(this); });
    connect(print, &QPushButton::clicked, this, [this] { PrintService::printWindow(this); });

    caption("Label25", "№", 4680, 960, 375);
    caption("Label26", "工　程　名", 5040, 960, 1455);
    caption("Label27", "予定工数", 6480, 960, 975);
    Kit::setBackground(caption("Label30", "作業予定日", 7440, 960, 1335), Kit::vb(HeaderGrey));
    caption("Label28", "実績工数", 8760, 960, 975);
    caption("Label31", "実作業日", 9720, 960, 1335);
    // element is the slot in m_cells[k]. Actual hours use element 5 but sit left of the actual
    // dates in element 4; LoadProgressRows writes by element, so each value lands in its column.
    struct Column { int element, left, width; unsigned int colour; Qt::Alignment align; };
    const Column columns[] = {
        {0, 4680, 375, Grey, Qt::AlignCenter},   {1, 5040, 1455, Grey, Qt::AlignLeft | Qt::AlignVCenter},
        {2, 6480, 975, Grey, Qt::AlignRight | Qt::AlignVCenter}, {3, 7440, 1335, Grey, Qt::AlignCenter},
        {5, 8760, 975, Pink, Qt::AlignRight | Qt::AlignVCenter}, {4, 9720, 1335, Pink, Qt::AlignCenter},
    };
    for (int k = 1; k <= ProgressSheetData::MaxLines; ++k) {
        for (const Column &c : columns) {
            QLabel *cell = Kit::label(this, Kit::arrayName(QStringLiteral("Label%1").arg(k), c.element), QString(),
                                      Kit::rect(c.left, 1320 + 240 * (k - 1), c.width, 255), c.align);
            cell->setFrameStyle(QFrame::Box | QFrame::Plain);
            Kit::setBackground(cell, Kit::vb(c.colour));
            m_cells[k][c.element] = cell;
        }
        // The number column always shows 10, 20, 30 and so on by row, whether or not the row holds
        // a line.
        m_cells[k][0]->setText(QString::number(10 * k));
    }
    setStartFocus(back);
    flow()->watchAll();
    // load runs inside the constructor, so the opener must set the wk_DB hand-over values before
    // the sheet is built.
    load();
}

ProgressSheet *ProgressSheet::open(QPointer<ProgressSheet> &slot, QWidget *opener, const QString &objectName,
                                   HandOver handOver)
{
    // The sheet is built only inside reopen through this lambda, so its load reads the wk_DB
    // values as they stand at that moment.
    return ChildWindows::reopen(slot, opener, [&] { return new ProgressSheet(objectName, handOver); });
}

QLineEdit *ProgressSheet::box(const QString &name) const
{
    // findChild returns null when no box has that name; only the names created in the constructor
    // are passed here.
    return findChild<QLineEdit *>(name);
}

QLabel *ProgressSheet::lineCell(int row, int element) const
{
    return m_cells[row][element];
}

void ProgressSheet::lineNumbers(qint64 *prefix, qint64 *serial) const
{
    // Box text goes through TextRules::val and intFloor to a whole number, so a box reading 123
    // gives 123.
    if (m_handOver == HandOver::ThroughBoxes) {
        // the numbers with which the two boxes begin, whole part
        *prefix = qint64(TextRules::intFloor(TextRules::val(box(QStringLiteral("Text16"))->text())));
        *serial = qint64(TextRules::intFloor(TextRules::val(box(QStringLiteral("Text17"))->text())));
    } else {
        *prefix = wk_DB::SheetOrderPrefix;
        *serial = wk_DB::SheetOrderSerial;
    }
}

void ProgressSheet::load()
{
    if (m_handOver == HandOver::ThroughBoxes) {
        // A SelectedRow outside 1..6 falls back to slot 0, which progresslist never writes, so its
        // numbers stay at their zero start.
        const int b = wk_DB::SelectedRow >= 1 && wk_DB::SelectedRow <= 6 ? wk_DB::SelectedRow : 0;
        box(QStringLiteral("Text16"))->setText(QString::number(wk_DB::RowOrderPrefix[b]));
        box(QStringLiteral("Text17"))->setText(QString::number(wk_DB::RowOrderSerial[b]));
    }
    // Without a database, the boxes keep the handed numbers, no lines are shown and judgement()
    // stays 0.
    if (!Db::sys())
        return; // the program holds no database: nothing is read
    Action::run([this] {
        qint64 prefix = 0, serial = 0;
        lineNumbers(&prefix, &serial);
        const SheetOrder order = ProgressSheetData::read(prefix, serial);
        // When the order is not found, the header fields, the face and the lines are all left as
        // they are.
        if (!order.found)
            return;
        const std::pair<const char *, const QString *> fields[] = {
            {"Text16", &order.prefix},    {"Text17", &order.serial},   {"Text18", &order.customer},
            {"Text19", &order.item},      {"Text22", &order.staff},    {"Text20", &order.due},
            {"Text23", &order.ordered},   {"Text1", &order.completion}, {"Text21", &order.plannedTotal},
            {"Text2", &order.actualTotal},
        };
        // Only non-empty values overwrite a box, so a blank field from the read leaves the box's
        // earlier text.
        for (const auto &[name, value] : fields)
            if (!value->isEmpty())
                box(QLatin1String(name))->setText(*value);
        // m_face records which face judgement() reports: 1 for smiling, 2 for frowning.
        m_face = order.smiling ? 1 : 2;
        // Image1 gets the unscaled 32×32 face, unlike Picture1 and Picture2, which are scaled to
        // their labels.
        m_image->setPixmap(order.smiling ? face(true) : face(false));
        // This runs after the header fill, so in ThroughBoxes mode lineNumbers reads Text16 and
        // Text17 again, now holding the order's own prefix and serial when those were non-empty.
        LoadProgressRows();
    });
}

void ProgressSheet::LoadProgressRows()
{
    qint64 prefix = 0, serial = 0;
    lineNumbers(&prefix, &serial);
    const QList<SheetLine> lines = ProgressSheetData::readLines(prefix, serial);
    // Lines beyond MaxLines are dropped; with fewer lines, the remaining rows stay blank.
    for (int k = 1; k <= lines.size() && k <= ProgressSheetData::MaxLines; ++k) {
        const SheetLine &line = lines.at(k - 1);
        // A completed line gets a pink name cell; the others keep the grey set in the constructor.
        if (line.completed)
            Kit::setBackground(m_cells[k][1], Kit::vb(Pink));
        m_cells[k][1]->setText(line.name);
        m_cells[k][2]->setText(line.plannedHours);
        m_cells[k][3]->setText(line.plannedPeriod);
        m_cells[k][5]->setText(line.actualHours);
        m_cells[k][4]->setText(line.actualPeriod);
    }
}
