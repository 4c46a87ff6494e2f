#pragma once
// A masked entry box for dates ("##/##/##") and times ("##:##") with the
// prompt character "_". Its text is what it shows, prompts included:
// "__/__/__" when nothing is typed, "03/04/0_" for a partial date.
#include <QLineEdit>

class MaskEdBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdBox(const QString &mask, QWidget *parent = nullptr);
    QString mask() const { return m_mask; }
    QString shownText() const;               // what the box shows
    void setShownText(const QString &text);  // fills the mask with the text's digits
    void resetMask();                        // back to the empty mask

protected:
    // A typed character that fits no place of the mask changes nothing (it
    // does not wipe the selected text, as a plain masked line edit would).
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_mask;
};

namespace Kit {
MaskEdBox *maskBox(QWidget *parent, const QString &name, const QString &mask, const QRect &twipsRect);
}
