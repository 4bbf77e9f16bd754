// The insert window of a master-detail report: its upper part types the placeholders of the
// master source's fields (grid row 1) as the field-insert window does; its lower part inserts
// the table of column placeholders of the detail source (grid row 2), counting the fields of
// the detail's SQL result, after asking.
//
// At most one such window exists; every blank build of a master-detail report points it at
// the grid of its window. Once the grid's window has closed, the window lists nothing and its
// buttons do nothing until a blank build points it at another grid.
#pragma once

#include "Insert.h"
#include "Query.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TStringGrid;

class TInsertMDForm : public TInsertWindow {
    Q_OBJECT
public:
    TInsertMDForm();

    // --- controls ---
    QFrame *Bevel2;
    QLabel *Label3;
    QLabel *InsertFormLabel;
    QLabel *Label1;
    QLabel *Label2;
    QFrame *Bevel1;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *FormFieldCBLabel;
    QComboBox *FormFieldCB;
    QLabel *FieldToInsertLabel;
    QLabel *FieldToInsertValueLabel;
    QPushButton *InsertBitBtn;
    QPushButton *InsTableBitBtn;
    QToolButton *ExitSpeedButton;
    TQuery qI;

    // --- event handlers ---
    void FormFieldCBChange();
    void InsertBitBtnClick();
    void InsTableBitBtnClick();
    // The detail table's insertion in VBA.
    void InsertTable();

    // Fills the window from `Grid` and shows it; errors pass on, a new window staying hidden.
    void ShowFor(TStringGrid *Grid);

private:
    void InsertIn(bool WordBasic);
};

extern TInsertMDForm *InsertMDForm;

// Opens the master-detail insert window (or takes the open one) on `Grid` and shows it.
void ShowInsertMasterDetailWindow(TStringGrid *Grid);
