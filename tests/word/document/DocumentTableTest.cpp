// Tables: converting text, appending rows at scale, inserting and deleting rows and columns,
// deleting tables, and copying documents with their tables, fields and bookmarks.
#include "DocumentDescription.h"
#include "DocumentStructure.h"
#include "TableBlanks.h"
#include "WordDocument.h"

#include <QTextCursor>
#include <QTextTable>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {

TCharFormat Font(const QString &name)
{
    TCharFormat f;
    f.FontName = name;
    return f;
}

// A blank with a title, a one-row template table and a paragraph behind it.
QTextTable *TemplateTable(TWordDocument &d)
{
    d.InsertText(0, "Title\r@1\t@2\rEnd", Font("Arial"));
    QTextTable *t = d.ConvertToTable(6, 2, 0, 1500);
    TCellFormat f = d.CellFormat(t, 0, 0);
    f.Bottom = {TBorderStyle::Single, 10, QColor()};
    d.SetCellFormat(t, 0, 0, f);
    d.ApplyCharFormat(d.CellRange(t, 0, 1).Start, d.CellRange(t, 0, 1).End + 1,
                      [] { TCharFormatChange c; c.Bold = true; return c; }());
    return t;
}

} // namespace

TEST(DocumentTables, ConvertTabSeparatedParagraph)
{
    TWordDocument d;
    d.InsertText(0, "A\r@1\t@2\t@3\rN", Font("Arial"));
    QTextTable *t = d.ConvertToTable(3, 3, 0, 2000);
    EXPECT_EQ(d.RowCount(t), 1);
    EXPECT_EQ(d.ColumnCount(t), 3);
    EXPECT_EQ(d.Text(), "A\r@1\r\x07@2\r\x07@3\r\x07N\r");
    EXPECT_EQ(d.CellFormat(t, 0, 2).Width, 2000);
    EXPECT_EQ(d.CharFormatAt(d.CellRange(t, 0, 1).Start).FontName, "Arial");

    // inverted: one column, a row per placeholder
    TWordDocument e;
    e.InsertText(0, "@1\t@2\t@3", TCharFormat());
    QTextTable *inv = e.ConvertToTable(0, 1, 3);
    EXPECT_EQ(e.RowCount(inv), 3);
    EXPECT_EQ(e.ColumnCount(inv), 1);
    EXPECT_EQ(e.Text(), "@1\r\x07@2\r\x07@3\r\x07\r");
    EXPECT_EQ(e.CellFormat(inv, 0, 0).Width, DefaultTextWidth);
}

TEST(DocumentTables, AppendedRowsTakeTheLastRowsLook)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    d.AppendRows(t, 1);
    ASSERT_EQ(d.RowCount(t), 2);
    EXPECT_EQ(d.CellFormat(t, 1, 0), d.CellFormat(t, 0, 0));
    EXPECT_EQ(d.CellFormat(t, 1, 0).Width, 1500);
    EXPECT_TRUE(d.InsertionFormatAt(d.CellRange(t, 1, 1).Start).Bold);
    EXPECT_EQ(d.Text(d.CellRange(t, 1, 0).Start, d.CellRange(t, 1, 1).End), "\r\x07");
    EXPECT_EQ(d.Text(), "Title\r@1\r\x07@2\r\x07\r\x07\r\x07" "End\r");
}

// Rows appended behind a last row of cells of their own (made from that row's cells) are those
// Qt's own appending and the row's look given cell by cell make: columns that differ in width,
// borders, the flag and paragraph formats, a cell of two paragraphs, a bold mark. The same rows
// appended in one step and in two (the second from a stock already begun) give the same.
TEST(DocumentTables, RowsAppendedInOneStepOrTwoAreTheSame)
{
    const auto make = CellLooksBlank;
    TWordDocument once, twice;
    QTextTable *t = make(once);
    QTextTable *u = make(twice);
    once.AppendRows(t, 6);
    twice.AppendRows(u, 1);
    twice.AppendRows(u, 5); // more than the stock holds: Qt appends behind it
    ASSERT_EQ(once.RowCount(t), 8);
    ASSERT_EQ(twice.RowCount(u), 8);
    for (int r = 2; r < 8; ++r)
        for (int c = 0; c < 3; ++c) {
            const QTextTableCell a = t->cellAt(r, c), b = u->cellAt(r, c), look = t->cellAt(1, c);
            EXPECT_EQ(a.format().properties(), look.format().properties()) << "row " << r << ", column " << c;
            EXPECT_EQ(a.format().properties(), b.format().properties()) << "row " << r << ", column " << c;
            EXPECT_EQ(a.rowSpan(), 1);
            EXPECT_EQ(once.ParagraphFormatAt(a.firstPosition()), once.ParagraphFormatAt(look.firstPosition()))
                << "row " << r << ", column " << c;
            EXPECT_EQ(once.Text(a.firstPosition(), a.lastPosition()), "") << "row " << r << ", column " << c;
            EXPECT_TRUE(once.InsertionFormatAt(a.firstPosition()).Bold == (c == 0)) << "row " << r << ", column " << c;
        }
    EXPECT_EQ(DescribeDocument(once).toStdString(), DescribeDocument(twice).toStdString());
    EXPECT_EQ(once.ToRtf(), twice.ToRtf());
    EXPECT_EQ(once.ToRtf().count("\\trkeep"), 7);

    // a last row with merged cells grows as before
    TWordDocument merged;
    QTextTable *m = make(merged);
    m->mergeCells(1, 0, 1, 2);
    merged.AppendRows(m, 2);
    ASSERT_EQ(merged.RowCount(m), 4);
    EXPECT_EQ(merged.CellFormat(m, 3, 2), merged.CellFormat(m, 1, 2));
    EXPECT_EQ(merged.Text(merged.TableRange(m).End, merged.Length()), "End\r");
}

// A fill appends one row per record: the rows seen, counted and saved are exactly those.
TEST(DocumentTables, RowAppendsAtScale)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    const int records = 3000;
    for (int i = 1; i < records; ++i) {
        d.AppendRows(t, 1);
        const int row = d.RowCount(t) - 1;
        ASSERT_EQ(row, i);
        d.InsertText(d.CellRange(t, row, 0).Start, QString::number(i), Font("Arial"));
        d.InsertText(d.CellRange(t, row, 1).Start, "v", Font("Arial"));
    }
    EXPECT_EQ(d.RowCount(t), records);
    const TRange table = d.TableRange(t);
    EXPECT_EQ(d.Text(table.End, d.Length()), "End\r");
    EXPECT_EQ(d.TableAt(table.End), nullptr);
    EXPECT_EQ(d.Find(0, "End"), (TRange{table.End, table.End + 3}));

    TWordDocument back;
    back.LoadRtf(d.ToRtf(), "filled.doc");
    ASSERT_EQ(back.Tables().size(), 1);
    QTextTable *b = back.Tables()[0];
    EXPECT_EQ(back.RowCount(b), records);
    EXPECT_EQ(back.Text(back.CellRange(b, records - 1, 0).Start, back.CellRange(b, records - 1, 0).End),
              QString::number(records - 1));
    EXPECT_EQ(back.CellFormat(b, records - 1, 0).Width, 1500);
    EXPECT_EQ(DescribeDocument(back), DescribeDocument(d));
}

// Cursors kept across a fill (a selection) read and take Word's positions while the spare rows
// are still there, and stand where they stand once the spare rows are dropped.
TEST(DocumentTables, CursorsLookPastSpareRows)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    d.InsertText(d.Length() - 1, "\rA\tB\rTail", TCharFormat());
    QTextTable *second = d.ConvertToTable(d.Find(0, "A").Start, 2, 0, 1500);
    std::unique_ptr<QTextCursor> behind = d.NewCursor();
    d.PlaceCursor(*behind, d.Find(0, "End").Start);
    for (int i = 0; i < 5; ++i) {
        d.AppendRows(t, 1);
        d.AppendRows(second, 1);
        d.InsertText(d.CellRange(t, d.RowCount(t) - 1, 0).Start, "r", TCharFormat());
    }
    std::unique_ptr<QTextCursor> inRow = d.NewCursor();
    d.PlaceCursor(*inRow, d.CellRange(second, d.RowCount(second) - 1, 1).Start);
    d.DeleteRows(second, d.RowCount(second) - 1, 1); // given back to the stock
    const int inStock = d.CursorPosition(*inRow);
    EXPECT_EQ(inStock, d.CellRange(second, d.RowCount(second) - 1, 1).End);
    ASSERT_EQ(behind->document(), d.TextDocument());
    const int length = d.Length();
    EXPECT_EQ(d.CursorPosition(*behind), d.TableRange(t).End);
    // "Title" and its mark 0..6; table 1: "@1", "@2" and their marks 6..12, five rows of "r" and
    // an empty cell 12..27; "End" 27; table 2 from 31: "A", "B" 31..35 and four empty rows
    // 35..43 (the fifth was given back; a cursor in it stands at the end of the last visible
    // cell, 42); "Tail" and the document's last mark 43..48.
    EXPECT_EQ(d.CursorPosition(*behind), 27);
    EXPECT_EQ(inStock, 42);
    EXPECT_EQ(length, 48);

    std::vector<std::unique_ptr<QTextCursor>> cursors;
    for (int p = 0; p <= length + 1; ++p) {
        cursors.push_back(d.NewCursor());
        d.PlaceCursor(*cursors.back(), p);
        ASSERT_EQ(d.CursorPosition(*cursors.back()), std::min(p, length - 1)) << p;
    }
    std::vector<int> before;
    for (const auto &c : cursors)
        before.push_back(d.CursorPosition(*c));

    d.Settle();
    EXPECT_EQ(d.Length(), length);
    for (size_t i = 0; i < cursors.size(); ++i)
        EXPECT_EQ(d.CursorPosition(*cursors[i]), before[i]) << i;
    EXPECT_EQ(d.CursorPosition(*inRow), inStock);
    cursors.clear();
    inRow.reset();
    behind.reset();
}

TEST(DocumentTables, RemovingAnUntouchedLastRowIsUndone)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    const QString before = DescribeDocument(d);
    d.AppendRows(t, 1);
    d.DeleteRows(t, 1, 1);
    EXPECT_EQ(d.RowCount(t), 1);
    EXPECT_EQ(DescribeDocument(d), before);
    d.AppendRows(t, 2);
    d.InsertText(d.CellRange(t, 2, 0).Start, "typed", TCharFormat());
    d.DeleteRows(t, 2, 1);
    EXPECT_EQ(d.RowCount(t), 2);
    EXPECT_FALSE(d.Text().contains("typed"));
}

TEST(DocumentTables, InsertAndDeleteRowsAndColumns)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    d.InsertRows(t, 0, 1);
    EXPECT_EQ(d.RowCount(t), 2);
    EXPECT_EQ(d.CellFormat(t, 0, 0).Width, 1500);
    EXPECT_EQ(d.Text(d.CellRange(t, 1, 0).Start, d.CellRange(t, 1, 0).End), "@1");
    d.InsertColumns(t, 0, 1);
    d.AppendColumns(t, 1);
    EXPECT_EQ(d.ColumnCount(t), 4);
    EXPECT_EQ(d.CellFormat(t, 1, 3), d.CellFormat(t, 1, 2));
    EXPECT_EQ(d.Text(d.CellRange(t, 1, 1).Start, d.CellRange(t, 1, 1).End), "@1");
    d.DeleteColumns(t, 0, 1);
    d.DeleteColumns(t, 2, 1);
    EXPECT_EQ(d.ColumnCount(t), 2);
    d.DeleteRows(t, 0, 1);
    EXPECT_EQ(d.Text(), "Title\r@1\r\x07@2\r\x07" "End\r");
    EXPECT_THROW(d.DeleteRows(t, 5, 1), EWordDocumentError);
    EXPECT_THROW(d.CellRange(t, 0, 2), EWordDocumentError);
}

TEST(DocumentTables, DeletingAllRowsOrColumnsDeletesTheTable)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    d.DeleteRows(t, 0, 1);
    EXPECT_TRUE(d.Tables().isEmpty());
    EXPECT_EQ(d.Text(), "Title\rEnd\r");
    EXPECT_EQ(d.CharFormatAt(6).FontName, "Arial");

    TWordDocument e;
    QTextTable *u = TemplateTable(e);
    e.DeleteColumns(u, 0, 2);
    EXPECT_EQ(e.Text(), "Title\rEnd\r");

    // a table that opens the document leaves nothing behind
    TWordDocument f;
    f.InsertText(0, "a\tb\rEnd", TCharFormat());
    f.DeleteTable(f.ConvertToTable(0, 2));
    EXPECT_EQ(f.Text(), "End\r");
}

TEST(DocumentTables, CellRangesOfMergedCellsAndSpareRows)
{
    // Cells that span rows and columns, text of different lengths, and rows from the spare
    // stock: every cell's range ends at Qt's end of the cell, and a row's behind its last cell.
    TWordDocument d;
    d.InsertText(0, "a\tbb\tccc\tdddd\te\tf\tg\th\ti\tjj\tk\tl\tm\tn\to\tp", TCharFormat());
    QTextTable *t = d.ConvertToTable(0, 4);
    ASSERT_EQ(d.RowCount(t), 4);
    t->mergeCells(0, 1, 2, 2); // rows 1-2, columns 2-3
    t->mergeCells(2, 0, 2, 1); // rows 3-4, column 1
    t->mergeCells(3, 2, 1, 2); // row 4, columns 3-4
    d.AppendRows(t, 2);
    d.InsertText(d.CellRange(t, 4, 1).Start, "typed", TCharFormat());
    ASSERT_EQ(d.RowCount(t), 6);
    for (int r = 0; r < d.RowCount(t); ++r) {
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            const TRange range = d.CellRange(t, r, c);
            EXPECT_EQ(range.Start, cell.firstPosition()) << "row " << r << ", column " << c;
            EXPECT_EQ(range.End, cell.lastPosition()) << "row " << r << ", column " << c;
        }
        EXPECT_EQ(d.RowRange(t, r).End, t->cellAt(r, t->columns() - 1).lastPosition() + 1) << "row " << r;
    }
    EXPECT_EQ(d.TableRange(t).End, t->cellAt(5, 3).lastPosition() + 1);
}

// Spare rows dropped leave the table as if those rows had been removed at once: rows appended
// and given back, given-back rows holding cells that span rows and columns, an empty cell of a
// visible row that reaches into the given-back rows, a table of one column, one spare row; each
// also with so many spare rows that they are merged in blocks first.
TEST(DocumentTables, DroppedSpareRowsLeaveWhatRemovingThemLeaves)
{
    struct TCase {
        const char *Name;
        int Columns;
        int TextRows;                              // rows holding text, of six
        std::function<void(QTextTable *)> Merge;   // on both tables
        std::function<void(QTextTable *)> InStock; // cells merged inside the rows given back
        int GivenBack;                             // empty rows given back from the end
        int Appended;                              // rows appended then given back
        bool OwnLooks = false; // each column a width of its own, a table nested in the first cell
    };
    const auto none = [](QTextTable *) {};
    const auto mergedInStock = [](QTextTable *t) {
        t->mergeCells(3, 1, 2, 2);
        t->mergeCells(4, 0, 2, 1);
        t->mergeCells(5, 2, 1, 2);
    };
    const auto reachesIn = [](QTextTable *t) { t->mergeCells(2, 1, 2, 1); };
    const TCase cases[] = {
        {"appended only", 4, 6, none, none, 0, 3},
        {"one appended", 4, 6, none, none, 0, 1},
        {"given back with merged cells", 4, 3, none, mergedInStock, 3, 2},
        {"a visible cell reaches in", 4, 2, reachesIn, none, 3, 2},
        {"one column", 1, 3, none, none, 2, 3},
        // enough spare rows that they are merged in blocks before the whole merge
        {"many appended", 4, 6, none, none, 0, 150, true},
        {"many appended behind merged cells given back", 4, 3, none, mergedInStock, 3, 150, true},
        {"many appended, a visible cell reaches in", 4, 2, reachesIn, none, 3, 150, true},
        {"many appended, one column", 1, 3, none, none, 2, 150},
    };
    for (const TCase &c : cases) {
        // `dropped` gives the rows back to its stock of spare rows, Qt removes them from `removed`
        const auto make = [&](TWordDocument &d) {
            QString text;
            for (int i = 0; i < 6 * c.Columns; ++i)
                text += (i > 0 ? "\t" : "") + (i < c.TextRows * c.Columns ? QString::number(i) : QString());
            d.InsertText(0, text + "\rEnd", Font("Arial"));
            QTextTable *t = d.ConvertToTable(0, c.Columns, 0, 1500);
            c.Merge(t);
            if (c.OwnLooks) {
                for (int r = 0; r < 6; ++r)
                    for (int col = 0; col < c.Columns; ++col) {
                        TCellFormat f = d.CellFormat(t, r, col);
                        f.Width = 1000 + 300 * col;
                        d.SetCellFormat(t, r, col, f);
                    }
                d.ConvertToTable(d.CellRange(t, 0, 0).Start, 1, 1, 500);
            }
            return t;
        };
        TWordDocument dropped, removed;
        QTextTable *t = make(dropped);
        QTextTable *u = make(removed);
        ASSERT_EQ(t->childFrames().size(), c.OwnLooks ? 1 : 0) << c.Name;
        c.InStock(t);
        const int visible = 6 - c.GivenBack;
        if (c.GivenBack > 0) {
            dropped.DeleteRows(t, visible, c.GivenBack);
            u->removeRows(visible, c.GivenBack);
        }
        for (int i = 0; i < c.Appended; ++i)
            dropped.AppendRows(t, 1);
        dropped.DeleteRows(t, visible, c.Appended);
        ASSERT_EQ(dropped.RowCount(t), visible) << c.Name;
        ASSERT_GT(t->rows(), visible) << c.Name; // the stock is there until something looks
        dropped.Settle();
        EXPECT_EQ(t->rows(), visible) << c.Name;
        EXPECT_EQ(DescribeDocument(dropped).toStdString(), DescribeDocument(removed).toStdString()) << c.Name;
        EXPECT_EQ(dropped.ToRtf(), removed.ToRtf()) << c.Name;
        for (int r = 0; r < visible; ++r)
            for (int col = 0; col < c.Columns; ++col) {
                const QTextTableCell a = t->cellAt(r, col), b = u->cellAt(r, col);
                EXPECT_EQ(a.row(), b.row()) << c.Name << " row " << r << ", column " << col;
                EXPECT_EQ(a.rowSpan(), b.rowSpan()) << c.Name << " row " << r << ", column " << col;
                EXPECT_EQ(a.columnSpan(), b.columnSpan()) << c.Name << " row " << r << ", column " << col;
                EXPECT_EQ(a.lastPosition(), b.lastPosition()) << c.Name << " row " << r << ", column " << col;
            }
        // and the table goes on growing as before
        dropped.AppendRows(t, 1);
        removed.AppendRows(u, 1);
        EXPECT_EQ(dropped.ToRtf(), removed.ToRtf()) << c.Name;
    }
}

// Where the spare rows start and the table ends, kept through edits while the rows are there:
// typing just in front of them and in front of the table, rows inserted and deleted above,
// columns inserted at the start and the end, a row with text deleted at the end, an empty row
// given back, a second table behind with spare rows of its own. After each step the length and
// the text up to the last visible cell are those of a document that dropped its spare rows.
TEST(DocumentTables, SpareRowsStayWhereTheyAreThroughEdits)
{
    using TStep = std::function<void(TWordDocument &, QTextTable *, QTextTable *)>;
    const auto lastRow = [](TWordDocument &d, QTextTable *t) { return d.RowCount(t) - 1; };
    const auto type = [](TWordDocument &d, int at, const QString &text) { d.InsertText(at, text, Font("Arial")); };
    const std::vector<std::pair<const char *, TStep>> steps = {
        {"appended, typed at the end of the last cell",
         [&](TWordDocument &d, QTextTable *t, QTextTable *) {
             d.AppendRows(t, 1);
             type(d, d.CellRange(t, lastRow(d, t), 1).End, "end");
         }},
        {"typed in front of the table", [&](TWordDocument &d, QTextTable *, QTextTable *) { type(d, 0, "front "); }},
        {"typed in the first cell of the last row",
         [&](TWordDocument &d, QTextTable *t, QTextTable *) { type(d, d.CellRange(t, lastRow(d, t), 0).Start, "x"); }},
        {"a row inserted above", [&](TWordDocument &d, QTextTable *t, QTextTable *) { d.InsertRows(t, 1, 1); }},
        {"the first row deleted", [&](TWordDocument &d, QTextTable *t, QTextTable *) { d.DeleteRows(t, 0, 1); }},
        {"a column inserted at the start", [&](TWordDocument &d, QTextTable *t, QTextTable *) { d.InsertColumns(t, 0, 1); }},
        {"a column appended", [&](TWordDocument &d, QTextTable *t, QTextTable *) { d.AppendColumns(t, 1); }},
        {"appended and typed in",
         [&](TWordDocument &d, QTextTable *t, QTextTable *) {
             d.AppendRows(t, 1);
             type(d, d.CellRange(t, lastRow(d, t), 0).Start, "y");
         }},
        {"the last row, with text, deleted",
         [&](TWordDocument &d, QTextTable *t, QTextTable *) { d.DeleteRows(t, lastRow(d, t), 1); }},
        {"an empty row given back",
         [&](TWordDocument &d, QTextTable *t, QTextTable *) {
             d.AppendRows(t, 1);
             d.DeleteRows(t, lastRow(d, t), 1);
         }},
        {"the table behind grows, the first is typed in",
         [&](TWordDocument &d, QTextTable *t, QTextTable *behind) {
             d.AppendRows(behind, 1);
             type(d, d.CellRange(behind, lastRow(d, behind), 0).Start, "z");
             type(d, d.CellRange(t, 0, 0).Start, "first ");
             d.AppendRows(t, 1);
         }},
        {"the flag over every row",
         [&](TWordDocument &d, QTextTable *t, QTextTable *) { d.SetRowsKeepTogether(t, 0, lastRow(d, t), true); }},
    };
    const auto make = [&](TWordDocument &d) {
        QTextTable *t = TemplateTable(d);
        d.InsertText(d.Length() - 1, "\rA\tB\rTail", TCharFormat());
        QTextTable *behind = d.ConvertToTable(d.Find(0, "A").Start, 2, 0, 1500);
        for (int i = 0; i < 12; ++i) {
            d.AppendRows(t, 1);
            type(d, d.CellRange(t, lastRow(d, t), 0).Start, QString::number(i));
        }
        return std::pair(t, behind);
    };
    TWordDocument kept, settled;
    const auto [t, behind] = make(kept);
    const auto [u, uBehind] = make(settled);
    for (const auto &[name, step] : steps) {
        step(kept, t, behind);
        step(settled, u, uBehind);
        settled.Settle();
        EXPECT_EQ(kept.Length(), settled.Length()) << name;
        const int end = kept.TableRange(t).End - 1; // the last visible cell's end mark
        ASSERT_EQ(end, settled.TableRange(u).End - 1) << name;
        EXPECT_EQ(kept.Text(0, end).toStdString(), settled.Text(0, end).toStdString()) << name;
        std::unique_ptr<QTextCursor> a = kept.NewCursor(), b = settled.NewCursor();
        kept.PlaceCursor(*a, end + 1);
        settled.PlaceCursor(*b, end + 1);
        EXPECT_EQ(kept.CursorPosition(*a), settled.CursorPosition(*b)) << name;
        ASSERT_GT(t->rows(), kept.RowCount(t)) << name; // nothing looked past them
    }
    kept.Settle();
    EXPECT_EQ(DescribeDocument(kept).toStdString(), DescribeDocument(settled).toStdString());
    EXPECT_EQ(kept.ToRtf(), settled.ToRtf());
}

// The cell of every position, asked for forwards, backwards, by jumps and after the range of
// other cells, in a table with cells that span rows and columns, a nested table and spare rows:
// what Qt's search of the cells says.
TEST(DocumentTables, TheCellOfEveryPositionWhateverTheOrderOfAsking)
{
    TWordDocument d;
    d.InsertText(0, "a\tbb\tccc\tdddd\te\tf\tg\th\ti\tjj\tk\tl\tm\tn\to\tp\rEnd", TCharFormat());
    QTextTable *t = d.ConvertToTable(0, 4);
    t->mergeCells(0, 1, 2, 2); // rows 1-2, columns 2-3
    t->mergeCells(2, 0, 2, 1); // rows 3-4, column 1
    t->mergeCells(3, 2, 1, 2); // row 4, columns 3-4
    QTextCursor inner = t->cellAt(1, 3).lastCursorPosition();
    inner.insertText("x");
    inner.insertTable(2, 2);
    d.AppendRows(t, 3);
    d.InsertText(d.CellRange(t, 4, 1).Start, "typed", TCharFormat());
    const int length = d.Length();
    std::vector<int> orders[3];
    for (int p = 0; p < length; ++p) {
        orders[0].push_back(p);
        orders[1].push_back(length - 1 - p);
        orders[2].push_back(p * 7 % length);
    }
    for (int pass = 0; pass < 4; ++pass)
        for (int p : orders[pass % 3]) {
            if (pass == 3) // each asked after the range of some slot, merged ones too
                d.CellRange(t, p % d.RowCount(t), p * 3 % 4);
            const TCellPosition cell = d.CellAt(p);
            QTextTable *table = d.TableAt(p);
            ASSERT_EQ(cell.Table, table) << "position " << p;
            if (!table)
                continue;
            const QTextTableCell qt = table->cellAt(p);
            EXPECT_EQ(cell.Row, qt.row()) << "position " << p;
            EXPECT_EQ(cell.Column, qt.column()) << "position " << p;
        }
}

TEST(DocumentTables, RowFlagsAndCellBorders)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    d.AppendRows(t, 2);
    for (int r = 0; r < d.RowCount(t); ++r)
        d.SetRowKeepsTogether(t, r, true);
    EXPECT_TRUE(d.RowKeepsTogether(t, 2));
    EXPECT_EQ(d.CellFormat(t, 2, 0).Bottom.Style, TBorderStyle::Single);
    EXPECT_EQ(d.CellFormat(t, 2, 1).Bottom.Style, TBorderStyle::None);
    const QByteArray rtf = d.ToRtf();
    EXPECT_EQ(rtf.count("\\trkeep"), 3);
}

// The flag set over many rows at once, in a table whose cells span rows and columns and whose
// columns differ in width and borders, is what setting it row by row gives; set again it
// changes nothing, and cleared it goes from every cell.
TEST(DocumentTables, RowFlagsOverManyRowsAreThoseSetRowByRow)
{
    const auto make = [](TWordDocument &d) {
        d.InsertText(0, "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\tp\rEnd", TCharFormat());
        QTextTable *t = d.ConvertToTable(0, 4, 0, 1500);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                TCellFormat f = d.CellFormat(t, r, c);
                f.Width = 1000 + 500 * c;
                if (c == 2)
                    f.Bottom = {TBorderStyle::Single, 10, QColor(255, 0, 0)};
                d.SetCellFormat(t, r, c, f);
            }
        d.AppendRows(t, 3);
        t->mergeCells(1, 1, 2, 2); // rows 2-3, columns 2-3
        t->mergeCells(3, 0, 2, 1); // rows 4-5, column 1
        return t;
    };
    TWordDocument once, byRow, byCell;
    QTextTable *t = make(once);
    QTextTable *u = make(byRow);
    QTextTable *v = make(byCell);
    ASSERT_EQ(once.RowCount(t), 7);
    once.SetRowsKeepTogether(t, 1, 5, true);
    for (int r = 1; r <= 5; ++r)
        byRow.SetRowKeepsTogether(u, r, true);
    // each cell given its whole new format
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const QTextTableCell cell = v->cellAt(r, c);
            if (cell.row() == r && cell.column() == c)
                SetCellProperties(cell, CellProperties(cell), true);
        }
    EXPECT_EQ(DescribeDocument(once), DescribeDocument(byRow));
    EXPECT_EQ(once.ToRtf(), byRow.ToRtf());
    EXPECT_EQ(DescribeDocument(once), DescribeDocument(byCell));
    EXPECT_EQ(once.ToRtf(), byCell.ToRtf());
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t->cellAt(r, c).format().properties(), v->cellAt(r, c).format().properties())
                << "row " << r << ", column " << c;
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(once.RowKeepsTogether(t, r), r >= 1 && r <= 5) << "row " << r;
    EXPECT_EQ(once.CellFormat(t, 4, 2).Width, 2000);
    EXPECT_EQ(once.CellFormat(t, 4, 2).Bottom.Color, QColor(255, 0, 0));

    const QByteArray kept = once.ToRtf();
    once.SetRowsKeepTogether(t, 1, 5, true);
    EXPECT_EQ(once.ToRtf(), kept);
    once.SetRowsKeepTogether(t, 0, 6, false);
    EXPECT_EQ(once.ToRtf().count("\\trkeep"), 0);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FALSE(CellKeepsTogether(t->cellAt(r, c))) << "row " << r << ", column " << c;
}

TEST(DocumentCopies, CopyAndPasteKeepFormattingTablesAndFields)
{
    TWordDocument source;
    QTextTable *t = TemplateTable(source);
    source.AddBookmark("b", 0, 5);
    source.AddField(source.Length() - 4, source.Length() - 1, "REF b");
    const TWordFragment all = source.Copy(0, source.Length());
    EXPECT_EQ(all.Length, source.Length() - 1);
    (void)t;

    TWordDocument target;
    target.InsertText(0, "Head\r", TCharFormat());
    const int end = target.Paste(target.Length() - 1, all);
    EXPECT_EQ(end, target.Length() - 1);
    EXPECT_EQ(target.Text(), "Head\rTitle\r@1\r\x07@2\r\x07" "End\r");
    ASSERT_EQ(target.Tables().size(), 1);
    EXPECT_EQ(target.CellFormat(target.Tables()[0], 0, 0).Width, 1500);
    EXPECT_EQ(target.CharFormatAt(5).FontName, "Arial");
    ASSERT_EQ(target.Fields().size(), 1);
    const TRange f = target.Fields()[0].Result;
    EXPECT_EQ(target.Text(f.Start, f.End), "End");
}

TEST(DocumentCopies, CloneIsTheSameAndIndependent)
{
    TWordDocument d;
    QTextTable *t = TemplateTable(d);
    d.AddBookmark("x", 1, 3);
    d.AddField(0, 5, "REF x");
    d.AppendRows(t, 1);
    const std::unique_ptr<TWordDocument> copy = d.Clone();
    EXPECT_EQ(DescribeDocument(*copy), DescribeDocument(d));
    copy->InsertText(0, "more", TCharFormat());
    copy->DeleteRows(copy->Tables()[0], 0, 1);
    EXPECT_EQ(d.RowCount(t), 2);
    EXPECT_EQ(d.BookmarkRange("x"), (TRange{1, 3}));
    EXPECT_EQ(copy->BookmarkRange("x"), (TRange{5, 7}));
}

TEST(DocumentCopies, AppendDocumentAfterAPageBreak)
{
    TWordDocument first;
    first.InsertText(0, "one", TCharFormat());
    first.AddBookmark("a", 0, 1);
    TWordDocument second;
    TemplateTable(second);
    second.AddBookmark("a", 0, 2);
    second.AddBookmark("b", 0, 5);
    second.AddField(0, 5, "REF b");
    first.AppendDocument(second);
    EXPECT_EQ(first.Text(), "one\x0C" "Title\r@1\r\x07@2\r\x07" "End\r");
    EXPECT_EQ(first.KindAt(3), TCharKind::PageBreak);
    EXPECT_EQ(first.BookmarkRange("a"), (TRange{0, 1})); // its own name stays
    EXPECT_EQ(first.BookmarkRange("b"), (TRange{4, 9}));
    ASSERT_EQ(first.Fields().size(), 1);
    EXPECT_EQ(first.Fields()[0].Result, (TRange{4, 9}));
    EXPECT_EQ(first.Tables().size(), 1);
}

// A report appends a filled copy holding a table to its result for every record, with a page
// break in front: the result must be what the same pastes make in a document that takes each
// paste in at once (one with undo on, as a shown document has), whatever is asked of it in
// between and wherever it is edited.
TEST(DocumentCopies, CopiesWithTablesAppendedOneByOneAreTheSameWhateverIsAskedBetween)
{
    TWordDocument blank;
    TemplateTable(blank);
    blank.AddField(0, 5, "REF x");
    const TWordFragment copy = blank.Copy(0, blank.Length());
    ASSERT_TRUE(copy.FramesKnown);
    ASSERT_EQ(copy.Frames.size(), 1);

    struct TStep {
        const char *Name;
        std::function<QString(TWordDocument &)> Ask;
    };
    const std::vector<TStep> between = {
        {"the end's kind and format",
         [](TWordDocument &d) {
             return QString::number(int(d.KindAt(d.Length() - 2))) + d.InsertionFormatAt(d.Length() - 1).FontName;
         }},
        {"a copy of the last character, as the report's append does",
         [](TWordDocument &d) { return QString::number(d.Copy(d.Length() - 2, d.Length() - 1).Length); }},
        {"the cell of the last pasted table's second column",
         [](TWordDocument &d) {
             const TCellPosition cell = d.CellAt(d.Length() - 6); // in "@2", in front of "End"
             return QString("%1 %2 %3").arg(cell.Table != nullptr).arg(cell.Row).arg(cell.Column);
         }},
        {"the kind of a pasted table's first character",
         [](TWordDocument &d) {
             const QTextTable *last = d.TableAt(d.Length() - 8);
             return QString::number(int(d.KindAt(d.Length() - 20))) + (last ? "table" : "");
         }},
        {"text typed in front of the tables", [](TWordDocument &d) { return QString::number(d.InsertText(0, "x", TCharFormat())); }},
        {"the whole text", [](TWordDocument &d) { return d.Text(); }},
        {"a row appended to a pasted table",
         [](TWordDocument &d) {
             QTextTable *t = d.Tables().back();
             d.AppendRows(t, 1);
             return QString::number(d.RowCount(t));
         }},
    };
    for (const TStep &step : between) {
        SCOPED_TRACE(step.Name);
        TWordDocument quick, reference;
        reference.TextDocument()->setUndoRedoEnabled(true);
        for (int record = 0; record < 4; ++record) {
            for (TWordDocument *d : {&quick, &reference}) {
                if (record > 0)
                    d->InsertText(d->Length() - 1, "\x0C", TCharFormat());
                d->Paste(d->Length() - 1, copy);
            }
            if (record == 1 || record == 3) {
                EXPECT_EQ(step.Ask(quick), step.Ask(reference));
            }
            EXPECT_EQ(quick.Length(), reference.Length());
        }
        EXPECT_EQ(quick.Tables().size(), reference.Tables().size());
        EXPECT_EQ(DescribeDocument(quick), DescribeDocument(reference));
        EXPECT_EQ(quick.ToRtf(), reference.ToRtf());
    }
}

// Answers kept for a document's state (the selection's) hold while its change stamp stays: the
// stamp changes with every edit, also while copies with tables go into an open block.
TEST(DocumentCopies, TheChangeStampChangesWithEveryEditWhileCopiesWithTablesAreAppended)
{
    TWordDocument blank;
    TemplateTable(blank);
    const TWordFragment copy = blank.Copy(0, blank.Length());
    TWordDocument result;
    QList<quint64> stamps{result.ChangeStamp()};
    const std::vector<std::function<void()>> edits = {
        [&] { result.Paste(result.Length() - 1, copy); },
        [&] { result.InsertText(result.Length() - 1, "\x0C", TCharFormat()); },
        [&] { result.Paste(result.Length() - 1, copy); },
        [&] { result.InsertText(result.Length() - 1, "typed", TCharFormat()); },
        [&] { result.ApplyCharFormat(result.Length() - 6, result.Length() - 1, [] { TCharFormatChange c; c.Bold = true; return c; }()); },
        [&] { result.ModifyParagraphs(result.Length() - 1, result.Length() - 1, [](TParagraphFormat &p) { p.Alignment = TAlignment::Right; }); },
        [&] { result.DeleteText(result.Length() - 6, result.Length() - 1); },
        [&] { result.Paste(result.Length() - 1, copy); },
    };
    for (const auto &edit : edits) {
        edit();
        EXPECT_FALSE(stamps.contains(result.ChangeStamp())) << "after edit " << stamps.size();
        stamps.append(result.ChangeStamp());
    }
}
