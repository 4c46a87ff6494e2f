#pragma once
// Purchased item master: one hnm row per item code with its name, unit
// price, supplier (a sim code) and account (a kam code); the supplier's and
// the account's names are shown beside their codes and not stored. With the
// pick lists of items, suppliers and accounts.
#include "picklist.h"
#include "screen.h"

#include <QLineEdit>
#include <QPointer>

class ItemPickList;
class Row;

class ItemMaster : public Screen
{
    Q_OBJECT
public:
    explicit ItemMaster(QWidget *parent = nullptr);

    QLineEdit *box(int i) const { return m_text[i]; } // Text1 .. Text7

    void ClearFields();
    void WriteOrDelete();
    void loadItem();          // leaving Text1
    void showAccountName();   // leaving Text4
    void showSupplierName();  // leaving Text6
    // A stored item (with its supplier's and account's names) in Text2 ..
    // Text7; a field with no value leaves its box as it was.
    void showItem(const Row &row);

    enum class List { Items, Suppliers, Accounts };
    void openList(List which);  // click on a dark blue caption
    ItemPickList *list(List which) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_text[8] = {};
    QPointer<ItemPickList> m_lists[3];
    bool m_placed = false;
};

// "品名一覧表示", "仕入先一覧表示", "科目一覧表示": codes in four digits and
// names; a pick writes the chosen record into the item screen's boxes.
class ItemPickList : public MasterPickList
{
    Q_OBJECT
public:
    ItemPickList(ItemMaster::List which, ItemMaster *target);

protected:
    bool handBack(const QString &key) override;
    bool showPicked(const Row &row) override;
    void showEvent(QShowEvent *event) override;

private:
    ItemMaster::List m_which;
    QPointer<ItemMaster> m_target;
    bool m_placed = false;
};
