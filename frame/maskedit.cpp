/*
 * A line edit with a mask in which '#' is an optional digit and every other character is a
 * literal, turned into a Qt input mask with '_' for empty places. Typed printable characters pass
 * only when they are digits or literals of the mask. resetMask empties the box back to its blank
 * template.
 */
#include "maskedit.h"

#include <QKeyEvent>

namespace {
// Example: "##/##" becomes "00\/00;_".
QString qtMask(const QString &mask)
{
    QString m;
    for (QChar c : mask) {
        if (c == QLatin1Char('#'))
            m += QLatin1Char('0'); // a digit, not required, so partial input stays
        else
            m += QStringLiteral("\\") + c;
    }
    return m + QStringLiteral(";_");
}
} // namespace

MaskEdBox::MaskEdBox(const QString &mask, QWidget *parent) : QLineEdit(parent), m_mask(mask)
{
    setInputMask(qtMask(mask));
}

QString MaskEdBox::shownText() const
{
    return displayText();
}

void MaskEdBox::setShownText(const QString &text)
{
    setText(text);
}

void MaskEdBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys with no printable text and Ctrl or Alt combinations go straight to QLineEdit.
    if (typed.size() == 1 && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = typed.at(0);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // a literal of the mask only moves past it, and only where nothing is selected
        const bool literal = c != QLatin1Char('#') && m_mask.contains(c) && !hasSelectedText();
        if (!digit && !literal) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void MaskEdBox::resetMask()
{
    // Cleared with no mask in place, then given the mask again, so the box shows its empty
    // template.
    setInputMask(QString());
    clear();
    setInputMask(qtMask(m_mask));
}

namespace Kit {
MaskEdBox *maskBox(QWidget *parent, const QString &name, const QString &mask, const QRect &twipsRect)
{
    auto *b = new MaskEdBox(mask, parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect);
    return b;
}
} // namespace Kit
