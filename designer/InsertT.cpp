// Fixed positions, as the window was designed; the font shrinks where the desktop's face is
// wider than the designed one.
#include "InsertT.h"

#include "GridColumns.h"

#include "AutoObject.h"
#include "ErrorBox.h"
#include "Insert.h"
#include "MessageBoxes.h"
#include "StringGrid.h"
#include "WordObj.h"
#include "main.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// Cleared by the Forget lambda of the window it names.
TInsertTForm *InsertTForm = nullptr;

namespace {

// The placeholders are typed as one tab-separated line; for 3 fields the first line is Insert
// "@1<tab>@2<tab>@3", with the tab as character 9. ParaUp selects back to the paragraph start and
// TableInsertTable turns the selection into the table. The loop then visits the n-1 further cells,
// setting borders and zero indents in each, and the closing lines leave the table and start a new
// paragraph.
QStringList WordBasicTableLines(int n, TTableLayout Layout)
{
    QStringList placeholders;
    for (int k = 1; k <= n; ++k)
        placeholders << "@" + QString::number(k);
    QStringList lines;
    lines << "Insert \"" + placeholders.join(QChar(9)) + "\"";
    lines << "ParaUp(1,1)";
    switch (Layout) {
    // Inverted gives one column of n rows; the other two layouts give one row of n columns, with
    // or without a column width of 100.
    case TTableLayout::Inverted:
        lines << QString("TableInsertTable .ConvertFrom=1,.NumColumns=1,.NumRows=%1,.InitialColWidth=100").arg(n);
        break;
    case TTableLayout::OneRowWithWidth:
        lines << QString("TableInsertTable .ConvertFrom=1,.NumColumns=%1,.NumRows=1,.InitialColWidth=100").arg(n);
        break;
    case TTableLayout::OneRow:
        lines << QString("TableInsertTable .ConvertFrom=1,.NumColumns=%1,.NumRows=1").arg(n);
        break;
    }
    lines << "TableSelectTable"
          << "StartOfRow"
          << "BorderInside"
          << "BorderOutside"
          << "FormatParagraph .LeftIndent=0,.RightIndent=0"
          << QString("For i=1 To %1").arg(n - 1)
          << "NextCell"
          << "CharLeft"
          << "BorderInside"
          << "BorderOutside"
          << "FormatParagraph .LeftIndent=0, .RightIndent=0"
          << "Next i"
          << "EndOfRow"
          << "TableSelectRow"
          << "CharRight"
          << "InsertPara";
    return lines;
}

// The same table in VBA: "@1" is typed first, and each further field adds a tab and "@i". The tabs
// then serve as the separator when the selected paragraph becomes a table.
QStringList VbaTableLines(int n, TTableLayout Layout)
{
    QStringList lines;
    lines << "With Selection"
          << ".TypeText Text:=\"@\"+Trim(Str(1))"
          << QString("For i=2 To %1").arg(n)
          << ".TypeText Text:=Chr(9)+\"@\"+Trim(Str(i))"
          << "Next i"
          << ".MoveUp Unit:=wdParagraph,Count:=1,Extend:=wdExtend";
    switch (Layout) {
    case TTableLayout::Inverted:
        lines << QString(".ConvertToTable Separator:=wdSeparateByTabs,NumColumns:=1, NumRows:=%1,InitialColumnWidth:=100").arg(n);
        break;
    case TTableLayout::OneRowWithWidth:
        lines << QString(".ConvertToTable Separator:=wdSeparateByTabs,NumColumns:=%1, NumRows:=1,InitialColumnWidth:=100").arg(n);
        break;
    case TTableLayout::OneRow:
        lines << QString(".ConvertToTable Separator:=wdSeparateByTabs,NumColumns:=%1, NumRows:=1").arg(n);
        break;
    }
    lines << ".Tables.Item(1).Select"
          << ".StartOf Unit:=wdRow,Extend:=wdMove"
          << ".Tables.Item(1).Borders.InsideLineStyle= True"
          << ".Tables.Item(1).Borders.OutsideLineStyle= True"
          << ".Paragraphs.LeftIndent=0"
          << ".Paragraphs.RightIndent=0"
          << QString("For i=1 To %1").arg(n - 1)
          << ".MoveRight Unit:=wdCell"
          << ".MoveLeft Unit:=wdCharacter,Count:=1";
    // Each of the four sides of the current cell gets the default border style, width and colour.
    for (const char *border : {"wdBorderTop", "wdBorderLeft", "wdBorderBottom", "wdBorderRight"})
        lines << QString("With Selection.Borders(%1)").arg(border)
              << ".LineStyle = Options.DefaultBorderLineStyle"
              << ".LineWidth = Options.DefaultBorderLineWidth"
              << ".ColorIndex = Options.DefaultBorderColorIndex"
              << "End With";
    lines << ".Paragraphs.LeftIndent=0"
          << ".Paragraphs.RightIndent=0"
          << "Next i"
          << ".EndKey Unit:=wdRow,Extend:=wdMove"
          << ".SelectRow"
          << ".MoveRight Unit:=wdCharacter,Count:=1"
          << ".TypeParagraph"
          << "End With";
    return lines;
}

} // namespace

// --- shared ---

QStringList PlaceholderTableLines(bool WordBasic, int FieldCount, TTableLayout Layout)
{
    // WordBasic and VBA take the same field count and layout.
    return WordBasic ? WordBasicTableLines(FieldCount, Layout) : VbaTableLines(FieldCount, Layout);
}

void InsertPlaceholderTable(TStringGrid &Grid, int Row, int FieldCount, bool WordBasic,
                            const TTableInsertTexts &Texts)
{
    try {
        // Refused at a cursor already inside a table, before any field count is looked at.
        if (WordCursorInTable()) {
            ShowMessage(Texts.InTable);
            return;
        }
        // Inverted is the starting value, so more than 31 fields also insert inverted.
        TTableLayout layout = TTableLayout::Inverted;
        // The row's Invert cell wins over the field count. Otherwise 5 fields give one row with
        // widths, 20 give one row without, and 40 give the message.
        if (Grid.Cells(gcInverted, Row) == "Yes") {
            layout = TTableLayout::Inverted;
        } else if (FieldCount <= 5) {
            layout = TTableLayout::OneRowWithWidth;
        } else if (FieldCount <= 31) {
            layout = TTableLayout::OneRow;
        } else {
            ShowMessage(Texts.TooManyColumns);
            // Marking the row makes the next insertion of 40 fields go straight to Inverted,
            // without the message.
            Grid.SetCells(gcInverted, Row, "Yes");
        }
        QStringList lines = PlaceholderTableLines(WordBasic, FieldCount, layout);
        RunWordMacro(lines);
    } catch (const EOleError &) {
        ShowMessage("Word Object Error!");
    }
}

// --- the window ---

TInsertTForm::TInsertTForm()
    : TInsertWindow("InsertTForm", 386, 86, [this] {
          if (InsertTForm == this)
              InsertTForm = nullptr;
      })
{
    Bevel1 = AddBand("Bevel1", QRect(0, 0, 386, 33));
    InsertFormLabel = AddLabel("InsertFormLabel",
                               "1.Place the cursor in the necessary place of the form of  the document",
                               QRect(4, 2, 380, 15));
    Label1 = AddLabel("Label1", "2.Select the necessary table", QRect(4, 17, 170, 15));
    Label2 = AddLabel("Label2", "3. Press the button \"Insert Table\"", QRect(178, 17, 206, 15));
    TableNamesCBLabel = AddLabel("TableNamesCBLabel", "The inserting table", QRect(4, 36, 132, 15));
    TableNumLabel = AddLabel("TableNumLabel", "The table number in the document blank", QRect(142, 34, 148, 33));
    TableNumLabel->setWordWrap(true);
    TableNumLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The number's caption wraps onto two lines, so each line is measured on its own, 2 pixels
    // inside the label's width of 148.
    setFont(FittingFont({{InsertFormLabel->text(), 378},
                         {Label1->text(), 168},
                         {Label2->text(), 204},
                         {TableNamesCBLabel->text(), 130},
                         {"The table number in the", 146},
                         {"document blank", 146}}));

    TableNamesCB = new QComboBox(this);
    TableNamesCB->setObjectName("TableNamesCB");
    TableNamesCB->setGeometry(4, 56, 132, 22);
    TableNamesCB->setToolTip(QString::fromUtf8("Список имен таблиц\r\nдля вставки в бланк\r\n     документа"));
    TableNumValueLabel = AddLabel("TableNumValueLabel", QString(), QRect(142, 67, 148, 18));
    // Taken after setFont, so the bold number follows the fitted size.
    QFont bold = font();
    bold.setBold(true);
    TableNumValueLabel->setFont(bold);

    InsTableBitBtn = new QPushButton("Insert Table", this);
    InsTableBitBtn->setObjectName("InsTableBitBtn");
    InsTableBitBtn->setGeometry(296, 36, 86, 23);
    ExitSpeedButton = AddCloseButton(QRect(296, 60, 86, 23));

    connect(TableNamesCB, &QComboBox::activated, this, [this] { Guarded([this] { TableNamesCBChange(); }); });
    connect(InsTableBitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { InsTableBitBtnClick(); }); });
}

void TInsertTForm::ShowFor(TStringGrid *Grid)
{
    Target(Grid, [this] {
        TableNamesCB->clear();
        TableNumValueLabel->clear();
    });
    TableNamesCB->clear();
    // Data rows start at 1, so list index i stands for grid row i+1.
    for (int r = 1; r < Grid->RowCount(); ++r)
        TableNamesCB->addItem(Grid->Cells(gcTable, r));
    if (TableNamesCB->count() > 0)
        TableNamesCB->setCurrentIndex(0);
    // Shows the number of row 1, which matches the first item chosen above.
    TableNumValueLabel->setText(Grid->Cells(gcNumber, 1));
    ShowInFront();
}

void TInsertTForm::TableNamesCBChange()
{
    if (TStringGrid *grid = Grid())
        TableNumValueLabel->setText(grid->Cells(gcNumber, TableNamesCB->currentIndex() + 1));
}

void TInsertTForm::InsTableBitBtnClick()
{
    // Unlike the master-detail window, no confirmation is asked; InsertIn checks the grid.
    if (!IsWordBasic) {
        InsertTable();
        return;
    }
    InsertIn(true);
}

void TInsertTForm::InsertTable()
{
    InsertIn(false);
}

void TInsertTForm::InsertIn(bool WordBasic)
{
    TStringGrid *grid = Grid();
    // The index is -1 once the list is empty, for example after the grid's window has closed.
    if (!grid || TableNamesCB->currentIndex() < 0)
        return;
    const int row = TableNamesCB->currentIndex() + 1;
    DetailTable.Close();
    DetailTable.SetDatabaseName(grid->Cells(gcDatabase, row));
    DetailTable.SetTableName(grid->Cells(gcTable, row));
    // Opened only to count the fields of the chosen source's table, then closed at once.
    DetailTable.Open();
    const int n = DetailTable.FieldCount();
    DetailTable.Close();
    InsertPlaceholderTable(*grid, row, n, WordBasic,
                           {"Table in table is not allowed!",
                            "The number of columns should be more than > 31.\r\nTable will be invert"});
}

void ShowInsertTableWindow(TStringGrid *Grid)
{
    if (!InsertTForm)
        InsertTForm = new TInsertTForm;
    InsertTForm->ShowFor(Grid);
}
