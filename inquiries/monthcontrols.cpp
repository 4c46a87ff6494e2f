/*
 * Puts the month stepper on a screen and keeps its caption in step with the MonthView it owns. The
 * constructor creates the back button, the caption and the forward button, starts the view at
 * Clock::today() and connects the buttons. Each step changes the view, then the caption, then
 * emits stepped, so the screen redraws with the new month.
 */
#include "monthcontrols.h"
#include "clock.h"
#include "kit.h"

#include <QLabel>
#include <QPushButton>

MonthControls::MonthControls(QWidget *screen, const QRect &back, const QRect &caption, const QRect &forward)
    : QObject(screen)
{
    m_back = Kit::button(screen, QStringLiteral("Command1"), QStringLiteral("＜＜"),
                         Kit::rect(back.x(), back.y(), back.width(), back.height()));
    m_caption = Kit::label(screen, QStringLiteral("Label28"), QString(),
                           Kit::rect(caption.x(), caption.y(), caption.width(), caption.height()), Qt::AlignCenter);
    m_caption->setFont(Kit::gothic(11.25));
    m_caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Kit::setBackground(m_caption, Kit::vb(0x00C0FFFF));
    m_forward = Kit::button(screen, QStringLiteral("Command2"), QStringLiteral("＞＞"),
                            Kit::rect(forward.x(), forward.y(), forward.width(), forward.height()));
    // The caption is filled before the buttons are connected, so it shows a month before any
    // click.
    m_view.start(Clock::today());
    showCaption();
    connect(m_back, &QPushButton::clicked, this, &MonthControls::stepBack);
    connect(m_forward, &QPushButton::clicked, this, &MonthControls::stepForward);
}

void MonthControls::stepBack()
{
    // A refused step emits nothing, so the screen keeps what it shows.
    if (!m_view.stepBack())
        return;
    showCaption();
    emit stepped();
}

void MonthControls::stepForward()
{
    m_view.stepForward();
    showCaption();
    emit stepped();
}

void MonthControls::showCaption()
{
    m_caption->setText(m_view.caption());
}
