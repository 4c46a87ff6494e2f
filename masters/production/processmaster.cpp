/*
 * Builds the process maintenance screen over the kot table, with a code box, a name box and three
 * numeric boxes. Leaving the code box looks the code up and fills the other boxes. "書込み" and "削除"
 * go through MasterRecord keyed by kot1, and a successful call empties the screen. Clicking "コード"
 * opens a pick list whose choice fills all five boxes directly.
 */
#include "processmaster.h"
#include "action.h"
#include "codecheck.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "masterrecord.h"
#include "textrules.h"

using namespace TextRules;

ProcessMaster::ProcessMaster(QWidget *parent)
    : Screen(QStringLiteral("processmaster"), QStringLiteral("工程保守"), 5535, 3135, parent)
{
    Kit::frameLabel(this, QStringLiteral("Label6"), Kit::rect(120, 120, 5295, 1935));
    Kit::frameLabel(this, QStringLiteral("Label7"), Kit::rect(120, 2160, 5295, 855));

    auto *code = Kit::clickLabel(this, QStringLiteral("Label1"), QStringLiteral("コード"),
                                 Kit::rect(240, 240, 975, 255), Qt::AlignCenter);
    Kit::setForeground(code, Kit::vb(0x00C00000));
    code->setCursor(Qt::PointingHandCursor);
    m_text[1] = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(240, 495, 975, 375), Qt::AlignRight);
    Kit::label(this, QStringLiteral("Label2"), QStringLiteral("工　　　程　　　名"), Kit::rect(1320, 240, 3975, 255),
               Qt::AlignCenter);
    m_text[2] = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(1320, 495, 3975, 375));

    const char *captions[] = {"能力値", "社内チャージ", "外注チャージ"};
    // Boxes 3 to 5 sit 1680 apart: Text3 at 240, Text4 at 1920, Text5 at 3600, each under its
    // caption.
    for (int i = 3; i <= 5; ++i) {
        const int left = 240 + (i - 3) * 1680;
        Kit::label(this, QStringLiteral("Label%1").arg(i), QString::fromUtf8(captions[i - 3]),
                   Kit::rect(left, 1080, 1575, 255), Qt::AlignCenter);
        m_text[i] = Kit::textBox(this, QStringLiteral("Text%1").arg(i), Kit::rect(left, 1335, 1575, 375),
                                 Qt::AlignRight);
    }

    auto *write = Kit::button(this, QStringLiteral("update_t"), QStringLiteral("書込み"), Kit::rect(1800, 2340, 1095, 435));
    auto *del = Kit::button(this, QStringLiteral("update_d"), QStringLiteral("削除"), Kit::rect(2985, 2340, 1095, 435));
    auto *end = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("終了"), Kit::rect(4170, 2340, 1095, 435));

    // Tab runs from Text1 through Text5 in number order.
    for (int i = 1; i < 5; ++i)
        setTabOrder(m_text[i], m_text[i + 1]);
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();
    // Leaving the code box runs lookupCode, so a typed code loads its row before the cursor
    // reaches the name.
    f->onLeave(m_text[1], [this] { lookupCode(); });
    f->chain({m_text[1], m_text[2], m_text[3], m_text[4], m_text[5], write});

    connect(code, &ClickLabel::clicked, this, &ProcessMaster::openPickList);
    MasterRecord::connectButtons(write, del, this, [this] { WriteOrDelete(); });
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
}

void ProcessMaster::ClearFields()
{
    for (int i = 1; i <= 5; ++i)
        m_text[i]->clear();
}

void ProcessMaster::lookupCode()
{
    // Only the name is cleared first: when the code has no kot row, the name stays empty while
    // Text3 to Text5 keep their earlier values.
    m_text[2]->clear();
    Action::run([this] {
        const auto row = MasterRecord::find(QStringLiteral("kot"), QStringLiteral("kot1"), m_text[1]->text());
        if (!row)
            return;
        m_text[2]->setText(row->text(QStringLiteral("kot2")));
        m_text[3]->setText(row->plain(QStringLiteral("kot3")));
        m_text[4]->setText(row->plain(QStringLiteral("kot4")));
        m_text[5]->setText(row->plain(QStringLiteral("kot5")));
    });
}

void ProcessMaster::WriteOrDelete()
{
    // The code must pass checkedCode with a limit of 999; when it does not, nothing is written or
    // deleted.
    const auto code = checkedCode(m_text[1]->text(), 999, QStringLiteral("コードは３桁以内で設定して下さい。"));
    if (!code)
        return;
    const MasterRecord record{QStringLiteral("kot"), {QStringLiteral("kot1")}, {*code},
                              QStringLiteral("工程が存在しません。")};
    // The three figures are stored as val of their text, so the row holds numbers; a false result
    // leaves the screen as typed.
    if (!record.writeOrDelete({QStringLiteral("kot2"), QStringLiteral("kot3"), QStringLiteral("kot4"),
                               QStringLiteral("kot5")},
                              {m_text[2]->text(), val(m_text[3]->text()), val(m_text[4]->text()),
                               val(m_text[5]->text())}))
        return;
    // Clearing the boxes and refocusing the code box readies the screen for the next process.
    ClearFields();
    m_text[1]->setFocus(Qt::OtherFocusReason);
}

void ProcessMaster::openPickList()
{
    // Focus is put on the code box before the list window is brought up.
    m_text[1]->setFocus(Qt::OtherFocusReason);
    // m_list is a QPointer and so reads null once the list is destroyed; the lambda builds a list
    // tied to this screen when one is needed.
    ChildWindows::bringToFront(m_list, this, [this] { return new ProcessPickList(this); });
}

ProcessPickList::ProcessPickList(ProcessMaster *target)
    : MasterPickList(QStringLiteral("processmaster_01"), QStringLiteral("工程一覧表示"), 3375,
                     {QStringLiteral("kot"), QStringLiteral("kot1"), QStringLiteral("kot2"), QStringLiteral("000")}),
      m_target(target)
{
}

bool ProcessPickList::showPicked(const Row &row)
{
    // The process screen may be gone while the list stays open; the QPointer then reads null and
    // the pick is refused with false.
    if (!m_target)
        return false;
    // The code and name go through MasterRecord's helpers and the three figures in plain form,
    // matching how lookupCode fills the same boxes.
    MasterRecord::showNumber(m_target->box(1), row, QStringLiteral("kot1"));
    MasterRecord::showText(m_target->box(2), row, QStringLiteral("kot2"));
    m_target->box(3)->setText(row.plain(QStringLiteral("kot3")));
    m_target->box(4)->setText(row.plain(QStringLiteral("kot4")));
    m_target->box(5)->setText(row.plain(QStringLiteral("kot5")));
    return true;
}
