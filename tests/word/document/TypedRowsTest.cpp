// Rows handed over whole with their text (AppendTypedRows) leave the document exactly as the
// rows appended one by one and typed into cell by cell do: its description, its RTF, every
// cell's format, range and text, and what a further row and further typing then give.
#include "DocumentDescription.h"
#include "TableBlanks.h"
#include "WordDocument.h"

#include <QMap>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

TCharFormat Font(const QString &name, bool bold = false)
{
    TCharFormat f;
    f.FontName = name;
    f.Bold = bold;
    return f;
}

const QByteArray BenchBlank = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
                              "\\pard\\plain Customers\\par\r\n"
                              "\\trowd\\trgaph108\\trleft-108\\cellx2500\\cellx5000\\cellx7000\\cellx9000\\pard\\plain\\intbl "
                              "Name\\cell City\\cell Amount\\cell Qty\\cell \\row\r\n"
                              "\\trowd\\trgaph108\\trleft-108\\cellx2500\\cellx5000\\cellx7000\\cellx9000\\pard\\plain\\intbl "
                              "@1\\cell @2\\cell @3\\cell @4\\cell \\row\r\n"
                              "\\pard\\plain End of the list\\par\r\n}";

// The benchmark's blank without the paragraph before the table, or the one behind it.
const QByteArray OpeningBlank = QByteArray(BenchBlank).replace("\\pard\\plain Customers\\par\r\n", "");
const QByteArray EndingBlank = QByteArray(BenchBlank).replace("\\pard\\plain End of the list\\par\r\n", "");

// The benchmark's blank with a picture (one pixel) in a heading cell.
const QByteArray PictureBlank = QByteArray(BenchBlank).replace(
    "Name\\cell", "Name{\\pict\\pngblip\\picw1\\pich1\\picwgoal600\\pichgoal300 "
                  "89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                  "53de0000000c4944415408d763f8cfc000000301010018dd8db00000000049454e44ae426082}\\cell");

QTextTable *ReadBlank(TWordDocument &d, const QByteArray &rtf)
{
    d.LoadRtf(rtf, "blank.rtf");
    return d.Tables().value(0);
}

// A table of one column, nested in nothing, with a table nested in its only cell.
QTextTable *NestedBlank(TWordDocument &d)
{
    d.InsertText(0, "x\ry\rEnd", Font("Arial"));
    QTextTable *t = d.ConvertToTable(0, 1, 2, 2000);
    d.ConvertToTable(d.CellRange(t, 0, 0).Start, 1, 1, 800);
    return t;
}

// `rows` rows of `columns` cells: texts of every kind typing takes into a paragraph, some cells
// in WingDings, some of two pieces, some empty (a piece of no text, or none at all); some with
// `odd` characters inside, if given.
TTypedRows Rows(int rows, int columns, const std::function<TCharFormat(int)> &formatOf, const QString &odd = QString())
{
    TTypedRows all(columns);
    for (int r = 0; r < rows; ++r) {
        all.AddRow();
        for (int c = 0; c < columns; ++c) {
            const int kind = (r * columns + c) % 7;
            if (kind == 1) {
                all.Type(c, "", formatOf(c));
            } else if (kind == 2) {
                all.Type(c, QString(QChar(0xFC)), Font("WingDings"));
            } else if (kind == 3) {
                all.Type(c, "a\tb", formatOf(c));
            } else if (kind == 4) {
                all.Type(c, "first ", formatOf(c));
                all.Type(c, "second", Font("Courier New", true));
            } else if (kind == 6 && !odd.isEmpty()) {
                all.Type(c, "odd" + odd + "text", formatOf(c));
            } else if (kind != 5) {
                all.Type(c, QString("r%1 c%2 \u00e9").arg(r).arg(c), formatOf(c));
            }
        }
    }
    return all;
}

void TypeRowByRow(TWordDocument &d, QTextTable *t, const TTypedRows &rows)
{
    for (int r = 0; r < rows.Rows(); ++r) {
        d.AppendRows(t, 1);
        const int index = d.RowCount(t) - 1;
        // as a fill types: at a cell's start when it steps into it, then behind what it typed
        int column = -1, position = 0;
        rows.ForEachPiece(r, [&](int c, QStringView text, const TCharFormat &format) {
            if (c != column) {
                column = c;
                position = d.CellRange(t, index, c).Start;
            }
            position = d.InsertText(position, text.toString(), format);
        });
    }
}

// A cell's format as Qt keeps it, but for the number of the table object it belongs to, which
// a table made anew in the old one's place has its own of.
QMap<int, QVariant> CellFormatOf(const QTextTableCell &cell)
{
    QMap<int, QVariant> properties = cell.format().properties();
    properties.remove(QTextFormat::ObjectIndex);
    return properties;
}

void ExpectSame(TWordDocument &whole, QTextTable *t, TWordDocument &typed, QTextTable *u, const std::string &name)
{
    ASSERT_EQ(whole.RowCount(t), typed.RowCount(u)) << name;
    EXPECT_EQ(whole.Length(), typed.Length()) << name;
    EXPECT_EQ(DescribeDocument(whole).toStdString(), DescribeDocument(typed).toStdString()) << name;
    EXPECT_EQ(whole.ToRtf(), typed.ToRtf()) << name;
    for (int r = 0; r < whole.RowCount(t); ++r)
        for (int c = 0; c < whole.ColumnCount(t); ++c) {
            const TRange a = whole.CellRange(t, r, c), b = typed.CellRange(u, r, c);
            ASSERT_EQ(a, b) << name << ": row " << r << ", column " << c;
            EXPECT_EQ(CellFormatOf(t->cellAt(r, c)), CellFormatOf(u->cellAt(r, c)))
                << name << ": row " << r << ", column " << c;
            EXPECT_EQ(whole.CharFormatAt(a.Start), typed.CharFormatAt(b.Start)) << name << ": row " << r << ", column " << c;
            EXPECT_EQ(whole.InsertionFormatAt(a.End), typed.InsertionFormatAt(b.End)) << name << ": row " << r << ", column " << c;
        }
    EXPECT_EQ(whole.Text(), typed.Text()) << name;
}

// Marks and cursors of a caller placed before the rows come: where they stand afterwards is
// compared too.
using TCursors = std::vector<std::unique_ptr<QTextCursor>>;
using TPrepare = std::function<TCursors(TWordDocument &, QTextTable *)>;

TCursors CursorAt(TWordDocument &d, int position)
{
    TCursors cursors;
    cursors.push_back(d.NewCursor());
    d.PlaceCursor(*cursors[0], position);
    return cursors;
}

// A selection as the host places it: it waits to be moved in a document no window shows.
TCursors SelectionAt(TWordDocument &d, int start, int end)
{
    TCursors cursors;
    cursors.push_back(d.NewCursor());
    cursors.push_back(d.NewCursor());
    d.PlaceCursors(*cursors[0], start, *cursors[1], end);
    return cursors;
}

void ExpectSamePlaces(TWordDocument &whole, const TCursors &a, TWordDocument &typed, const TCursors &b,
                      const std::string &name)
{
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(whole.CursorPosition(*a[i]), typed.CursorPosition(*b[i])) << name << ": cursor " << i;
}

} // namespace

TEST(TypedRows, AreThoseAppendedAndTypedRowByRow)
{
    struct TCase {
        const char *Name;
        std::function<QTextTable *(TWordDocument &)> Make;
        int Rows;
        int AppendedBefore; // rows appended (and typed into) one by one first
        bool MadeAnew;      // the table made anew at once, not row by row
        bool Undo = false;
        QString Odd = {};   // characters typed inside some cells' text
        TPrepare Prepare = nullptr;
    };
    const auto bench = [](TWordDocument &d) { return ReadBlank(d, BenchBlank); };
    const auto behindTable = [](TWordDocument &d, QTextTable *t) {
        d.AddBookmark("Title", 0, 9);
        d.AddBookmark("Behind", d.TableRange(t).End, d.TableRange(t).End + 3);
        d.AddBookmark("Empty", d.TableRange(t).End + 4, d.TableRange(t).End + 4);
        d.AddField(d.TableRange(t).End + 7, d.TableRange(t).End + 9, "REF Title");
        return CursorAt(d, d.TableRange(t).End);
    };
    const auto inLastCell = [](TWordDocument &d, QTextTable *t) {
        return CursorAt(d, d.CellRange(t, d.RowCount(t) - 1, 3).Start + 1);
    };
    const auto marksInTable = [](TWordDocument &d, QTextTable *t) {
        d.AddBookmark("Head", d.CellRange(t, 0, 1).Start, d.CellRange(t, 0, 1).Start + 2);
        d.AddBookmark("First", d.CellRange(t, 0, 0).Start, d.CellRange(t, 0, 0).Start);
        d.AddField(d.CellRange(t, 1, 2).Start, d.CellRange(t, 1, 2).End, "REF Head");
        return TCursors();
    };
    const auto markAtTableEnd = [](TWordDocument &d, QTextTable *t) {
        d.AddBookmark("Last", d.CellRange(t, d.RowCount(t) - 1, 3).Start, d.CellRange(t, d.RowCount(t) - 1, 3).End);
        return TCursors();
    };
    const auto selectionInLastCell = [](TWordDocument &d, QTextTable *t) {
        const TRange cell = d.CellRange(t, d.RowCount(t) - 1, 3);
        return SelectionAt(d, cell.Start + 1, cell.End);
    };
    const auto beforeTable = [](TWordDocument &d, QTextTable *t) { return CursorAt(d, d.TableRange(t).Start - 1); };
    const TCase cases[] = {
        {"the benchmark's blank", bench, 40, 0, false},
        {"the benchmark's blank, many rows", bench, 700, 0, true},
        {"behind rows appended one by one", bench, 30, 45, false},
        {"behind rows appended one by one, many rows", bench, 400, 45, true},
        {"behind more rows appended one by one", bench, 100, 45, false},
        {"cells of their own looks", CellLooksBlank, 25, 0, false},
        {"cells of their own looks, behind rows appended", CellLooksBlank, 25, 3, false},
        {"cells of their own looks, many rows", CellLooksBlank, 80, 0, true},
        {"cells of their own looks, many rows behind rows appended", CellLooksBlank, 80, 3, true},
        {"a table nested in the first cell", NestedBlank, 12, 0, false},
        {"a table nested in the first cell, many rows", NestedBlank, 70, 0, false},
        {"no rows", bench, 0, 2, false},
        {"one row", bench, 1, 0, false},
        {"a document with undo", bench, 20, 1, false, true},
        {"a document with undo, many rows", bench, 70, 1, false, true},
        {"breaks and marks typed", bench, 70, 0, true, false, "\x0B|\x0C|\x07|\u2028"},
        {"paragraphs typed", bench, 70, 0, false, false, "\r"},
        {"paragraphs typed as Qt's", bench, 70, 0, false, false, "\u2029"},
        {"a table that opens the document", [](TWordDocument &d) { return ReadBlank(d, OpeningBlank); }, 70, 0, true},
        {"a picture in the table", [](TWordDocument &d) { return ReadBlank(d, PictureBlank); }, 70, 0, true},
        {"a table that ends the document", [](TWordDocument &d) { return ReadBlank(d, EndingBlank); }, 70, 1, true},
        {"marks and a cursor behind the table", bench, 70, 0, true, false, {}, behindTable},
        {"a cursor before the table", bench, 70, 0, true, false, {}, beforeTable},
        {"a cursor in the last cell", bench, 70, 2, false, false, {}, inLastCell},
        {"marks in the table", bench, 70, 0, true, false, {}, marksInTable},
        {"a mark that ends with the last cell", bench, 70, 0, false, false, {}, markAtTableEnd},
        {"a selection placed in the last cell", bench, 70, 2, true, false, {}, selectionInLastCell},
        {"a selection placed in the last cell, spare rows behind", bench, 70, 3, true, false, {}, selectionInLastCell},
    };
    for (const TCase &c : cases) {
        TWordDocument whole, typed;
        QTextTable *t = c.Make(whole);
        QTextTable *u = c.Make(typed);
        ASSERT_TRUE(t && u) << c.Name;
        whole.TextDocument()->setUndoRedoEnabled(c.Undo);
        typed.TextDocument()->setUndoRedoEnabled(c.Undo);
        whole.SetModified(false);
        typed.SetModified(false);
        const int columns = whole.ColumnCount(t);
        const auto formatOf = [&](int column) { return whole.AppendedCellInsertionFormat(t, column); };
        const TTypedRows before = Rows(c.AppendedBefore, columns, formatOf);
        TypeRowByRow(whole, t, before);
        TypeRowByRow(typed, u, before);
        ASSERT_TRUE(whole.AppendsRowsCellByCell(t)) << c.Name;

        // what typing into a new row's cells gets is known before the row is made
        std::vector<TCharFormat> expected;
        for (int col = 0; col < columns; ++col)
            expected.push_back(whole.AppendedCellInsertionFormat(t, col));
        const TTypedRows rows = Rows(c.Rows, columns, formatOf, c.Odd);
        const TCursors wholeCursors = c.Prepare ? c.Prepare(whole, t) : TCursors();
        const TCursors typedCursors = c.Prepare ? c.Prepare(typed, u) : TCursors();
        const quint64 stamp = whole.ChangeStamp();
        QTextTable *old = t;
        t = whole.AppendTypedRows(t, rows);
        TypeRowByRow(typed, u, rows);
        EXPECT_EQ(t != old, c.MadeAnew) << c.Name;
        EXPECT_EQ(whole.Tables(), QList<QTextTable *>{t}) << c.Name;
        if (c.Rows > 0) {
            EXPECT_NE(whole.ChangeStamp(), stamp) << c.Name;
        }
        if (c.Rows > 0)
            for (int col = 0; col < columns; ++col) {
                TWordDocument probe;
                QTextTable *p = c.Make(probe);
                TypeRowByRow(probe, p, before);
                probe.AppendRows(p, 1);
                EXPECT_EQ(probe.InsertionFormatAt(probe.CellRange(p, probe.RowCount(p) - 1, col).Start), expected[col])
                    << c.Name << ": column " << col;
            }
        ExpectSame(whole, t, typed, u, c.Name);
        ExpectSamePlaces(whole, wholeCursors, typed, typedCursors, c.Name);
        EXPECT_EQ(whole.TextDocument()->isModified(), typed.TextDocument()->isModified()) << c.Name;

        // a row and typing behind them go as behind rows typed one by one
        const TTypedRows after = Rows(2, columns, formatOf);
        TypeRowByRow(whole, t, after);
        TypeRowByRow(typed, u, after);
        whole.InsertText(whole.CellRange(t, 1, 0).End, "more", Font("Arial"));
        typed.InsertText(typed.CellRange(u, 1, 0).End, "more", Font("Arial"));
        ExpectSame(whole, t, typed, u, std::string(c.Name) + ", then more");
        ExpectSamePlaces(whole, wholeCursors, typed, typedCursors, std::string(c.Name) + ", then more");
        if (c.Undo) {
            whole.TextDocument()->undo();
            typed.TextDocument()->undo();
            ExpectSame(whole, t, typed, u, std::string(c.Name) + ", undone");
        }
    }
}
