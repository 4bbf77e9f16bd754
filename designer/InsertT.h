// The table-insert window of a columnar report: the user picks one of the report's data sources
// by its table name, sees the number of the table in the blank that it fills, and "Insert
// Table" puts at the word processor's cursor a bordered table whose cell k holds the column
// placeholder "@k" of the source's field k.
//
// At most one such window exists; every blank build of a columnar report points it at the grid
// of its window. Once the grid's window has closed, the window lists nothing and its buttons do
// nothing until a blank build points it at another grid.
//
// Also here: the table insertion that the master-detail window shares.
#pragma once

#include "Insert.h"
#include "Table.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TStringGrid;

class TInsertTForm : public TInsertWindow {
    Q_OBJECT
public:
    TInsertTForm();

    // --- controls ---
    QFrame *Bevel1;
    QLabel *InsertFormLabel;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *TableNamesCBLabel;
    QComboBox *TableNamesCB;
    QLabel *TableNumLabel;
    QLabel *TableNumValueLabel;
    QPushButton *InsTableBitBtn;
    QToolButton *ExitSpeedButton;
    TTable DetailTable;

    // --- event handlers ---
    void TableNamesCBChange();
    void InsTableBitBtnClick();
    // The insertion in VBA.
    void InsertTable();

    // Fills the window from `Grid` and shows it; errors pass on.
    void ShowFor(TStringGrid *Grid);

private:
    void InsertIn(bool WordBasic);
};

extern TInsertTForm *InsertTForm;

// Opens the table-insert window (or takes the open one) on `Grid` and shows it.
void ShowInsertTableWindow(TStringGrid *Grid);

// --- shared with the master-detail window ---

enum class TTableLayout { Inverted, OneRowWithWidth, OneRow };

// The macro lines that put a table of `FieldCount` column placeholders at the cursor.
QStringList PlaceholderTableLines(bool WordBasic, int FieldCount, TTableLayout Layout);

// The window's own texts for the two refusals.
struct TTableInsertTexts {
    QString InTable;
    QString TooManyColumns;
};

// Inserts the table of the source in grid row `Row` with `FieldCount` fields at the cursor: not
// inside a table; inverted when the row's Invert cell is "Yes" or the fields are more than 31
// (the cell then becomes "Yes"). Errors of the word processor end in "Word Object Error!".
void InsertPlaceholderTable(TStringGrid &Grid, int Row, int FieldCount, bool WordBasic,
                            const TTableInsertTexts &Texts);
