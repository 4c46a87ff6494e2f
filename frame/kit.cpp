/*
 * Converts twips to pixels scaled by the logical DPI, BGR integers to QColor, and picks an
 * installed Japanese Gothic family, then builds the named, positioned controls the screens are
 * made of. setupApplication applies the font, icon, locale and Qt's Japanese dialog texts, and
 * installs one application-wide filter that shows every tooltip escaped. The DPI factor and the
 * font family are each computed once, on first use, and kept in function statics for the rest of
 * the run. Every label made here is switched to plain text.
 */
#include "kit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <QTranslator>
#include <cmath>

namespace Kit {

namespace {
double dpiScale()
{
    // Computed once: with no screen known at first use, or a non-positive DPI, the factor stays
    // 1.0; 120 DPI gives 1.25.
    static double scale = [] {
        QScreen *s = QGuiApplication::primaryScreen();
        const double dpi = s ? s->logicalDotsPerInch() : 96.0;
        return dpi > 0 ? dpi / 96.0 : 1.0;
    }();
    return scale;
}

// Markup that shows the text character for character, blanks kept.
QString plainHtml(const QString &text)
{
    // Escaping makes < and & show as characters; white-space:pre keeps runs of blanks and line
    // breaks.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// A tooltip holds a stored text as it is (toolTip() returns it unchanged), but
// Qt draws a tooltip that looks like markup as markup and has no plain-text
// mode. Every tooltip of the program is therefore shown from here, escaped,
// with its blanks kept.
class PlainToolTips : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString tip = widget->toolTip();
        // Returning false leaves the event to Qt, which goes on to the parent's tooltip.
        if (tip.isEmpty())
            return false; // nothing of its own: the parent's tooltip, as usual
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainHtml(tip), widget, QRect(),
                           widget->toolTipDuration());
        // Returning true stops Qt from drawing the unescaped tooltip as well.
        return true;
    }
};

void showToolTipsPlain()
{
    // The filter is owned by qApp, so the QPointer turns null when that application is gone and a
    // later application gets a filter of its own.
    static QPointer<PlainToolTips> filter;
    if (filter || !qApp)
        return;
    filter = new PlainToolTips(qApp);
    qApp->installEventFilter(filter);
}

// A label made by the kit shows its text as it is, never as markup.
template <typename L> L *plainLabel(L *l)
{
    // Templated so clickLabel keeps its ClickLabel type.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

int px(int twips)
{
    // Example: 240 twips at 96 DPI are 16 pixels, at 144 DPI 24; lround rounds each value, so 7
    // twips give 0 and 8 give 1.
    return int(std::lround(twips / 15.0 * dpiScale()));
}

QRect rect(int left, int top, int width, int height)
{
    // Each value is rounded on its own, so left 8 with width 8 gives 1 + 1 pixels while px(16) is
    // 1.
    return QRect(px(left), px(top), px(width), px(height));
}

QSize size(int width, int height)
{
    return QSize(px(width), px(height));
}

QColor vb(unsigned int bgr)
{
    // The low byte is red, the next green, the third blue; 0x00332211 becomes red 0x11, green
    // 0x22, blue 0x33, and the top byte is dropped.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor buttonFace()
{
    return QColor(0xF0, 0xF0, 0xF0);
}

QString gothicFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        // The list is in order of preference; the first installed family wins, and the generic
        // "Sans Serif" is the fallback.
        for (const QString &f : {QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                 QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                                 QStringLiteral("Takao PGothic")})
            if (installed.contains(f))
                return f;
        return QStringLiteral("Sans Serif");
    }();
    return family;
}

QFont gothic(double pointSize, bool bold)
{
    QFont f(gothicFamily());
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void setupApplication()
{
    // Set before any widget is made, so each one inherits it.
    QApplication::setFont(gothic(9.0));
    // The suite's own window icon: the first character of 生産管理 on a plain tile.
    QPixmap icon(32, 32);
    icon.fill(vb(0x00C00000));
    {
        // The painter lives in its own block, so painting has ended before the pixmap becomes the
        // icon.
        QPainter p(&icon);
        p.setPen(Qt::white);
        p.setFont(gothic(15, true));
        p.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("生"));
    }
    QApplication::setWindowIcon(QIcon(icon));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    showToolTipsPlain();
    auto *tr = new QTranslator(qApp);
    // Installed only when Qt's Japanese qtbase translation is found in Qt's translations
    // directory.
    if (tr->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(tr);
}

void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    // Without auto-fill the widget would not paint its Window colour itself.
    w->setAutoFillBackground(true);
}

void setForeground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

QLineEdit *textBox(QWidget *parent, const QString &name, const QRect &r, Qt::Alignment align)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    // Vertical centring is always added to the given horizontal alignment.
    e->setAlignment(align | Qt::AlignVCenter);
    e->setMaxLength(32767);
    return e;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &r, Qt::Alignment align)
{
    auto *l = plainLabel(new QLabel(caption, parent));
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(align);
    return l;
}

QLabel *frameLabel(QWidget *parent, const QString &name, const QRect &r)
{
    auto *l = plainLabel(new QLabel(parent));
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Lowered below the siblings made before it, so the box lies behind those controls.
    l->lower();
    return l;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &r)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    // Tab passes buttons by, and with autoDefault off Enter in a box does not click one.
    b->setFocusPolicy(Qt::ClickFocus);
    b->setAutoDefault(false);
    return b;
}

QString arrayName(const QString &base, int index)
{
    // ("Text7", 3) gives "Text7_3".
    return base + QLatin1Char('_') + QString::number(index);
}

void setPaging(QPushButton *next, QPushButton *previous, bool hasNext, bool hasPrevious)
{
    // Compares with the window's focus widget, so it also holds when the window is not active.
    const auto holdsFocus = [](QWidget *w) { return w->window()->focusWidget() == w; };
    // Buttons that end up enabled are enabled first, so the focus can be handed to them before the
    // other is disabled.
    if (hasNext)
        next->setEnabled(true);
    if (hasPrevious)
        previous->setEnabled(true);
    // Example: no next page, a previous one, focus on the next button: it passes to the previous
    // button, then the next button is disabled.
    if (!hasNext && hasPrevious && holdsFocus(next))
        previous->setFocus(Qt::OtherFocusReason);
    else if (!hasPrevious && hasNext && holdsFocus(previous))
        next->setFocus(Qt::OtherFocusReason);
    next->setEnabled(hasNext);
    previous->setEnabled(hasPrevious);
}

ClickLabel *clickLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &r,
                       Qt::Alignment align)
{
    auto *l = plainLabel(new ClickLabel(caption, parent));
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(align);
    return l;
}

} // namespace Kit

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release inside the label emits clicked; a release dragged outside does
    // not.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
