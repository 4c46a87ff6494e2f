#pragma once
// Working-day calendar: one cal row per year and month whose cal3 marks
// every day of the month as a working day ("0") or a holiday ("1"). The user
// picks a year and a month, shows the month as a grid of 42 day buttons,
// toggles holidays (red) and writes or deletes the month. The same form runs
// inside the scheduling program, where "終了" closes only its own window.
#include "screen.h"

#include <QColor>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

class Holiday : public Screen
{
    Q_OBJECT
public:
    // What "終了" does: end the whole program (calendarmaster) or close only
    // this window (the calendar window of another program).
    enum class EndMode { EndProgram, CloseWindow };

    explicit Holiday(EndMode endMode = EndMode::EndProgram, QWidget *parent = nullptr);

    static constexpr int ButtonCount = 42;
    static constexpr int FirstYear = 2000;
    static constexpr int LastYear = 2100;

    QComboBox *yearBox() const { return m_year; }     // Combo1
    QComboBox *monthBox() const { return m_month; }   // Combo2
    QPushButton *dayButton(int index) const { return m_day[index]; } // Command1_1 .. Command1_42
    QLabel *storedMark() const { return m_stored; }   // Label3 "修　　正"

    // A button counts as a day exactly when its caption is numeric, and as a
    // holiday exactly when its background is red.
    bool isDay(int index) const;
    bool isHoliday(int index) const;
    QColor dayColour(int index) const { return m_colour[index]; }

    // The year and month on screen; 0 when no month is shown.
    int shownYear() const { return m_shownYear; }
    int shownMonth() const { return m_shownMonth; }

    void ClearCalendar();
    QString BuildDayFlags() const;
    void WriteOrDeleteMonth();  // by wk_DB::ProcMode: 1 write, 2 delete
    void showMonth();           // "確認"
    void toggleDay(int index);  // a click on a day button

private:
    void setDay(int index, const QString &caption, bool enabled, const QColor &colour);
    // The box's value as a whole number; 0 when it is not one.
    static int wholeValue(const QComboBox *box);

    EndMode m_endMode;
    QComboBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QLabel *m_stored = nullptr;
    QPushButton *m_day[ButtonCount + 1] = {};
    QColor m_colour[ButtonCount + 1];
    int m_shownYear = 0;
    int m_shownMonth = 0;
};
