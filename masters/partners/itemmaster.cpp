/*
 * Builds the purchased item master with seven boxes. Text1 holds the code, Text2 the name and
 * Text3 the unit price; Text4 and Text6 hold the account and supplier codes, and the read-only
 * Text5 and Text7 show their names. kItemQuery joins the hnm row with kam and sim, so one read
 * gives the item with both names. loadItem and the item pick list both use that query and both
 * show the result through showItem. Leaving a code box looks up only that name. Three pick lists
 * are described by kLists and indexed by the List enum. A write stores only hnm2..hnm5, so the
 * names shown are never written.
 */
#include "itemmaster.h"
#include "action.h"
#include "codecheck.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "masterrecord.h"
#include "partnerkit.h"
#include "textrules.h"

using namespace TextRules;

namespace {

// This frames a label with a plain box and returns the same label.
QLabel *boxCaption(QWidget *parent, QLabel *label)
{
    Q_UNUSED(parent);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

// The LEFT JOINs keep an item whose account or supplier code has no row. In that case sim2 or kam2
// comes back null.
const QString kItemQuery = QStringLiteral(
    "SELECT hnm.*, sim.sim2, kam.kam2 FROM (hnm LEFT JOIN kam ON hnm.hnm5 = kam.kam1) "
    "LEFT JOIN sim ON hnm.hnm4 = sim.sim1 WHERE hnm1 = ?");

} // namespace

ItemMaster::ItemMaster(QWidget *parent)
    : Screen(QStringLiteral("itemmaster"), QStringLiteral("購入品名保守"), 6990, 3750, parent)
{
    Kit::frameLabel(this, QStringLiteral("Label9"), Kit::rect(120, 120, 6735, 2535));
    Kit::frameLabel(this, QStringLiteral("Label10"), Kit::rect(3480, 2880, 3375, 615));

    auto *code = PartnerKit::listCaption(this, QStringLiteral("Label1"), QStringLiteral("コード"),
                                         Kit::rect(360, 360, 975, 255));
    boxCaption(this, code);
    m_text[1] = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(360, 600, 975, 375), Qt::AlignRight);
    boxCaption(this, Kit::label(this, QStringLiteral("Label2"), QStringLiteral("品　　　　　　　　　名"),
                                Kit::rect(1320, 360, 5295, 255), Qt::AlignCenter));
    m_text[2] = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(1320, 600, 5295, 375));
    auto *supplier = PartnerKit::listCaption(this, QStringLiteral("Label5"),
                                             QStringLiteral("仕               入               先"),
                                             Kit::rect(1320, 1080, 5295, 255));
    boxCaption(this, supplier);
    m_text[6] = Kit::textBox(this, QStringLiteral("Text6"), Kit::rect(1320, 1320, 975, 375), Qt::AlignRight);
    m_text[7] = Kit::textBox(this, QStringLiteral("Text7"), Kit::rect(2280, 1320, 4335, 375));
    boxCaption(this, Kit::label(this, QStringLiteral("Label3"), QStringLiteral("単　　価"),
                                Kit::rect(1320, 1800, 1815, 255), Qt::AlignCenter));
    m_text[3] = Kit::textBox(this, QStringLiteral("Text3"), Kit::rect(1320, 2040, 1815, 375), Qt::AlignRight);
    auto *account = PartnerKit::listCaption(this, QStringLiteral("Label4"), QStringLiteral("科　　　　　　　　　目"),
                                            Kit::rect(3120, 1800, 3495, 255));
    boxCaption(this, account);
    m_text[4] = Kit::textBox(this, QStringLiteral("Text4"), Kit::rect(3120, 2040, 735, 375), Qt::AlignHCenter);
    m_text[5] = Kit::textBox(this, QStringLiteral("Text5"), Kit::rect(3840, 2040, 2775, 375));
    // These two boxes show names from other tables, so they are not editable.
    m_text[5]->setReadOnly(true);
    m_text[7]->setReadOnly(true);

    auto *write = Kit::button(this, QStringLiteral("update_t"), QStringLiteral("書込み"), Kit::rect(3600, 3000, 975, 375));
    auto *del = Kit::button(this, QStringLiteral("update_d"), QStringLiteral("削除"), Kit::rect(4680, 3000, 975, 375));
    auto *end = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("終了"), Kit::rect(5760, 3000, 975, 375));

    // Tab visits Text7 and Text5, but the chain below skips them.
    setTabOrder(m_text[1], m_text[2]);
    setTabOrder(m_text[2], m_text[6]);
    setTabOrder(m_text[6], m_text[7]);
    setTabOrder(m_text[7], m_text[3]);
    setTabOrder(m_text[3], m_text[4]);
    setTabOrder(m_text[4], m_text[5]);
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();
    // the two name boxes are shown only: nothing happens when they are entered
    f->noSelectOnEnter(m_text[5]);
    f->noSelectOnEnter(m_text[7]);
    f->onLeave(m_text[1], [this] { loadItem(); });
    f->onLeave(m_text[4], [this] { showAccountName(); });
    f->onLeave(m_text[6], [this] { showSupplierName(); });
    // Enter moves through codes and entered values only, ending at the write button.
    f->chain({m_text[1], m_text[2], m_text[6], m_text[3], m_text[4], write});

    connect(code, &ClickLabel::clicked, this, [this] { openList(List::Items); });
    connect(supplier, &ClickLabel::clicked, this, [this] { openList(List::Suppliers); });
    connect(account, &ClickLabel::clicked, this, [this] { openList(List::Accounts); });
    MasterRecord::connectButtons(write, del, this, [this] { WriteOrDelete(); });
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
}

void ItemMaster::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // The sub-window is placed only on the first show, so later shows keep wherever it was moved
    // to.
    if (!m_placed) {
        m_placed = true;
        PartnerKit::placeChild(this, 255, 435);
    }
}

void ItemMaster::ClearFields()
{
    // Index 0 holds no box, so box numbers match the Text object names.
    for (int i = 1; i <= 7; ++i)
        m_text[i]->clear();
}

void ItemMaster::loadItem()
{
    // The code stays and everything else is cleared, so an unknown code starts a new item from
    // empty boxes.
    for (int i = 2; i <= 7; ++i)
        m_text[i]->clear();
    Action::run([this] {
        if (const auto row = Db::sys()->first(kItemQuery, {valParam(m_text[1]->text())}))
            showItem(*row);
        // no row: a new item under the typed code
    });
}

void ItemMaster::showItem(const Row &row)
{
    MasterRecord::showText(m_text[2], row, QStringLiteral("hnm2"));
    MasterRecord::showNumber(m_text[3], row, QStringLiteral("hnm3"));
    MasterRecord::showNumber(m_text[6], row, QStringLiteral("hnm4"));
    MasterRecord::showNumber(m_text[4], row, QStringLiteral("hnm5"));
    MasterRecord::showText(m_text[7], row, QStringLiteral("sim2"));
    MasterRecord::showText(m_text[5], row, QStringLiteral("kam2"));
}

void ItemMaster::showAccountName()
{
    // A code without a row, or a row without a name, leaves the name shown as it was.
    Action::run([this] {
        if (const auto row = MasterRecord::find(QStringLiteral("kam"), QStringLiteral("kam1"), m_text[4]->text()))
            MasterRecord::showText(m_text[5], *row, QStringLiteral("kam2"));
    });
}

void ItemMaster::showSupplierName()
{
    Action::run([this] {
        if (const auto row = MasterRecord::find(QStringLiteral("sim"), QStringLiteral("sim1"), m_text[6]->text()))
            MasterRecord::showText(m_text[7], *row, QStringLiteral("sim2"));
    });
}

void ItemMaster::WriteOrDelete()
{
    // The code must be a number of at most four digits, 9999 or less.
    const auto code = checkedCode(m_text[1]->text(), 9999, QStringLiteral("コードは４桁以内で設定して下さい。"));
    if (!code)
        return;
    const MasterRecord record{QStringLiteral("hnm"), {QStringLiteral("hnm1")}, {*code},
                              QStringLiteral("購入品名マスターが存在しません。")};
    // The supplier and account codes go through wholeParam and are stored as whole numbers. The
    // price goes through val.
    if (!record.writeOrDelete({QStringLiteral("hnm2"), QStringLiteral("hnm3"), QStringLiteral("hnm4"),
                               QStringLiteral("hnm5")},
                              {m_text[2]->text(), val(m_text[3]->text()), PartnerKit::wholeParam(m_text[6]->text()),
                               PartnerKit::wholeParam(m_text[4]->text())}))
        return;
    // The boxes are cleared only after a successful write or delete.
    ClearFields();
    m_text[1]->setFocus(Qt::OtherFocusReason);
}

void ItemMaster::openList(List which)
{
    const int i = int(which);
    // The list kind picks its box: Items uses Text1, Suppliers uses Text6 and Accounts uses Text4.
    // That box takes focus before the list appears.
    QLineEdit *box = which == List::Items ? m_text[1] : which == List::Suppliers ? m_text[6] : m_text[4];
    box->setFocus(Qt::OtherFocusReason);
    // Each list kind keeps its own window in m_lists[int(which)].
    ChildWindows::bringToFront(m_lists[i], this, [this, which] { return new ItemPickList(which, this); });
}

ItemPickList *ItemMaster::list(List which) const
{
    return m_lists[int(which)];
}

namespace {

// This row describes one pick list: its window, its sizes in twips, the table it lists, and which
// screen boxes a pick fills.
struct ListSetup
{
    const char *objectName;
    const char *caption;
    int clientWidth, listWidth, panelWidth;
    const char *table, *codeField, *nameField;
    int codeBox, nameBox;  // where a pick shows the code and the name
};

// Rows are indexed by int(List), so their order must stay Items, Suppliers, Accounts. For example,
// a supplier pick fills Text6 with sim1 and Text7 with sim2.
const ListSetup kLists[] = {
    {"itemmaster_01", "品名一覧表示", 5670, 5175, 5415, "hnm", "hnm1", "hnm2", 1, 2},
    {"itemmaster_02", "仕入先一覧表示", 5670, 5175, 5415, "sim", "sim1", "sim2", 6, 7},
    {"itemmaster_03", "科目一覧表示", 3855, 3375, 3615, "kam", "kam1", "kam2", 4, 5},
};

MasterPickList::Source listSource(const ListSetup &s)
{
    return {QString::fromLatin1(s.table), QString::fromLatin1(s.codeField), QString::fromLatin1(s.nameField),
            QStringLiteral("0000")};
}

} // namespace

// The row for which sets both the window's source and the layout below.
ItemPickList::ItemPickList(ItemMaster::List which, ItemMaster *target)
    : MasterPickList(QString::fromLatin1(kLists[int(which)].objectName), QString::fromUtf8(kLists[int(which)].caption),
                     kLists[int(which)].listWidth, listSource(kLists[int(which)])),
      m_which(which), m_target(target)
{
    const ListSetup &s = kLists[int(which)];
    PartnerKit::layoutList(this, s.clientWidth, s.listWidth, 240, 1440, s.panelWidth);
}

void ItemPickList::showEvent(QShowEvent *event)
{
    MasterPickList::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        // As on the screen, the list is moved only on its first show.
        PartnerKit::placeChild(this, 1890, 1815);
    }
}

bool ItemPickList::handBack(const QString &key)
{
    // Supplier and account picks use the base behaviour. Only an item is re-read with its joined
    // names.
    if (m_which != ItemMaster::List::Items)
        return MasterPickList::handBack(key);
    // an item comes with its supplier's and account's names
    if (!m_target)
        return false;
    // The screen is cleared before the read.
    m_target->ClearFields();
    const auto row = Db::sys()->first(kItemQuery, {valParam(key)});
    if (!row)
        return false; // deleted after the list was filled: the screen stays empty
    // The code is shown here because showItem fills only Text2..Text7.
    MasterRecord::showNumber(m_target->box(1), *row, QStringLiteral("hnm1"));
    m_target->showItem(*row);
    return true;
}

bool ItemPickList::showPicked(const Row &row)
{
    if (!m_target)
        return false;
    // The kLists row says which pair of boxes receives the code and name.
    const ListSetup &s = kLists[int(m_which)];
    MasterRecord::showNumber(m_target->box(s.codeBox), row, QString::fromLatin1(s.codeField));
    MasterRecord::showText(m_target->box(s.nameBox), row, QString::fromLatin1(s.nameField));
    return true;
}
