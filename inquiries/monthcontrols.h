#pragma once
// The month view on a screen: "＜＜" (Command1), the shown month (Label28) and
// "＞＞" (Command2). A step moves the month, updates the caption and then
// signals the screen to redraw; "＜＜" at 00 年 01 月 does nothing at all.
#include "monthview.h"

#include <QObject>
#include <QRect>

class QLabel;
class QPushButton;
class QWidget;

class MonthControls : public QObject
{
    Q_OBJECT
public:
    // Creates the three controls on the screen (rectangles in twips) and
    // starts at the month of the clock's today.
    MonthControls(QWidget *screen, const QRect &backTwips, const QRect &captionTwips, const QRect &forwardTwips);

    const MonthView &view() const { return m_view; }
    QLabel *caption() const { return m_caption; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *forwardButton() const { return m_forward; }

    // The steps as the buttons run them.
    void stepBack();
    void stepForward();

signals:
    void stepped();

private:
    void showCaption();
    MonthView m_view;
    QLabel *m_caption;
    QPushButton *m_back;
    QPushButton *m_forward;
};
