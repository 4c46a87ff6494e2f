/*
 * Maintains the single settings row in table ctl. Three Field tables map 17 number boxes, 6
 * company text boxes and 11 yy/mm/dd mask boxes to ctl columns. LoadRecord fills them from the
 * first row: tax rates boxes 3 and 4 are formatted with TaxPicture, and any date isDateText
 * rejects becomes 00/00/00. WriteOrDelete runs only when wk_DB::ProcMode is 1, which the write
 * button sets. It inserts a row if none exists, then updates each group with one statement whose
 * parameters follow the table order.
 */
#include "controlmaster.h"
#include "action.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "textrules.h"
#include "wkdb.h"

#include <QStringList>

using namespace TextRules;

namespace {

// column names a ctl column; box indexes m_text for number and company fields and m_date for
// dates.
struct Field
{
    const char *column;
    int box;   // Text n or MaskEdBox n
};

// The number fields in the order they are written; the two tax rates keep one decimal.
const Field NumberFields[] = {
    {"ctl39", 1}, {"ctl40", 2}, {"ctl19", 3}, {"ctl3", 4},   {"ctl7", 5},   {"ctl8", 6},
    {"ctl9", 7},  {"ctl10", 8}, {"ctl11", 9}, {"ctl2", 10},  {"ctl4", 11},  {"ctl5", 12},
    {"ctl6", 13}, {"ctl1", 14}, {"ctl20", 15}, {"ctl21", 16}, {"ctl22", 17},
};
// The company's own name, postal code, address, telephone and fax.
const Field CompanyFields[] = {
    {"ctl24", 20}, {"ctl23", 23}, {"ctl25", 24}, {"ctl26", 25}, {"ctl27", 26}, {"ctl28", 27},
};
// Tax change date, tally dates 1..5 and compression dates 1..5 (yy/mm/dd text).
const Field DateFields[] = {
    {"ctl17", 1}, {"ctl29", 2}, {"ctl30", 3}, {"ctl31", 4}, {"ctl32", 5},  {"ctl33", 6},
    {"ctl12", 7}, {"ctl13", 8}, {"ctl14", 9}, {"ctl15", 10}, {"ctl16", 11},
};

// Used on load, on entering and leaving boxes 3 and 4, and before writing, so a stored rate always
// passes through it.
const QString TaxPicture = QStringLiteral("##0.0");
// Replaces any date text isDateText rejects: on load, on leaving a date box and on write.
const QString NoDateText = QStringLiteral("00/00/00");

// Of the number fields, only boxes 3 (ctl19) and 4 (ctl3) are tax rates.
bool isTaxBox(int n)
{
    return n == 3 || n == 4;
}

// "Update ctl Set a=?,b=?,..." over the columns of one group; no condition: the
// settings are one row.
template <size_t N> QString updateOf(const Field (&fields)[N])
{
    // e.g. CompanyFields gives "UPDATE ctl SET ctl24=?,ctl23=?,ctl25=?,ctl26=?,ctl27=?,ctl28=?".
    // The values passed must follow the same array order.
    QStringList sets;
    for (const Field &f : fields)
        sets << QLatin1String(f.column) + QStringLiteral("=?");
    return QStringLiteral("UPDATE ctl SET ") + sets.join(QLatin1Char(','));
}

// Layout, in twips.
constexpr int RowStep = 360;
// Boxes are 30 twips shorter than a row step, and captions sit 45 twips down in a row, so they
// stay inside it.
constexpr int BoxHeight = 330;
constexpr int CaptionHeight = 240;

} // namespace

ControlMaster::ControlMaster(QWidget *parent)
    : Screen(QStringLiteral("controlmaster"), QStringLiteral("コントロールマスター保守"), 8865, 7080, parent)
{
    // Labels are named Label1, Label2, … in creation order, so moving a caption or heading call
    // renames every label after it.
    int labelNo = 0;
    auto nextLabel = [&labelNo] { return QStringLiteral("Label%1").arg(++labelNo); };

    Kit::frameLabel(this, nextLabel(), Kit::rect(120, 120, 8625, 6000));
    Kit::frameLabel(this, nextLabel(), Kit::rect(120, 6240, 8625, 720));

    auto caption = [&](const QString &text, int left, int top, int width, Qt::Alignment align) {
        Kit::label(this, nextLabel(), text, Kit::rect(left, top, width, CaptionHeight), align | Qt::AlignVCenter);
    };
    auto heading = [&](const QString &text, int left, int top, int width) {
        QLabel *l = Kit::label(this, nextLabel(), text, Kit::rect(left, top, width, 270), Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    };
    auto textBox = [&](int n, int left, int top, int width, Qt::Alignment align) {
        m_text[n] = Kit::textBox(this, QStringLiteral("Text%1").arg(n), Kit::rect(left, top, width, BoxHeight), align);
    };
    auto dateBox = [&](int n, int left, int top, int width) {
        m_date[n] = Kit::maskBox(this, QStringLiteral("MaskEdBox%1").arg(n), QStringLiteral("##/##/##"),
                                 Kit::rect(left, top, width, BoxHeight));
    };
    // Index 0 is empty so that rows 1–5 use digits[i] directly.
    const QString digits[] = {QString(), QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                              QStringLiteral("４"), QStringLiteral("５")};

    // First line: captions above the boxes.
    caption(QStringLiteral("期首月"), 240, 240, 900, Qt::AlignHCenter);
    textBox(1, 240, 480, 900, Qt::AlignRight);
    caption(QStringLiteral("自社締日"), 1260, 240, 900, Qt::AlignHCenter);
    textBox(2, 1260, 480, 900, Qt::AlignRight);
    caption(QStringLiteral("税変更日"), 2280, 240, 1095, Qt::AlignHCenter);
    dateBox(1, 2280, 480, 1095);
    caption(QStringLiteral("まで税率"), 3495, 240, 900, Qt::AlignHCenter);
    textBox(3, 3495, 480, 900, Qt::AlignRight);
    caption(QStringLiteral("以降税率"), 4515, 240, 900, Qt::AlignHCenter);
    textBox(4, 4515, 480, 900, Qt::AlignRight);

    // Slip numbers, tally dates, compression dates, planning figures and
    // operating hours side by side.
    const int headTop = 1020;
    const int rowTop = 1350;
    heading(QStringLiteral("伝　　票　　№"), 240, headTop, 1620);
    heading(QStringLiteral("集　計　日"), 1980, headTop, 1620);
    heading(QStringLiteral("圧　縮　日"), 3720, headTop, 1620);
    // Row i holds slip box Text(4+i), tally date MaskEdBox(1+i) and compression date
    // MaskEdBox(6+i). e.g. row 1 at top 1350 has Text5, MaskEdBox2 and MaskEdBox7.
    for (int i = 1; i <= 5; ++i) {
        const int top = rowTop + (i - 1) * RowStep;
        caption(digits[i], 240, top + 45, 300, Qt::AlignHCenter);
        textBox(4 + i, 540, top, 1320, Qt::AlignRight);
        caption(digits[i], 1980, top + 45, 300, Qt::AlignHCenter);
        dateBox(1 + i, 2280, top, 1320);
        caption(digits[i], 3720, top + 45, 300, Qt::AlignHCenter);
        dateBox(6 + i, 4020, top, 1320);
    }
    heading(QStringLiteral("計　画　項　目"), 5460, headTop, 1980);
    const QString plan[] = {QStringLiteral("社内ﾁｬｰｼﾞ"), QStringLiteral("外注ﾁｬｰｼﾞ"), QStringLiteral("表示単位"),
                            QStringLiteral("社内能力値"), QStringLiteral("管理費率")};
    // Planning boxes Text10–Text14, one per row from top 1350.
    for (int i = 0; i < 5; ++i) {
        const int top = rowTop + i * RowStep;
        caption(plan[i], 5460, top + 45, 930, Qt::AlignLeft);
        textBox(10 + i, 6390, top, 1050, Qt::AlignRight);
    }
    heading(QStringLiteral("稼働時間"), 7560, headTop, 1065);
    // Operating hours in Text15–Text17.
    for (int i = 1; i <= 3; ++i) {
        const int top = rowTop + (i - 1) * RowStep;
        caption(digits[i], 7560, top + 45, 270, Qt::AlignHCenter);
        textBox(14 + i, 7830, top, 795, Qt::AlignRight);
    }

    // The company's own particulars.
    const int companyHead = 3360;
    const int companyTop = 3690;
    heading(QStringLiteral("自　　社　　情　　報"), 240, companyHead, 8385);
    caption(QStringLiteral("　名　称"), 240, companyTop + 45, 900, Qt::AlignLeft);
    // Company boxes are 20 and 23–27. Numbers 18, 19, 21 and 22 are never made, and ClearFields
    // skips slots without a box.
    textBox(20, 1140, companyTop, 5400, Qt::AlignLeft);
    caption(QStringLiteral("　〒"), 240, companyTop + RowStep + 45, 900, Qt::AlignLeft);
    textBox(23, 1140, companyTop + RowStep, 1200, Qt::AlignLeft);
    caption(QStringLiteral("　住　所"), 240, companyTop + 2 * RowStep + 45, 900, Qt::AlignLeft);
    textBox(24, 1140, companyTop + 2 * RowStep, 7365, Qt::AlignLeft);
    textBox(25, 1140, companyTop + 3 * RowStep, 7365, Qt::AlignLeft);
    caption(QStringLiteral("　TEL"), 240, companyTop + 4 * RowStep + 45, 900, Qt::AlignLeft);
    textBox(26, 1140, companyTop + 4 * RowStep, 2400, Qt::AlignLeft);
    caption(QStringLiteral("　FAX"), 240, companyTop + 5 * RowStep + 45, 900, Qt::AlignLeft);
    textBox(27, 1140, companyTop + 5 * RowStep, 2400, Qt::AlignLeft);

    // Buttons, bottom right. The settings row cannot be deleted here.
    m_write = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("書込み"), Kit::rect(5040, 6375, 1095, 450));
    auto *del = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("削除"), Kit::rect(6240, 6375, 1095, 450));
    auto *end = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("終了"), Kit::rect(7440, 6375, 1095, 450));
    // The delete button stays disabled, so the row cannot be deleted from this screen.
    del->setEnabled(false);

    // Tab order: the end and write buttons are Tab stops here, between the first boxes.
    m_write->setFocusPolicy(Qt::StrongFocus);
    end->setFocusPolicy(Qt::StrongFocus);
    QList<QWidget *> tabs{end, m_text[1], m_write, m_text[2], m_text[3], m_text[4]};
    for (int n = 5; n <= 17; ++n)
        tabs << m_text[n];
    tabs << m_text[20];
    for (int n = 23; n <= 27; ++n)
        tabs << m_text[n];
    for (int n = 1; n <= 11; ++n)
        tabs << m_date[n];
    for (int i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs[i], tabs[i + 1]);
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();
    // Rates are formatted on entry, so the selected text is already in its stored form, and again
    // on leaving.
    for (int n : {3, 4}) {
        QLineEdit *box = m_text[n];
        f->onEnter(box, [this, box] {
            formatTaxRate(box);
            FocusFlow::selectText(box);
        });
        f->onLeave(box, [this, box] { formatTaxRate(box); });
    }
    // Each date box falls back to 00/00/00 on leaving if its text is not a date.
    for (int n = 1; n <= 11; ++n) {
        MaskEdBox *box = m_date[n];
        f->onLeave(box, [this, box] { checkDate(box); });
    }
    // The Enter order differs from Tab: the tax change date follows box 2, and tally and
    // compression dates follow the slip numbers.
    QList<QWidget *> chain{m_text[1], m_text[2], m_date[1], m_text[3], m_text[4]};
    for (int n = 5; n <= 9; ++n)
        chain << m_text[n];
    for (int n = 2; n <= 11; ++n)
        chain << m_date[n];
    for (int n = 10; n <= 17; ++n)
        chain << m_text[n];
    chain << m_text[20];
    for (int n = 23; n <= 27; ++n)
        chain << m_text[n];
    chain << m_write;
    f->chain(chain);

    // WriteOrDelete acts only with ProcMode 1, so the flag is set before the call. The focus
    // returns to box 1 with its text selected whether or not the write succeeded.
    connect(m_write, &QPushButton::clicked, this, [this] {
        wk_DB::ProcMode = 1;
        WriteOrDelete();
        m_text[1]->setFocus(Qt::OtherFocusReason);
        FocusFlow::selectText(m_text[1]);
    });
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });

    ClearFields();
    LoadRecord();
}

// Text that is not numeric is left exactly as typed.
void ControlMaster::formatTaxRate(QLineEdit *box)
{
    if (isNumeric(box->text()))
        box->setText(formatPicture(val(box->text()), TaxPicture));
}

void ControlMaster::checkDate(MaskEdBox *box)
{
    if (!isDateText(box->shownText()))
        box->setShownText(NoDateText);
}

// Text boxes are emptied and each mask box gets resetMask.
void ControlMaster::ClearFields()
{
    for (QLineEdit *box : m_text)
        if (box)
            box->clear();
    for (MaskEdBox *box : m_date)
        if (box)
            box->resetMask();
}

// With no ctl row the boxes stay as ClearFields left them. A NULL tax rate takes the plain branch
// like the other numbers.
void ControlMaster::LoadRecord()
{
    Action::run([this] {
        const auto row = Db::sys()->first(QStringLiteral("SELECT * FROM ctl"));
        if (!row)
            return;
        for (const Field &f : NumberFields) {
            const QString column = QLatin1String(f.column);
            if (isTaxBox(f.box) && !row->isNull(column))
                m_text[f.box]->setText(formatPicture(row->number(column), TaxPicture));
            else
                m_text[f.box]->setText(row->plain(column));
        }
        for (const Field &f : CompanyFields)
            m_text[f.box]->setText(row->text(QLatin1String(f.column)));
        for (const Field &f : DateFields) {
            const QString stored = row->text(QLatin1String(f.column));
            m_date[f.box]->setShownText(isDateText(stored) ? stored : NoDateText);
        }
    });
}

// Only ProcMode 1 (the write button) writes anything.
void ControlMaster::WriteOrDelete()
{
    if (wk_DB::ProcMode != 1)
        return;

    QVariantList numbers;
    for (const Field &f : NumberFields) {
        const QString typedText = m_text[f.box]->text();
        // A tax rate is first passed through TaxPicture and then sent as a number, so the stored
        // value matches what the box shows after leaving.
        numbers << (isTaxBox(f.box) ? valParam(formatPicture(val(typedText), TaxPicture)) : valParam(typedText));
    }
    QVariantList company;
    for (const Field &f : CompanyFields)
        company << m_text[f.box]->text(); // an empty box is an empty text, not NULL
    QVariantList dates;
    for (const Field &f : DateFields) {
        const QString shown = m_date[f.box]->shownText();
        // A date that isDateText rejects is stored as 00/00/00, never as typed.
        dates << (isDateText(shown) ? shown : NoDateText);
    }

    Db *db = Db::sys();
    const bool written = Action::run([&] {
        // Commit is reached only after the insert (if any) and all three updates have run.
        Transaction txn(db);
        if (!db->exists(QStringLiteral("SELECT 1 FROM ctl")))
            db->exec(QStringLiteral("INSERT INTO ctl (ctl39) VALUES (?)"), {numbers.first()});
        db->exec(updateOf(NumberFields), numbers);
        db->exec(updateOf(CompanyFields), company);
        db->exec(updateOf(DateFields), dates);
        txn.commit();
    });
    // If the write fails, the boxes keep what was typed.
    if (!written)
        return;
    // Reloading shows the values as stored, e.g. rates with one decimal and rejected dates as
    // 00/00/00.
    ClearFields();
    LoadRecord();
}
