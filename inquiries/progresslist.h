#pragma once
// 作業進捗一覧表: every order, open or completed, by customer due date, six to a
// screen, each block with its header and one column per process step.
#include "listings.h"
#include "progresssheet.h"
#include "screen.h"

#include <QPointer>

class QLabel;
class QPushButton;

class ProgressList : public Screen
{
    Q_OBJECT
public:
    static constexpr int Blocks = 6;

    explicit ProgressList(bool opensDatabase = false);

    // "表示開始": reads every order afresh and shows the first six.
    void ListOrderProgress();
    void nextPage();
    void previousPage();
    // A click on a header cell of block b (1..6).
    void openBlock(int b);

    QLabel *headerCell(int block, int element) const { return m_head[block][element]; }
    // Process cell k (1..15) of block b in one of the rows Ko, Y11, Y12, Z11, Z12.
    QLabel *stepCell(const QString &row, int block, int k) const;
    ProgressSheet *sheet() const { return m_sheet; }
    int page() const { return m_pager.page(); }

private:
    void ClearProgressList();
    void showPage();
    QLabel *m_head[Blocks + 1][6] = {};
    QHash<QString, QList<QLabel *>> m_steps; // row name -> cells 0..90 (0 unused)
    QPushButton *m_next;
    QPushButton *m_previous;
    QPointer<ProgressSheet> m_sheet;
    Listings::OrderListing m_orders;
    Pager m_pager{Blocks};
};
