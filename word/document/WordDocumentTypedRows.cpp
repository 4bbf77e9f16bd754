// Rows appended to a table with their text: a fill that steps out of a table's last cell row
// after row and types into each new cell hands the rows over whole.
//
// Qt looks up every cell it adds to a table in the whole table's list of cells, asking its tree
// of text pieces for positions: appended one by one, the rows of a long table cost far more than
// their making and typing. A table Qt makes at once (insertTable) is spared the look-ups. So
// many rows are appended by making the table anew behind the old one, with all its rows, and
// removing the old one: the old rows' content copied piece by piece, each cell given the format
// the old cell has, each new cell the format and first paragraph format of the last row's cell
// in its column (as AppendRows gives), the table the old one's format. Only where that leaves
// what appending row by row leaves: a document without undo, a table of the main text with one
// cell a slot and nothing nested, typing that starts no paragraph, no cursor inside the table
// but those the model knows and places again (marks, the selection just placed), and few rows
// there against the many appended. The new table is another QTextTable: the old one is gone.
#include "WordDocument.h"

#include "DocumentStructure.h"
#include "QuietEdit.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVariant>
#include <algorithm>

namespace {

// Fewer rows are appended one by one: making the table anew costs in proportion to all of it.
// Making many rows at once saves a fifth to a quarter of the time appending them one by one
// takes, and copying a row costs more than making one: with a quarter as many rows there as
// are appended, both cost about the same.
constexpr size_t RebuiltRowsAtLeast = 64;
constexpr size_t RowsAppendedForOneCopied = 8;

// Where a table keeps its identity: a property of its own, which a table made anew is given.
constexpr const char *IdentityProperty = "mervoltTableIdentity";

bool StartsParagraph(const TTypedRows &rows)
{
    return std::any_of(rows.Text().begin(), rows.Text().end(), [](QChar c) { return TextChars::IsParagraph(c.unicode()); });
}

// A cell whose content a copy piece by piece gives whole: paragraphs in no list, with text and
// pictures that belong to no object, and no table.
bool IsCopiedWhole(const QTextTableCell &cell)
{
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            return false;
        const QTextBlock block = it.currentBlock();
        if (block.blockFormat().objectIndex() != -1)
            return false;
        for (auto f = block.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().objectIndex() != -1)
                return false;
    }
    return true;
}

// The old cell's paragraphs, from the new cell's start; the cell format is given apart.
void CopyCellContent(const QTextTableCell &from, QTextCursor &cursor)
{
    bool first = true;
    for (QTextFrame::iterator it = from.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (first) {
            if (cursor.blockFormat() != block.blockFormat())
                cursor.setBlockFormat(block.blockFormat());
            first = false;
        } else {
            cursor.insertBlock(block.blockFormat(), block.charFormat());
        }
        if (block.userState() != -1)
            cursor.block().setUserState(block.userState());
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            cursor.insertText(fragment.text(), fragment.charFormat());
        }
    }
}

QTextCharFormat WithoutObject(QTextCharFormat format)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

// A paragraph's format, mark and state as they were.
struct TParagraphLook {
    QTextBlockFormat Format;
    QTextCharFormat Mark;
    int State;
    explicit TParagraphLook(const QTextBlock &block)
        : Format(block.blockFormat()), Mark(block.charFormat()), State(block.userState())
    {
    }
    void GiveTo(QTextBlock block) const
    {
        if (block.blockFormat() != Format)
            QTextCursor(block).setBlockFormat(Format);
        // a table's end is the mark of the paragraph behind it: the object it names stays
        if (WithoutObject(block.charFormat()) != WithoutObject(Mark))
            QTextCursor(block).setBlockCharFormat(Mark);
        if (block.userState() != State)
            block.setUserState(State);
    }
};

} // namespace

int TWordDocument::TableIdentity(QTextTable *table)
{
    CheckTable(table);
    const QVariant identity = table->property(IdentityProperty);
    if (identity.isValid())
        return identity.toInt();
    table->setProperty(IdentityProperty, ++FTableIdentities);
    return FTableIdentities;
}

QTextTable *TWordDocument::TableOfIdentity(int identity) const
{
    for (QTextTable *table : Tables())
        if (table->property(IdentityProperty).toInt() == identity)
            return table;
    return nullptr;
}

bool TWordDocument::AppendsRowsCellByCell(QTextTable *table) const
{
    CheckTable(table);
    const int last = RowCount(table) - 1;
    const int columns = table->columns();
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(last, c);
        if (!StartsAt(table, cell, last, c) || cell.rowSpan() != 1 || cell.columnSpan() != 1)
            return false;
    }
    return true;
}

TCharFormat TWordDocument::AppendedCellInsertionFormat(QTextTable *table, int column) const
{
    // A new row's cell takes the format of the cell above it (FormatNewRows), which is its
    // mark's: the character format of its one empty paragraph, which typing there gets.
    CheckCell(table, RowCount(table) - 1, column);
    return FFormatCache->Reader.FromQt(table->cellAt(RowCount(table) - 1, column).format());
}

QTextTable *TWordDocument::AppendTypedRows(QTextTable *table, const TTypedRows &rows)
{
    // a selection placed but not moved yet is moved now (CheckTable), by cursors known here
    std::vector<QTextCursor *> known;
    if (FPendingPlaces)
        known = {FPendingPlaces->First, FPendingPlaces->Second};
    CheckTable(table);
    for (const std::vector<TMark> *list : {&FBookmarks, &FFields})
        for (const TMark &mark : *list)
            known.insert(known.end(), {mark.Start.get(), mark.End.get()});
    if (RebuildsWithRows(table, rows, known))
        return RebuildWithRows(table, rows, known);
    for (int r = 0; r < rows.Rows(); ++r) {
        AppendRows(table, 1);
        const int index = RowCount(table) - 1;
        int column = -1, position = 0;
        rows.ForEachPiece(r, [&](int c, QStringView text, const TCharFormat &format) {
            if (c != column) {
                column = c;
                position = CellRange(table, index, c).Start;
            }
            position = InsertText(position, text.toString(), format);
        });
    }
    return table;
}

bool TWordDocument::RebuildsWithRows(QTextTable *table, const TTypedRows &rows,
                                     const std::vector<QTextCursor *> &known) const
{
    if (size_t(rows.Rows()) < RebuiltRowsAtLeast || FUnemitted || FDoc->isUndoRedoEnabled()
        || table->parentFrame() != FDoc->rootFrame() || !table->childFrames().isEmpty())
        return false;
    const int columns = table->columns();
    if (rows.Columns() > columns || StartsParagraph(rows))
        return false;
    const int visible = RowCount(table);
    if (size_t(visible) * RowsAppendedForOneCopied > size_t(rows.Rows()))
        return false;
    for (int r = 0; r < visible; ++r)
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c || cell.rowSpan() != 1 || cell.columnSpan() != 1
                || !IsCopiedWhole(cell))
                return false;
        }
    return OnlyKnownCursorsIn(table, known);
}

bool TWordDocument::OnlyKnownCursorsIn(QTextTable *table, const std::vector<QTextCursor *> &known) const
{
    // Qt tells of every cursor an edit moves, once the edit ends: a character typed at the
    // table's start and taken away again moves every cursor inside the table (and behind it)
    // and back, and tells where each stands. Those that stay where text is typed at them do not
    // move at the table's start. Of the cursors known, none is placed again that selects, that
    // stands in the spare rows (which the new table does not have) or that is a mark at the end
    // of the last cell (whether rows appended one by one take it along depends on how they are
    // made).
    const int first = table->firstPosition(), last = table->lastPosition();
    const auto inside = [&](const QTextCursor &cursor) {
        return cursor.position() >= first && cursor.position() <= last;
    };
    const int spareFrom = SpareRows(table) > 0 ? SpareSpan(table).Start : last + 1;
    int expected = 0;
    for (const QTextCursor *cursor : known) {
        if ((cursor->position() == last && cursor->keepPositionOnInsert()) || cursor->anchor() != cursor->position()
            || (cursor->position() >= spareFrom && cursor->position() <= last))
            return false;
        if (inside(*cursor) && !(cursor->position() == first && cursor->keepPositionOnInsert()))
            ++expected;
    }
    for (const TSpareTable &spare : FSpareTables) // the spare rows' starts
        if (!spare.Start.isNull() && inside(spare.Start))
            ++expected;
    int found = 0;
    const QMetaObject::Connection told = QObject::connect(FDoc.get(), &QTextDocument::cursorPositionChanged,
                                                          [&](const QTextCursor &cursor) {
                                                              if (inside(cursor) || (cursor.anchor() >= first && cursor.anchor() <= last))
                                                                  ++found;
                                                          });
    {
        QTextCursor probe(FDoc.get());
        const TQuietEdit edit(probe);
        probe.setPosition(first);
        probe.insertText(QStringLiteral(" "), QTextCharFormat());
        probe.setPosition(first, QTextCursor::KeepAnchor);
        probe.removeSelectedText();
        probe.setPosition(0); // not one of those looked for
    }
    QObject::disconnect(told);
    return found == expected;
}

QTextTable *TWordDocument::RebuildWithRows(QTextTable *table, const TTypedRows &rows,
                                          const std::vector<QTextCursor *> &known)
{
    const int columns = table->columns();
    const int visible = RowCount(table);
    const int start = table->firstPosition() - 1; // the table's start character
    const int behind = table->lastPosition() + 1; // the paragraph behind it
    const TParagraphLook before(FDoc->findBlock(start));
    const TParagraphLook after(FDoc->findBlock(behind));
    // Each new cell's format, as QTextTableCell::setFormat gives it to a cell of one slot (its
    // mark's, the cell start's, whose object is the table), and its paragraph's format.
    std::vector<QTextCharFormat> marks;
    std::vector<QTextBlockFormat> paragraphs;
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(visible - 1, c);
        QTextCharFormat mark = WithoutObject(cell.format());
        mark.setObjectType(QTextFormat::TableCellObject);
        mark.setTableCellRowSpan(1);
        mark.setTableCellColumnSpan(1);
        marks.push_back(mark);
        paragraphs.push_back(FDoc->findBlock(cell.firstPosition()).blockFormat());
    }
    const auto spare = std::find_if(FSpareTables.begin(), FSpareTables.end(),
                                    [&](const TSpareTable &s) { return s.Table == table; });
    if (spare != FSpareTables.end()) {
        FSpareTables.erase(spare);
        ++FSpareChanges;
    }
    FLastCell = {};
    // The old rows stand where they stood in the new table: the cursors known inside them are
    // placed there again; one at the end of the last cell goes to the end of the new last cell
    // (as rows appended one by one take it along). Marks keep their place when text is
    // inserted at them: one behind the table would stay in front of the new one.
    std::vector<std::pair<QTextCursor *, int>> places;
    std::vector<QTextCursor *> atBehind, atEnd;
    for (QTextCursor *placed : known) {
        if (placed->position() == behind - 1)
            atEnd.push_back(placed);
        else if (placed->position() > start && placed->position() < behind)
            places.emplace_back(placed, placed->position());
        else if (placed->position() == behind)
            atBehind.push_back(placed);
    }

    const TQuietEdit edit(FDoc.get());
    QTextCursor cursor(FDoc.get());
    cursor.setPosition(behind);
    QTextTable *rebuilt = cursor.insertTable(visible + rows.Rows(), columns, table->format());
    rebuilt->setProperty(IdentityProperty, table->property(IdentityProperty));
    for (int r = 0; r < visible; ++r)
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell from = table->cellAt(r, c);
            QTextTableCell to = rebuilt->cellAt(r, c);
            to.setFormat(from.format());
            cursor.setPosition(to.firstPosition());
            CopyCellContent(from, cursor);
        }
    // A new cell holds one paragraph: the next one starts behind the text typed into it. Qt
    // makes every cell's paragraph with one format.
    std::vector<bool> paragraphChanges(columns, false);
    if (!rows.IsEmpty()) {
        cursor.setPosition(rebuilt->cellAt(visible, 0).firstPosition());
        const QTextBlockFormat made = cursor.blockFormat();
        for (int c = 0; c < columns; ++c)
            paragraphChanges[c] = paragraphs[c] != made;
    }
    for (int r = 0; r < rows.Rows(); ++r) {
        int c = -1; // the cell the cursor stands in
        const auto nextCell = [&] {
            ++c;
            if (r > 0 || c > 0)
                cursor.setPosition(cursor.position() + 1);
            cursor.setBlockCharFormat(marks[c]);
            if (paragraphChanges[c])
                cursor.setBlockFormat(paragraphs[c]);
        };
        rows.ForEachPiece(r, [&](int column, QStringView text, const TCharFormat &format) {
            while (c < column)
                nextCell();
            InsertAt(cursor, text.toString(), format);
        });
        while (c < columns - 1)
            nextCell();
    }
    cursor.setPosition(start);
    cursor.setPosition(behind, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    before.GiveTo(FDoc->findBlock(start));
    after.GiveTo(FDoc->findBlock(rebuilt->lastPosition() + 1));
    for (const auto &[placed, position] : places)
        placed->setPosition(position);
    for (QTextCursor *placed : atEnd)
        placed->setPosition(rebuilt->lastPosition());
    for (QTextCursor *placed : atBehind)
        placed->setPosition(rebuilt->lastPosition() + 1);
    return rebuilt;
}
