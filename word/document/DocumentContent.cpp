/*
 * Writes a tree of paragraphs and tables into a QTextDocument through one cursor inside a single
 * edit block, and reports where bookmarks and fields landed. TContentParagraph gathers runs and
 * marks; each mark's offset counts the characters appended before it, so the mark lands at the
 * paragraph's start position plus that offset. TEmitter walks the items depth first, going into
 * each table cell with a cursor of its own, and records marks as it passes them. Finish has to
 * come after every item, since it resolves bookmarks and orders fields. A TEmitMemo kept on the
 * content caches Qt formats by emission order, so emitting the same content again skips
 * conversions whose inputs did not change.
 */
#include "DocumentContent.h"

#include "DocumentStructure.h"
#include "RtfPictures.h"

#include <QHash>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>

// An object run counts as one character, its replacement character, which is also the one position
// it takes once inserted.
int TContentParagraph::Length() const
{
    int n = 0;
    for (const TContentRun &r : Runs)
        n += int(r.Text.size());
    return n;
}

void TContentParagraph::Append(const QString &text, const TCharFormat &format)
{
    // Empty text adds no run, so a paragraph never holds an empty plain run.
    if (text.isEmpty())
        return;
    // Text joins the last run only when that run is plain text with no paragraph break and an
    // equal format; an object or a break always starts a new run.
    if (!Runs.empty() && Runs.back().Object.isEmpty() && !Runs.back().BreakParagraph
        && Runs.back().Format == format)
        Runs.back().Text += text;
    else
        Runs.push_back({text, format, {}, 0, 0, std::nullopt});
}

void TContentParagraph::AppendObject(const QByteArray &rtf, const TCharFormat &format, int width, int height)
{
    TContentRun run{QString(QChar::ObjectReplacementCharacter), format, rtf, width, height, std::nullopt};
    Runs.push_back(std::move(run));
}

// The offset is the length so far, so a mark sits right behind the text appended before it; for
// example, after "ab" it gets offset 2.
void TContentParagraph::AddMark(TContentMark::TKind kind, const QString &name, int level)
{
    Marks.push_back({kind, name, Length(), level});
}

// The Qt formats of the paragraphs and plain runs of an emission, in the order emitted.
struct TEmitMemo {
    struct TParagraph {
        // Together with the fields down to Mark, these are the inputs ParagraphFormats compares;
        // Block and MarkQt are the results it hands out.
        QTextBlockFormat Before; // the block's format before the paragraph's went on it
        TParagraphFormat Format;
        QByteArray Lead, SectionEnd;
        TCharFormat Mark;
        QTextBlockFormat Block;
        QTextCharFormat MarkQt;
    };
    struct TRun {
        TCharFormat Format;
        QTextCharFormat Qt;
    };
    std::vector<TParagraph> Paragraphs;
    std::vector<TRun> Runs;
};

namespace {

// Equal formats give equal Qt formats (TCharFormat's own equality takes colours by their RGB).
bool SameFormat(const TCharFormat &a, const TCharFormat &b)
{
    return a == b && a.Color == b.Color;
}

// An empty value removes the property, so a value the block's earlier format carried does not
// survive into the new paragraph.
void SetOrClear(QTextBlockFormat &format, int property, const QByteArray &value)
{
    if (value.isEmpty())
        format.clearProperty(property);
    else
        format.setProperty(property, value);
}

class TEmitter {
public:
    explicit TEmitter(TEmitMemo &memo) : FMemo(memo) {}
    void Items(QTextCursor &cursor, const TContentItems &items);
    TEmittedMarks Finish();

private:
    // Start and End stay -1 until a mark of that kind is seen.
    struct TOpenBookmark {
        QString Name;
        int Start = -1;
        int End = -1;
    };
    std::vector<TOpenBookmark> FBookmarks;
    TEmitMemo &FMemo;
    size_t FParagraphs = 0; // paragraphs and runs emitted so far: their places in FMemo
    size_t FRuns = 0;
    QHash<QString, size_t> FBookmarkIndex; // lower-case name to FBookmarks
    // A stack: a field end closes the most recently opened field, so fields nest.
    std::vector<TEmittedField> FOpenFields;
    QList<TEmittedField> FFields;

    const TEmitMemo::TParagraph &ParagraphFormats(const QTextBlockFormat &before, const TContentParagraph &p);
    const QTextCharFormat &RunFormat(const TCharFormat &format);
    void Paragraph(QTextCursor &cursor, const TContentParagraph &p);
    void Table(QTextCursor &cursor, const TContentTable &t);
    void Mark(const TContentMark &mark, int position);
};

void TEmitter::Items(QTextCursor &cursor, const TContentItems &items)
{
    // The format given to the previous paragraph, which is what a following insertBlock builds on.
    QTextBlockFormat block;
    for (size_t i = 0; i < items.size(); ++i) {
        const TContentItem &item = items[i];
        if (item.Table) {
            if (i == 0)
                MarkTableLead(cursor); // the container opens with the table
            Table(cursor, *item.Table);
            continue;
        }
        const TContentParagraph &p = *item.Paragraph;
        // Only a paragraph right after a paragraph opens a new block. The first item, or one after
        // a table, reuses the block the cursor is in: a cell's first block or the one after the
        // table.
        const bool follows = i > 0 && items[i - 1].Paragraph;
        // after a paragraph the block's format is the one that paragraph was given
        const TEmitMemo::TParagraph &formats = ParagraphFormats(follows ? block : cursor.blockFormat(), p);
        block = formats.Block;
        if (follows) {
            cursor.insertBlock(formats.Block, formats.MarkQt);
        } else {
            cursor.setBlockFormat(formats.Block);
            // a block whose mark has no format of its own (a new document's first) takes the
            // mark's format as it is: what merging into nothing gives, without reading and
            // merging the old one
            if (cursor.blockCharFormat().propertyCount() == 0)
                cursor.setBlockCharFormat(formats.MarkQt);
            else
                cursor.mergeBlockCharFormat(formats.MarkQt);
        }
        Paragraph(cursor, p);
    }
}

// The paragraph's block format (its own properties over those the block had) and its mark's.
const TEmitMemo::TParagraph &TEmitter::ParagraphFormats(const QTextBlockFormat &before, const TContentParagraph &p)
{
    const size_t at = FParagraphs++;
    if (at < FMemo.Paragraphs.size()) {
        const TEmitMemo::TParagraph &m = FMemo.Paragraphs[at];
        if (m.Before == before && m.Format == p.Format && m.Lead == p.Lead && m.SectionEnd == p.SectionEnd
            && SameFormat(m.Mark, p.MarkFormat))
            return m;
    }
    // Block starts as the block's earlier format, and the paragraph's own properties go on top of
    // it.
    TEmitMemo::TParagraph m{before, p.Format, p.Lead, p.SectionEnd, p.MarkFormat, before, p.MarkFormat.ToQt()};
    p.Format.ToQt(m.Block);
    SetOrClear(m.Block, WordProperty::ParagraphLead, p.Lead);
    SetOrClear(m.Block, WordProperty::SectionEnd, p.SectionEnd);
    if (at < FMemo.Paragraphs.size())
        FMemo.Paragraphs[at] = std::move(m);
    else
        FMemo.Paragraphs.push_back(std::move(m));
    return FMemo.Paragraphs[at];
}

const QTextCharFormat &TEmitter::RunFormat(const TCharFormat &format)
{
    // Run formats are memoized by emission index, like paragraphs.
    const size_t at = FRuns++;
    if (at < FMemo.Runs.size() && SameFormat(FMemo.Runs[at].Format, format))
        return FMemo.Runs[at].Qt;
    // runs in a row mostly share one format
    QTextCharFormat qt = at > 0 && SameFormat(FMemo.Runs[at - 1].Format, format) ? FMemo.Runs[at - 1].Qt : format.ToQt();
    if (at < FMemo.Runs.size())
        FMemo.Runs[at] = {format, std::move(qt)};
    else
        FMemo.Runs.push_back({format, std::move(qt)});
    return FMemo.Runs[at].Qt;
}

void TEmitter::Paragraph(QTextCursor &cursor, const TContentParagraph &p)
{
    // Marks count their offsets from here, which matches Qt positions because each run's text goes
    // in unchanged.
    const int base = cursor.position();
    for (const TContentRun &run : p.Runs) {
        // A break whose paragraph format equals the paragraph's own goes in as a plain run.
        // Otherwise the break's block format rides along as a property of the run's character
        // format.
        if (run.BreakParagraph && *run.BreakParagraph != p.Format) {
            QTextBlockFormat before;
            run.BreakParagraph->ToQt(before);
            QTextCharFormat f = run.Format.ToQt();
            f.setProperty(WordProperty::BreakParagraph, QVariant::fromValue(QTextFormat(before)));
            cursor.insertText(run.Text, f);
        } else if (run.Object.isEmpty())
            cursor.insertText(run.Text, RunFormat(run.Format));
        else
            cursor.insertText(run.Text, ObjectFormat(run.Format.ToQt(), run.Object, run.ObjectWidth, run.ObjectHeight));
    }
    for (const TContentMark &m : p.Marks)
        Mark(m, base + m.Offset);
}

void TEmitter::Table(QTextCursor &cursor, const TContentTable &t)
{
    for (const TContentMark &m : t.LeadingMarks)
        Mark(m, cursor.position());
    // The widest row fixes the column count. Without any cell, nothing is inserted, but the
    // leading marks were already recorded at the cursor.
    int columns = 0;
    for (const TContentRow &row : t.Rows)
        columns = std::max(columns, int(row.Cells.size()));
    if (columns == 0)
        return;
    const int rows = int(t.Rows.size());
    QTextTable *table = cursor.insertTable(rows, columns, NewTableFormat(columns, t.Left, t.Gap));
    for (int r = 0; r < rows; ++r) {
        const int cells = int(t.Rows[r].Cells.size());
        // A shorter row's last cell spans the rest of the row. For example, with 4 columns and 2
        // cells, mergeCells(r, 1, 1, 3) makes cell 1 cover columns 1 to 3.
        if (cells > 0 && cells < columns)
            table->mergeCells(r, cells - 1, 1, columns - cells + 1);
    }
    for (int r = 0; r < rows; ++r) {
        const TContentRow &row = t.Rows[r];
        for (int c = 0; c < int(row.Cells.size()); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            SetCellProperties(cell, row.Cells[c].Format, row.KeepTogether);
            // The row's RTF is stored on each of its cells.
            if (!row.Rtf.isEmpty()) {
                QTextTableCellFormat f = cell.format().toTableCellFormat();
                f.setProperty(WordProperty::RowRtf, row.Rtf);
                QTextTableCell(cell).setFormat(f);
            }
            QTextCursor cc = cell.firstCursorPosition();
            Items(cc, row.Cells[c].Items);
        }
    }
    SyncColumnWidths(table);
    // This moves the cursor to the first position behind the table, where the next item continues.
    cursor.setPosition(table->lastPosition() + 1);
}

void TEmitter::Mark(const TContentMark &mark, int position)
{
    switch (mark.Kind) {
    case TContentMark::BookmarkStart:
    case TContentMark::BookmarkEnd: {
        // Bookmark names match without regard to case, and the first spelling seen is kept. A
        // repeated start or end overwrites the earlier position.
        const QString key = mark.Name.toLower();
        auto it = FBookmarkIndex.find(key);
        if (it == FBookmarkIndex.end()) {
            it = FBookmarkIndex.insert(key, FBookmarks.size());
            FBookmarks.push_back({mark.Name, -1, -1});
        }
        TOpenBookmark &b = FBookmarks[*it];
        (mark.Kind == TContentMark::BookmarkStart ? b.Start : b.End) = position;
        break;
    }
    case TContentMark::FieldStart:
        FOpenFields.push_back({mark.Name, position, position});
        break;
    case TContentMark::FieldEnd:
        // An end with no open field is dropped, and a field still open at Finish never reaches
        // FFields.
        if (!FOpenFields.empty()) {
            TEmittedField f = FOpenFields.back();
            FOpenFields.pop_back();
            f.End = position;
            FFields.append(f);
        }
        break;
    }
}

TEmittedMarks TEmitter::Finish()
{
    TEmittedMarks marks;
    for (const TOpenBookmark &b : FBookmarks) {
        // A bookmark missing one end collapses onto the other, and reversed ends are swapped. For
        // example, start 10 with no end gives 10..10, and start 12 with end 5 gives 5..12.
        int start = b.Start < 0 ? b.End : b.Start;
        int end = b.End < 0 ? b.Start : b.End;
        if (start > end)
            std::swap(start, end);
        marks.Bookmarks.append({b.Name, start, end});
    }
    // Fields are reported in order of their starts, not in the order they closed: a nested field
    // closes first.
    std::sort(FFields.begin(), FFields.end(),
              [](const TEmittedField &a, const TEmittedField &b) { return a.Start < b.Start; });
    marks.Fields = FFields;
    return marks;
}

} // namespace

TEmittedMarks EmitContent(const TDocumentContent &content, QTextDocument &document)
{
    // The memo is created on first use and stays on the content, so the next emission of this
    // content reuses it.
    if (!content.EmitMemo)
        content.EmitMemo = std::make_shared<TEmitMemo>();
    TEmitter emitter(*content.EmitMemo);
    QTextCursor cursor(&document);
    // All inserts go into one edit block, so undo treats the whole emission as a single step.
    cursor.beginEditBlock();
    emitter.Items(cursor, content.Items);
    cursor.endEditBlock();
    return emitter.Finish();
}
