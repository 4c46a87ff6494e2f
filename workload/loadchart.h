#pragma once
// "工数山積み表": the planned hours per day of one process or of the whole
// company against its capacity, one month at a time, with the day breakdown
// of a clicked day.
#include "chartrules.h"
#include "screen.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class ClickLabel;
class MonthControls;
class DayBreakdown;

class LoadChart : public Screen
{
    Q_OBJECT
public:
    // Starts at the current month, opens the database when the program has
    // none open yet, and reads the subjects; the chart stays empty.
    explicit LoadChart(QWidget *parent = nullptr);

    void ClearChart();
    void PaintDayHeaders();
    void SetAxis();
    void DrawChart();
    void chooseSubject(int index);      // an entry of Combo1 is chosen
    void clickDay(int day);             // a click on day column 1..31

    QComboBox *subject() const { return m_subject; }
    QLineEdit *stepBox() const { return m_step; }
    QLineEdit *capacityBox() const { return m_capacity; }
    MonthControls *month() const { return m_month; }
    QLabel *cell(int day, int level) const;     // dN_k; level 0 is the day header
    QLabel *axis(int level) const;              // Label1_k
    ChartRules::Cell cellState(int day, int level) const { return m_state[day][level]; }
    DayBreakdown *breakdown() const;

private:
    void loadSubjects();
    ClickLabel *m_cells[32][ChartRules::Levels + 1] = {};
    ChartRules::Cell m_state[32][ChartRules::Levels + 1] = {};
    QLabel *m_axis[ChartRules::Levels + 1] = {};
    QComboBox *m_subject = nullptr;
    QLineEdit *m_step = nullptr;
    QLineEdit *m_capacity = nullptr;
    MonthControls *m_month = nullptr;
    QPointer<DayBreakdown> m_breakdown;
};
