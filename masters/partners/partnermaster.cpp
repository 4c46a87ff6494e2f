/*
 * Maintains customers and suppliers on one screen, built from a PartnerSetup that supplies the
 * table, captions, box-to-field map and code search. Leaving box 1 with a number loads that row
 * into boxes 2–18, or clears them so a new code can be entered. Leaving box 14 looks up the staff
 * name into read-only box 3. The write and delete buttons store or remove the row keyed by box 1.
 * Boxes are stored in two groups: texts as typed, whole numbers through wholeParam. Clicking a
 * caption or double-clicking box 1 or 14 opens a search window that writes a code back into that
 * box.
 */
#include "partnermaster.h"
#include "action.h"
#include "codecheck.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "masterrecord.h"
#include "partnerkit.h"
#include "textrules.h"

#include <QEvent>

using namespace TextRules;

namespace {

// The boxes that hold texts and those that hold whole numbers; Text3 shows
// the staff name and is never stored.
const int kTextBoxes[] = {5, 4, 6, 7, 8, 9, 10, 11, 15, 17, 16, 18};
// Closing day, class, day and staff code. They are shown through numberOrZero and written through
// wholeParam. Box 1 is in neither list: it is the key and reaches the row through MasterRecord.
const int kNumberBoxes[] = {2, 12, 13, 14};

// Box number -> field number, the key in box 1.
QMap<int, QString> fieldMap(const QString &table, std::initializer_list<std::pair<int, int>> pairs)
{
    // Each pair becomes box → table plus number, e.g. {5, 2} over "tmm" gives map[5] = "tmm2". A
    // box missing from the map gives an empty field name through field().
    QMap<int, QString> map;
    for (const auto &[box, number] : pairs)
        map.insert(box, table + QString::number(number));
    return map;
}

} // namespace

// Customer setup over tmm, with collection captions for the class panel and the customer code
// search.
PartnerSetup PartnerSetup::customers()
{
    PartnerSetup s;
    s.screenName = QStringLiteral("customermaster");
    s.caption = QStringLiteral("得意先マスター保守");
    s.table = QStringLiteral("tmm");
    s.codeLabel = QStringLiteral("得意先№");
    s.nameLabel = QStringLiteral("　　得　　意　　先　　名");
    s.classLabel = QStringLiteral("回収区分");
    s.dayLabel = QStringLiteral("回収予定日");
    s.classCaptions = {QStringLiteral("0 : 当月売上 ・ 当月回収"), QStringLiteral("1 : 当月売上 ・ 次月回収"),
                       QStringLiteral("2 : 当月売上 ・ 次々月回収")};
    // the customer fields skip the number 13
    s.fields = fieldMap(s.table, {{1, 1}, {5, 2}, {6, 3}, {4, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9},
                                  {2, 10}, {12, 11}, {13, 12}, {16, 14}, {17, 15}, {15, 16}, {18, 17}, {14, 18}});
    s.codeSearch = SearchSetup::customers();
    return s;
}

// Supplier setup over sim. It has the same boxes as customers, but fields 13–17 shift down one, so
// the staff code in box 14 is sim17 here and tmm18 for customers.
PartnerSetup PartnerSetup::suppliers()
{
    PartnerSetup s;
    s.screenName = QStringLiteral("suppliermaster");
    s.caption = QStringLiteral("仕入先マスター保守");
    s.table = QStringLiteral("sim");
    s.codeLabel = QStringLiteral("仕入先№");
    s.nameLabel = QStringLiteral("　　仕　　入　　先　　名");
    s.classLabel = QStringLiteral("支払区分");
    s.dayLabel = QStringLiteral("支払日");
    s.classCaptions = {QStringLiteral("0 : 当月仕入 ・ 当月支払"), QStringLiteral("1 : 当月仕入 ・ 次月支払"),
                       QStringLiteral("2 : 当月仕入 ・ 次々月支払")};
    // the supplier fields run on without a gap
    s.fields = fieldMap(s.table, {{1, 1}, {5, 2}, {6, 3}, {4, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9},
                                  {2, 10}, {12, 11}, {13, 12}, {16, 13}, {17, 14}, {15, 15}, {18, 16}, {14, 17}});
    s.codeSearch = SearchSetup::suppliers();
    return s;
}

// The window is 9870 × 6150 twips. Every box is kept in m_text under its own number, so m_text[n]
// is Text n and index 0 stays empty.
PartnerMaster::PartnerMaster(const PartnerSetup &setup, QWidget *parent)
    : Screen(setup.screenName, setup.caption, 9870, 6150, parent), m_setup(setup)
{
    Kit::frameLabel(this, QStringLiteral("Label14"), Kit::rect(120, 120, 9615, 4815));
    Kit::frameLabel(this, QStringLiteral("Label6"), Kit::rect(6360, 5160, 3375, 735));

    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    auto *codeCaption = Kit::clickLabel(this, QStringLiteral("Label10"), setup.codeLabel, Kit::rect(360, 360, 1095, 270),
                                        Qt::AlignCenter);
    Kit::label(this, QStringLiteral("Label1"), setup.nameLabel, Kit::rect(1440, 360, 4575, 270), left);
    Kit::label(this, QStringLiteral("Label3"), QStringLiteral("　　略　　称"), Kit::rect(360, 1200, 4575, 270), left);
    Kit::label(this, QStringLiteral("Label5"), QStringLiteral("　　カ　　ナ"), Kit::rect(4920, 1200, 4575, 270), left);
    Kit::label(this, QStringLiteral("Label7"), QStringLiteral("　　郵便番号"), Kit::rect(360, 1920, 1335, 270), left);
    Kit::label(this, QStringLiteral("Label8"), QStringLiteral("　　住　　所"), Kit::rect(1680, 1920, 5535, 270), left);
    Kit::label(this, QStringLiteral("Label9"), QStringLiteral("　　TEL　/  FAX"), Kit::rect(7200, 1920, 2295, 270), left);
    Kit::label(this, QStringLiteral("Label4"), QStringLiteral("締　　日"), Kit::rect(360, 3000, 1335, 270), Qt::AlignCenter);
    Kit::label(this, QStringLiteral("Label11"), setup.classLabel, Kit::rect(1680, 3000, 1215, 270), Qt::AlignCenter);
    Kit::label(this, QStringLiteral("Label12"), setup.dayLabel, Kit::rect(2880, 3000, 1215, 270), Qt::AlignCenter);
    auto *staffCaption = Kit::clickLabel(this, QStringLiteral("Label13"), QStringLiteral("　　営　業　担　当　者"),
                                         Kit::rect(4080, 3000, 5415, 270), left);
    Kit::label(this, QStringLiteral("Label17"), QStringLiteral("　　客先担当者名　（１）"), Kit::rect(360, 3720, 4575, 270),
               left);
    Kit::label(this, QStringLiteral("Label15"), QStringLiteral("　　客先担当者名　（２）"), Kit::rect(4920, 3720, 4575, 270),
               left);
    codeCaption->setCursor(Qt::PointingHandCursor);
    staffCaption->setCursor(Qt::PointingHandCursor);

    // box is both the Text number and the m_text index.
    struct Place { int box, l, t, w, h; Qt::Alignment align; };
    const Place places[] = {
        {1, 360, 600, 1095, 375, Qt::AlignRight},    {5, 1440, 600, 4575, 375, Qt::AlignLeft},
        {4, 360, 1440, 4575, 375, Qt::AlignLeft},    {6, 4920, 1440, 4575, 375, Qt::AlignLeft},
        {7, 360, 2160, 1335, 735, Qt::AlignLeft},    {8, 1680, 2160, 5535, 375, Qt::AlignLeft},
        {9, 1680, 2520, 5535, 375, Qt::AlignLeft},   {10, 7200, 2160, 2295, 375, Qt::AlignLeft},
        {11, 7200, 2520, 2295, 375, Qt::AlignLeft},  {2, 360, 3240, 1335, 375, Qt::AlignHCenter},
        {12, 1680, 3240, 1215, 375, Qt::AlignHCenter}, {13, 2880, 3240, 1215, 375, Qt::AlignHCenter},
        {14, 4080, 3240, 855, 375, Qt::AlignHCenter}, {3, 4920, 3240, 4575, 375, Qt::AlignLeft},
        {16, 360, 3960, 4575, 375, Qt::AlignLeft},   {17, 360, 4320, 4575, 375, Qt::AlignLeft},
        {15, 4920, 3960, 4575, 375, Qt::AlignLeft},  {18, 4920, 4320, 4575, 375, Qt::AlignLeft},
    };
    // The table names each of boxes 1–18 exactly once, so ClearFields and the flow below find
    // every slot filled.
    for (const Place &p : places)
        m_text[p.box] = Kit::textBox(this, QStringLiteral("Text%1").arg(p.box), Kit::rect(p.l, p.t, p.w, p.h), p.align);
    const QString hint = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると検索画面が表示されます。");
    // Only the code and staff boxes get the search colour, the hint and this screen as event
    // filter; eventFilter turns their double-clicks into searches.
    for (int i : {1, 14}) {
        Kit::setBackground(m_text[i], Kit::vb(0x00C0FFFF));
        m_text[i]->setToolTip(hint);
        m_text[i]->installEventFilter(this);
    }
    // Box 3 only shows the name ShowStaffName finds for box 14, and it is left out of both stored
    // groups.
    m_text[3]->setReadOnly(true);

    // The class panel lies over the right part of the first contact's boxes
    // and shows only while the class box has the focus.
    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(Kit::rect(1680, 3720, 2655, 1335));
    m_frame2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_frame2->setAutoFillBackground(true);
    // Three captions stacked 360 twips apart (tops 240, 600, 960). A missing caption text comes
    // out empty through value(i).
    for (int i = 0; i < 3; ++i) {
        auto *c = Kit::clickLabel(m_frame2, Kit::arrayName(QStringLiteral("Label28"), i), setup.classCaptions.value(i),
                                  Kit::rect(120, 240 + 360 * i, 2415, 255));
        c->setCursor(Qt::PointingHandCursor);
        m_class[i] = c;
        // A click writes the caption's index into the class box, e.g. the second caption writes
        // "1".
        connect(c, &ClickLabel::clicked, this, [this, i] { m_text[12]->setText(QString::number(i)); });
    }
    m_frame2->hide();

    auto *write = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("書込み"), Kit::rect(6480, 5280, 975, 495));
    auto *del = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("削除"), Kit::rect(7560, 5280, 975, 495));
    auto *end = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("終了"), Kit::rect(8640, 5280, 975, 495));

    // Tab keeps box 3 between 14 and 16. The flow chain below skips it, and setNext sends box 3 on
    // to 16 if it is reached.
    const QList<QWidget *> order = {m_text[1], m_text[5], m_text[4], m_text[6], m_text[7], m_text[8],
                                    m_text[9], m_text[10], m_text[11], m_text[2], m_text[12], m_text[13],
                                    m_text[14], m_text[3], m_text[16], m_text[17], m_text[15], m_text[18]};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();
    f->chain({m_text[1], m_text[5], m_text[4], m_text[6], m_text[7], m_text[8], m_text[9], m_text[10], m_text[11],
              m_text[2], m_text[12], m_text[13], m_text[14], m_text[16], m_text[17], m_text[15], m_text[18], write});
    f->setNext(m_text[3], m_text[16]);
    // A non-numeric code loads nothing and leaves the other boxes as they are.
    f->onLeave(m_text[1], [this] {
        if (isNumeric(m_text[1]->text()))
            LoadRecord();
    });
    // Box 5 is the name and box 4 the short name; an empty short name takes the name.
    f->onLeave(m_text[5], [this] { proposeShortName(); });
    // The panel covers part of boxes 16 and 17, so it is raised above them each time box 12 gets
    // the focus.
    f->onEnter(m_text[12], [this] {
        FocusFlow::selectText(m_text[12]);
        m_frame2->show();
        m_frame2->raise();
    });
    // Leaving box 12 hides the panel again and forces the class into 0–2.
    f->onLeave(m_text[12], [this] { correctClass(); });
    f->onLeave(m_text[14], [this] {
        if (isNumeric(m_text[14]->text()))
            ShowStaffName();
    });

    connect(codeCaption, &ClickLabel::clicked, this, &PartnerMaster::openCodeSearch);
    connect(staffCaption, &ClickLabel::clicked, this, &PartnerMaster::openStaffSearch);
    // The focus returns to the code box after every write or delete attempt, whether it succeeded
    // or not.
    MasterRecord::connectButtons(write, del, this, [this] {
        WriteOrDelete();
        m_text[1]->setFocus(Qt::OtherFocusReason);
    });
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });

    // ClearFields leaves box 1, so the code box is cleared separately here.
    ClearFields();
    m_text[1]->clear();
}

// Only double-clicks on boxes 1 and 14 are consumed; every other event goes on to Screen.
bool PartnerMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_text[1]) {
            openCodeSearch();
            return true;
        }
        if (watched == m_text[14]) {
            openStaffSearch();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// Box 1 is kept, so a code with no row stays typed while the rest empties for a new entry.
void PartnerMaster::ClearFields()
{
    for (int i = 2; i <= 18; ++i)
        m_text[i]->clear();
}

// An empty code does nothing. A found row fills the text boxes as text and the number boxes
// through numberOrZero, so a NULL closing day shows "0". Box 3 is then refreshed from the loaded
// staff code.
void PartnerMaster::LoadRecord()
{
    if (m_text[1]->text().isEmpty())
        return;
    Action::run([this] {
        const auto row = MasterRecord::find(m_setup.table, field(1), m_text[1]->text());
        if (!row) {
            ClearFields(); // ready for a new partner under the typed code
            return;
        }
        for (int box : kTextBoxes)
            m_text[box]->setText(row->text(field(box)));
        for (int box : kNumberBoxes)
            m_text[box]->setText(PartnerKit::numberOrZero(row->value(field(box))));
        ShowStaffName();
    });
}

// An empty staff box leaves box 3 untouched. A code with no tan row empties box 3.
void PartnerMaster::ShowStaffName()
{
    if (m_text[14]->text().isEmpty())
        return;
    Action::run([this] {
        const auto row = Db::sys()->first(QStringLiteral("SELECT tan2 FROM tan WHERE tan1 = ?"),
                                          {valParam(m_text[14]->text())});
        m_text[3]->setText(row ? row->text(QStringLiteral("tan2")) : QString());
    });
}

// Fills the short name only when it is still empty, so a short name already typed is kept.
void PartnerMaster::proposeShortName()
{
    if (m_text[4]->text().isEmpty())
        m_text[4]->setText(m_text[5]->text());
}

// A non-numeric class or one above 2 becomes "0", e.g. "5" → "0" while "2" stays.
void PartnerMaster::correctClass()
{
    m_frame2->hide();
    const QString t = m_text[12]->text();
    if (!isNumeric(t) || val(t) > 2)
        m_text[12]->setText(QStringLiteral("0"));
}

// The code must be a whole number up to 99999; otherwise the message is shown and nothing is
// stored.
void PartnerMaster::WriteOrDelete()
{
    const auto code = checkedWholeCode(m_text[1]->text(), 99999, QStringLiteral("コードは５桁以内で設定して下さい。"));
    if (!code)
        return; // the button puts the focus back into the code box
    // no missing message: a delete of a code without a row asks and shows nothing
    const MasterRecord record{m_setup.table, {field(1)}, {*code}, QString()};
    // Field names and values are appended in the same box order, so the nth value belongs to the
    // nth field.
    QStringList fields;
    QVariantList values;
    for (int box : kTextBoxes) {
        fields << field(box);
        values << m_text[box]->text();
    }
    for (int box : kNumberBoxes) {
        fields << field(box);
        // e.g. "15ab" in the closing day is stored as 15 and an empty box as 0.
        values << PartnerKit::wholeParam(m_text[box]->text());
    }
    if (!record.writeOrDelete(fields, values))
        return; // the screen stays as typed
    // Only after a successful write or delete are all eighteen boxes emptied.
    m_text[1]->clear();
    ClearFields();
}

// The focus moves into the code box before the window opens. reopen gets a window built by the
// lambda, bound to box 1, and m_codeSearch tracks it.
void PartnerMaster::openCodeSearch()
{
    m_text[1]->setFocus(Qt::OtherFocusReason);
    ChildWindows::reopen(m_codeSearch, this, [this] { return new SearchWindow(m_setup.codeSearch, m_text[1]); });
}

void PartnerMaster::openStaffSearch()
{
    // The staff search reads tan and hands its code back into box 14.
    m_text[14]->setFocus(Qt::OtherFocusReason);
    ChildWindows::reopen(m_staffSearch, this, [this] { return new SearchWindow(SearchSetup::staff(), m_text[14]); });
}
