// How a document's structure sits in Qt's text: the characters Qt uses for paragraph ends, cell
// boundaries and tables, and the rules that the document, the emitter and the RTF writer share.
//
// Qt ends every block with one character: U+2029 between paragraphs, U+FDD0 where a table or a
// cell begins, U+FDD1 where a table ends. So the block before a table is ended by the table's
// start character, which thus plays the part of that paragraph's mark. A table at the start of a
// container (the document, or a cell) still needs a block before it: that block is empty and
// stands for nothing in the text; it is the container's "hidden lead", carries a flag that tells
// it from a real empty paragraph before the table, and is never written.
#pragma once

#include "DocumentFormats.h"

#include <QChar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace TextChars {
constexpr char16_t ParagraphEnd = 0x2029;
constexpr char16_t LineBreak = 0x2028; // a line break inside a paragraph (Chr(11))
constexpr char16_t PageBreak = 0x000C; // a page break (Chr(12)), one character like in Word
constexpr char16_t FrameStart = 0xFDD0;
constexpr char16_t FrameEnd = 0xFDD1;

// Characters that typing leaves out: end-of-cell marks and Qt's structure characters.
constexpr bool IsDropped(char16_t c)
{
    return c == 0x07 || c == FrameStart || c == FrameEnd || c == QChar::ObjectReplacementCharacter;
}
// Characters that typing turns into a new paragraph.
constexpr bool IsParagraph(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == ParagraphEnd;
}
} // namespace TextChars

// The character that ends a block (its paragraph mark or a table or cell boundary).
QChar BlockEndChar(const QTextBlock &block);
int BlockEndPosition(const QTextBlock &block);

// True when nothing of the same container comes before the block: the document's first block,
// or the first block of a cell. The block behind a table is not first.
bool IsFirstInContainer(const QTextBlock &block);

// The table whose start character ends the block, or nullptr.
QTextTable *TableAfter(const QTextBlock &block);
// The innermost table holding the Qt position, or nullptr (what QTextCursor::currentTable gives
// for a cursor there, without placing a cursor).
QTextTable *TableAtPosition(const QTextDocument &document, int position);

// True for a container's empty first block that is ended by a table's start and flagged as
// the table's lead.
bool IsHiddenTableLead(const QTextBlock &block);
// Flags the cursor's block as the lead of the table about to be inserted at the container's
// start.
void MarkTableLead(QTextCursor &cursor);

// The table format every table of a document gets, with the row edge and cell gap in twips.
QTextTableFormat NewTableFormat(int columns, int left, int gap);

// The Qt column widths (what the screen shows) from the widths of the first row's cells.
void SyncColumnWidths(QTextTable *table);

// A cell's width, borders and row flag, set without touching the character format of the
// cell's first paragraph, which Qt keeps on the same format.
void SetCellProperties(QTextTableCell cell, const TCellFormat &format, bool keepTogether);
// The format SetCellProperties gives the cell.
QTextTableCellFormat CellFormatWith(const QTextTableCell &cell, const TCellFormat &format, bool keepTogether);
TCellFormat CellProperties(const QTextTableCell &cell);
bool CellKeepsTogether(const QTextTableCell &cell);

// True when the cell found at row, column starts there (is not the rest of a merged cell that
// starts above or to the left), told without looking the cell up in the table's list of cells.
bool StartsAt(const QTextTable *table, const QTextTableCell &cell, int row, int column);
// The last position (the end-of-cell mark) of the cell found at row, column: where the next cell
// in the table's order starts, less one. Cells are ordered row by row by the slot they start in,
// and a cell that starts later lies behind every cell that starts earlier, so the first slot
// after this cell's own that holds a cell further on holds the next cell. QTextTableCell's own
// lastPosition searches the table's list of cells instead.
int CellLastPosition(const QTextTable *table, int row, int column, const QTextTableCell &cell);
// The cell's first position and its CellLastPosition, the first looked up once.
struct TCellPositions {
    int First;
    int Last;
};
TCellPositions CellPositions(const QTextTable *table, int row, int column, const QTextTableCell &cell);
