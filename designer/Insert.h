// The field-insert window of a form report: it lists the fields of the report's data source
// (row 1 of a report-parameters window's grid) and types the chosen field's placeholder, "#"
// and the field's number, at the word processor's cursor.
//
// At most one such window exists; every blank build of a form report points it at the grid of
// its window. It is modeless and stays on top beside the word processor. Once the grid's
// window has closed, the window lists nothing and its button does nothing until a blank build
// points it at another grid.
//
// Also here: what the three insert windows share.
#pragma once

#include "Query.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TStringGrid;

// What every insert window has: its window settings, the grid it works on, "Close", and the
// global that names it while it exists.
class TInsertWindow : public QWidget {
    Q_OBJECT
public:
    ~TInsertWindow() override;

    // The grid the window works on, or nullptr once its window has closed.
    TStringGrid *Grid() const;
    // "Close": closes the window, which runs FormClose.
    void ExitSpeedButtonClick();

protected:
    // `Forget` clears the class's global.
    TInsertWindow(const char *Name, int Width, int Height, std::function<void()> Forget);
    void closeEvent(QCloseEvent *Event) override;
    // Releases the window and clears the class's global.
    void FormClose();
    // Points the window at `Grid`; `Gone` runs when the grid goes with its window.
    void Target(TStringGrid *Grid, std::function<void()> Gone);
    // Shows the window in front and paints it at once.
    void ShowInFront();

    QLabel *AddLabel(const char *Name, const QString &Caption, const QRect &Place);
    QFrame *AddBand(const char *Name, const QRect &Place);
    QToolButton *AddCloseButton(const QRect &Place);
    // The label that shows a field placeholder: Times New Roman, 16 pixels, in `Color`.
    QLabel *AddPlaceholderLabel(const QRect &Place, const QColor &Color);

private:
    QPointer<TStringGrid> FGrid;
    std::function<void()> FForget;
};

class TInsertForm : public TInsertWindow {
    Q_OBJECT
public:
    TInsertForm();

    // --- controls ---
    QFrame *Bevel1;
    QLabel *InsertFormLabel;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *FormFieldCBLabel;
    QComboBox *FormFieldCB;
    QLabel *FieldToInsertLabel;
    QLabel *FieldToInsertValueLabel;
    QPushButton *InsertBitBtn;
    QToolButton *ExitSpeedButton;
    TQuery qI;

    // --- event handlers ---
    void FormFieldCBChange();
    void InsertBitBtnClick();

    // Fills the window from `Grid` and shows it; errors end it quietly.
    void ShowFor(TStringGrid *Grid);
};

// The field-insert window while one exists.
extern TInsertForm *InsertForm;

// Opens the field-insert window (or takes the open one) on `Grid` and shows it.
void ShowInsertFieldWindow(TStringGrid *Grid);

// --- shared by the insert windows ---

// The designer's window font, as large as it can be up to its designed size, such that every
// text fits the width given with it.
QFont FittingFont(const QList<QPair<QString, int>> &Texts);
// The query of data row `Row`: its database and its SQL lines, or else every record of its table.
void SetSourceQuery(TQuery &Query, const TStringGrid &Grid, int Row);
// Opens the query, lists its field names into `List` and closes it; errors pass on, the list
// keeping the names added before.
void ListQueryFields(TQuery &Query, QComboBox *List);
// The placeholder of the field at 1-based `Position`.
QString FieldPlaceholder(int Position);
// Types the placeholder that `Label` shows at the word processor's cursor; an automation error
// shows `WordError`.
void TypePlaceholder(const QLabel *Label, const QString &WordError);
