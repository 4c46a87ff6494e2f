/*
 * Builds a pick list window: the visible list holds the shown lines, and the hidden list holds
 * each line's key at the same index. fill clears both lists, lets the subclass's fillRows add
 * lines through addLine, and handles an empty result. pick reads the key of the double-clicked row
 * and hands it to handBack. MasterPickList supplies both steps for one master table.
 */
#include "picklist.h"
#include "action.h"
#include "db.h"
#include "textrules.h"
#include "frame.h"
#include "kit.h"
#include "likematcher.h"
#include "masterrecord.h"
#include "messages.h"

PickList::PickList(const QString &objectName, const QString &caption, int listWidthTwips, QWidget *parent)
    : Screen(objectName, caption, listWidthTwips + 480, 4710, parent)
{
    Kit::frameLabel(this, QStringLiteral("Label1"), Kit::rect(120, 120, listWidthTwips + 240, 4470));
    m_start = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("開　始"), Kit::rect(240, 240, 1215, 375));
    m_back = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("戻　る"), Kit::rect(1560, 240, 1215, 375));
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setGeometry(Kit::rect(240, 720, listWidthTwips, 3660));
    m_list1->setFont(Kit::gothic(12));
    m_list2 = new QListWidget(this);
    m_list2->setObjectName(QStringLiteral("List2"));
    m_list2->hide();
    m_back->setFocusPolicy(Qt::StrongFocus);
    m_start->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_back, m_list1);
    setTabOrder(m_list1, m_start);
    setStartFocus(m_back);
    flow()->watchAll();

    connect(m_start, &QPushButton::clicked, this, &PickList::fill);
    connect(m_back, &QPushButton::clicked, this, [this] { Frame::closeChild(this); });
    connect(m_list1, &QListWidget::itemDoubleClicked, this, [this] { pick(); });
}

QString PickList::line(const QString &formattedCode, const QString &name)
{
    return QStringLiteral(" ") + formattedCode + QStringLiteral(" : ") + name;
}

void PickList::addLine(const QString &line, const QString &key)
{
    // Both lists are added to together, which keeps each line's index equal to the index of its
    // key.
    m_list1->addItem(line);
    m_list2->addItem(key);
}

void PickList::addRows(const QString &sql, const QString &codeField, const QString &nameField,
                       const QString &picture)
{
    for (const Row &r : Db::sys()->query(sql))
        addLine(line(TextRules::formatPicture(r.number(codeField), picture), r.text(nameField)), r.plain(codeField));
}

void PickList::addRows(const QString &sql, const QString &codeField, const QString &nameField, const QString &picture,
                       const QString &namePattern)
{
    const LikeMatcher like(namePattern);
    // Every row of the query is read, and the name is filtered here rather than in the SQL.
    for (const Row &r : Db::sys()->query(sql))
        if (like.matches(r.value(nameField)))
            addLine(line(TextRules::formatPicture(r.number(codeField), picture), r.text(nameField)),
                    r.plain(codeField));
}

void PickList::fill()
{
    m_list1->clear();
    m_list2->clear();
    // On a failed run the method returns without the "not found" message and the window stays
    // open.
    if (!Action::run([this] { fillRows(); }))
        return;
    if (m_list1->count() == 0) {
        Messages::exclaim(QStringLiteral("見つかりませんでした。"), QStringLiteral("検索結果"));
        Frame::closeChild(this);
    }
}

void PickList::pick()
{
    const int row = m_list1->currentRow();
    // Guards against the -1 of no current row and against any line without a key.
    if (row < 0 || row >= m_list2->count())
        return;
    const QString key = m_list2->item(row)->text();
    bool close = false;
    Action::run([&] {
        FocusFlow::HandBack handingBack;
        close = handBack(key);
    });
    if (close)
        Frame::closeChild(this);
}

MasterPickList::MasterPickList(const QString &objectName, const QString &caption, int listWidthTwips,
                               const Source &source, QWidget *parent)
    : PickList(objectName, caption, listWidthTwips, parent), m_source(source)
{
}

void MasterPickList::fillRows()
{
    addRows(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(m_source.codeField, m_source.nameField, m_source.table),
            m_source.codeField, m_source.nameField, m_source.picture);
}

bool MasterPickList::handBack(const QString &key)
{
    const auto row = MasterRecord::find(m_source.table, m_source.codeField, key);
    // With no stored row under the key this returns false, so the list stays open.
    return row && showPicked(*row);
}
