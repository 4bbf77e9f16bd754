// The parameter grid: layouts by kind and the rows set aside by the kind switch, the table
// count, the double-click pickers, the Invert toggle, locked cells and the drawing.
#include "DesignerTest.h"

#include "StringGrid.h"
#include "sqled.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the events already queued once, so work posted by a key or a close, such as the cell editor
// handing back its text or a closed window leaving, is done before the next check.
void DesignerTest_Flush()
{
    QCoreApplication::processEvents();
}

using ParamsGrid = DesignerTest;
using GridPickers = DesignerTest;
using GridDrawing = DesignerTest;

// Reads the text of every column of row r, from 0 up to MaxCols - 1, so a row can be compared as
// one list; the tests compare it against seven entries even in the six-column form layout.
QStringList Row(const TFp &window, int r)
{
    QStringList cells;
    for (int c = 0; c < TStringGrid::MaxCols; ++c)
        cells << window.sg1->Cells(c, r);
    return cells;
}

QStringList Sql(const TFp &window, int r)
{
    const QStringList *lines = window.sg1->RowLines(r);
    return lines ? *lines : QStringList{"<none>"};
}

// Double-clicks cell [c, r].
void DoubleClick(TFp &window, int c, int r)
{
    // sg1DblClick takes no coordinates and acts on the current cell, so the cell must be made
    // current first.
    window.sg1->SetCurrentCell(c, r);
    window.sg1DblClick();
}

// The picker's entries in their shown order, which lets a test compare the whole list and its
// sorting at once.
QStringList ListItems(const TFp &window)
{
    QStringList items;
    for (int i = 0; i < window.cbox->count(); ++i)
        items << window.cbox->itemText(i);
    return items;
}

// Types `text` into the current cell and ends the edit with Enter.
void TypeIntoCell(TFp &window, int c, int r, const QString &text)
{
    // The grid needs focus for the first key to reach it; that key is what opens the cell editor.
    window.sg1->setFocus();
    window.sg1->SetCurrentCell(c, r);
    QTest::keyClick(window.sg1, text.front().toLatin1());
    // A typed character opens the cell editor, which takes the rest.
    QWidget *editor = nullptr;
    // Takes the last visible child named sg1Editor. When the cell is locked no editor opens, the
    // pointer stays null and the rest of the text is never typed.
    for (QWidget *candidate : window.sg1->findChildren<QWidget *>("sg1Editor"))
        if (candidate->isVisible())
            editor = candidate;
    if (editor) {
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The editor hands its text over once the events after the key are handled.
    DesignerTest_Flush();
}

// Builds the answer to the modal SQL dialog: its memo gets the text, then Button1 is clicked when
// ok is true and Button2 otherwise; the ASSERT returns from this handler only.
std::function<void(QWidget *)> EditorAnswer(const QString &text, bool ok)
{
    return [text, ok](QWidget *modal) {
        auto *editor = qobject_cast<TFSql *>(modal);
        ASSERT_NE(editor, nullptr);
        editor->Memo1->setPlainText(text);
        (ok ? editor->Button1 : editor->Button2)->click();
    };
}

// What the grid shows inside its frame, in the coordinates of CellRect.
QImage ClientImage(TStringGrid &grid)
{
    // Converting to RGB32 makes each pixel opaque, so QColor(pixel) compares equal to the plain
    // colours the drawing tests expect.
    return grid.grab(grid.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(ParamsGrid, TheKindSwitchSetsRowsAsideAndBringsThemBack)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT1->click();
    window.SetTableCount(4);
    // Entry 0 is empty so that rows[r] lines up with grid row r.
    const QStringList rows[] = {
        {},
        {"1", "DB", "one.dbf", "", "1", "0", "No"},
        {"2", "DB", "two.dbf", "", "2", "5", "Yes"},
        {"3", "DB", "three.dbf", "", "", "", ""},
        {"4", "DB", "four.dbf", "", "", "", "No"},
    };
    for (int r = 1; r <= 4; ++r)
        SetRow(window, r, rows[r]);
    // Rows 3 and 4 get SQL lists; the master-detail layout puts its own captions on these rows, so
    // the lists must survive the switch.
    SetSql(window, 3, {"select * from three", "where a = 1"});
    SetSql(window, 4, {"select * from four"});

    // In master-detail the grid keeps the header and four rows at seven columns, while the count
    // field and the minus button are frozen at 4. Rows 1 and 2 keep their columnar cells except
    // column 0, and rows 3 and 4 show the fixed captions with no SQL list.
    window.rbT2->click();
    EXPECT_EQ(window.sg1->RowCount(), 5);
    EXPECT_EQ(window.sg1->ColCount(), 7);
    EXPECT_EQ(window.eNT->text(), "4");
    EXPECT_FALSE(window.eNT->isEnabled());
    EXPECT_FALSE(window.sbM->isEnabled());
    EXPECT_EQ(Row(window, 1), (QStringList{"Master", "DB", "one.dbf", "", "1", "0", "No"}));
    EXPECT_EQ(Row(window, 2), (QStringList{"Detail", "DB", "two.dbf", "", "2", "5", "Yes"}));
    EXPECT_EQ(Row(window, 3), (QStringList{"", "1st table field", "Relation", "2nd table field",
                                           "", "", ""}));
    EXPECT_EQ(Row(window, 4), (QStringList{"Condition", "", "", "", "", "", ""}));
    EXPECT_EQ(window.sg1->RowLines(3), nullptr);
    EXPECT_EQ(window.sg1->RowLines(4), nullptr);
    // A condition typed here must come back after the next two switches.
    window.sg1->SetCells(1, 4, "CUSTNO");
    window.sg1->SetCells(2, 4, ">=");
    window.sg1->SetCells(3, 4, "CUSTNO");

    // Back in columnar, the first three columns of every row return, including the numbers in
    // column 0 and the first SQL line that row 3 shows in column 3.
    window.rbT1->click();
    EXPECT_EQ(window.eNT->text(), "4");
    EXPECT_TRUE(window.eNT->isEnabled());
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(Row(window, r).mid(0, 3), rows[r].mid(0, 3)) << r;
    EXPECT_EQ(window.sg1->Cells(3, 3), "select * from three");
    EXPECT_EQ(Sql(window, 3), (QStringList{"select * from three", "where a = 1"}));
    EXPECT_EQ(Sql(window, 4), QStringList{"select * from four"});

    // The form layout has one row under the header and six columns.
    window.rbT0->click();
    EXPECT_EQ(window.sg1->RowCount(), 2);
    EXPECT_EQ(window.sg1->ColCount(), 6);
    window.rbT2->click();
    // The master-detail layout keeps its own set-aside rows as well, so the condition typed
    // earlier is still there after going through two other kinds.
    EXPECT_EQ(Row(window, 4), (QStringList{"Condition", "CUSTNO", ">=", "CUSTNO", "", "", ""}));
    // The form layout left at count 1: its rows come back unchanged as well.
    window.rbT1->click();
    EXPECT_EQ(window.eNT->text(), "4");
    EXPECT_EQ(Sql(window, 4), QStringList{"select * from four"});
    EXPECT_TRUE(Shown(window.pnlNum));
}

TEST_F(ParamsGrid, ClearingInTheMasterDetailLayoutForgetsEverythingSetAside)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT1->click();
    window.SetTableCount(4);
    SetRow(window, 3, {"3", "DB", "three.dbf"});
    SetSql(window, 4, {"select 4"});
    window.rbT2->click();
    window.sg1->SetCells(1, 4, "ID");
    // Answers Yes to the clear question, so the clear runs.
    Responder->ThenButton(mrYes);
    window.ClearParams();
    EXPECT_EQ(window.ReportKind(), rtForm);
    EXPECT_EQ(window.sg1->RowCount(), 2);
    // Growing the columnar count to 5 after the clear shows that none of the set-aside columnar
    // rows or SQL lists were kept.
    window.rbT1->click();
    window.SetTableCount(5);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(Row(window, r), QStringList(7, QString())) << r;
        EXPECT_EQ(window.sg1->RowLines(r), nullptr) << r;
    }
    window.rbT2->click();
    EXPECT_EQ(Row(window, 4), (QStringList{"Condition", "", "", "", "", "", ""}));
}

TEST_F(ParamsGrid, TheCountFieldKeepsDigitsAndShowsOneToTen)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT1->click();
    // Each case gives the text set on the field, the text it ends with and the grid's row count,
    // which includes the header row.
    struct Case {
        QString Typed;
        QString Text;
        int Rows;
    };
    // "25" and the twenty-digit number both end at 10 with 11 rows, the empty text becomes "1",
    // and "05" loses its leading zero.
    const Case cases[] = {
        {"0", "0", 1}, {"25", "10", 11}, {"", "1", 2}, {"05", "5", 6},
        {"99999999999999999999", "10", 11}, {"3", "3", 4},
    };
    for (const Case &c : cases) {
        // Cleared first, so each case shows that setting the count marks the window modified on
        // its own.
        window.SetModified(false);
        window.eNT->setText(c.Typed);
        EXPECT_EQ(window.eNT->text(), c.Text) << c.Typed.toStdString();
        EXPECT_EQ(window.sg1->RowCount(), c.Rows) << c.Typed.toStdString();
        EXPECT_TRUE(window.Modified());
    }
    // Typing drops what is not a digit; pasted text that is no number keeps the count.
    window.eNT->selectAll();
    QTest::keyClicks(window.eNT, "a7b");
    EXPECT_EQ(window.eNT->text(), "7");
    window.eNT->setText("x");
    EXPECT_EQ(window.eNT->text(), "7");
}

TEST_F(ParamsGrid, HiddenRowsKeepTheirContentsAndTheButtonsStopAtOneAndTen)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT1->click();
    // Rows 4 and 5 are filled and then hidden by two clicks on the minus button, which brings the
    // count to 3 and the grid to four rows.
    window.SetTableCount(5);
    SetRow(window, 4, {"4", "DB", "four.dbf"});
    SetSql(window, 5, {"select 5", "  from five"});
    window.sbM->click();
    window.sbM->click();
    EXPECT_EQ(window.sg1->RowCount(), 4);
    // Raising the count again shows row 4's cells and row 5's SQL lines as they were.
    window.eNT->setText("5");
    EXPECT_EQ(Row(window, 4).mid(0, 3), (QStringList{"4", "DB", "four.dbf"}));
    EXPECT_EQ(Sql(window, 5), (QStringList{"select 5", "  from five"}));

    // At the lower bound the minus button keeps 1 and beeps; at the upper bound the plus button
    // keeps 10 and beeps again.
    window.SetTableCount(1);
    window.sbM->click();
    EXPECT_EQ(window.eNT->text(), "1");
    EXPECT_EQ(Responder->Beeps(), 1);
    window.SetTableCount(10);
    window.sbP->click();
    EXPECT_EQ(window.eNT->text(), "10");
    EXPECT_EQ(Responder->Beeps(), 2);
    // From 9 the plus button still reaches 10.
    window.SetTableCount(9);
    window.sbP->click();
    EXPECT_EQ(window.eNT->text(), "10");
}

TEST_F(ParamsGrid, DoubleClickOnColumnZeroNumbersTheShownRows)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT1->click();
    window.SetTableCount(5);
    // Rows 4 and 5 get marks in column 0 and are then hidden, so the numbering can be seen to skip
    // them.
    window.sg1->SetCells(0, 4, "x");
    window.sg1->SetCells(0, 5, "y");
    window.SetTableCount(3);
    window.SetModified(false);
    // Renumbering writes 1, 2 and 3 into the shown rows only, leaves hidden row 4 alone and does
    // not mark the window modified.
    DoubleClick(window, 0, 2);
    EXPECT_EQ(window.sg1->Cells(0, 1), "1");
    EXPECT_EQ(window.sg1->Cells(0, 2), "2");
    EXPECT_EQ(window.sg1->Cells(0, 3), "3");
    EXPECT_EQ(window.sg1->Cells(0, 4), "x");
    EXPECT_FALSE(window.Modified());

    // In master-detail the same double-click puts back the layout's captions: "Master" over the
    // changed text, nothing on row 3 and "Condition" on row 4.
    window.rbT2->click();
    window.sg1->SetCells(0, 1, "changed");
    DoubleClick(window, 0, 1);
    EXPECT_EQ(window.sg1->Cells(0, 1), "Master");
    EXPECT_EQ(window.sg1->Cells(0, 3), "");
    EXPECT_EQ(window.sg1->Cells(0, 4), "Condition");
}

TEST_F(ParamsGrid, TheInvertToggleRunsNoYesNoWhereItApplies)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT1->click();
    window.SetTableCount(2);
    window.SetModified(false);
    QStringList seen;
    // Row 2's Invert cell starts empty; the clicks give "No", "Yes", "No". The cases show that
    // "No" becomes "Yes" and any other text, "yes" included, becomes "No".
    for (int i = 0; i < 3; ++i) {
        DoubleClick(window, 6, 2);
        seen << window.sg1->Cells(6, 2);
    }
    EXPECT_EQ(seen, (QStringList{"No", "Yes", "No"}));
    window.sg1->SetCells(6, 1, "yes");
    DoubleClick(window, 6, 1);
    EXPECT_EQ(window.sg1->Cells(6, 1), "No");
    // Toggling does not mark the window modified.
    EXPECT_FALSE(window.Modified());

    // In master-detail only the Detail row toggles: the Master row keeps its "No" and its emptied
    // cell, while row 2 goes from "No" to "Yes".
    window.rbT2->click();
    DoubleClick(window, 6, 1);
    EXPECT_EQ(window.sg1->Cells(6, 1), "No");
    window.sg1->SetCells(6, 1, "");
    DoubleClick(window, 6, 1);
    EXPECT_EQ(window.sg1->Cells(6, 1), "");
    DoubleClick(window, 6, 2);
    EXPECT_EQ(window.sg1->Cells(6, 2), "Yes");
}

TEST_F(ParamsGrid, LockedCellsTakeNoTypingAndOthersDo)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT2->click();
    // Each case names a cell in the master-detail layout and whether typing reaches it.
    struct Case {
        int Col;
        int Row;
        bool Takes;
    };
    // Locked: column 0 of the Master row, the caption row 3, the two record columns of the
    // condition row and the Detail row's Invert cell. Open: the condition's first field, the
    // Master row's record start and the Detail row's table name.
    const Case cases[] = {
        {0, 1, false}, {1, 3, false}, {4, 4, false}, {5, 4, false}, {6, 2, false},
        {1, 4, true}, {4, 1, true}, {3, 2, true},
    };
    for (const Case &c : cases) {
        const QString before = window.sg1->Cells(c.Col, c.Row);
        // Cleared before each case, since the check below holds even for the cells that refuse the
        // text.
        window.SetModified(false);
        TypeIntoCell(window, c.Col, c.Row, "Zq");
        EXPECT_EQ(window.sg1->Cells(c.Col, c.Row), c.Takes ? QString("Zq") : before)
            << c.Col << "," << c.Row;
        // Any key pressed in the grid marks the window modified.
        EXPECT_TRUE(window.Modified());
    }
    // In columnar the Invert cell refuses typing, as it is set only by double-clicking, while
    // column 0 takes a typed number.
    window.rbT1->click();
    TypeIntoCell(window, 6, 1, "Yes");
    EXPECT_EQ(window.sg1->Cells(6, 1), "");
    TypeIntoCell(window, 0, 1, "7");
    EXPECT_EQ(window.sg1->Cells(0, 1), "7");
}

TEST_F(ParamsGrid, TheSqlColumnOpensTheEditorOnTheRowsLines)
{
    MakeMain();
    TFp &window = NewWindow();
    window.SetModified(false);
    // OK stores the dialog text as lines split at the newline, and the cell shows the first line.
    WithModal(EditorAnswer("select *\n  from \"cust.db\"", true), [&] { DoubleClick(window, 3, 1); });
    EXPECT_EQ(Sql(window, 1), (QStringList{"select *", "  from \"cust.db\""}));
    EXPECT_EQ(window.sg1->Cells(3, 1), "select *");
    EXPECT_TRUE(window.Modified());

    window.SetModified(false);
    QStringList shown;
    // Cancel through Button2 leaves the lines and the modified flag unchanged; the handler records
    // the lines the dialog was opened with.
    WithModal(
        [&](QWidget *modal) {
            shown = qobject_cast<TFSql *>(modal)->Lines();
            qobject_cast<TFSql *>(modal)->Button2->click();
        },
        [&] { DoubleClick(window, 3, 1); });
    EXPECT_EQ(shown, (QStringList{"select *", "  from \"cust.db\""}));
    EXPECT_FALSE(window.Modified());

    // Accepting an empty text removes the row's line list and empties the cell.
    WithModal(EditorAnswer("", true), [&] { DoubleClick(window, 3, 1); });
    EXPECT_EQ(window.sg1->RowLines(1), nullptr);
    EXPECT_EQ(window.sg1->Cells(3, 1), "");
    EXPECT_TRUE(window.Modified());

    // Typing into the SQL cell changes only what it shows.
    SetSql(window, 1, {"select 1"});
    TypeIntoCell(window, 3, 1, "x");
    EXPECT_EQ(window.sg1->Cells(3, 1), "x");
    EXPECT_EQ(Sql(window, 1), QStringList{"select 1"});

    // In the master-detail layout only rows 1 and 2 have SQL.
    window.rbT2->click();
    // Here row 3 holds captions, so the double-click opens no dialog and the caption stays.
    DoubleClick(window, 3, 3);
    EXPECT_EQ(Row(window, 3)[3], "2nd table field");
}

// --- pickers ---

TEST_F(GridPickers, AliasAndTableListsPreselectTheCellsTextIgnoringCase)
{
    // Two tables and three aliases in one folder feed the database and table pickers.
    const QString folder = TestWorkDir() + "/data";
    WriteTable(folder, "orders.dbf", {"ID"});
    WriteTable(folder, "Cust.dbf", {"ID"});
    WriteAliases({{"zeta", folder}, {"Alpha", folder}, {"DBDEMOS", folder}});
    MakeMain();
    TFp &window = NewWindow();
    // The alias names come sorted without regard to case.
    EXPECT_EQ(window.AliasNames(), (QStringList{"Alpha", "DBDEMOS", "zeta"}));
    // The lowercase text still selects "DBDEMOS" at index 1, as matching ignores case.
    window.sg1->SetCells(1, 1, "dbdemos");
    DoubleClick(window, 1, 1);
    EXPECT_TRUE(window.cbox->isVisible());
    EXPECT_EQ(ListItems(window), (QStringList{"Alpha", "DBDEMOS", "zeta"}));
    EXPECT_EQ(window.cbox->currentIndex(), 1);
    // The picker covers the cell in the grid's parent: one pixel in from the cell's top-left, one
    // pixel wider and two pixels shorter. A cell at (L, T) of width W and height H gives a picker
    // at (sg1.x + L + 1, sg1.y + T + 1), W + 1 wide and H - 2 high.
    const QRect cell = window.sg1->CellRect(1, 1);
    EXPECT_EQ(window.cbox->geometry(),
              QRect(window.sg1->x() + cell.left() + 1, window.sg1->y() + cell.top() + 1,
                    cell.width() + 1, cell.height() - 2));
    window.SetModified(false);
    // Leaving writes the selected entry with its own case, so "dbdemos" becomes "DBDEMOS"; this
    // alone does not mark the window modified.
    window.cboxExit();
    EXPECT_FALSE(window.cbox->isVisible());
    EXPECT_EQ(window.sg1->Cells(1, 1), "DBDEMOS");
    EXPECT_FALSE(window.Modified());

    window.sg1->SetCells(2, 1, "CUST.DBF");
    DoubleClick(window, 2, 1);
    // Table names are sorted ignoring case, so "Cust.dbf" comes before "orders.dbf" and the cell's
    // "CUST.DBF" selects index 0.
    EXPECT_EQ(ListItems(window), (QStringList{"Cust.dbf", "orders.dbf"}));
    EXPECT_EQ(window.cbox->currentIndex(), 0);
    // A pick marks the window modified; leaving writes the pick.
    window.cbox->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which comes only from a user pick, so the signal is
    // raised by hand to act as the pick.
    emit window.cbox->activated(1);
    EXPECT_TRUE(window.Modified());
    // Moving focus back to the grid closes the picker just as cboxExit does.
    window.sg1->setFocus();
    EXPECT_FALSE(window.cbox->isVisible());
    EXPECT_EQ(window.sg1->Cells(2, 1), "orders.dbf");
}

TEST_F(GridPickers, AnUnknownDatabaseOffersNothingAndLeavingEmptiesTheCell)
{
    MakeMain();
    TFp &window = NewWindow();
    // An alias with no known database gives an empty table list, nothing selected, and an empty
    // cell once the picker is left.
    window.sg1->SetCells(1, 1, "NOSUCHALIAS");
    window.sg1->SetCells(2, 1, "t.dbf");
    DoubleClick(window, 2, 1);
    EXPECT_TRUE(ListItems(window).isEmpty());
    EXPECT_EQ(window.cbox->currentIndex(), -1);
    window.cboxExit();
    EXPECT_EQ(window.sg1->Cells(2, 1), "");
}

TEST_F(GridPickers, RelationAndFieldListsOfTheCondition)
{
    const QString folder = TestWorkDir() + "/data";
    WriteTable(folder, "master.dbf", {"NAME", "CUSTNO", "city", "Addr"});
    WriteTable(folder, "detail.dbf", {"QTY", "ORDERNO"});
    MakeMain();
    TFp &window = NewWindow();
    window.rbT2->click();
    window.sg1->SetCells(1, 1, folder);
    window.sg1->SetCells(2, 1, "master.dbf");
    window.sg1->SetCells(1, 2, folder);
    window.sg1->SetCells(2, 2, "detail.dbf");

    // Relations are offered in a fixed order, not sorted; "<=" is found at index 2.
    window.sg1->SetCells(2, 4, "<=");
    DoubleClick(window, 2, 4);
    EXPECT_EQ(ListItems(window), (QStringList{"=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(window.cbox->currentIndex(), 2);
    // This picker is two pixels wider than its cell.
    EXPECT_EQ(window.cbox->width(), window.sg1->CellRect(2, 4).width() + 2);
    window.cboxExit();
    EXPECT_EQ(window.sg1->Cells(2, 4), "<=");

    // The master field list comes from row 1's table, sorted ignoring case; with an empty cell the
    // first entry is selected and leaving writes "Addr".
    DoubleClick(window, 1, 4);
    EXPECT_EQ(ListItems(window), (QStringList{"Addr", "city", "CUSTNO", "NAME"}));
    EXPECT_EQ(window.cbox->currentIndex(), 0);
    window.cboxExit();
    EXPECT_EQ(window.sg1->Cells(1, 4), "Addr");

    // The first name that does not sort before the cell's text; none past the end.
    struct Case {
        const char *Text;
        int Selected;
    };
    // "b" sorts after "Addr" and before "city", so index 1; "Z" sorts after every name, so nothing
    // is selected.
    const Case cases[] = {{"CITY", 1}, {"b", 1}, {"custno", 2}, {"Z", -1}};
    for (const Case &c : cases) {
        window.sg1->SetCells(1, 4, c.Text);
        DoubleClick(window, 1, 4);
        EXPECT_EQ(window.cbox->currentIndex(), c.Selected) << c.Text;
        window.cboxExit();
    }

    // The detail field comes from row 2, through its SQL when it has one.
    SetSql(window, 2, {"select QTY, ORDERNO as qty2, ORDERNO as Qty2", "from \"detail.dbf\""});
    DoubleClick(window, 3, 4);
    EXPECT_EQ(ListItems(window), (QStringList{"QTY", "qty2", "Qty2_1"}));
    window.cboxExit();
}

TEST_F(GridPickers, InPathModeTheChosenFileIsSplitAtItsLastSlash)
{
    MakeMain();
    TFp &window = NewWindow();
    // In path mode column 1 holds a folder and column 2 a file name, and double-clicking either
    // opens a file dialog.
    window.rb9->click();
    window.sg1->SetCells(1, 1, "/data");
    window.sg1->SetCells(2, 1, "old.db");
    Responder->ThenFile("/data/cust.db");
    DoubleClick(window, 2, 1);
    const TPrompt &prompt = Responder->LastPrompt();
    EXPECT_EQ(prompt.Kind, TPromptKind::OpenDialog);
    EXPECT_EQ(prompt.Title, "Open File");
    EXPECT_EQ(prompt.DefaultExt, "db");
    EXPECT_EQ(prompt.Filter, "Paradox file (*.db)|*.db ; DBase file (*.dbf)|*.dbf");
    // The dialog starts from the folder and the file joined with a slash.
    EXPECT_EQ(prompt.FileName, "/data/old.db");
    EXPECT_EQ(window.sg1->Cells(1, 1), "/data");
    EXPECT_EQ(window.sg1->Cells(2, 1), "cust.db");

    // With no folder the dialog starts from the bare file name, and "/cust.dbf" splits at its
    // first and only slash into "/" and "cust.dbf".
    Responder->ThenFile("/cust.dbf");
    window.sg1->SetCells(1, 1, "");
    DoubleClick(window, 1, 1);
    EXPECT_EQ(Responder->LastPrompt().FileName, "cust.db");
    EXPECT_EQ(window.sg1->Cells(1, 1), "/");
    EXPECT_EQ(window.sg1->Cells(2, 1), "cust.dbf");

    // Cancel leaves both cells as they were.
    Responder->ThenCancel();
    DoubleClick(window, 1, 1);
    EXPECT_EQ(window.sg1->Cells(2, 1), "cust.dbf");
}

// --- drawing ---

TEST_F(GridDrawing, FixedCellsLightYellowConditionOutlinesAndTheSelectionFrame)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT2->click();
    // Selecting (2, 2) puts the selection frame on an ordinary white cell.
    window.sg1->SetCurrentCell(2, 2);
    // Lets the grid repaint before it is grabbed.
    Flush();
    const QImage image = ClientImage(*window.sg1);
    const QColor fixed = window.sg1->FixedColor();
    // Reads a pixel at an offset from the cell's top-left corner, in the grabbed image.
    auto colourAt = [&](int c, int r, int dx, int dy) {
        const QRect cell = window.sg1->CellRect(c, r);
        return QColor(image.pixel(cell.left() + dx, cell.top() + dy));
    };
    // Samples two pixels in from the bottom-right corner, clear of grid lines, outline and frame,
    // to get the cell's fill.
    auto inside = [&](int c, int r) {
        const QRect cell = window.sg1->CellRect(c, r);
        return QColor(image.pixel(cell.right() - 2, cell.bottom() - 2));
    };
    // Grey fixed cells: the header, column 0, the Master row's Invert cell, the caption row and
    // the condition row's record columns; the condition's two field cells are light yellow and
    // ordinary cells white.
    EXPECT_EQ(inside(3, 0), fixed);
    EXPECT_EQ(inside(0, 1), fixed);
    EXPECT_EQ(inside(6, 1), fixed);
    EXPECT_EQ(inside(5, 3), fixed);
    EXPECT_EQ(inside(1, 4), QColor(255, 255, 128));
    EXPECT_EQ(inside(3, 4), QColor(255, 255, 128));
    EXPECT_EQ(inside(4, 4), fixed);
    EXPECT_EQ(inside(1, 1), QColor(Qt::white));
    EXPECT_EQ(inside(6, 2), QColor(Qt::white));
    // Fixed cells below the header are outlined in black over the grid lines around them.
    const QRect fixedCell = window.sg1->CellRect(5, 3);
    // One pixel right of the cell and one above it lie on the grid lines that the black outline
    // covers.
    EXPECT_EQ(QColor(image.pixel(fixedCell.right() + 1, fixedCell.top() + 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(fixedCell.left() + 5, fixedCell.top() - 1)), QColor(Qt::black));
    // The header row has no outline: the line under it keeps the grid's colour.
    const QRect header = window.sg1->CellRect(2, 0);
    EXPECT_EQ(QColor(image.pixel(header.left() + 5, header.top())), fixed);
    // The selected cell has a grey frame one pixel inside.
    EXPECT_EQ(colourAt(2, 2, 1, 5), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(colourAt(2, 2, 5, 1), QColor(0x80, 0x80, 0x80));
    // The cell's outermost pixel stays white; the frame sits one pixel inside it.
    EXPECT_EQ(colourAt(2, 2, 0, 5), QColor(Qt::white));
    // A selected grey cell keeps its outline and shows no frame.
    window.sg1->SetCurrentCell(5, 3);
    Flush();
    const QImage again = ClientImage(*window.sg1);
    // The pixel where a frame would be still shows the fixed colour.
    EXPECT_EQ(QColor(again.pixel(fixedCell.left() + 1, fixedCell.top() + 5)), fixed);
}

TEST_F(GridDrawing, TheHeaderRowStaysInViewWhileTheRowsScroll)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT1->click();
    // Ten rows in a small restored window make the grid taller than its view.
    window.SetTableCount(10);
    for (int r = 1; r <= 10; ++r)
        window.sg1->SetCells(2, r, QString("t%1.db").arg(r));
    window.showNormal();
    window.resize(400, 330);
    Flush();
    QScrollBar *down = window.sg1->verticalScrollBar();
    // Without a vertical range there is nothing to scroll, and the checks below would prove
    // nothing.
    ASSERT_GT(down->maximum(), 0);
    down->setValue(down->maximum());
    Flush();
    const QImage image = ClientImage(*window.sg1);
    const QRect header = window.sg1->CellRect(2, 0);
    EXPECT_EQ(header.top(), 0);
    EXPECT_EQ(QColor(image.pixel(header.right() - 2, header.bottom() - 2)), window.sg1->FixedColor());
    // A dark pixel within the header cell's first 20 pixels shows its caption was drawn.
    bool ink = false;
    for (int y = header.top(); y <= header.bottom(); ++y)
        for (int x = header.left(); x < header.left() + 20; ++x)
            ink = ink || QColor(image.pixel(x, y)).lightness() < 128;
    EXPECT_TRUE(ink) << "no header text";
    // The first data rows have gone under it, the last one is in view below it.
    EXPECT_LT(window.sg1->CellRect(2, 1).top(), header.bottom());
    const QRect last = window.sg1->CellRect(2, 10);
    EXPECT_GT(last.top(), header.bottom());
    EXPECT_LE(last.bottom(), window.sg1->viewport()->geometry().bottom());
    // Sideways the header moves with its columns.
    QScrollBar *across = window.sg1->horizontalScrollBar();
    across->setValue(across->maximum());
    Flush();
    // After scrolling sideways the header cell and the column's last data cell share the same left
    // edge, and the header stays at the top.
    EXPECT_EQ(window.sg1->CellRect(2, 0).left(), window.sg1->CellRect(2, 10).left());
    EXPECT_EQ(window.sg1->CellRect(2, 0).top(), 0);
    // Clears the flag that the table count set, so closing the window afterwards raises no save
    // question.
    window.SetModified(false);
}

TEST_F(GridDrawing, TextStandsAtTheCellsTopLeftCornerClippedToIt)
{
    MakeMain();
    TFp &window = NewWindow();
    // Sixty copies of one character make a text far wider than its cell.
    window.sg1->SetCells(1, 1, QString(60, QChar(0x2588)));
    // The current cell is moved away so that the selection frame does not draw over the corner
    // being checked.
    window.sg1->SetCurrentCell(4, 1);
    Flush();
    const QImage image = ClientImage(*window.sg1);
    const QRect cell = window.sg1->CellRect(1, 1);
    const QRect next = window.sg1->CellRect(2, 1);
    bool inkNearCorner = false;
    // Dark pixels within three pixels of the left edge and six of the top show the text starts at
    // the corner.
    for (int y = cell.top(); y < cell.top() + 6; ++y)
        for (int x = cell.left(); x < cell.left() + 3; ++x)
            inkNearCorner = inkNearCorner || QColor(image.pixel(x, y)).lightness() < 128;
    EXPECT_TRUE(inkNearCorner);
    // A column three pixels into the next cell stays white from top to bottom, so nothing of the
    // long text spilled over.
    for (int y = next.top(); y <= next.bottom(); ++y)
        EXPECT_EQ(QColor(image.pixel(next.left() + 3, y)), QColor(Qt::white)) << y;
}
