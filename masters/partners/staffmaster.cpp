/*
 * Maintains the tan rows, with the code in box 1 (tan1) and the name in box 2 (tan2). Leaving the
 * code box looks up its name. The write and delete buttons store or remove the row for a code of
 * up to 999. Clicking the code caption brings a StaffPickList forward; a pick fills both boxes
 * back on this screen.
 */
#include "staffmaster.h"
#include "action.h"
#include "codecheck.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "masterrecord.h"
#include "partnerkit.h"
#include "textrules.h"

using namespace TextRules;

StaffMaster::StaffMaster(QWidget *parent)
    : Screen(QStringLiteral("staffmaster"), QStringLiteral("担当者保守"), 5535, 2310, parent)
{
    Kit::frameLabel(this, QStringLiteral("Label9"), Kit::rect(120, 120, 5295, 1095));
    Kit::frameLabel(this, QStringLiteral("Label10"), Kit::rect(2040, 1440, 3375, 615));

    auto *code = PartnerKit::listCaption(this, QStringLiteral("Label1"), QStringLiteral("コード"),
                                         Kit::rect(360, 360, 975, 255));
    m_text[1] = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(360, 600, 975, 375), Qt::AlignRight);
    Kit::label(this, QStringLiteral("Label2"), QStringLiteral("担　　　当　　　者　　　名"),
               Kit::rect(1320, 360, 3855, 255), Qt::AlignCenter);
    m_text[2] = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(1320, 600, 3855, 375));

    auto *write = Kit::button(this, QStringLiteral("update_t"), QStringLiteral("書込み"), Kit::rect(2160, 1560, 975, 375));
    auto *del = Kit::button(this, QStringLiteral("update_d"), QStringLiteral("削除"), Kit::rect(3240, 1560, 975, 375));
    auto *end = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("終了"), Kit::rect(4320, 1560, 975, 375));

    setTabOrder(m_text[1], m_text[2]);
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();
    f->onLeave(m_text[1], [this] { lookupCode(); });
    f->chain({m_text[1], m_text[2], write});

    connect(code, &ClickLabel::clicked, this, &StaffMaster::openPickList);
    MasterRecord::connectButtons(write, del, this, [this] { WriteOrDelete(); });
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
}

void StaffMaster::ClearFields()
{
    m_text[1]->clear();
    m_text[2]->clear();
}

void StaffMaster::lookupCode()
{
    // Emptied first so that an unknown code leaves no stale name behind.
    m_text[2]->clear();
    Action::run([this] {
        if (const auto row = MasterRecord::find(QStringLiteral("tan"), QStringLiteral("tan1"), m_text[1]->text()))
            MasterRecord::showText(m_text[2], *row, QStringLiteral("tan2"));
    });
}

void StaffMaster::WriteOrDelete()
{
    // A code over 999 or not a code shows the message and stores nothing.
    const auto code = checkedCode(m_text[1]->text(), 999, QStringLiteral("コードは３桁以内で設定して下さい。"));
    if (!code)
        return;
    // The last text is the message used when the code has no row.
    const MasterRecord record{QStringLiteral("tan"), {QStringLiteral("tan1")}, {*code},
                              QStringLiteral("担当者が存在しません。")};
    if (!record.writeOrDelete({QStringLiteral("tan2")}, {m_text[2]->text()}))
        return;
    // The boxes clear and the focus returns only after a successful write or delete.
    ClearFields();
    m_text[1]->setFocus(Qt::OtherFocusReason);
}

void StaffMaster::openPickList()
{
    m_text[1]->setFocus(Qt::OtherFocusReason);
    // m_list tracks the one list; bringToFront gets a list built by the lambda.
    ChildWindows::bringToFront(m_list, this, [this] { return new StaffPickList(this); });
}

StaffPickList::StaffPickList(StaffMaster *target)
    : MasterPickList(QStringLiteral("staffmaster_01"), QStringLiteral("担当者一覧表示"), 5295,
                     {QStringLiteral("tan"), QStringLiteral("tan1"), QStringLiteral("tan2"), QStringLiteral("000")}),
      m_target(target)
{
    // List client width 5805 and list width 5295; the two buttons sit at lefts 240 and 1440.
    PartnerKit::layoutList(this, 5805, 5295, 240, 1440, 5535);
}

bool StaffPickList::showPicked(const Row &row)
{
    // A pick made after the staff screen has closed is refused.
    if (!m_target)
        return false;
    MasterRecord::showNumber(m_target->box(1), row, QStringLiteral("tan1"));
    MasterRecord::showText(m_target->box(2), row, QStringLiteral("tan2"));
    return true;
}
