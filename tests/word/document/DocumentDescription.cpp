/*
 * Turns a TWordDocument into text so that tests can compare two documents as strings. It writes
 * one line per paragraph, then lines for each table found by walking the frame tree, then the
 * bookmarks, the fields and the code page. A paragraph line starts with its container path from
 * Where. It then gives the paragraph format, the format of the paragraph mark, and the text
 * grouped into runs of one described format. Hidden table leads get only their path and "(lead)".
 */
#include "DocumentDescription.h"

#include "DocumentStructure.h"
#include "WordDocument.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

QString DescribeParagraph(const TParagraphFormat &p)
{
    static const char *const align[] = {"left", "center", "right", "justify"};
    return QString("%1 li%2 ri%3 fi%4%5")
        .arg(align[int(p.Alignment)])
        .arg(p.LeftIndent)
        .arg(p.RightIndent)
        .arg(p.FirstLineIndent)
        .arg(p.PageBreakBefore ? " pagebb" : "");
}

QString DescribeBorder(const TBorder &b)
{
    if (b.Style == TBorderStyle::None)
        return "-";
    // The style is written as its integer and the colour as "auto" when invalid, so a bordered
    // side reads like "1/4/#000000" and a side without a border reads "-".
    return QString("%1/%2/%3").arg(int(b.Style)).arg(b.Width).arg(b.Color.isValid() ? b.Color.name() : "auto");
}

QString Where(const TWordDocument &d, int position)
{
    QStringList path;
    const QTextDocument &q = d.TextDocument();
    QTextCursor c(const_cast<QTextDocument *>(&q));
    c.setPosition(position);
    // Walks from the innermost frame out towards the root. Each table found prepends
    // "t@start[row,col]", so the path reads outermost table first. Frames that are not tables add
    // nothing.
    for (QTextFrame *f = c.currentFrame(); f && f != q.rootFrame(); f = f->parentFrame()) {
        if (auto *t = qobject_cast<QTextTable *>(f)) {
            const QTextTableCell cell = t->cellAt(position);
            path.prepend(QString("t@%1[%2,%3]").arg(t->firstPosition()).arg(cell.row()).arg(cell.column()));
            // Moves to just before this table, so the enclosing table's cellAt finds the cell that
            // holds it.
            position = t->firstPosition() - 1;
        }
    }
    return path.isEmpty() ? "body" : path.join('/');
}

void DescribeTables(const TWordDocument &d, QTextFrame *frame, QStringList &out)
{
    for (QTextFrame *f : frame->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(f)) {
            const QTextTableFormat tf = t->format();
            out << QString("table@%1 %2x%3 left%4 gap%5")
                       .arg(t->firstPosition())
                       .arg(d.RowCount(t))
                       .arg(d.ColumnCount(t))
                       .arg(tf.intProperty(WordProperty::TableLeft))
                       .arg(tf.intProperty(WordProperty::TableGap));
            for (int r = 0; r < d.RowCount(t); ++r) {
                QString row = QString("  row %1%2:").arg(r).arg(d.RowKeepsTogether(t, r) ? " keep" : "");
                for (int c = 0; c < d.ColumnCount(t); ++c) {
                    const TCellFormat cf = d.CellFormat(t, r, c);
                    row += QString(" [w%1 %2 %3 %4 %5]")
                               .arg(cf.Width)
                               .arg(DescribeBorder(cf.Top), DescribeBorder(cf.Left),
                                    DescribeBorder(cf.Bottom), DescribeBorder(cf.Right));
                }
                out << row;
            }
        }
        // Recurses into every child frame, so nested tables are listed after their parent's rows.
        DescribeTables(d, f, out);
    }
}

} // namespace

QString DescribeFormat(const TCharFormat &f)
{
    // Produces, for example, "Arial/10/b/#ff0000". Each flag appears only when set, and the colour
    // only when valid.
    return QString("%1/%2%3%4%5%6%7")
        .arg(f.FontName)
        .arg(f.Size)
        .arg(f.Bold ? "/b" : "")
        .arg(f.Italic ? "/i" : "")
        .arg(f.Underline ? "/u" : "")
        .arg(f.StrikeOut ? "/s" : "")
        .arg(f.Color.isValid() ? "/" + f.Color.name() : "");
}

QString DescribeDocument(const TWordDocument &d)
{
    QStringList out;
    const QTextDocument &q = d.TextDocument();
    for (QTextBlock b = q.begin(); b.isValid(); b = b.next()) {
        const QString where = Where(d, b.position());
        if (IsHiddenTableLead(b)) {
            out << where + " (lead)";
            continue;
        }
        // The mark's format is read at BlockEndPosition, so it describes the paragraph mark itself
        // rather than the last character.
        QString line = QString("%1 %2 mark:%3 |")
                           .arg(where, DescribeParagraph(d.ParagraphFormatAt(b.position())),
                                DescribeFormat(d.CharFormatAt(BlockEndPosition(b))));
        // Runs of one format, however Qt happens to split them into fragments.
        QString format, text;
        // Appends the pending run as " {format}text" and clears it. An empty run adds nothing.
        auto flush = [&] {
            if (!text.isEmpty())
                line += QString(" {%1}%2").arg(format, text);
            text.clear();
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString fragmentFormat = DescribeFormat(TCharFormat::FromQt(f.charFormat()));
            // Only a change in the described format closes a run, so adjacent fragments with equal
            // descriptions merge into one.
            if (fragmentFormat != format)
                flush();
            format = fragmentFormat;
            text += f.text();
        }
        flush();
        // Line and page break characters are spelled out so the line stays readable.
        line.replace(QChar(TextChars::LineBreak), "<br>").replace(QChar(TextChars::PageBreak), "<page>");
        out << line;
    }
    // Tables are listed after all paragraph lines, starting from the root frame.
    DescribeTables(d, q.rootFrame(), out);
    for (const TBookmark &b : d.Bookmarks())
        out << QString("bookmark %1 %2..%3").arg(b.Name).arg(b.Range.Start).arg(b.Range.End);
    for (const TField &f : d.Fields())
        out << QString("field \"%1\" %2..%3").arg(f.Instruction).arg(f.Result.Start).arg(f.Result.End);
    out << "code page " + d.CodePage();
    return out.join('\n');
}
