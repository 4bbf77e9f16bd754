// Rows handed over whole with their text (AppendTypedRows) leave the document exactly as the
// rows appended one by one and typed into cell by cell do: its description, its RTF, every
// cell's format, range and text, and what a further row and further typing then give.
#include "DocumentDescription.h"
#include "WordDocument.h"

#include <QTextTable>
#include <functional>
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

QTextTable *ReadBlank(TWordDocument &d, const QByteArray &rtf)
{
    d.LoadRtf(rtf, "blank.rtf");
    return d.Tables().value(0);
}

// A blank of three columns whose cells differ in width, borders, paragraph formats and the
// flag, one cell of two paragraphs and one with a bold mark.
QTextTable *LookBlank(TWordDocument &d)
{
    d.InsertText(0, "Title\rh1\th2\th3\ta\tb\tc\rEnd", Font("Arial"));
    QTextTable *t = d.ConvertToTable(d.Find(0, "h1").Start, 3, 0, 1500);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            TCellFormat f = d.CellFormat(t, r, c);
            f.Width = 1000 + 700 * c;
            if (c != 1)
                f.Bottom = {TBorderStyle::Single, 10 * (c + 1), QColor(0, 0, 255)};
            d.SetCellFormat(t, r, c, f);
        }
    d.SetRowKeepsTogether(t, 1, true);
    d.ModifyParagraphs(d.CellRange(t, 1, 2).Start, d.CellRange(t, 1, 2).Start,
                       [](TParagraphFormat &p) { p.Alignment = TAlignment::Right; p.LeftIndent = 360; });
    d.InsertText(d.CellRange(t, 1, 1).End, "\rsecond", Font("Arial"));
    d.ApplyCharFormat(d.CellRange(t, 1, 0).Start, d.CellRange(t, 1, 0).End + 1,
                      [] { TCharFormatChange c; c.Bold = true; return c; }());
    return t;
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
// in WingDings, some of two pieces, some empty (a piece of no text, or none at all).
TTypedRows Rows(int rows, int columns, const std::function<TCharFormat(int)> &formatOf)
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
            EXPECT_EQ(t->cellAt(r, c).format().properties(), u->cellAt(r, c).format().properties())
                << name << ": row " << r << ", column " << c;
            EXPECT_EQ(whole.CharFormatAt(a.Start), typed.CharFormatAt(b.Start)) << name << ": row " << r << ", column " << c;
            EXPECT_EQ(whole.InsertionFormatAt(a.End), typed.InsertionFormatAt(b.End)) << name << ": row " << r << ", column " << c;
        }
    EXPECT_EQ(whole.Text(), typed.Text()) << name;
}

} // namespace

TEST(TypedRows, AreThoseAppendedAndTypedRowByRow)
{
    struct TCase {
        const char *Name;
        std::function<QTextTable *(TWordDocument &)> Make;
        int Rows;
        int AppendedBefore; // rows appended (and typed into) one by one first
        bool Undo = false;
    };
    const auto bench = [](TWordDocument &d) { return ReadBlank(d, BenchBlank); };
    const TCase cases[] = {
        {"the benchmark's blank", bench, 40, 0},
        {"the benchmark's blank, many rows", bench, 700, 0},
        {"behind rows appended one by one", bench, 30, 45},
        {"cells of their own looks", LookBlank, 25, 0},
        {"cells of their own looks, behind rows appended", LookBlank, 25, 3},
        {"a table nested in the first cell", NestedBlank, 12, 0},
        {"no rows", bench, 0, 2},
        {"one row", bench, 1, 0},
        {"a document with undo", bench, 20, 1, true},
    };
    for (const TCase &c : cases) {
        TWordDocument whole, typed;
        QTextTable *t = c.Make(whole);
        QTextTable *u = c.Make(typed);
        ASSERT_TRUE(t && u) << c.Name;
        whole.TextDocument()->setUndoRedoEnabled(c.Undo);
        typed.TextDocument()->setUndoRedoEnabled(c.Undo);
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
        const TTypedRows rows = Rows(c.Rows, columns, formatOf);
        whole.AppendTypedRows(t, rows);
        TypeRowByRow(typed, u, rows);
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

        // a row and typing behind them go as behind rows typed one by one
        const TTypedRows after = Rows(2, columns, formatOf);
        TypeRowByRow(whole, t, after);
        TypeRowByRow(typed, u, after);
        whole.InsertText(whole.CellRange(t, 1, 0).End, "more", Font("Arial"));
        typed.InsertText(typed.CellRange(u, 1, 0).End, "more", Font("Arial"));
        ExpectSame(whole, t, typed, u, std::string(c.Name) + ", then more");
        if (c.Undo) {
            whole.TextDocument()->undo();
            typed.TextDocument()->undo();
            ExpectSame(whole, t, typed, u, std::string(c.Name) + ", undone");
        }
    }
}
