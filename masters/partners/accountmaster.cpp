/*
 * Builds the account master: a code box, a name box, four class radio buttons in one exclusive
 * group, and write, delete and end buttons. Leaving the code box looks up the kam row and shows
 * its name and class. Writing checks the code, stores kam2 and, when a button is chosen, kam3
 * through MasterRecord, then clears both boxes but keeps the class. The "コード" caption opens
 * AccountPickList, which writes a pick back through box() and showClass. It holds the screen in a
 * QPointer, so a pick after the screen is gone does nothing.
 */
#include "accountmaster.h"
#include "action.h"
#include "codecheck.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "masterrecord.h"
#include "partnerkit.h"
#include "textrules.h"

#include <QGroupBox>

using namespace TextRules;

AccountMaster::AccountMaster(QWidget *parent)
    : Screen(QStringLiteral("accountmaster"), QStringLiteral("科目名保守"), 5535, 3495, parent)
{
    Kit::frameLabel(this, QStringLiteral("Label9"), Kit::rect(120, 120, 5295, 2295));
    Kit::frameLabel(this, QStringLiteral("Label10"), Kit::rect(2040, 2640, 3375, 615));

    auto *code = PartnerKit::listCaption(this, QStringLiteral("Label1"), QStringLiteral("コード"),
                                         Kit::rect(360, 360, 975, 255));
    m_text[1] = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(360, 600, 975, 375), Qt::AlignRight);
    Kit::label(this, QStringLiteral("Label2"), QStringLiteral("科　　　目　　　名"), Kit::rect(1320, 360, 3855, 255),
               Qt::AlignCenter);
    m_text[2] = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(1320, 600, 3855, 375));

    // The radio buttons are children of this group box, so their places are relative to it.
    auto *frame = new QGroupBox(QStringLiteral(" 科目分類 "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(Kit::rect(1320, 1080, 3855, 1095));
    // Button ids 0..3 equal the stored class values, so checkedId gives the class directly and
    // showClass can index m_option with a stored value.
    m_group = new QButtonGroup(this);
    struct Place { const char *caption; int l, t, w; };
    const Place places[] = {{"材料費", 360, 360, 1335}, {"外注費", 2040, 360, 1215},
                            {"購入品費", 360, 720, 1215}, {"経   費", 2040, 720, 975}};
    for (int i = 0; i < 4; ++i) {
        m_option[i] = new QRadioButton(QString::fromUtf8(places[i].caption), frame);
        m_option[i]->setObjectName(Kit::arrayName(QStringLiteral("Option1"), i));
        // a little taller than the caption so that the text is not cut
        m_option[i]->setGeometry(Kit::rect(places[i].l, places[i].t - 45, places[i].w, 270));
        m_group->addButton(m_option[i], i);
    }
    // A new screen starts with class 0 chosen.
    m_option[0]->setChecked(true);

    auto *write = Kit::button(this, QStringLiteral("update_t"), QStringLiteral("書込み"), Kit::rect(2160, 2760, 975, 375));
    auto *del = Kit::button(this, QStringLiteral("update_d"), QStringLiteral("削除"), Kit::rect(3240, 2760, 975, 375));
    auto *end = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("終了"), Kit::rect(4320, 2760, 975, 375));

    // The option buttons are reachable with Tab, but they are not in the chain below.
    setTabOrder(m_text[1], m_text[2]);
    setTabOrder(m_text[2], m_option[0]);
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();
    f->onLeave(m_text[1], [this] { lookupCode(); });
    f->chain({m_text[1], m_text[2], write});

    connect(code, &ClickLabel::clicked, this, &AccountMaster::openPickList);
    MasterRecord::connectButtons(write, del, this, [this] { WriteOrDelete(); });
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
}

int AccountMaster::chosenClass() const
{
    // QButtonGroup returns -1 here when no button is checked.
    return m_group->checkedId();
}

void AccountMaster::showClass(const QVariant &stored)
{
    bool ok = false;
    // A null value leaves ok false, so no button is chosen. A stored 2 checks button 2; 2.5 fails
    // value == index, and 4 is out of range, so both clear every button.
    const double value = stored.isNull() ? -1 : stored.toDouble(&ok);
    const int index = int(value);
    if (ok && value == index && index >= 0 && index <= 3) {
        m_option[index]->setChecked(true);
        return;
    }
    // no button stands for such a class: none is chosen
    m_group->setExclusive(false);
    for (QRadioButton *b : m_option)
        b->setChecked(false);
    m_group->setExclusive(true);
}

// The option buttons are left alone here.
void AccountMaster::ClearFields()
{
    m_text[1]->clear();
    m_text[2]->clear();
}

void AccountMaster::lookupCode()
{
    // The name is cleared first, so a code with no row shows an empty name.
    m_text[2]->clear();
    Action::run([this] {
        const auto row = MasterRecord::find(QStringLiteral("kam"), QStringLiteral("kam1"), m_text[1]->text());
        if (!row)
            return; // the class stays as chosen
        MasterRecord::showText(m_text[2], *row, QStringLiteral("kam2"));
        showClass(row->value(QStringLiteral("kam3")));
    });
}

void AccountMaster::WriteOrDelete()
{
    // An unusable code, or one above 9999, ends the write here.
    const auto code = checkedCode(m_text[1]->text(), 9999, QStringLiteral("コードは４桁以内で設定して下さい。"));
    if (!code)
        return;
    const MasterRecord record{QStringLiteral("kam"), {QStringLiteral("kam1")}, {*code},
                              QStringLiteral("科目が存在しません。")};
    QStringList fields{QStringLiteral("kam2")};
    QVariantList values{m_text[2]->text()};
    if (chosenClass() >= 0) { // no class chosen: the stored class stays
        fields << QStringLiteral("kam3");
        values << chosenClass();
    }
    // On failure the boxes keep their contents for correction.
    if (!record.writeOrDelete(fields, values))
        return;
    ClearFields();
    // Focus returns to the code box, ready for the next account.
    m_text[1]->setFocus(Qt::OtherFocusReason);
}

void AccountMaster::openPickList()
{
    // The code box takes focus before the list is brought up.
    m_text[1]->setFocus(Qt::OtherFocusReason);
    ChildWindows::bringToFront(m_list, this, [this] { return new AccountPickList(this); });
}

AccountPickList::AccountPickList(AccountMaster *target)
    : MasterPickList(QStringLiteral("accountmaster_01"), QStringLiteral("科目一覧表示"), 3375,
                     {QStringLiteral("kam"), QStringLiteral("kam1"), QStringLiteral("kam2"), QStringLiteral("0000")}),
      m_target(target)
{
    PartnerKit::layoutList(this, 3855, 3375, 240, 1440, 3615);
}

bool AccountPickList::showPicked(const Row &row)
{
    // With the screen closed, the QPointer is null and the pick is refused.
    if (!m_target)
        return false;
    MasterRecord::showNumber(m_target->box(1), row, QStringLiteral("kam1"));
    MasterRecord::showText(m_target->box(2), row, QStringLiteral("kam2"));
    // A pick also sets the class buttons, unlike a lookup that finds no row.
    m_target->showClass(row.value(QStringLiteral("kam3")));
    return true;
}
