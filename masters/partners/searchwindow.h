#pragma once
// The search windows of the customer and supplier masters: the rows of one
// table whose name matches a pattern ("*" any run of characters), each line a
// blank, the code in five digits, " : " and the name. A double-click writes
// only the code into the opener's box and closes the window; the box looks
// the code up when the focus leaves it.
#include "picklist.h"

#include <QLineEdit>
#include <QPointer>

struct SearchSetup
{
    QString objectName;  // seek_tmm, seek_sim, seek_tan
    QString caption;
    QString table;
    QString codeField;
    QString nameField;

    static SearchSetup customers();
    static SearchSetup suppliers();
    static SearchSetup staff();
};

class SearchWindow : public PickList
{
    Q_OBJECT
public:
    // 'target' is the opener's box that receives the code.
    SearchWindow(const SearchSetup &setup, QLineEdit *target);

    QLineEdit *pattern() const { return m_pattern; }
    const SearchSetup &setup() const { return m_setup; }

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;

private:
    SearchSetup m_setup;
    QLineEdit *m_pattern;
    QPointer<QLineEdit> m_target;
};
