#pragma once
// The progress sheet "作業進捗表" of one order: the header with the judgement
// face and up to 15 process lines with planned against actual hours and
// dates. Each inquiry program and the workload chart hold it as their own
// child screen; the opener sets the hand-over values below, and open()
// closes a sheet that is open and shows a fresh one, which reads the order
// once while it loads.
#include "screen.h"

#include <QPointer>

class QLabel;
class QLineEdit;

// Hand-over values of the program that opens the sheet.
namespace wk_DB {
inline qint64 SheetOrderPrefix = 0;   // year part of the order to show
inline qint64 SheetOrderSerial = 0;   // its serial
// progresslist: the clicked block 1..6 and the order of each block
inline int SelectedRow = 0;
inline qint64 RowOrderPrefix[7] = {};
inline qint64 RowOrderSerial[7] = {};
} // namespace wk_DB

class ProgressSheet : public Screen
{
    Q_OBJECT
public:
    enum class HandOver {
        Direct,        // SheetOrderPrefix and SheetOrderSerial
        ThroughBoxes,  // the clicked block's order, put into Text16 and Text17 first
    };

    // Loads the order of the hand-over values. objectName is the sheet's
    // name in its program (procplan_01, orderplan_01, loadchart_01_01, ...).
    explicit ProgressSheet(const QString &objectName, HandOver handOver = HandOver::Direct, QWidget *parent = nullptr);

    // Closes the sheet held in 'slot' when it is open and shows a new one as
    // a child window of the opener's main window.
    static ProgressSheet *open(QPointer<ProgressSheet> &slot, QWidget *opener, const QString &objectName,
                               HandOver handOver = HandOver::Direct);

    // Fills the line rows for the handed-over order (part of the load).
    void LoadProgressRows();

    QLineEdit *box(const QString &name) const;          // Text1, Text2, Text16 .. Text23
    QLabel *lineCell(int row, int element) const;       // LabelK_0 .. LabelK_5, row 1..15
    // Which face Image1 shows: 1 smiling, 2 frowning, 0 none.
    int judgement() const { return m_face; }

private:
    void load();
    void lineNumbers(qint64 *prefix, qint64 *serial) const;
    HandOver m_handOver;
    int m_face = 0;
    QLabel *m_cells[16][6] = {};
    QLabel *m_image = nullptr;
    QLabel *m_smile = nullptr;
    QLabel *m_frown = nullptr;
};

namespace ProgressSheetFaces {
// The two 32 × 32 faces of the judgement.
QPixmap smiling();
QPixmap frowning();
} // namespace ProgressSheetFaces
