#pragma once
// Product master: one smm row per product with its unit cost sheet, and the
// product's process routing of up to 15 steps in smk, entered in a grid of
// 15 rows; with the product list and the process list of the grid.
//
// Order entry holds this same screen as its new-product dialog. What differs
// there is kept overridable: the end button (closeRequested), the write
// button (writeClicked) and what follows a successful write (written); the
// product list hands its pick to whatever target its opener gives it.
#include "fixed.h"
#include "kit.h"
#include "picklist.h"
#include "screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

class ProductPickList;
class RoutingProcessList;

class ProductMaster : public Screen
{
    Q_OBJECT
public:
    static constexpr int Rows = 15;

    explicit ProductMaster(QWidget *parent = nullptr);

    // Text1 .. Text6, Text10, Text11, Text13 .. Text16 (nullptr for other numbers)
    QLineEdit *box(int n) const { return (n >= 0 && n <= 16) ? m_text[n] : nullptr; }
    // The controls of routing row r (1 .. 15).
    ClickLabel *label13(int r) const { return m_row[r].seq; }
    QLineEdit *text7(int r) const { return m_row[r].process; }
    QLabel *label14(int r) const { return m_row[r].name; }
    QLabel *label20(int r) const { return m_row[r].charge; }
    QLineEdit *text8(int r) const { return m_row[r].pred; }
    QLabel *label15(int r) const { return m_row[r].predName; }
    QLineEdit *text9(int r) const { return m_row[r].overlap; }
    QLineEdit *text12(int r) const { return m_row[r].hours; }
    QLineEdit *text17(int r) const { return m_row[r].predCode; }
    QPushButton *writeButton() const { return m_write; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *endButton() const { return m_end; }
    ClickLabel *codeCaption() const { return m_codeCaption; }

    void ClearFields();
    void CalcCosts();
    void WriteOrDelete();

    void loadProduct();              // leaving Text1
    void lookupProcess(int r);       // leaving Text7(r)
    void proposePredecessor(int r);  // entering Text8(r)
    void resolvePredecessor(int r);  // leaving Text8(r)
    void defaultOverlap(int r);      // leaving Text9(r)
    void labourSum();                // leaving any Text12, after clearing a row
    void clearRow(int r);            // click on Label13(r)

    // Click on "コード": focus to Text1, then the product list (an open one is brought up).
    void openProductList();
    // Double-click in Text7(r): the process list opened afresh for row r.
    void openProcessList(int r);
    // The process list's pick: the code goes into Text7(PickRow), which gets the focus.
    void takeProcess(const QString &code);
    int pickRow() const { return m_pickRow; }

    ProductPickList *productList() const { return m_productList ? *m_productList : nullptr; }
    RoutingProcessList *processList() const { return m_processList; }
    // A host holding several openers of one product list lets them share it.
    void shareProductList(QPointer<ProductPickList> *slot) { m_productList = slot ? slot : &m_ownProductList; }

protected:
    // "終了": ends the program.
    virtual void closeRequested();
    // "書込み": ProcMode 1, then WriteOrDelete.
    virtual void writeClicked();
    // After a successful write: the screen is emptied (code and name stay) and the focus goes to Text1.
    virtual void written();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct GridRow
    {
        ClickLabel *seq = nullptr;      // Label13
        QLineEdit *process = nullptr;   // Text7
        QLabel *name = nullptr;         // Label14
        QLabel *charge = nullptr;       // Label20
        QLineEdit *pred = nullptr;      // Text8
        QLabel *predName = nullptr;     // Label15
        QLineEdit *overlap = nullptr;   // Text9
        QLineEdit *hours = nullptr;     // Text12
        QLineEdit *predCode = nullptr;  // Text17 (never shown)
        void clear();                   // empties every box of the row
    };

    void buildGrid();
    void buildCostSheet();
    void showCosts();
    void costBoxLeft(int box, int index);
    void priceLeft();
    void readOverheadRate();
    void emptied();   // after a write or delete: emptied, focus in Text1

    QLineEdit *m_text[17] = {};
    GridRow m_row[Rows + 1];
    QPushButton *m_write = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_end = nullptr;
    ClickLabel *m_codeCaption = nullptr;

    // The values the cost sheet computes with, indices 1 .. 10: material,
    // purchased parts, outsourcing, expenses, labour, subtotal, overhead,
    // total, unit price, profit rate. A value beyond the range of the
    // suite's amounts is shown as it is; the write refuses it.
    WideAmount m_cost[11];
    Fixed m_overheadRate;   // ctl1, read when the screen opens
    int m_pickRow = 0;

    QPointer<ProductPickList> m_ownProductList;
    QPointer<ProductPickList> *m_productList = &m_ownProductList;
    QPointer<RoutingProcessList> m_processList;
};

// "製品一覧表示": every product by code and name; a double-click hands the
// code to the target its opener set and closes the list. It reads no record.
class ProductPickList : public PickList
{
    Q_OBJECT
public:
    using Target = std::function<void(const QString &code)>;
    explicit ProductPickList(Target target);
    void setTarget(Target target) { m_target = std::move(target); }

    // Shows the list (an open one is brought to the front with its lines) and
    // makes 'target' the receiver of the next pick.
    static ProductPickList *open(QPointer<ProductPickList> &slot, QWidget *opener, Target target);

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;

private:
    Target m_target;
};

// "工程一覧表示" of the routing grid: every process by code and name; a
// double-click writes the code into the process box of the row that opened it.
class RoutingProcessList : public PickList
{
    Q_OBJECT
public:
    explicit RoutingProcessList(ProductMaster *target);

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;

private:
    QPointer<ProductMaster> m_target;
};
