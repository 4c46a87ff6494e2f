#pragma once
// The worker list "作業者一覧表示", the slip search "伝票日より検索" and its
// date picker, opened by the work ticket screen.
#include "kit.h"
#include "picklist.h"
#include "screen.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <functional>

// Workers whose name matches the pattern in Text1 ("*" every worker), in code
// order; a pick hands the worker code back.
class WorkerPickList : public PickList
{
    Q_OBJECT
public:
    using Target = std::function<void(const QString &code)>;
    explicit WorkerPickList(Target target);
    QLineEdit *pattern() const { return m_pattern; }

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;

private:
    QLineEdit *m_pattern;
    Target m_target;
};

class DatePicker;

// The stored slips of a range of work dates, one line per slip in date and
// number order; a double-click hands the slip's date and number back.
class SlipSearch : public Screen
{
    Q_OBJECT
public:
    using Target = std::function<void(const QDate &date, qint64 number)>;
    explicit SlipSearch(Target target);

    ClickLabel *fromCaption() const { return m_from; } // Label3
    ClickLabel *toCaption() const { return m_to; }     // Label4
    QPushButton *startButton() const { return m_start; }
    QPushButton *backButton() const { return m_back; }
    QListWidget *list1() const { return m_list1; }
    QListWidget *list2() const { return m_list2; }
    QListWidget *list3() const { return m_list3; }
    DatePicker *datePicker() const { return m_picker; }

    void fill();               // "開　始"
    // Writes a picked date into the caption named "workticket_05_label3" or "workticket_05_label4".
    void takeDate(const QString &target, const QDate &date);

private:
    void openPicker(const QString &target);
    void pick();

    ClickLabel *m_from;
    ClickLabel *m_to;
    QPushButton *m_start;
    QPushButton *m_back;
    QListWidget *m_list1;
    QListWidget *m_list2;
    QListWidget *m_list3;
    Target m_target;
    QPointer<DatePicker> m_picker;
};

// "日付選択": a month calendar; a click on a day writes it into the slip
// search's caption that DatePickTarget names and closes the picker.
class DatePicker : public Screen
{
    Q_OBJECT
public:
    DatePicker(SlipSearch *search, const QString &datePickTarget, const QDate &shown);
    QString datePickTarget() const { return m_targetName; }
    QCalendarWidget *calendar() const { return m_calendar; }
    void choose(const QDate &date);

private:
    QPointer<SlipSearch> m_search;
    QString m_targetName;
    QCalendarWidget *m_calendar;
};
