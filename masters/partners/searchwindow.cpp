#include "searchwindow.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "likematcher.h"
#include "partnerkit.h"
#include "textrules.h"

#include <QLabel>
#include <QListWidget>

SearchSetup SearchSetup::customers()
{
    return {QStringLiteral("seek_tmm"), QStringLiteral("得意先検索"), QStringLiteral("tmm"), QStringLiteral("tmm1"),
            QStringLiteral("tmm2")};
}

SearchSetup SearchSetup::suppliers()
{
    // the supplier search keeps the customer search's caption
    return {QStringLiteral("seek_sim"), QStringLiteral("得意先検索"), QStringLiteral("sim"), QStringLiteral("sim1"),
            QStringLiteral("sim2")};
}

SearchSetup SearchSetup::staff()
{
    return {QStringLiteral("seek_tan"), QStringLiteral("担当者検索"), QStringLiteral("tan"), QStringLiteral("tan1"),
            QStringLiteral("tan2")};
}

SearchWindow::SearchWindow(const SearchSetup &setup, QLineEdit *target)
    : PickList(setup.objectName, setup.caption, 5175), m_setup(setup), m_target(target)
{
    PartnerKit::layoutList(this, 5670, 5175, 3120, 4320, 5415);
    m_pattern = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(240, 240, 2775, 375));
    m_pattern->setText(QStringLiteral("*"));
    m_pattern->setToolTip(QStringLiteral("得意先名入力"));
    setTabOrder(list1(), startButton());
    setTabOrder(startButton(), m_pattern);
    flow()->watch(m_pattern);
}

void SearchWindow::fillRows()
{
    // The pattern is matched here, never carried into the statement.
    const LikeMatcher matcher(m_pattern->text());
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                            .arg(m_setup.codeField, m_setup.nameField, m_setup.table);
    for (const Row &r : Db::sys()->query(sql)) {
        if (!matcher.matches(r.value(m_setup.nameField)))
            continue;
        addLine(line(TextRules::formatPicture(r.number(m_setup.codeField), QStringLiteral("00000")),
                     r.text(m_setup.nameField)),
                r.plain(m_setup.codeField));
    }
}

bool SearchWindow::handBack(const QString &key)
{
    if (!m_target)
        return true;
    // The opener comes forward with the focus in the box that takes the code;
    // the focus moves first, so that a box left on the way cannot empty it.
    for (QWidget *p = m_target->parentWidget(); p; p = p->parentWidget()) {
        if (auto *opener = qobject_cast<Screen *>(p)) {
            Frame::raiseChild(opener);
            opener->flow()->moveFocus(m_target);
            break;
        }
    }
    m_target->setText(key);
    return true;
}
