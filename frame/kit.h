#pragma once
// Small pieces every screen is built from: positions in twips, colours in the
// &H00BBGGRR& form, the Japanese Gothic font, clickable captions and the
// helpers that place a control on a screen.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

namespace Kit {

// 15 twips make one pixel at 96 DPI; scaled by the screen's logical DPI.
int px(int twips);
QRect rect(int left, int top, int width, int height); // all in twips
QSize size(int width, int height);

// &H00BBGGRR& -> QColor
QColor vb(unsigned int bgr);
// The system button face (&H8000000F&).
QColor buttonFace();

// "ＭＳ Ｐゴシック" mapped to an installed Japanese Gothic.
QFont gothic(double pointSize = 9.0, bool bold = false);
QString gothicFamily();
// Sets the application font and the Japanese texts of the standard dialogs,
// and shows every tooltip as plain text.
void setupApplication();

void setBackground(QWidget *w, const QColor &colour);
void setForeground(QWidget *w, const QColor &colour);

// A screen's controls are found by their names (Text1, Text7_3, update_t).
// The labels show their captions as plain text: what comes from the database
// or from a user is shown as it is, and so are their tooltips.
QLineEdit *textBox(QWidget *parent, const QString &name, const QRect &twipsRect,
                   Qt::Alignment align = Qt::AlignLeft);
QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &twipsRect,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QLabel *frameLabel(QWidget *parent, const QString &name, const QRect &twipsRect);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &twipsRect);

// The name of element i of a control array: "Text7" + "_" + i.
QString arrayName(const QString &base, int index);

// Enables a listing's "次 画 面" and "前 画 面" towards the pages that exist.
// A button that its own click leaves without a page hands the focus to the
// other one, so the keyboard stays on the paging instead of losing the focus.
void setPaging(QPushButton *next, QPushButton *previous, bool hasNext, bool hasPrevious);

} // namespace Kit

// A caption that reacts to a click.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

namespace Kit {
ClickLabel *clickLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &twipsRect,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
}
