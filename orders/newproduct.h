#pragma once
// The product screen held by order entry as the dialog "新規受注品": it
// registers or changes a product while an order is entered and never deletes.
// Whenever it closes (its "終了", a fresh dialog, the end of a write, its close
// box) the text of its code box goes back to the order screen, and at the
// start of every "書込み" too, before the checks. Its cost sheet is its own.
#include "productmaster.h"

#include <functional>

class NewProductDialog : public ProductMaster
{
    Q_OBJECT
public:
    // handBack receives the code box's text; closing also gives it the focus move.
    using HandBack = std::function<void(const QString &code, bool closing)>;
    explicit NewProductDialog(HandBack handBack, QWidget *parent = nullptr);
    void setHandBack(HandBack handBack) { m_handBack = std::move(handBack); }

protected:
    void closeRequested() override;
    void writeClicked() override;
    void written() override;
    void closeEvent(QCloseEvent *event) override;

private:
    HandBack m_handBack;
    bool m_handedBack = false;
};
