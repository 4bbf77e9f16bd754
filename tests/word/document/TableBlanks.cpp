/*
 * Builds the table blank that the header describes, and sets each row's looks through the
 * document's own calls.
 */
#include "TableBlanks.h"

#include "WordDocument.h"

QTextTable *CellLooksBlank(TWordDocument &d)
{
    TCharFormat arial;
    arial.FontName = "Arial";
    d.InsertText(0, "Title\rh1\th2\th3\ta\tb\tc\rEnd", arial);
    QTextTable *t = d.ConvertToTable(d.Find(0, "h1").Start, 3, 0, 1500);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            TCellFormat f = d.CellFormat(t, r, c);
            // Widths grow by column: 1000, 1700 and 2400.
            f.Width = 1000 + 700 * c;
            // The middle column gets no bottom border; columns 0 and 2 get widths 10 and 30.
            if (c != 1)
                f.Bottom = {TBorderStyle::Single, 10 * (c + 1), QColor(0, 0, 255)};
            d.SetCellFormat(t, r, c, f);
        }
    d.SetRowKeepsTogether(t, 1, true);
    d.ModifyParagraphs(d.CellRange(t, 1, 2).Start, d.CellRange(t, 1, 2).Start,
                       [](TParagraphFormat &p) { p.Alignment = TAlignment::Right; p.LeftIndent = 360; });
    d.InsertText(d.CellRange(t, 1, 1).End, "\rsecond", arial);
    // The cell's end now lies in "second", so only that new paragraph is centred.
    d.ModifyParagraphs(d.CellRange(t, 1, 1).End, d.CellRange(t, 1, 1).End,
                       [](TParagraphFormat &p) { p.Alignment = TAlignment::Center; });
    // End + 1 reaches past the text to the cell's mark, so the mark turns bold too.
    d.ApplyCharFormat(d.CellRange(t, 1, 0).Start, d.CellRange(t, 1, 0).End + 1,
                      [] { TCharFormatChange c; c.Bold = true; return c; }());
    return t;
}
