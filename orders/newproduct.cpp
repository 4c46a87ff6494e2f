#include "newproduct.h"
#include "wkdb.h"

#include <QCloseEvent>

NewProductDialog::NewProductDialog(HandBack handBack, QWidget *parent)
    : ProductMaster(parent), m_handBack(std::move(handBack))
{
    setWindowTitle(QStringLiteral("新規受注品"));
    // no delete here: "書込み" takes its place beside "終了"
    deleteButton()->hide();
    deleteButton()->setEnabled(false);
    writeButton()->setGeometry(Kit::rect(6600, 480, 975, 375));
    // the name box selects its text on entry like the other boxes
    flow()->selectOnEnter(box(2));
}

void NewProductDialog::closeRequested()
{
    Frame::closeChild(this);
}

void NewProductDialog::writeClicked()
{
    // the order screen holds the typed code whatever the checks decide
    if (m_handBack)
        m_handBack(box(1)->text(), false);
    wk_DB::ProcMode = 1;
    WriteOrDelete();
}

void NewProductDialog::written()
{
    Frame::closeChild(this);
}

void NewProductDialog::closeEvent(QCloseEvent *event)
{
    if (!m_handedBack) {
        m_handedBack = true;
        if (m_handBack)
            m_handBack(box(1)->text(), true);
    }
    ProductMaster::closeEvent(event);
}
