#pragma once
// The partner screen: one row per customer (tmm) or supplier (sim) with
// name, kana, short name, postal code, address, telephone and fax, the
// closing day, the collection or payment class and day, two contact persons
// of two lines each and the staff member in charge. Both masters are this
// one screen, built from a setup of table, field map, texts and code search.
#include "screen.h"
#include "searchwindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>

struct PartnerSetup
{
    QString screenName;      // customermaster, suppliermaster
    QString caption;         // window caption
    QString table;           // tmm, sim
    QString codeLabel;       // Label10, over the code
    QString nameLabel;       // Label1, over the name
    QString classLabel;      // Label11
    QString dayLabel;        // Label12
    QStringList classCaptions; // Label28(0..2)
    QMap<int, QString> fields; // box number -> field; box 1 holds the key
    SearchSetup codeSearch;

    static PartnerSetup customers();
    static PartnerSetup suppliers();
};

class PartnerMaster : public Screen
{
    Q_OBJECT
public:
    explicit PartnerMaster(const PartnerSetup &setup, QWidget *parent = nullptr);

    const PartnerSetup &setup() const { return m_setup; }
    QLineEdit *box(int i) const { return (i >= 1 && i <= 18) ? m_text[i] : nullptr; } // Text1 .. Text18
    QFrame *classPanel() const { return m_frame2; }
    QLabel *classCaption(int i) const { return m_class[i]; }
    SearchWindow *codeSearch() const { return m_codeSearch; }
    SearchWindow *staffSearch() const { return m_staffSearch; }

    void ClearFields();
    void LoadRecord();
    void ShowStaffName();
    void WriteOrDelete();

    void openCodeSearch();   // click on the code caption, double-click on Text1
    void openStaffSearch();  // click on the staff caption, double-click on Text14

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString field(int box) const { return m_setup.fields.value(box); }
    void proposeShortName();
    void correctClass();

    PartnerSetup m_setup;
    QLineEdit *m_text[19] = {};
    QFrame *m_frame2 = nullptr;
    QLabel *m_class[3] = {};
    QPointer<SearchWindow> m_codeSearch;
    QPointer<SearchWindow> m_staffSearch;
};
