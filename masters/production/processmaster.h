#pragma once
// Process master: one kot row per manufacturing process with its name,
// daily capacity and two hourly charges; and its pick list.
#include "picklist.h"
#include "screen.h"

#include <QLineEdit>
#include <QPointer>

class ProcessPickList;

class ProcessMaster : public Screen
{
    Q_OBJECT
public:
    explicit ProcessMaster(QWidget *parent = nullptr);

    QLineEdit *box(int i) const { return m_text[i]; } // Text1 .. Text5

    void ClearFields();
    void WriteOrDelete();
    void lookupCode();       // leaving the code box
    void openPickList();     // click on "コード"
    ProcessPickList *pickList() const { return m_list; }

private:
    QLineEdit *m_text[6] = {};
    QPointer<ProcessPickList> m_list;
};

// "工程一覧表示": every process by code and name; a pick fills the process screen.
class ProcessPickList : public MasterPickList
{
    Q_OBJECT
public:
    explicit ProcessPickList(ProcessMaster *target);

protected:
    bool showPicked(const Row &row) override;

private:
    QPointer<ProcessMaster> m_target;
};
