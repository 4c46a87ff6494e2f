#pragma once
// Control settings: the one ctl row of company-wide settings (fiscal year,
// tax rates, slip numbers, tally and compression dates, planning figures,
// operating hours and the company's own address), shown at once and written
// back whole with "書込み".
#include "maskedit.h"
#include "screen.h"

#include <QLineEdit>
#include <QPushButton>

class ControlMaster : public Screen
{
    Q_OBJECT
public:
    explicit ControlMaster(QWidget *parent = nullptr);

    QLineEdit *text(int n) const { return m_text[n]; }    // Text1 .. Text27 (gaps are null)
    MaskEdBox *date(int n) const { return m_date[n]; }    // MaskEdBox1 .. MaskEdBox11

    void ClearFields();
    void LoadRecord();
    void WriteOrDelete();

private:
    void formatTaxRate(QLineEdit *box);
    void checkDate(MaskEdBox *box);

    QLineEdit *m_text[28] = {};
    MaskEdBox *m_date[12] = {};
    QPushButton *m_write = nullptr;
};
