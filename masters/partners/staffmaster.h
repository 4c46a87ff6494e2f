#pragma once
// Staff master: one tan row per staff member, a code of up to three digits
// and a name; the same staff are the sales staff of customers, suppliers and
// orders and the workers of the work tickets. With its pick list.
#include "picklist.h"
#include "screen.h"

#include <QLineEdit>
#include <QPointer>

class StaffPickList;

class StaffMaster : public Screen
{
    Q_OBJECT
public:
    explicit StaffMaster(QWidget *parent = nullptr);

    QLineEdit *box(int i) const { return m_text[i]; } // Text1, Text2

    void ClearFields();
    void WriteOrDelete();
    void lookupCode();    // leaving the code box
    void openPickList();  // click on "コード"
    StaffPickList *pickList() const { return m_list; }

private:
    QLineEdit *m_text[3] = {};
    QPointer<StaffPickList> m_list;
};

// "担当者一覧表示": every staff member by code and name; a pick fills the staff screen.
class StaffPickList : public MasterPickList
{
    Q_OBJECT
public:
    explicit StaffPickList(StaffMaster *target);

protected:
    bool showPicked(const Row &row) override;

private:
    QPointer<StaffMaster> m_target;
};
