#include "DocumentContent.h"

#include "DocumentStructure.h"
#include "RtfPictures.h"

#include <QHash>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>

int TContentParagraph::Length() const
{
    int n = 0;
    for (const TContentRun &r : Runs)
        n += int(r.Text.size());
    return n;
}

void TContentParagraph::Append(const QString &text, const TCharFormat &format)
{
    if (text.isEmpty())
        return;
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

void TContentParagraph::AddMark(TContentMark::TKind kind, const QString &name, int level)
{
    Marks.push_back({kind, name, Length(), level});
}

namespace {

void SetOrClear(QTextBlockFormat &format, int property, const QByteArray &value)
{
    if (value.isEmpty())
        format.clearProperty(property);
    else
        format.setProperty(property, value);
}

class TEmitter {
public:
    void Items(QTextCursor &cursor, const TContentItems &items);
    TEmittedMarks Finish();

private:
    struct TOpenBookmark {
        QString Name;
        int Start = -1;
        int End = -1;
    };
    std::vector<TOpenBookmark> FBookmarks;
    TCharFormatConverter FFormats;
    QHash<QString, size_t> FBookmarkIndex; // lower-case name to FBookmarks
    std::vector<TEmittedField> FOpenFields;
    QList<TEmittedField> FFields;

    void Paragraph(QTextCursor &cursor, const TContentParagraph &p);
    void Table(QTextCursor &cursor, const TContentTable &t);
    void Mark(const TContentMark &mark, int position);
};

void TEmitter::Items(QTextCursor &cursor, const TContentItems &items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const TContentItem &item = items[i];
        if (item.Table) {
            if (i == 0)
                MarkTableLead(cursor); // the container opens with the table
            Table(cursor, *item.Table);
            continue;
        }
        const TContentParagraph &p = *item.Paragraph;
        QTextBlockFormat bf = cursor.blockFormat();
        p.Format.ToQt(bf);
        SetOrClear(bf, WordProperty::ParagraphLead, p.Lead);
        SetOrClear(bf, WordProperty::SectionEnd, p.SectionEnd);
        const QTextCharFormat mark = p.MarkFormat.ToQt();
        if (i > 0 && items[i - 1].Paragraph) {
            cursor.insertBlock(bf, mark);
        } else {
            cursor.setBlockFormat(bf);
            cursor.mergeBlockCharFormat(mark);
        }
        Paragraph(cursor, p);
    }
}

void TEmitter::Paragraph(QTextCursor &cursor, const TContentParagraph &p)
{
    const int base = cursor.position();
    for (const TContentRun &run : p.Runs) {
        if (run.BreakParagraph && *run.BreakParagraph != p.Format) {
            QTextBlockFormat before;
            run.BreakParagraph->ToQt(before);
            QTextCharFormat f = run.Format.ToQt();
            f.setProperty(WordProperty::BreakParagraph, QVariant::fromValue(QTextFormat(before)));
            cursor.insertText(run.Text, f);
        } else if (run.Object.isEmpty())
            cursor.insertText(run.Text, FFormats.ToQt(run.Format));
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
    int columns = 0;
    for (const TContentRow &row : t.Rows)
        columns = std::max(columns, int(row.Cells.size()));
    if (columns == 0)
        return;
    const int rows = int(t.Rows.size());
    QTextTable *table = cursor.insertTable(rows, columns, NewTableFormat(columns, t.Left, t.Gap));
    for (int r = 0; r < rows; ++r) {
        const int cells = int(t.Rows[r].Cells.size());
        if (cells > 0 && cells < columns)
            table->mergeCells(r, cells - 1, 1, columns - cells + 1);
    }
    for (int r = 0; r < rows; ++r) {
        const TContentRow &row = t.Rows[r];
        for (int c = 0; c < int(row.Cells.size()); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            SetCellProperties(cell, row.Cells[c].Format, row.KeepTogether);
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
    cursor.setPosition(table->lastPosition() + 1);
}

void TEmitter::Mark(const TContentMark &mark, int position)
{
    switch (mark.Kind) {
    case TContentMark::BookmarkStart:
    case TContentMark::BookmarkEnd: {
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
        int start = b.Start < 0 ? b.End : b.Start;
        int end = b.End < 0 ? b.Start : b.End;
        if (start > end)
            std::swap(start, end);
        marks.Bookmarks.append({b.Name, start, end});
    }
    std::sort(FFields.begin(), FFields.end(),
              [](const TEmittedField &a, const TEmittedField &b) { return a.Start < b.Start; });
    marks.Fields = FFields;
    return marks;
}

} // namespace

TEmittedMarks EmitContent(const TDocumentContent &content, QTextDocument &document)
{
    TEmitter emitter;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    emitter.Items(cursor, content.Items);
    cursor.endEditBlock();
    return emitter.Finish();
}
