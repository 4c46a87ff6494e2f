#pragma once
// "作業票入力": one slip of work tickets per work date and slip number, with
// its worker and ten rows (order, process line, start and end, break, hours,
// completion). Leaving the slip number box shows the stored slip; "書込み"
// replaces it with the filled rows and rolls their actuals up into the lines
// and orders; "削除" removes it and recomputes what it held.
#include "kit.h"
#include "maskedit.h"
#include "screen.h"
#include "ticketbook.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "orderlist.h"
#include "ticketlists.h"

class WorkTicket : public Screen
{
    Q_OBJECT
public:
    static constexpr int Rows = 10;

    explicit WorkTicket(QWidget *parent = nullptr);

    MaskEdBox *dateBox() const { return m_date; }         // MaskEdBox3
    QLineEdit *slipBox() const { return m_slip; }         // Text2
    QLineEdit *workerBox() const { return m_worker; }     // Text3
    QLineEdit *workerName() const { return m_workerName; } // Text7
    ClickLabel *workerCaption() const { return m_workerCaption; } // Label4
    QLineEdit *tzno(int i) const { return m_row[i].order; }
    QLineEdit *tzname(int i) const { return m_row[i].item; }
    QComboBox *combo2(int i) const { return m_row[i].line; }
    MaskEdBox *startBox(int i) const { return m_row[i].start; }  // MaskEdBox1(i)
    MaskEdBox *endBox(int i) const { return m_row[i].end; }      // MaskEdBox2(i)
    QLineEdit *kjikan(int i) const { return m_row[i].pause; }
    QLineEdit *sjikan(int i) const { return m_row[i].hours; }
    QComboBox *combo1(int i) const { return m_row[i].done; }
    QPushButton *writeButton() const { return m_write; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *endButton() const { return m_end; }
    QPushButton *searchButton() const { return m_search; }

    // The rows of the slip as last loaded (order 0: no row).
    qint64 loadedOrder(int i) const { return m_loadedOrders[i]; }
    qint64 loadedLine(int i) const { return m_loadedLines[i]; }

    void ClearTicketScreen();
    // Shows the stored slip of the date and number (an empty slip when there is none).
    void LoadSlip(const QDate &date, qint64 number);
    void WriteOrDeleteSlip();
    // The slip search's pick: the date and number go into their boxes and the slip is shown.
    void showSlip(const QDate &date, qint64 number);

    OrderPickList *orderList() const { return m_orderList; }
    WorkerPickList *workerList() const { return m_workerList; }
    SlipSearch *slipSearch() const { return m_slipSearch; }
    int pickRow() const { return m_pickRow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TicketLine
    {
        QLabel *label = nullptr;     // Label13
        QLineEdit *order = nullptr;  // Tzno
        QLineEdit *item = nullptr;   // Tzname
        QComboBox *line = nullptr;   // Combo2
        MaskEdBox *start = nullptr;  // MaskEdBox1
        MaskEdBox *end = nullptr;    // MaskEdBox2
        QLineEdit *pause = nullptr;  // Kjikan
        QLineEdit *hours = nullptr;  // Sjikan
        QComboBox *done = nullptr;   // Combo1
    };

    void buildHeader();
    void buildRows();
    void dateLeft();
    void slipLeft();
    void workerLeft();
    void orderLeft(int i);
    void computeHours(int i);
    void fillLines(int i, qint64 order, std::optional<qint64> choose);
    void openOrderList(int i);
    void openWorkerList();
    void openSlipSearch();
    QWidget *firstBoxOfRow(int i) const;
    QList<LineKey> loadedKeys() const;

    MaskEdBox *m_date = nullptr;
    QLineEdit *m_slip = nullptr;
    QLineEdit *m_worker = nullptr;
    QLineEdit *m_workerName = nullptr;
    ClickLabel *m_workerCaption = nullptr;
    TicketLine m_row[Rows + 1];
    QPushButton *m_search = nullptr;
    QPushButton *m_write = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_end = nullptr;

    qint64 m_loadedOrders[Rows + 1] = {};
    qint64 m_loadedLines[Rows + 1] = {};
    // The order whose lines a row's line list holds (none: the list was emptied).
    std::optional<qint64> m_listOrder[Rows + 1];
    int m_pickRow = 0;

    QPointer<OrderPickList> m_orderList;
    QPointer<WorkerPickList> m_workerList;
    QPointer<SlipSearch> m_slipSearch;
};

// How the work ticket program starts: its main screen, the main window's
// start state and its version window.
ProgramSetup workTicketProgram();
