#pragma once
// A pick list: empty until "開　始" is pressed; each line is a blank, the
// zero-padded code, " : " and the name, with the key of each line in a hidden
// list at the same index; a double-click hands the choice back and closes the
// window; an empty result says "見つかりませんでした。" and closes it;
// "戻　る" closes it.
#include "screen.h"

#include <QListWidget>
#include <QPushButton>

class PickList : public Screen
{
    Q_OBJECT
public:
    // listWidthTwips widens the window to match (the process list's list is 3375).
    PickList(const QString &objectName, const QString &caption, int listWidthTwips = 3375,
             QWidget *parent = nullptr);

    QPushButton *startButton() const { return m_start; }
    QPushButton *backButton() const { return m_back; }
    QListWidget *list1() const { return m_list1; }
    QListWidget *list2() const { return m_list2; }

    // Fills the list (what "開　始" does).
    void fill();

    // The line of a list: a blank, the code in its format, " : " and the name.
    static QString line(const QString &formattedCode, const QString &name);

protected:
    // Adds the lines of the query through addLine; returns after the last row.
    virtual void fillRows() = 0;
    // Hands the key of the chosen line back; true when the window is to close.
    virtual bool handBack(const QString &key) = 0;
    void addLine(const QString &line, const QString &key);
    // One line per row of the query: the code field in its picture, the name
    // field, and the code as the key.
    void addRows(const QString &sql, const QString &codeField, const QString &nameField, const QString &picture);
    // The same for the rows whose name field matches a search pattern (see LikeMatcher).
    void addRows(const QString &sql, const QString &codeField, const QString &nameField, const QString &picture,
                 const QString &namePattern);

private:
    void pick();

    QPushButton *m_start;
    QPushButton *m_back;
    QListWidget *m_list1;
    QListWidget *m_list2;
};

class Row;

// The pick list of one master table: every row by its code and name in code
// order; a pick reads the stored row of the chosen code and hands it to
// showPicked, which fills the screen that opened the list.
class MasterPickList : public PickList
{
    Q_OBJECT
public:
    struct Source
    {
        QString table;      // "kot"
        QString codeField;  // "kot1"
        QString nameField;  // "kot2"
        QString picture;    // the code's format in the list, "000"
    };
    MasterPickList(const QString &objectName, const QString &caption, int listWidthTwips, const Source &source,
                   QWidget *parent = nullptr);

protected:
    void fillRows() override;
    bool handBack(const QString &key) override;
    // Shows the chosen row on the opener; false when there is none left to fill.
    virtual bool showPicked(const Row &row) = 0;

private:
    Source m_source;
};
