// Moving through tables in both dialects: cell to cell with the row that stepping on from the
// last cell appends (and that goes again when nothing was typed into it), rows, the whole
// table, the column of end-of-row marks, going to a table by number, and what SelInfo and
// Information answer.
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QTextTable>

namespace {

constexpr int wdCharacter = 1, wdColumn = 9, wdRow = 10, wdCell = 12;

// "Head", a table of three rows ("a1" "b1" / "a2" "b2" / empty empty), "tail".
//   Head 0..3, table start 4; a1 5..6 |7; b1 8..9 |10; a2 11..12 |13; b2 14..15 |16;
//   empty 17 |17; empty 18 |18; tail 19..22, last mark 23.
QByteArray ThreeRows()
{
    return Rtf(Paragraph("Head") + TableRow({"a1", "b1"}) + TableRow({"a2", "b2"}) + TableRow({"", ""}) + Paragraph("tail"));
}

class TableMovesTest : public TModelTest {
protected:
    QTextTable *Table() { return Active().Model().Tables().value(0); }
    int Rows() { return Active().Model().RowCount(Table()); }
    int Columns() { return Active().Model().ColumnCount(Table()); }
    QList<qint64> Info()
    {
        QList<qint64> answers;
        for (int n = 12; n <= 18; ++n)
            answers << WB("SelInfo", {n}).ToInteger();
        return answers;
    }
};

} // namespace

TEST_F(TableMovesTest, CellsInReadingOrderSelectTheirContents)
{
    Open(ThreeRows());
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        SCOPED_TRACE(DialectName(dialect));
        Select(6, 6); // inside a1
        const auto next = [&] {
            return dialect == TMacroDialect::WordBasic ? WB("NextCell").ToBool()
                                                       : Selection()->Call("MoveRight", Named({{"Unit", wdCell}})).ToBool();
        };
        const auto previous = [&] {
            return dialect == TMacroDialect::WordBasic ? WB("PrevCell").ToBool()
                                                       : Selection()->Call("MoveLeft", Named({{"Unit", wdCell}})).ToBool();
        };
        EXPECT_TRUE(next());
        EXPECT_EQ(Sel(), (TRange{8, 10}));
        EXPECT_EQ(WB("Selection$").ToString(), "b1");
        EXPECT_TRUE(next());
        EXPECT_EQ(Sel(), (TRange{11, 13})); // the next row's first cell
        next();
        next();
        EXPECT_EQ(Sel(), (TRange{17, 17})); // an empty cell: an insertion point in it
        EXPECT_EQ(Selection()->Get("Text").ToString(), QString("\r") + QChar(7));
        EXPECT_TRUE(previous());
        EXPECT_EQ(Sel(), (TRange{14, 16}));
        Select(5, 5);
        EXPECT_FALSE(previous()); // the first cell: nothing
        EXPECT_EQ(Sel(), (TRange{5, 5}));
    }
}

TEST_F(TableMovesTest, StepOnFromTheLastCellAppendsARowThatGoesWhenLeftUntouched)
{
    Open(ThreeRows());
    Select(18, 18); // the last cell
    EXPECT_TRUE(WB("NextCell").ToBool());
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(WB("SelInfo", {13}).ToInteger(), 4);
    EXPECT_EQ(WB("SelInfo", {16}).ToInteger(), 1);
    WB("PrevCell"); // leaves it, nothing typed: it goes
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Sel(), (TRange{18, 18}));
    EXPECT_EQ(Text(), "Head\ra1\r\x07" "b1\r\x07" "a2\r\x07" "b2\r\x07\r\x07\r\x07" "tail\r");

    // Typed into, it stays.
    Selection()->Call("MoveRight", Named({{"Unit", wdCell}}));
    WB("Insert", {"new"});
    WB("StartOfDocument");
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Active().Model().Text(Active().Model().CellRange(Table(), 3, 0).Start,
                                    Active().Model().CellRange(Table(), 3, 0).End), "new");
}

TEST_F(TableMovesTest, AnAppendedRowGoesWhenTheMacroEnds)
{
    Open(ThreeRows());
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        SCOPED_TRACE(DialectName(dialect));
        Select(18, 18);
        RunBody(dialect, {dialect == TMacroDialect::WordBasic ? "NextCell" : "Selection.MoveRight Unit:=wdCell"});
        EXPECT_EQ(Rows(), 3);
        EXPECT_EQ(Sel(), (TRange{18, 18}));
    }
}

TEST_F(TableMovesTest, AsFunctionsTheyNeverAppend)
{
    Open(ThreeRows());
    const QString result = QDir(TestWorkDir()).absoluteFilePath("answer.txt");
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        SCOPED_TRACE(DialectName(dialect));
        Select(18, 18);
        const QString call = dialect == TMacroDialect::WordBasic ? "NextCell()" : "Selection.Move(Unit:=wdCell,Count:=1)";
        const QString position = dialect == TMacroDialect::WordBasic ? "GetSelStartPos()" : "Selection.Start";
        RunBody(dialect, {QString("Open \"%1\" For Output As #1").arg(result), "a = " + call,
                          "Print #1, a; " + position, "Close #1"});
        EXPECT_EQ(Rows(), 3);
        EXPECT_EQ(QString::fromLatin1(ReadBytes(result)).simplified(), "0 18");
    }
    // Elsewhere they move.
    Select(14, 14);
    EXPECT_NE(WB("NextCell").ToInteger(), 0);
}

TEST_F(TableMovesTest, RowsTheTableAndWhatTheSelectionKnows)
{
    Open(ThreeRows());
    EXPECT_EQ(Info(), (QList<qint64>{0, -1, -1, -1, -1, -1, -1}));
    Select(12, 12); // in a2
    EXPECT_EQ(Info(), (QList<qint64>{-1, 2, 2, 3, 1, 1, 2}));
    WB("EndOfRow");
    EXPECT_EQ(Sel(), (TRange{16, 16}));
    WB("StartOfRow");
    EXPECT_EQ(Sel(), (TRange{11, 11}));
    WB("TableSelectRow");
    EXPECT_EQ(Sel(), (TRange{11, 17}));
    WB("CharRight");
    EXPECT_EQ(Sel(), (TRange{17, 17})); // just behind the row

    WB("TableSelectTable");
    EXPECT_EQ(Sel(), (TRange{5, 19}));
    EXPECT_EQ(Info(), (QList<qint64>{-1, 1, 3, 3, 1, 2, 2}));
    WB("EndOfRow"); // the row of the selection's end: the last
    EXPECT_EQ(Sel(), (TRange{18, 18}));
    WB("TableSelectRow");
    WB("CharRight");
    EXPECT_EQ(Sel(), (TRange{19, 19})); // just behind the table
    EXPECT_EQ(WB("Selection$").ToString(), "t");

    // The same in VBA.
    Select(12, 12);
    Selection()->Get("Tables").ToObject()->Call("Item", {1}).ToObject()->Call("Select");
    EXPECT_EQ(Sel(), (TRange{5, 19}));
    EXPECT_EQ(Selection()->Call("Information", {14}).ToInteger(), 3);
    Selection()->Call("EndKey", Named({{"Unit", wdRow}}));
    Selection()->Call("SelectRow");
    Selection()->Call("MoveRight", Named({{"Unit", wdCharacter}, {"Count", 1}}));
    EXPECT_EQ(Sel(), (TRange{19, 19}));
    Select(6, 6);
    EXPECT_EQ(Selection()->Call("Move", Named({{"Unit", wdRow}, {"Count", 1}})).ToInteger(), 1);
    EXPECT_EQ(Sel(), (TRange{11, 11})); // the start of the next row
}

TEST_F(TableMovesTest, TheColumnOfEndOfRowMarksTakesANewColumnAtTheRight)
{
    Open(ThreeRows());
    Select(12, 12);
    WB("TableSelectTable");
    WB("StartOfColumn");
    WB("TableInsertColumn");
    ASSERT_EQ(Columns(), 3);
    EXPECT_EQ(Active().Model().Text(), "Head\ra1\r\x07" "b1\r\x07\r\x07" "a2\r\x07" "b2\r\x07\r\x07\r\x07\r\x07\r\x07" "tail\r");
    EXPECT_EQ(WB("SelInfo", {13}).ToInteger(), 1);

    // Elsewhere a column goes in left of the selection's column.
    Select(9, 9); // in b1
    WB("StartOfColumn");
    EXPECT_EQ(WB("SelInfo", {16}).ToInteger(), 2);
    WB("TableInsertColumn");
    ASSERT_EQ(Columns(), 4);
    EXPECT_EQ(Active().Model().Text().left(13), "Head\ra1\r\x07\r\x07" "b1");

    // VBA appends at the right whatever the selection.
    Select(6, 6);
    Selection()->Call("StartOf", Named({{"Unit", wdColumn}}));
    Selection()->Get("Tables").ToObject()->Call("Item", {1}).ToObject()->Get("Columns").ToObject()->Call("Add");
    EXPECT_EQ(Columns(), 5);
}

TEST_F(TableMovesTest, GoingToATableByNumber)
{
    Open(Rtf(Paragraph("one") + TableRow({"t1"}) + Paragraph("two") + TableRow({"t2a", "t2b"}) + Paragraph("")));
    WB("EditGoTo", Named({{"Destination", "t2"}}));
    EXPECT_EQ(WB("Selection$").ToString(), "t");
    EXPECT_EQ(WB("SelInfo", {18}).ToInteger(), 2);
    const TRange atSecond = Sel();
    WB("EditGoTo", Named({{"Destination", "t3"}})); // no such table: the selection stays
    EXPECT_EQ(Sel(), atSecond);
    WB("StartOfDocument");
    Selection()->Call("Goto", Named({{"What", 2}, {"Which", 1}, {"Count", 1}}));
    EXPECT_EQ(WB("GetText$", {Sel().Start, Sel().Start + 2}).ToString(), "t1");
}

TEST_F(TableMovesTest, DeletingEveryRowRemovesTheTable)
{
    Open(ThreeRows());
    Select(12, 12);
    WB("TableSelectRow");
    WB("TableDeleteRow");
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Sel(), (TRange{11, 11})); // the row that took its place
    WB("TableSelectTable");
    Selection()->Get("Rows").ToObject()->Call("Delete");
    EXPECT_TRUE(Active().Model().Tables().isEmpty());
    EXPECT_EQ(Text(), "Head\rtail\r");
    EXPECT_EQ(Sel(), (TRange{5, 5})); // where the table stood

    // Columns, in a table that opens the document.
    Open(Rtf(TableRow({"a", "b"}) + Paragraph("after")), "second.rtf");
    WB("TableSelectTable");
    WB("TableDeleteColumn");
    EXPECT_EQ(Text(), "after\r");
    EXPECT_EQ(Sel(), (TRange{0, 0}));
}

// An insertion point set at the empty place before a table that opens the document stands in
// the first cell, and typing there goes into the cell; set anywhere else, it stays where it was
// set and typing goes there. Each set point is typed at at once, as the fill macros do; what is
// typed next goes behind the typed text, also in front of a cell's mark and the table's end.
TEST_F(TableMovesTest, TypingAtASetInsertionPointGoesWhereItStands)
{
    struct TCase {
        int At;
        TRange Stands;
        const char *Text;
        const char *Then;
    };
    // table start 0; a 1 |2; b 3 |4; after 5..9, last mark 10
    const TCase cases[] = {
        {0, {1, 1}, "xa\r\x07" "b\r\x07" "after\r", "xya\r\x07" "b\r\x07" "after\r"},
        {1, {1, 1}, "xa\r\x07" "b\r\x07" "after\r", "xya\r\x07" "b\r\x07" "after\r"},
        {2, {2, 2}, "ax\r\x07" "b\r\x07" "after\r", "axy\r\x07" "b\r\x07" "after\r"},
        {3, {3, 3}, "a\r\x07" "xb\r\x07" "after\r", "a\r\x07" "xyb\r\x07" "after\r"},
        {4, {4, 4}, "a\r\x07" "bx\r\x07" "after\r", "a\r\x07" "bxy\r\x07" "after\r"},
        {5, {5, 5}, "a\r\x07" "b\r\x07" "xafter\r", "a\r\x07" "b\r\x07" "xyafter\r"},
        {10, {10, 10}, "a\r\x07" "b\r\x07" "afterx\r", "a\r\x07" "b\r\x07" "afterxy\r"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.At);
        Open(Rtf(TableRow({"a", "b"}) + Paragraph("after")), QString("opens%1.rtf").arg(c.At));
        Select(c.At, c.At);
        EXPECT_EQ(Sel(), c.Stands);
        WB("Insert", {"x"});
        EXPECT_EQ(Text(), c.Text);
        EXPECT_EQ(Sel(), (TRange{c.Stands.Start + 1, c.Stands.Start + 1}));
        WB("Insert", {"y"});
        EXPECT_EQ(Text(), c.Then);
        EXPECT_EQ(Sel(), (TRange{c.Stands.Start + 2, c.Stands.Start + 2}));
    }
}
