/*
 * Routes every box through one replaceable backend, counts each box shown, and stores the
 * backend's answer code in wk_DB::MsgAnswer, where other code can read it after the call. The
 * default backend builds a modal QMessageBox over the active window.
 */
#include "messages.h"
#include "wkdb.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

class BoxBackend : public Messages::Backend
{
public:
    int show(Messages::Kind kind, const QString &text, const QString &title) override
    {
        QWidget *parent = QApplication::activeWindow();
        QMessageBox box(kind == Messages::Kind::Question ? QMessageBox::Question : QMessageBox::Warning,
                        title, text, QMessageBox::NoButton, parent);
        if (kind == Messages::Kind::Question) {
            QPushButton *yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
            QPushButton *no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(no);
            box.exec();
            // Escape clicks No, so a dismissed question returns 7 and ask gives false.
            return box.clickedButton() == yes ? 6 : 7;
        }
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return 1;
    }
};

BoxBackend g_boxes;
Messages::Backend *g_backend = &g_boxes;
int g_shown = 0;

} // namespace

namespace Messages {

void exclaim(const QString &text, const QString &title)
{
    // Counted before showing, so boxes answered by a test backend are counted too.
    ++g_shown;
    wk_DB::MsgAnswer = g_backend->show(Kind::Exclamation, text, title);
}

bool ask(const QString &text, const QString &title)
{
    ++g_shown;
    wk_DB::MsgAnswer = g_backend->show(Kind::Question, text, title);
    return wk_DB::MsgAnswer == 6;
}

void setBackend(Backend *backend)
{
    // A null argument falls back to the real boxes, so g_backend is never null.
    g_backend = backend ? backend : &g_boxes;
}

int shownCount()
{
    return g_shown;
}

} // namespace Messages
