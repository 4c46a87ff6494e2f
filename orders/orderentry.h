#pragma once
// Order entry: the order screen "受注入力" with its order number, four dates,
// customer, sales staff, product, quantity, price and amount; the customer
// and staff pick lists; and the product screen held as the new-product dialog.
#include "maskedit.h"
#include "orderrules.h"
#include "picklist.h"
#include "screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class OrderPickList;
class CustomerPickList;
class OrderStaffPickList;
class ProductPickList;
class NewProductDialog;
class ClickLabel;

class OrderEntry : public Screen
{
    Q_OBJECT
public:
    explicit OrderEntry(QWidget *parent = nullptr);
    ~OrderEntry() override;

    // Text1 .. Text14 (nullptr for numbers the screen does not have)
    QLineEdit *box(int n) const { return (n >= 1 && n <= 14) ? m_text[n] : nullptr; }
    MaskEdBox *dateBox(int n) const { return (n >= 1 && n <= 4) ? m_date[n] : nullptr; } // MaskEdBox1 .. 4
    QLabel *customerName() const { return m_customerName; }  // Label10
    QLabel *staffName() const { return m_staffName; }        // Label11
    QPushButton *writeButton() const { return m_write; }     // Command1
    QPushButton *deleteButton() const { return m_delete; }   // Command2
    QPushButton *endButton() const { return m_end; }         // Command3
    QPushButton *newProductButton() const { return m_newProduct; } // Command5
    ClickLabel *orderCaption() const { return m_orderCaption; }       // Label1
    ClickLabel *productCaption() const { return m_productCaption; }   // Label2
    ClickLabel *customerCaption() const { return m_customerCaption; } // Label8
    ClickLabel *staffCaption() const { return m_staffCaption; }       // Label9

    // The routing and cost sheet of the product last looked up in the product box.
    const QList<OrderRules::RouteStep> &routeSteps() const { return m_route; }
    const OrderRules::CostSheet &costValues() const { return m_costs; }

    void ClearOrderFields();
    void WriteOrDeleteOrder();

    void loadOrder();        // leaving Text2
    void lookupCustomer();   // leaving Text7
    void lookupStaff();      // leaving Text9
    void lookupProduct();    // leaving Text14
    void amountLeft(QLineEdit *box);  // leaving Text8 or Text10
    void dateLeft(MaskEdBox *box);    // leaving MaskEdBox1 .. 3

    // The stored order written into the boxes, as loading and the order list
    // do (the list writes the number's two parts too). False when no order
    // has that number.
    bool showOrder(qint32 number, bool withNumber = false);
    // A customer (with its sales staff and contact persons) written into the
    // boxes, as the customer list does, the focus in the staff box. False when
    // the customer is not stored.
    bool takeCustomer(const QVariant &code);
    // A staff member written into the staff boxes, the focus in the item name
    // box. False when not stored.
    bool takeStaff(const QVariant &code);

    OrderPickList *orderList() const;
    CustomerPickList *customerList() const;
    OrderStaffPickList *staffList() const;
    ProductPickList *productList() const;
    NewProductDialog *newProductDialog() const;

    void openOrderList();
    void openCustomerList();
    void openStaffList();
    void openProductList();
    void openNewProduct();

private:
    void focusForHandBack(QLineEdit *box);
    void customerEnter();
    void showContacts(const class Row &row);
    void setStaffFrom(const class Row &row);

    QLineEdit *m_text[15] = {};
    MaskEdBox *m_date[5] = {};
    QLabel *m_customerName = nullptr;
    QLabel *m_staffName = nullptr;
    QPushButton *m_write = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_end = nullptr;
    QPushButton *m_newProduct = nullptr;
    ClickLabel *m_orderCaption = nullptr;
    ClickLabel *m_productCaption = nullptr;
    ClickLabel *m_customerCaption = nullptr;
    ClickLabel *m_staffCaption = nullptr;

    QList<OrderRules::RouteStep> m_route;   // RouteSteps
    OrderRules::CostSheet m_costs{};        // CostValues

    QPointer<OrderPickList> m_orderList;
    QPointer<CustomerPickList> m_customerList;
    QPointer<OrderStaffPickList> m_staffList;
    QPointer<ProductPickList> m_productList;   // shared with the new-product dialog
    QPointer<NewProductDialog> m_dialog;
};

// "得意先一覧表示": the customers whose name matches the pattern, by code; a
// pick writes the customer with its sales staff and contact persons into the
// order screen.
class CustomerPickList : public PickList
{
    Q_OBJECT
public:
    explicit CustomerPickList(OrderEntry *target);
    QLineEdit *pattern() const { return m_pattern; }

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;

private:
    QPointer<OrderEntry> m_target;
    QLineEdit *m_pattern;
};

// "担当者一覧表示": every staff member by code; a pick writes the staff code
// and name into the order screen.
class OrderStaffPickList : public PickList
{
    Q_OBJECT
public:
    explicit OrderStaffPickList(OrderEntry *target);

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;

private:
    QPointer<OrderEntry> m_target;
};

// How the order entry program starts: its main screen, the main window's
// start state and its version window.
ProgramSetup orderEntryProgram();
