#pragma once
// The scheduling screen "工程納期設定": one order at a time, its fifteen
// process rows laid on the working-day calendar backward from the
// manufacturing due date (or fitted into a given production window), rows
// re-planned after their dates are edited, and the plan written to the
// order's lines and header or cleared. The calendar window and the order
// list are opened from here.
#include "holiday.h"
#include "orderlist.h"
#include "planengine.h"
#include "screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace wk_DB {
// The row whose start or end box was just left, set before it is re-planned.
inline int EditRow = 0;
}

class MaskEdBox;
class ClickLabel;

class Scheduler : public Screen
{
    Q_OBJECT
public:
    explicit Scheduler(QWidget *parent = nullptr);

    static constexpr int Rows = Plan::Rows;

    // Header boxes.
    QLineEdit *yearBox() const { return m_text1; }           // Text1
    QLineEdit *serialBox() const { return m_text2; }         // Text2
    QLineEdit *itemBox() const { return m_text3; }           // Text3
    MaskEdBox *customerDueBox() const { return m_box3; }     // MaskEdBox3
    MaskEdBox *dueBox() const { return m_box4; }             // MaskEdBox4
    MaskEdBox *startBox() const { return m_box5; }           // MaskEdBox5
    ClickLabel *orderCaption() const { return m_label1; }    // Label1 "受　注　№"

    // Row boxes, r = 0..14.
    QComboBox *processBox(int r) const { return m_combo1[r]; }      // Combo1
    QComboBox *predProcessBox(int r) const { return m_combo2[r]; }  // Combo2
    QLineEdit *hoursBox(int r) const { return m_text7[r]; }         // Text7
    QLineEdit *predSeqBox(int r) const { return m_text4[r]; }       // Text4
    QLineEdit *overlapBox(int r) const { return m_text6[r]; }       // Text6
    MaskEdBox *rowStartBox(int r) const { return m_mask1[r]; }      // MaskEdBox1
    MaskEdBox *rowEndBox(int r) const { return m_mask2[r]; }        // MaskEdBox2
    QLineEdit *perDayBox(int r) const { return m_text10[r]; }       // Text10
    QLineEdit *capacityBox(int r) const { return m_text13[r]; }     // Text13
    QLineEdit *daysBox(int r) const { return m_text5[r]; }          // Text5
    QLineEdit *spanBox(int r) const { return m_text11[r]; }         // Text11
    QLineEdit *actualBox(int r) const { return m_text14[r]; }       // Text14
    QLineEdit *processCodeBox(int r) const { return m_text8[r]; }   // Text8, hidden
    QLineEdit *predCodeBox(int r) const { return m_text12[r]; }     // Text12, hidden
    QListWidget *processCodes() const { return m_list1; }           // List1, hidden

    QPushButton *autoButton() const { return m_autoPlan; }      // Command4 "自動算出"
    QPushButton *calendarButton() const { return m_calendar; }  // Command5 "カレンダー"
    QPushButton *writeButton() const { return m_write; }        // Command1 "書込み"
    QPushButton *deleteButton() const { return m_delete; }      // Command2 "削除"
    QPushButton *endButton() const { return m_end; }            // Command3 "終了"

    Plan::Planner &planner() { return m_planner; }
    // The order the screen holds, when one was loaded.
    std::optional<qint64> loadedOrder() const { return m_loaded; }
    Holiday *calendarWindow() const { return m_holiday; }
    OrderPickList *orderList() const { return m_orderList; }

    void ClearPlanScreen();
    void LoadPlanLines(qint64 key);
    void loadOrder();             // leaving the serial box
    void autoPlanClicked();       // "自動算出"
    // By wk_DB::ProcMode: 1 write, 2 delete. False when it refused a write for
    // the due date and put the focus into that box.
    bool WriteOrDeletePlan();
    void openCalendar();          // "カレンダー"
    void openOrderList();         // click on "受　注　№"
    // An order picked in the order list: its number goes into the year and
    // serial boxes and the focus into the serial box, whose leave loads it.
    void handOrderBack(qint32 orderNumber);

    // The light cyan and light blue of a row's start box.
    static QColor startIdleColour();
    static QColor startEditColour();

private:
    void buildProcessList();
    void emptyRows();
    void resetHeaderDates();
    void leaveRowStart(int r);
    void leaveRowEnd(int r);
    Plan::Sheet sheet() const;
    void apply(const Plan::Sheet &before, const Plan::Sheet &after);
    void runAutoPlan();
    bool dueDateRefused();

    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    MaskEdBox *m_box3 = nullptr;
    MaskEdBox *m_box4 = nullptr;
    MaskEdBox *m_box5 = nullptr;
    ClickLabel *m_label1 = nullptr;
    QComboBox *m_combo1[Rows] = {};
    QComboBox *m_combo2[Rows] = {};
    QLineEdit *m_text7[Rows] = {};
    QLineEdit *m_text4[Rows] = {};
    QLineEdit *m_text6[Rows] = {};
    MaskEdBox *m_mask1[Rows] = {};
    MaskEdBox *m_mask2[Rows] = {};
    QLineEdit *m_text10[Rows] = {};
    QLineEdit *m_text13[Rows] = {};
    QLineEdit *m_text5[Rows] = {};
    QLineEdit *m_text11[Rows] = {};
    QLineEdit *m_text14[Rows] = {};
    QLineEdit *m_text8[Rows] = {};
    QLineEdit *m_text12[Rows] = {};
    QListWidget *m_list1 = nullptr;
    QPushButton *m_autoPlan = nullptr;
    QPushButton *m_calendar = nullptr;
    QPushButton *m_write = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_end = nullptr;

    Plan::DbSource m_source;
    Plan::Planner m_planner;
    std::optional<qint64> m_loaded;
    QPointer<Holiday> m_holiday;
    QPointer<OrderPickList> m_orderList;
};

// How the scheduler program starts: its main screen, the main window's start
// state and its version window.
ProgramSetup schedulerProgram();
