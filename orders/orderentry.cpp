/*
 * Order entry screen: it loads an order into the boxes by year and serial, looks up customer,
 * staff and product as their boxes are left, keeps the amount as quantity times price, and writes
 * or deletes the zmm record inside a transaction through OrderRules. Pick lists for orders,
 * customers, staff and products hand a choice back through showOrder, takeCustomer, takeStaff or a
 * closure; the take methods move the focus before they fill boxes, so a pending leave action
 * cannot overwrite the pick. The new-product dialog shares this screen's product-list slot and
 * returns its code box to Text14. m_costs and m_route hold what the last product lookup found.
 */
#include "orderentry.h"
#include "action.h"
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "masterrecord.h"
#include "messages.h"
#include "newproduct.h"
#include "orderlist.h"
#include "ordernumber.h"
#include "productmaster.h"
#include "textrules.h"
#include "wkdb.h"

using namespace TextRules;

namespace {

const QColor Blue = Kit::vb(0x00C00000);
const QColor Pink = Kit::vb(0x00C0C0FF);

const QString InputError = QStringLiteral("入力エラー");

// Builds the captions that open a list when clicked: blue text and a pointing-hand cursor.
ClickLabel *blueCaption(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    ClickLabel *l = Kit::clickLabel(parent, name, text, r, Qt::AlignCenter);
    Kit::setForeground(l, Blue);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QRect &r)
{
    return Kit::label(parent, name, text, r, Qt::AlignCenter);
}

// " " + the name, or nothing when the field holds no value.
QString shownName(const Row &row, const QString &field)
{
    // Yields " " plus the name, so shown names carry a leading space; takeCustomer and the write
    // read them back with that space.
    return row.isNull(field) ? QString() : QStringLiteral(" ") + row.text(field);
}

// Two-digit year of Clock::today(). It fills Text1 when the screen opens and each time
// ClearOrderFields runs.
QString currentYear()
{
    return Clock::today().toString(QStringLiteral("yy"));
}

// LEFT JOIN, so a customer without sales staff still returns a row. Its tan fields are then null
// and setStaffFrom leaves the staff boxes alone. The single parameter is the customer code.
const QString CustomerSql = QStringLiteral(
    "SELECT tmm.*, tan.* FROM tmm LEFT JOIN tan ON tmm.tmm18 = tan.tan1 WHERE tmm1 = ?");

} // namespace

OrderEntry::OrderEntry(QWidget *parent)
    : Screen(QStringLiteral("orderentry"), QStringLiteral("受注入力"), 8895, 4335, parent)
{
    Kit::frameLabel(this, QStringLiteral("Label5"), Kit::rect(120, 120, 8655, 3255));

    // band 1: order number and the four dates
    m_orderCaption = blueCaption(this, QStringLiteral("Label1"), QStringLiteral("受　注　№"), Kit::rect(360, 360, 1455, 240));
    m_text[1] = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(360, 600, 495, 375), Qt::AlignCenter);
    m_text[2] = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(840, 600, 975, 375), Qt::AlignRight);
    const struct
    {
        const char *label;
        const char *text;
        int left;
    } dates[] = {{"Label3", "客先納期", 1800}, {"Label4", "受　注　日", 2880}, {"Label6", "製造納期", 3960},
                 {"Label7", "製造完了日", 7440}};
    // m_date is indexed from 1 to match MaskEdBox1..4, so entry i takes dates[i - 1].
    for (int i = 1; i <= 4; ++i) {
        const auto &d = dates[i - 1];
        caption(this, QLatin1String(d.label), QString::fromUtf8(d.text), Kit::rect(d.left, 360, 1095, 240));
        m_date[i] = Kit::maskBox(this, QStringLiteral("MaskEdBox%1").arg(i), QStringLiteral("##/##/##"),
                                 Kit::rect(d.left, 600, 1095, 375));
        m_date[i]->setAlignment(Qt::AlignCenter);
    }

    // band 2: customer and sales staff
    m_customerCaption = blueCaption(this, QStringLiteral("Label8"), QStringLiteral("得　　　　　意　　　　　先　　　　　名"),
                                    Kit::rect(360, 1080, 4695, 240));
    m_text[7] = Kit::textBox(this, QStringLiteral("Text7"), Kit::rect(360, 1320, 855, 375), Qt::AlignCenter);
    m_customerName = Kit::label(this, QStringLiteral("Label10"), QString(), Kit::rect(1200, 1320, 3855, 375));
    m_staffCaption = blueCaption(this, QStringLiteral("Label9"), QStringLiteral("営　　業　　担　　当　　者"),
                                 Kit::rect(5040, 1080, 3495, 240));
    m_text[9] = Kit::textBox(this, QStringLiteral("Text9"), Kit::rect(5040, 1320, 855, 375), Qt::AlignCenter);
    m_staffName = Kit::label(this, QStringLiteral("Label11"), QString(), Kit::rect(5880, 1320, 2655, 375));
    for (QLabel *l : {m_customerName, m_staffName}) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        Kit::setBackground(l, Pink);
    }

    // band 3: the customer's contact persons (shown, never stored)
    caption(this, QStringLiteral("Label15"),
            QStringLiteral("客　　　　　　　先　　　　　　　担　　　　　　　当　　　　　　　者"),
            Kit::rect(360, 1800, 8175, 240));
    m_text[12] = Kit::textBox(this, QStringLiteral("Text12"), Kit::rect(360, 2040, 4095, 375));
    m_text[13] = Kit::textBox(this, QStringLiteral("Text13"), Kit::rect(4440, 2040, 4095, 375));
    Kit::setBackground(m_text[12], Pink);
    Kit::setBackground(m_text[13], Pink);

    // band 4: product, item name, quantity, unit price, amount
    m_productCaption = blueCaption(this, QStringLiteral("Label2"), QStringLiteral("受　　　　　注　　　　　品　　　　　名"),
                                   Kit::rect(360, 2520, 4695, 240));
    m_text[14] = Kit::textBox(this, QStringLiteral("Text14"), Kit::rect(360, 2760, 615, 375), Qt::AlignRight);
    m_text[3] = Kit::textBox(this, QStringLiteral("Text3"), Kit::rect(960, 2760, 4095, 375));
    const struct
    {
        const char *label;
        const char *text;
        int box, left, width;
    } figures[] = {{"Label12", "数　量", 8, 5040, 1095}, {"Label13", "単　価", 10, 6120, 1095},
                   {"Label14", "金　額", 11, 7200, 1335}};
    // f.box is both the m_text index and the control number: 8 is quantity, 10 unit price and 11
    // amount.
    for (const auto &f : figures) {
        caption(this, QLatin1String(f.label), QString::fromUtf8(f.text), Kit::rect(f.left, 2520, f.width, 240));
        m_text[f.box] = Kit::textBox(this, QStringLiteral("Text%1").arg(f.box), Kit::rect(f.left, 2760, f.width, 375),
                                     Qt::AlignRight);
    }

    m_newProduct = Kit::button(this, QStringLiteral("Command5"), QStringLiteral("新規受注品"), Kit::rect(3960, 3720, 1215, 375));
    m_write = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("書込み"), Kit::rect(5520, 3720, 975, 375));
    m_delete = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("削除"), Kit::rect(6600, 3720, 975, 375));
    m_end = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("終了"), Kit::rect(7680, 3720, 975, 375));

    const QList<QWidget *> tabs{m_text[1],  m_text[2],  m_date[1], m_date[2], m_date[3], m_date[4],
                                m_text[7],  m_text[9],  m_text[12], m_text[13], m_text[14], m_text[3],
                                m_text[8],  m_text[10], m_text[11], m_newProduct, m_write, m_delete,
                                m_end};
    // Links each control to the next in the list, giving Tab order Text1 through 終了.
    for (int i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs.at(i), tabs.at(i + 1));
    setStartFocus(m_text[1]);

    FocusFlow *f = flow();
    f->watchAll();
    f->chain({m_text[1], m_text[2], m_date[1], m_date[2], m_date[3], m_text[7]});
    // MaskEdBox4 is not in the chain above, but it is led to Text7 as well.
    f->setNext(m_date[4], m_text[7]);
    f->chain({m_text[9], m_text[14], m_text[3], m_text[8], m_text[10], m_text[11], m_write});
    // the contact lines have no handler of their own
    f->noSelectOnEnter(m_text[12]);
    f->noSelectOnEnter(m_text[13]);
    // Enter in Text7 goes to customerEnter rather than a fixed next box, so where the focus lands
    // depends on whether a staff code is present.
    connect(m_text[7], &QLineEdit::returnPressed, this, &OrderEntry::customerEnter);

    f->onLeave(m_text[2], [this] { loadOrder(); });
    f->onLeave(m_text[7], [this] { lookupCustomer(); });
    f->onLeave(m_text[9], [this] { lookupStaff(); });
    f->onLeave(m_text[14], [this] { lookupProduct(); });
    f->onLeave(m_text[8], [this] { amountLeft(m_text[8]); });
    f->onLeave(m_text[10], [this] { amountLeft(m_text[10]); });
    // Only dates 1 to 3 get a leave action. MaskEdBox4, the completion date, may stay as an empty
    // mask, and the write accepts it in that state.
    for (int i = 1; i <= 3; ++i)
        f->onLeave(m_date[i], [this, i] { dateLeft(m_date[i]); });

    // Both buttons run WriteOrDeleteOrder, which chooses its path by wk_DB::ProcMode. The focus
    // returns to Text1 whether the write or delete succeeded or was refused.
    MasterRecord::connectButtons(m_write, m_delete, this, [this] {
        WriteOrDeleteOrder();
        m_text[1]->setFocus(Qt::OtherFocusReason);
    });
    connect(m_end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
    connect(m_newProduct, &QPushButton::clicked, this, &OrderEntry::openNewProduct);
    connect(m_orderCaption, &ClickLabel::clicked, this, &OrderEntry::openOrderList);
    connect(m_productCaption, &ClickLabel::clicked, this, &OrderEntry::openProductList);
    connect(m_customerCaption, &ClickLabel::clicked, this, &OrderEntry::openCustomerList);
    connect(m_staffCaption, &ClickLabel::clicked, this, &OrderEntry::openStaffList);

    m_text[1]->setText(currentYear());
}

// The dialog can outlive this screen. Clearing its handBack means a later close of the dialog
// calls nothing here.
OrderEntry::~OrderEntry()
{
    if (m_dialog)
        m_dialog->setHandBack(nullptr);
}

OrderPickList *OrderEntry::orderList() const { return m_orderList; }
CustomerPickList *OrderEntry::customerList() const { return m_customerList; }
OrderStaffPickList *OrderEntry::staffList() const { return m_staffList; }
ProductPickList *OrderEntry::productList() const { return m_productList; }
NewProductDialog *OrderEntry::newProductDialog() const { return m_dialog; }

// Text1 gets the current year instead of being emptied, and the dates go back to the empty mask.
// The contact lines Text12 and Text13, m_costs and m_route are left as they are.
void OrderEntry::ClearOrderFields()
{
    for (int n : {2, 3, 7, 9})
        m_text[n]->clear();
    m_customerName->clear();
    m_staffName->clear();
    m_text[1]->setText(currentYear());
    for (int n : {8, 10, 11, 14})
        m_text[n]->clear();
    for (int i = 1; i <= 4; ++i)
        m_date[i]->resetMask();
}

// ---------------------------------------------------------------------------
// Leave actions

void OrderEntry::loadOrder()
{
    // Text14 and dates 1 to 3 are not cleared here. If the typed number has no stored order, they
    // keep what was shown before.
    for (int n : {3, 7, 9, 8, 10, 11})
        m_text[n]->clear();
    m_customerName->clear();
    m_staffName->clear();
    bool found = false;
    // fromBoxes yields nothing for a year and serial it cannot combine, and then no lookup runs.
    // Action::run wraps the query, so found stays false if the lookup fails.
    if (const auto number = OrderNumber::fromBoxes(m_text[1]->text(), m_text[2]->text()))
        Action::run([&] { found = showOrder(*number); });
    // a new order starts open, whatever the previous order showed
    if (!found)
        m_date[4]->resetMask();
}

// loadOrder passes only the number, which keeps the boxes just typed. The order list passes
// withNumber true so that Text1 and Text2 are rewritten from zmm2 and zmm3.
bool OrderEntry::showOrder(qint32 number, bool withNumber)
{
    const auto order = Db::sys()->first(QStringLiteral("SELECT * FROM zmm WHERE zmm1 = ?"), {number});
    if (!order)
        return false;
    const Row &r = *order;
    auto text = [&](QLineEdit *box, const char *field) { MasterRecord::showNumber(box, r, QLatin1String(field)); };
    auto name = [&](QLabel *label, const char *field) {
        if (!r.isNull(QLatin1String(field)))
            label->setText(r.text(QLatin1String(field)));
    };
    // A null figure leaves the box as it was, since loadOrder has already emptied it. A value of
    // 1234567 shows as "1,234,567".
    auto figure = [&](QLineEdit *box, const char *field) {
        if (!r.isNull(QLatin1String(field)))
            box->setText(formatPicture(r.number(QLatin1String(field)), QStringLiteral("###,###,##0")));
    };
    // a date field without a date empties its box: nothing of the order shown before stays
    auto date = [&](MaskEdBox *box, const char *field) {
        const QDate d = r.date(QLatin1String(field));
        if (d.isValid())
            box->setShownText(dateText(d));
        else
            box->resetMask();
    };
    if (withNumber) {
        text(m_text[1], "zmm2");
        text(m_text[2], "zmm3");
    }
    MasterRecord::showText(m_text[3], r, QStringLiteral("zmm4"));
    // Field-to-box mapping, matching the write: zmm5 customer due → MaskEdBox1, zmm6 completion →
    // MaskEdBox4, zmm10 order date → MaskEdBox2, zmm30 manufacturing due → MaskEdBox3.
    date(m_date[1], "zmm5");
    date(m_date[4], "zmm6");
    date(m_date[2], "zmm10");
    text(m_text[7], "zmm11");
    name(m_customerName, "zmm12");
    text(m_text[9], "zmm13");
    name(m_staffName, "zmm14");
    figure(m_text[8], "zmm16");
    figure(m_text[10], "zmm17");
    figure(m_text[11], "zmm18");
    date(m_date[3], "zmm30");
    text(m_text[14], "zmm19");
    return true;
}

// A null tan1, as for a customer with no staff through the LEFT JOIN, leaves Text9 and the staff
// name untouched.
void OrderEntry::setStaffFrom(const Row &row)
{
    if (row.isNull(QStringLiteral("tan1")))
        return;
    m_text[9]->setText(row.plain(QStringLiteral("tan1")));
    m_staffName->setText(shownName(row, QStringLiteral("tan2")));
}

// Each contact line shows as " A : B" from two tmm fields. When both fields are empty the box
// keeps its previous text, because neither box is cleared here.
void OrderEntry::showContacts(const Row &row)
{
    const struct
    {
        const char *a, *b;
        int box;
    } lines[] = {{"tmm14", "tmm15", 12}, {"tmm16", "tmm17", 13}};
    for (const auto &l : lines) {
        const QString a = row.text(QLatin1String(l.a));
        const QString b = row.text(QLatin1String(l.b));
        if (!a.isEmpty() || !b.isEmpty())
            m_text[l.box]->setText(QStringLiteral(" ") + a + QStringLiteral(" : ") + b);
    }
}

void OrderEntry::lookupCustomer()
{
    m_customerName->clear();
    // Read before the lookup. Staff is proposed only when Text9 was empty, so a staff code the
    // user typed is kept. An unknown customer leaves the name empty and changes nothing else.
    const bool proposeStaff = m_text[9]->text().isEmpty();
    Action::run([&] {
        const auto row = Db::sys()->first(CustomerSql, {valParam(m_text[7]->text())});
        if (!row)
            return;
        m_customerName->setText(shownName(*row, QStringLiteral("tmm2")));
        if (proposeStaff)
            setStaffFrom(*row);
        showContacts(*row);
    });
}

// A pick hands its record back into the screen with the focus already in the
// box it names: the box the user was in is left first (a serial typed but not
// yet left loads its order then), so its leave action cannot overwrite the pick.
void OrderEntry::focusForHandBack(QLineEdit *box)
{
    Frame::raiseChild(this);
    flow()->moveFocus(box);
}

// Unlike lookupCustomer, this overwrites the staff whenever the customer has one. An unknown code
// empties the code box and the name and returns false to the pick list.
bool OrderEntry::takeCustomer(const QVariant &code)
{
    const auto row = Db::sys()->first(CustomerSql, {code});
    if (!row) {
        m_text[7]->clear();
        m_customerName->clear();
        return false;
    }
    // Focus moves before the boxes are filled, so a leave action fired by the move cannot
    // overwrite the picked customer.
    focusForHandBack(m_text[9]);
    m_text[7]->clear();
    m_customerName->clear();
    if (!row->isNull(QStringLiteral("tmm1")))
        m_text[7]->setText(row->plain(QStringLiteral("tmm1")));
    m_customerName->setText(shownName(*row, QStringLiteral("tmm2")));
    setStaffFrom(*row);
    showContacts(*row);
    FocusFlow::selectText(m_text[9]);
    return true;
}

void OrderEntry::lookupStaff()
{
    m_staffName->clear();
    Action::run([this] {
        const auto row = MasterRecord::find(QStringLiteral("tan"), QStringLiteral("tan1"), m_text[9]->text());
        if (row)
            m_staffName->setText(shownName(*row, QStringLiteral("tan2")));
    });
}

// The focus goes on to the item name, Text3. An unknown code returns false and changes no box.
bool OrderEntry::takeStaff(const QVariant &code)
{
    const auto row = Db::sys()->first(QStringLiteral("SELECT * FROM tan WHERE tan1 = ?"), {code});
    if (!row)
        return false;
    focusForHandBack(m_text[3]);
    setStaffFrom(*row);
    FocusFlow::selectText(m_text[3]);
    return true;
}

void OrderEntry::lookupProduct()
{
    // The route is dropped first, so a failed or skipped lookup leaves no route from an earlier
    // product.
    m_route.clear();
    Action::run([this] {
        OrderRules::Product product;
        // A code whose val is 0, such as "0", skips the lookup: product.found stays false, the
        // price is emptied and the costs are reset. Text3 is cleared only when a lookup is
        // attempted.
        if (val(m_text[14]->text()) != 0) {
            m_text[3]->clear();
            product = OrderRules::readProduct(Db::sys(), m_text[14]->text());
        }
        if (!product.found) {
            m_text[10]->clear();
            m_costs = {};
            return;
        }
        // A product without a name leaves Text3 empty.
        if (product.hasName)
            m_text[3]->setText(product.name);
        m_costs = product.costs;
        // The price box takes the cost entry at index 9 of what the product read returned.
        m_text[10]->setText(m_costs[9].toText());
        m_route = product.route;
    });
}

void OrderEntry::amountLeft(QLineEdit *box)
{
    // The amount is computed from the texts as they stand, before the box just left is regrouped
    // by groupedText.
    m_text[11]->setText(OrderRules::amountText(m_text[8]->text(), m_text[10]->text()));
    box->setText(OrderRules::groupedText(box->text()));
}

void OrderEntry::dateLeft(MaskEdBox *box)
{
    // Any text that is not a date, including the untouched mask, becomes today's date. Dates 1 to
    // 3 are therefore never left empty.
    if (!isDateText(box->shownText()))
        box->setShownText(dateText(Clock::today()));
}

void OrderEntry::customerEnter()
{
    // a customer with a known sales staff member goes on to the product,
    // any other stops in the staff box
    if (m_text[9]->text().isEmpty())
        m_text[9]->setFocus(Qt::TabFocusReason);
    if (!m_text[9]->text().isEmpty())
        m_text[14]->setFocus(Qt::TabFocusReason);
}

// ---------------------------------------------------------------------------
// Write and delete

void OrderEntry::WriteOrDeleteOrder()
{
    const double serial = val(m_text[2]->text());
    // The range test runs first: 123456 gets the five-digit message, while 0 or 12.5 gets the "set
    // the serial" message.
    if (serial > 99999) {
        Messages::exclaim(QStringLiteral("受注連番は５桁以内で設定して下さい。"), InputError);
        return;
    }
    if (serial == 0 || !isWhole(serial)) {
        Messages::exclaim(QStringLiteral("受注連番を設定して下さい。"), InputError);
        return;
    }
    // Even with a valid serial, the year and serial can still fail to form an order number.
    const auto number = OrderNumber::fromBoxes(m_text[1]->text(), m_text[2]->text());
    if (!number) {
        Messages::exclaim(QStringLiteral("受注№が不正です。"), InputError);
        return;
    }
    Db *db = Db::sys();

    // Delete path: the order must exist, and a failed existence query stops here. wk_DB::MsgAnswer
    // records the answer as 6 for yes and 7 for no.
    if (wk_DB::ProcMode == 2) {
        bool found = false;
        if (!Action::run([&] { found = OrderRules::orderExists(db, *number); }))
            return;
        if (!found) {
            Messages::exclaim(QStringLiteral("受注が存在しません。"), QStringLiteral("削除エラー"));
            return;
        }
        const bool yes = Messages::ask(QStringLiteral("削除してもよろしいですか？\n"
                                                      "削除受注に対する計画や進捗に影響が出る恐れがあります。\n"
                                                      "( 復旧は出来ません )"),
                                       QStringLiteral("削除確認"));
        wk_DB::MsgAnswer = yes ? 6 : 7;
        if (yes && !Action::run([&] {
                // Committed only if deleteOrder returns normally. Otherwise Action::run reports
                // failure and the boxes keep their values.
                Transaction txn(db);
                OrderRules::deleteOrder(db, *number);
                txn.commit();
            }))
            return;
        ClearOrderFields();
        return;
    }
    // Any ProcMode other than 1 or 2 does nothing.
    if (wk_DB::ProcMode != 1)
        return;

    // Only the completion date is checked here; the other three dates rely on dateLeft having
    // replaced non-dates. The empty mask "__/__/__" is let through as a completion date not yet
    // set.
    const QString completion = m_date[4]->shownText();
    const QString emptyMask = QStringLiteral("__/__/__");
    if (completion != emptyMask && !isDateText(completion)) {
        Messages::exclaim(QStringLiteral("製造完了日が不正です。"), InputError);
        return;
    }
    OrderRules::OrderInput o;
    o.number = *number;
    o.yearText = m_text[1]->text();
    o.serialText = m_text[2]->text();
    o.itemName = m_text[3]->text();
    o.customerDue = parseDateText(m_date[1]->shownText());
    o.completion = parseDateText(completion);
    o.manufacturingDue = parseDateText(m_date[3]->shownText());
    o.orderDate = parseDateText(m_date[2]->shownText());
    o.customerText = m_text[7]->text();
    o.staffText = m_text[9]->text();
    o.productText = m_text[14]->text();
    // The names are taken from the labels as shown, including the leading space that shownName
    // adds.
    o.customerName = m_customerName->text();
    o.staffName = m_staffName->text();
    o.quantityText = m_text[8]->text();
    o.priceText = m_text[10]->text();
    o.amountText = m_text[11]->text();
    // The boxes are cleared only after the transaction commits. A failed write leaves everything
    // on screen for correction.
    if (!Action::run([&] {
            Transaction txn(db);
            OrderRules::writeOrder(db, o);
            txn.commit();
        }))
        return;
    ClearOrderFields();
}

// ---------------------------------------------------------------------------
// Child windows

void OrderEntry::openOrderList()
{
    // The QPointer lets a pick made after this screen is gone return false instead of touching
    // freed widgets.
    QPointer<OrderEntry> self(this);
    OrderPickList::reopen(m_orderList, this, QStringLiteral("orderentry_01"), [self](qint32 number) {
        // the stored order goes into the boxes; no box takes the focus and nothing is looked up
        return self && self->showOrder(number, true);
    });
}

void OrderEntry::openCustomerList()
{
    ChildWindows::reopen(m_customerList, this, [this] { return new CustomerPickList(this); });
}

void OrderEntry::openStaffList()
{
    ChildWindows::reopen(m_staffList, this, [this] { return new OrderStaffPickList(this); });
}

void OrderEntry::openProductList()
{
    // The focus moves into Text14 first, leaving the previous box so its leave action runs now.
    // Any open product list is then closed and opened afresh, so its target is this screen.
    // Because the dialog shares this slot, this also closes a list the dialog opened.
    flow()->moveFocus(m_text[14]);
    if (m_productList) {
        Frame::closeChild(m_productList);
        m_productList = nullptr;
    }
    QPointer<OrderEntry> self(this);
    ProductPickList::open(m_productList, this, [self](const QString &code) {
        if (!self)
            return;
        // Only the code is placed here; the product lookup runs when Text14 is next left.
        self->m_text[14]->setText(code);
        Frame::raiseChild(self);
    });
}

void OrderEntry::openNewProduct()
{
    QPointer<OrderEntry> self(this);
    // It is called with closing false when a write starts, which only sets the code, and with
    // closing true when the dialog closes. On closing, the focus moves to Text14 first, then the
    // code is set and selected.
    auto handBack = [self](const QString &code, bool closing) {
        if (!self)
            return;
        if (closing)
            self->focusForHandBack(self->m_text[14]);
        self->m_text[14]->setText(code);
        if (closing)
            FocusFlow::selectText(self->m_text[14]);
    };
    ChildWindows::reopen(m_dialog, this, [&] {
        auto *dialog = new NewProductDialog(handBack);
        // The dialog uses this screen's slot, so the order screen and the dialog open the same
        // single product list.
        dialog->shareProductList(&m_productList);
        return dialog;
    });
}

// ---------------------------------------------------------------------------
// Pick lists

CustomerPickList::CustomerPickList(OrderEntry *target)
    : PickList(QStringLiteral("orderentry_02"), QStringLiteral("得意先一覧表示"), 5175), m_target(target)
{
    // The pattern box starts as "*" and is passed to addRows as the name filter each time rows are
    // filled.
    m_pattern = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(240, 240, 2295, 375));
    m_pattern->setText(QStringLiteral("*"));
    m_pattern->setToolTip(QStringLiteral("得意先名入力"));
    startButton()->setGeometry(Kit::rect(2640, 240, 1215, 375));
    backButton()->setGeometry(Kit::rect(3960, 240, 1215, 375));
    setTabOrder(m_pattern, startButton());
    setTabOrder(startButton(), backButton());
    setTabOrder(backButton(), list1());
    flow()->watch(m_pattern);
    setStartFocus(m_pattern);
}

void CustomerPickList::fillRows()
{
    // Codes are read from tmm in code order and shown with the picture "0000"; the staff list
    // further down uses "000".
    addRows(QStringLiteral("SELECT tmm1, tmm2 FROM tmm ORDER BY tmm1"), QStringLiteral("tmm1"), QStringLiteral("tmm2"),
            QStringLiteral("0000"), m_pattern->text());
}

bool CustomerPickList::handBack(const QString &key)
{
    // Returns false when the order screen is gone or takeCustomer finds no record for the key.
    return m_target && m_target->takeCustomer(valParam(key));
}

OrderStaffPickList::OrderStaffPickList(OrderEntry *target)
    : PickList(QStringLiteral("orderentry_03"), QStringLiteral("担当者一覧表示")), m_target(target)
{
}

void OrderStaffPickList::fillRows()
{
    addRows(QStringLiteral("SELECT tan1, tan2 FROM tan ORDER BY tan1"), QStringLiteral("tan1"), QStringLiteral("tan2"),
            QStringLiteral("000"));
}

bool OrderStaffPickList::handBack(const QString &key)
{
    return m_target && m_target->takeStaff(valParam(key));
}

ProgramSetup orderEntryProgram()
{
    ProgramSetup setup;
    // The order screen is the program's main screen and opens maximised.
    setup.createMainScreen = [] { return new OrderEntry; };
    setup.maximised = true;
    setup.version = VersionStyle::SeparateInfo;
    return setup;
}
