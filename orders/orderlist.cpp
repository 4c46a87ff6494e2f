/*
 * Fills the order pick list from zmm and turns a double-clicked key back into a 32-bit order
 * number for the program's own hand-back.
 */
#include "orderlist.h"
#include "db.h"
#include "ordernumber.h"

#include <limits>

OrderPickList::OrderPickList(const QString &objectName, HandBack handBack)
    : PickList(objectName, QStringLiteral("受注一覧表示"), 5175), m_handBack(std::move(handBack))
{
}

OrderPickList *OrderPickList::reopen(QPointer<OrderPickList> &slot, QWidget *opener, const QString &objectName,
                                     HandBack handBack)
{
    return ChildWindows::reopen(slot, opener,
                                [&] { return new OrderPickList(objectName, std::move(handBack)); });
}

QString OrderPickList::fillSql()
{
    return QStringLiteral("SELECT zmm1, zmm4 FROM zmm ORDER BY zmm1");
}

void OrderPickList::fillRows()
{
    // Each line shows the seven-digit number and the item name; the hidden key is zmm1 as plain
    // text, which handBack parses back.
    for (const Row &r : Db::sys()->query(fillSql()))
        addLine(line(OrderNumber::listText(static_cast<qint32>(r.value(QStringLiteral("zmm1")).toLongLong())),
                     r.text(QStringLiteral("zmm4"))),
                r.plain(QStringLiteral("zmm1")));
}

bool OrderPickList::handBack(const QString &key)
{
    bool ok = false;
    // A key that is no number, lies outside the 32-bit range, or finds no hand-back set returns
    // false, so the list stays open.
    const qint64 number = key.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max()
        || !m_handBack)
        return false;
    return m_handBack(static_cast<qint32>(number));
}
