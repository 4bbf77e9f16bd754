/*
 * Loads a saved blank through TWordDocument and reduces it to its whole text plus, for each table,
 * its row and column counts, its cell texts row by row, whether it is fully bordered, and its
 * first cell's width.
 */
#include "BlankDocument.h"

#include "WordDocument.h"

TBlankDocument ReadBlankDocument(const QString &path)
{
    TWordDocument document;
    document.LoadFile(path);
    TBlankDocument blank{document.Text(), {}};
    for (QTextTable *table : document.Tables()) {
        TBlankTable t;
        t.Rows = document.RowCount(table);
        t.Columns = document.ColumnCount(table);
        // Starts true and stays true only while every side of every cell has a style other than
        // None, so a table with no cells counts as bordered.
        t.Bordered = true;
        for (int r = 0; r < t.Rows; ++r)
            for (int c = 0; c < t.Columns; ++c) {
                const TRange cell = document.CellRange(table, r, c);
                t.Cells << document.Text(cell.Start, cell.End);
                const TCellFormat format = document.CellFormat(table, r, c);
                for (const TBorder *side : {&format.Top, &format.Left, &format.Bottom, &format.Right})
                    t.Bordered = t.Bordered && side->Style != TBorderStyle::None;
                if (r == 0 && c == 0)
                    t.Width = format.Width;
            }
        blank.Tables << t;
    }
    return blank;
}
