#pragma once
// "受注一覧表示": the order pick list shared by order entry, scheduling and
// work tickets. Its fill is the same in every program: every order in number
// order, one line per order made of a blank, the number in seven digits,
// " : " and the item name (completed orders included); the hidden list holds
// the order numbers. What a double-click hands back is the program's own.
//
// How a program uses it:
//
//     QPointer<OrderPickList> m_orderList;
//     ...
//     // click on "受　注　№": an open list is closed and a fresh one shown
//     OrderPickList::reopen(m_orderList, this, QStringLiteral("scheduler_01"),
//                           [this](qint32 number) {
//                               m_text1->setText(QString::number(OrderNumber::prefixOf(number)));
//                               m_text2->setText(QString::number(OrderNumber::serialOf(number)));
//                               return true;   // the list closes
//                           });
//
// The hand-back receives the order number of the double-clicked line. It runs
// inside Action::run, so a failed query in it shows the suite's message. It
// returns true when the list is to close (it closes right after), false to
// keep it open (for instance when the order was deleted meanwhile). A
// hand-back that gives a box of its screen the focus raises that screen
// first (Frame::raiseChild) and then moves the focus (FocusFlow::moveFocus);
// the list, no longer the active window, then closes without taking it back.
#include "picklist.h"

#include <QPointer>
#include <functional>

class OrderPickList : public PickList
{
    Q_OBJECT
public:
    using HandBack = std::function<bool(qint32 orderNumber)>;

    // objectName names the window in its program: orderentry_01, scheduler_01, workticket_01.
    OrderPickList(const QString &objectName, HandBack handBack);

    // Closes the list held in 'slot' when it is open and shows a fresh, empty one.
    static OrderPickList *reopen(QPointer<OrderPickList> &slot, QWidget *opener, const QString &objectName,
                                 HandBack handBack);

    // The SQL of the fill, in number order.
    static QString fillSql();

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;

private:
    HandBack m_handBack;
};
