/*
 * Reads a saved document through TWordDocument into plain values: its whole text, each table as
 * rows of "|"-joined cell texts, and whether all of a table's rows keep together. FontAt,
 * AlignmentAt and CellFont reload the file from Path on every call, so that file must still be
 * there when they are called.
 */
#include "ResultDocument.h"

#include "WordDocument.h"

#include <QTextTable>

namespace {

TResultTable ReadTable(const TWordDocument &document, QTextTable *table)
{
    TResultTable result;
    // Starting true makes the AND below true only if every row keeps together, and true for a
    // table with no rows.
    result.RowsKeepTogether = true;
    for (int r = 0; r < document.RowCount(table); ++r) {
        QStringList cells;
        for (int c = 0; c < document.ColumnCount(table); ++c) {
            const TRange cell = document.CellRange(table, r, c);
            cells << document.Text(cell.Start, cell.End);
        }
        result.Rows << cells.join('|');
        result.RowsKeepTogether = result.RowsKeepTogether && document.RowKeepsTogether(table, r);
    }
    return result;
}

} // namespace

TResultDocument ReadResultDocument(const QString &path)
{
    TWordDocument document;
    document.LoadFile(path);
    TResultDocument result{document.Text(), {}, path};
    for (QTextTable *table : document.Tables())
        result.Tables.push_back(ReadTable(document, table));
    return result;
}

QString TResultDocument::FontAt(int position) const
{
    TWordDocument document;
    document.LoadFile(Path);
    return document.CharFormatAt(position).FontName;
}

QString TResultDocument::AlignmentAt(int position) const
{
    TWordDocument document;
    document.LoadFile(Path);
    switch (document.ParagraphFormatAt(position).Alignment) {
    case TAlignment::Left: return "left";
    case TAlignment::Center: return "center";
    case TAlignment::Right: return "right";
    // Justify, and any value outside these four cases, reaches the return after the switch.
    case TAlignment::Justify: break;
    }
    return "justify";
}

QString TResultDocument::CellFont(int table, int row, int column) const
{
    TWordDocument document;
    document.LoadFile(Path);
    // value() yields nullptr for an index past the last table, so CellFont then returns an empty
    // string.
    QTextTable *t = document.Tables().value(table);
    return t ? document.CharFormatAt(document.CellRange(t, row, column).Start).FontName : QString();
}
