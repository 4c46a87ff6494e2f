#pragma once
// Account master: one kam row per cost account, a code of up to four digits,
// a name and a class (material, outsourcing, purchased items, expenses)
// chosen with four option buttons; with its pick list. Clearing the screen
// keeps the chosen class, so the next account starts with it.
#include "picklist.h"
#include "screen.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

class AccountPickList;

class AccountMaster : public Screen
{
    Q_OBJECT
public:
    explicit AccountMaster(QWidget *parent = nullptr);

    QLineEdit *box(int i) const { return m_text[i]; } // Text1, Text2
    QRadioButton *option(int i) const { return m_option[i]; } // Option1(0..3)
    // The chosen class 0..3, or -1 when no button is chosen.
    int chosenClass() const;
    // Chooses the button of a stored class; a value outside 0..3 or no value chooses none.
    void showClass(const QVariant &stored);

    void ClearFields();
    void WriteOrDelete();
    void lookupCode();    // leaving the code box
    void openPickList();  // click on "コード"
    AccountPickList *pickList() const { return m_list; }

private:
    QLineEdit *m_text[3] = {};
    QRadioButton *m_option[4] = {};
    QButtonGroup *m_group = nullptr;
    QPointer<AccountPickList> m_list;
};

// "科目一覧表示": every account by code and name; a pick fills code, name and class.
class AccountPickList : public MasterPickList
{
    Q_OBJECT
public:
    explicit AccountPickList(AccountMaster *target);

protected:
    bool showPicked(const Row &row) override;

private:
    QPointer<AccountMaster> m_target;
};
