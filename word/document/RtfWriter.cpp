#include "RtfWriter.h"

#include "DocumentContent.h"
#include "DocumentStructure.h"
#include "RtfCodePages.h"
#include "RtfPictures.h"
#include "RtfShownWords.h"
#include "WordDocument.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

bool IsSymbolFont(const QString &name)
{
    static const QStringList symbolFonts = {"Symbol",      "Wingdings",   "Wingdings 2",
                                            "Wingdings 3", "Webdings",    "Marlett",
                                            "MT Extra"};
    return symbolFonts.contains(name.trimmed(), Qt::CaseInsensitive);
}

// The Unicode characters of WingDings glyphs, for a reader without that font: the boolean glyphs
// (0xFE checked box, "o" empty box) and their kin.
int WingDingsUnicode(int glyph)
{
    switch (glyph) {
    case 0x6E: return 0x25A0; // black square
    case 0x6F: return 0x25A1; // white square
    case 0x9F: return 0x2022; // bullet
    case 0xA1: return 0x25CB; // white circle
    case 0xA8: return 0x25FB; // white medium square
    case 0xFB: return 0x2717; // ballot x
    case 0xFC: return 0x2713; // check mark
    case 0xFD: return 0x2612; // ballot box with x
    case 0xFE: return 0x2611; // ballot box with check
    default: return 0;
    }
}

const char *BorderStyleWord(TBorderStyle style)
{
    switch (style) {
    case TBorderStyle::Double: return "\\brdrdb";
    case TBorderStyle::Dotted: return "\\brdrdot";
    case TBorderStyle::Dashed: return "\\brdrdash";
    default: return "\\brdrs";
    }
}

QByteArray Number(int n) { return QByteArray::number(n); }

// \pard and the table nesting of a paragraph at `level`.
QByteArray LevelProps(int level)
{
    QByteArray p = "\\pard";
    if (level >= 1)
        p += "\\intbl";
    if (level >= 2)
        p += "\\itap" + Number(level);
    return p;
}

// The paragraph styles of a stylesheet (other than Normal) whose entries give no font size.
QSet<int> SizelessStyles(const QByteArray &groups)
{
    QSet<int> sizeless;
    const qsizetype sheet = groups.indexOf("{\\stylesheet");
    if (sheet < 0)
        return sizeless;
    int depth = 0;
    qsizetype entry = -1;
    for (qsizetype i = sheet; i < groups.size(); ++i) {
        const char c = groups[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{' && ++depth == 2) {
            entry = i;
        } else if (c == '}') {
            if (depth == 2 && entry >= 0) {
                int style = -1;
                bool sized = false;
                ForEachRtfWord(groups.mid(entry + 1, i - entry - 1), [&](QByteArrayView word, bool has, int value) {
                    if (word == "s" && has)
                        style = value;
                    else if (word == "fs")
                        sized = true;
                });
                if (style > 0 && !sized)
                    sizeless.insert(style);
            }
            if (--depth == 0)
                break;
        }
    }
    return sizeless;
}

// The paragraph style a paragraph's kept words name, or 0 (Normal).
int ParagraphStyle(const QByteArray &rtf)
{
    int style = 0;
    ForEachRtfWord(rtf, [&](QByteArrayView word, bool has, int value) {
        if (word == "s" && has)
            style = value;
    });
    return style;
}

} // namespace

bool TRtfWriter::TEvent::operator<(const TEvent &other) const
{
    if (Position != other.Position)
        return Position < other.Position;
    return Kind < other.Kind;
}

TRtfWriter::TRtfWriter(const TWordDocument &document)
    : FDocument(document), FDoc(document.TextDocument())
{
    try {
        FPage.emplace(document.CodePage());
        FPageNumber = CodePageNumber(FPage->Name());
    } catch (const ECodePageError &) {
        FPage.reset();
    }
    if (FPageNumber == 0)
        FPage.reset();
    // The fonts and colours the document keeps keep their numbers: kept groups name them so.
    if (const TKeptRtf *kept = document.Kept()) {
        for (const TKeptFont &f : kept->Fonts) {
            FFonts.push_back({f.Number, f.Name, f.Charset, f.Entry});
            FFontIndex.insert(f.Name, int(FFonts.size()) - 1);
            FNextFontNumber = std::max(FNextFontNumber, f.Number + 1);
            const int own = f.Charset >= 0 && f.Charset != SymbolCharset && f.Charset != 1
                ? CodePageOfFontCharset(f.Charset) : 0;
            FOwnCharset.insert(f.Number, own != 0 && own != FPageNumber);
        }
        FDefaultFont = kept->DefaultFont;
        if (kept->HasColorTable)
            FColors = kept->Colors;
        FSizelessStyles = SizelessStyles(kept->Groups);
    }
    if (FColors.isEmpty())
        FColors.append(QColor()); // automatic
    const int deff = FontIndex(TCharFormat().FontName);
    if (!document.Kept() || document.Kept()->Fonts.empty())
        FDefaultFont = deff;
}

QByteArray TRtfWriter::Write()
{
    std::vector<QByteArray> body;
    QByteArray out;
    Write([&body](const QByteArray &piece) { body.push_back(piece); },
          [&](const QByteArray &header, const QByteArray &tail) {
              qsizetype size = header.size() + tail.size();
              for (const QByteArray &piece : body)
                  size += piece.size();
              out.reserve(size);
              out += header;
              for (const QByteArray &piece : body)
                  out += piece;
              out += tail;
          });
    return out;
}

void TRtfWriter::Write(const std::function<void(const QByteArray &)> &body,
                       const std::function<void(const QByteArray &header, const QByteArray &tail)> &finish)
{
    FBody = body;
    for (const TBookmark &b : FDocument.Bookmarks()) {
        FEvents.push_back({b.Range.Start, TEvent::BookmarkStart, b.Name});
        FEvents.push_back({b.Range.End,
                           b.Range.Start == b.Range.End ? TEvent::EmptyBookmarkEnd : TEvent::BookmarkEnd,
                           b.Name});
    }
    for (const TField &f : FDocument.Fields()) {
        if (f.Result.Start == f.Result.End) {
            FEvents.push_back({f.Result.Start, TEvent::EmptyField, f.Instruction});
            continue;
        }
        FEvents.push_back({f.Result.Start, TEvent::FieldStart, f.Instruction});
        FEvents.push_back({f.Result.End, TEvent::FieldEnd, QString()});
    }
    std::stable_sort(FEvents.begin(), FEvents.end());

    std::vector<TItem> items;
    for (auto it = FDoc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            items.push_back({QTextBlock(), table});
        } else if (it.currentBlock().isValid()) {
            items.push_back({it.currentBlock(), nullptr});
            const QTextBlockFormat f = it.currentBlock().blockFormat();
            if (f.hasProperty(WordProperty::SectionEnd))
                FSections.push_back(f.property(WordProperty::SectionEnd).toByteArray());
        }
    }
    if (!items.empty() && !items.back().Table
        && items.back().Block.blockFormat().hasProperty(WordProperty::SectionEnd))
        FSections.pop_back(); // the last paragraph ends the last section anyway
    FSections.push_back(FDocument.FinalSection());
    if (!FSections.front().isEmpty())
        FOut += FSections.front() + "\r\n";
    Container(items, 0);
    Events(INT_MAX);
    FBody(FOut);
    FOut.clear();
    finish(Header(), "}\r\n");
}

QByteArray TRtfWriter::Header() const
{
    QByteArray h = "{\\rtf1\\ansi";
    if (FPageNumber > 0)
        h += "\\ansicpg" + Number(FPageNumber);
    h += "\\deff" + Number(FDefaultFont) + "\\uc1\r\n{\\fonttbl";
    const int charset = FPageNumber > 0 ? CharsetOfCodePage(FPageNumber) : 1;
    for (const TFont &f : FFonts) {
        if (!f.Entry.isEmpty()) {
            h += f.Entry;
            continue;
        }
        const int set = f.Charset >= 0 ? f.Charset : IsSymbolFont(f.Name) ? SymbolCharset : charset;
        h += "{\\f" + Number(f.Number) + "\\fnil\\fcharset" + Number(set) + " " + Encode(f.Name) + ";}";
    }
    h += "}\r\n{\\colortbl";
    for (const QColor &c : FColors) {
        if (c.isValid())
            h += "\\red" + Number(c.red()) + "\\green" + Number(c.green()) + "\\blue" + Number(c.blue());
        h += ";";
    }
    h += "}\r\n";
    if (const TKeptRtf *kept = FDocument.Kept()) {
        h += kept->Groups;
        // the program the file read named, or none as there: readers lay the text out by it
        h += kept->Generator;
        h += kept->Properties;
    } else {
        h += "{\\*\\generator Mervolt;}";
    }
    h += "\r\n";
    return h;
}

void TRtfWriter::Container(const std::vector<TItem> &items, int level)
{
    const char *cellEnd = level <= 1 ? "\\cell" : "\\nestcell";
    for (size_t i = 0; i < items.size(); ++i) {
        const TItem &item = items[i];
        if (item.Table) {
            Table(item.Table, level + 1);
            continue;
        }
        const bool last = i + 1 == items.size();
        if (IsHiddenTableLead(item.Block)) {
            // A hidden lead: only what is marked at it, in the container's own paragraph.
            FParagraphProps = LevelProps(level) + " ";
            FOut += FParagraphProps;
            Events(item.Block.position());
            continue;
        }
        Block(item.Block, level, last ? (level == 0 ? "" : cellEnd) : "\\par");
    }
}

template <class TPiece>
TRtfWriter::TRunLook &TRtfWriter::RunLookOf(const TPiece &piece)
{
    const int index = piece.charFormatIndex();
    const size_t place = size_t(index + 1);
    if (place < FRunLooks.size() && FRunLooks[place])
        return *FRunLooks[place];
    return RunLook(index, piece.charFormat());
}

void TRtfWriter::Block(const QTextBlock &block, int level, const char *terminator)
{
    const QTextBlockFormat blockFormat = block.blockFormat();
    // A paragraph that a paste ran on behind a page break: the part before each such break is
    // written with the format it had (LibreOffice ends a paragraph at \page; Word reads the
    // paragraph's last properties for the whole of it, as its own paste gives).
    // The runs' texts are parts of the paragraph's text, taken from Qt in one piece; their
    // positions follow from their lengths.
    struct TRun {
        QTextFragment Fragment;
        TRunLook *Look;
        int Offset; // in the paragraph's text
        int Length;
    };
    QVarLengthArray<TRun, 8> fragments;
    QVarLengthArray<QTextBlockFormat, 1> parts;
    int offset = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        TRunLook &look = RunLookOf(fragment);
        const int length = fragment.length();
        fragments.push_back({fragment, &look, offset, length});
        offset += length;
        if (look.BreaksParagraph)
            parts.push_back(qvariant_cast<QTextFormat>(fragment.charFormat().property(WordProperty::BreakParagraph)).toBlockFormat());
    }
    parts.push_back(blockFormat);
    qsizetype part = 0;
    if (!FSizelessStyles.isEmpty()) {
        const bool sizeless =
            FSizelessStyles.contains(ParagraphStyle(blockFormat.property(WordProperty::ParagraphRtf).toByteArray()));
        if (sizeless != FInSizelessStyle)
            FWritten = nullptr; // the runs' sizes are written anew: one of the paragraphs leaves them to its style
        FInSizelessStyle = sizeless;
    }
    FParagraphProps = parts.size() == 1 ? ParagraphPropsOf(block, level) : ParagraphProps(parts[part], level) + " ";
    FOut += FParagraphProps;
    if (blockFormat.hasProperty(WordProperty::ParagraphLead))
        FOut += blockFormat.property(WordProperty::ParagraphLead).toByteArray();

    // A paragraph of one run (most): its text is the run's, without Qt looking the block's ends up.
    const QString blockText = fragments.isEmpty() ? QString()
        : fragments.size() == 1                   ? fragments[0].Fragment.text()
                                                  : block.text();
    const int blockPosition = block.position();
    for (const TRun &run : fragments) {
        TRunLook &look = *run.Look;
        const QStringView text = QStringView(blockText).mid(run.Offset, run.Length);
        int done = 0;
        while (done < text.size()) {
            const int at = blockPosition + run.Offset + done;
            Events(at);
            int chunk = int(text.size()) - done;
            if (FNextEvent < FEvents.size())
                chunk = std::clamp(FEvents[FNextEvent].Position - at, 1, chunk);
            CharFormat(look);
            if (look.Object) {
                const QByteArray object = ObjectRtf(run.Fragment.charFormat());
                for (int k = 0; k < chunk; ++k)
                    FOut += object;
            } else if (look.Symbol && FPage) {
                SymbolText(text.mid(done, chunk));
            } else {
                Text(text.mid(done, chunk));
            }
            done += chunk;
            if (done == text.size() && part + 1 < parts.size() && look.BreaksParagraph) {
                FParagraphProps = ParagraphProps(parts[++part], level) + " ";
                FOut += FParagraphProps;
            }
        }
    }
    Events(blockPosition + offset); // the paragraph mark, behind the runs
    CharFormat(RunLookOf(block));
    if (level == 0 && blockFormat.hasProperty(WordProperty::SectionEnd) && *terminator
        && FNextSection + 1 < FSections.size()) {
        // the section ends here; the next one's properties follow
        ++FNextSection;
        const QByteArray &next = FSections[FNextSection];
        FOut += "\\sect\r\n";
        FOut += next.isEmpty() ? QByteArray("\\sectd") : next;
        FOut += "\r\n";
        return;
    }
    FOut += terminator;
    FOut += "\r\n";
    EndPiece();
}

// The body goes in pieces of about a megabyte: a large document's RTF is never copied whole as
// it grows, nor held twice.
void TRtfWriter::EndPiece()
{
    constexpr qsizetype PieceSize = 1 << 20;
    if (FOut.size() < PieceSize)
        return;
    FBody(FOut);
    FOut.resize(0); // keeps its room for the next piece
}

const QByteArray &TRtfWriter::ParagraphPropsOf(const QTextBlock &block, int level)
{
    const QPair<int, int> key(block.blockFormatIndex(), level);
    auto it = FParagraphPropsOf.find(key);
    if (it == FParagraphPropsOf.end())
        it = FParagraphPropsOf.insert(key, ParagraphProps(block.blockFormat(), level) + " ");
    return *it;
}

QByteArray TRtfWriter::ParagraphProps(const QTextBlockFormat &format, int level) const
{
    const TParagraphFormat p = TParagraphFormat::FromQt(format);
    QByteArray props = LevelProps(level);
    switch (p.Alignment) {
    case TAlignment::Left: break;
    case TAlignment::Center: props += "\\qc"; break;
    case TAlignment::Right: props += "\\qr"; break;
    case TAlignment::Justify: props += "\\qj"; break;
    }
    if (p.LeftIndent != 0)
        props += "\\li" + Number(p.LeftIndent);
    if (p.RightIndent != 0)
        props += "\\ri" + Number(p.RightIndent);
    if (p.FirstLineIndent != 0)
        props += "\\fi" + Number(p.FirstLineIndent);
    if (p.PageBreakBefore)
        props += "\\pagebb";
    props += p.Rtf;
    return props;
}

namespace {

// Whether the cell at the row and column is one that starts in a row above it.
bool CoveredFromAbove(const QTextTable *table, const QTextTableCell &cell, int row, int column)
{
    return row > 0 && table->cellAt(row - 1, column) == cell;
}

// The columns the cell that starts at the column spans.
int SpanFrom(const QTextTable *table, const QTextTableCell &cell, int row, int column)
{
    int span = 1;
    while (column + span < table->columns() && table->cellAt(row, column + span) == cell)
        ++span;
    return span;
}

// What a row's definition is made of: each cell's format, the columns it spans and whether it
// starts in a row above.
void RowShape(const QTextTable *table, int row, std::vector<int> &shape)
{
    shape.clear();
    for (int c = 0; c < table->columns();) {
        const QTextTableCell cell = table->cellAt(row, c);
        const int span = SpanFrom(table, cell, row, c);
        shape.push_back(cell.tableCellFormatIndex());
        shape.push_back(CoveredFromAbove(table, cell, row, c) ? -span : span);
        c += span;
    }
}

} // namespace

const TRtfWriter::TCellLook &TRtfWriter::CellLook(const QTextTableCell &cell)
{
    const int index = cell.tableCellFormatIndex();
    auto it = FCellLooks.find(index);
    if (it == FCellLooks.end()) {
        TCellLook look;
        look.Format = CellProperties(cell);
        look.RowRtf = cell.format().property(WordProperty::RowRtf).toByteArray();
        look.KeepsTogether = CellKeepsTogether(cell);
        it = FCellLooks.insert(index, look);
    }
    return *it;
}

void TRtfWriter::Table(QTextTable *table, int level)
{
    // The rows of a long table mostly have the shape of the row before: its definition serves.
    std::vector<int> shape, lastShape;
    QByteArray definition;
    std::vector<TItem> items; // each cell's, in room kept from cell to cell
    for (int r = 0; r < table->rows(); ++r) {
        RowShape(table, r, shape);
        if (r == 0 || shape != lastShape) {
            definition = RowDefinition(table, r);
            std::swap(shape, lastShape);
        }
        if (level == 1)
            FOut += definition + "\r\n";
        for (int c = 0; c < table->columns();) {
            const int column = c;
            const QTextTableCell cell = table->cellAt(r, c);
            const bool covered = CoveredFromAbove(table, cell, r, c);
            c += SpanFrom(table, cell, r, c);
            if (covered) {
                // covered by a cell of a row above: an empty cell stands in its place
                FOut += LevelProps(level) + (level == 1 ? " \\cell\r\n" : " \\nestcell\r\n");
                continue;
            }
            items.clear();
            const TCellPositions at = CellPositions(table, r, column, cell);
            const QTextBlock first = FDoc.findBlock(at.First);
            if (BlockEndPosition(first) == at.Last) {
                // one paragraph, no nested table: no walk of the cell's frames
                items.push_back({first, nullptr});
                Container(items, level);
                continue;
            }
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (auto *nested = qobject_cast<QTextTable *>(it.currentFrame()))
                    items.push_back({QTextBlock(), nested});
                else if (it.currentBlock().isValid())
                    items.push_back({it.currentBlock(), nullptr});
            }
            Container(items, level);
        }
        if (level == 1)
            FOut += "\\row\r\n";
        else
            FOut += "{\\*\\nesttableprops" + definition + "\\nestrow}{\\nonesttables\\par}\r\n";
    }
}

QByteArray TRtfWriter::RowDefinition(QTextTable *table, int row)
{
    const QTextTableFormat tf = table->format();
    const int left = tf.intProperty(WordProperty::TableLeft);
    QByteArray d = "\\trowd\\trgaph" + Number(tf.intProperty(WordProperty::TableGap)) + "\\trleft" + Number(left);
    const TCellLook &first = CellLook(table->cellAt(row, 0));
    d += first.RowRtf;
    if (first.KeepsTogether)
        d += "\\trkeep";
    qint64 right = left; // the edges of many wide cells add up beyond an int
    for (int c = 0; c < table->columns();) {
        const QTextTableCell cell = table->cellAt(row, c);
        const bool starts = !CoveredFromAbove(table, cell, row, c);
        const int span = SpanFrom(table, cell, row, c);
        c += span;
        const TCellFormat &f = CellLook(cell).Format;
        if (starts)
            d += f.Rtf;
        static constexpr TBorderSide sides[] = {TBorderSide::Top, TBorderSide::Left,
                                                TBorderSide::Bottom, TBorderSide::Right};
        static constexpr const char *words[] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
        for (int s = 0; s < 4; ++s) {
            const TBorder &b = f.Border(sides[s]);
            if (b.Style == TBorderStyle::None || !starts)
                continue;
            d += words[s];
            d += BorderStyleWord(b.Style);
            d += "\\brdrw" + Number(b.Width);
            if (b.Color.isValid())
                d += "\\brdrcf" + Number(ColorIndex(b.Color));
        }
        const int width = (f.Width > 0 && starts) ? f.Width : DefaultTextWidth * span / table->columns();
        right += width;
        d += "\\cellx" + QByteArray::number(std::min<qint64>(right, std::numeric_limits<int>::max()));
    }
    return d + " ";
}

void TRtfWriter::Events(int position)
{
    while (FNextEvent < FEvents.size() && FEvents[FNextEvent].Position <= position) {
        const TEvent &e = FEvents[FNextEvent++];
        switch (e.Kind) {
        case TEvent::BookmarkStart:
            FOut += "{\\*\\bkmkstart " + Encode(e.Name) + "}";
            break;
        case TEvent::BookmarkEnd:
        case TEvent::EmptyBookmarkEnd:
            FOut += "{\\*\\bkmkend " + Encode(e.Name) + "}";
            break;
        case TEvent::FieldStart:
            FOut += "{\\field{\\*\\fldinst " + Encode(e.Name) + "}{\\fldrslt ";
            FFieldOuterFormats.push_back(FWritten);
            break;
        case TEvent::EmptyField:
            FOut += "{\\field{\\*\\fldinst " + Encode(e.Name) + "}{\\fldrslt }}";
            break;
        case TEvent::FieldEnd:
            if (FFieldOuterFormats.empty())
                break;
            // Closing the groups brings back the state of the field's start; say the current
            // paragraph's properties again in case the field ran over a paragraph end.
            FOut += "}}" + FParagraphProps;
            FWritten = FFieldOuterFormats.back();
            FFieldOuterFormats.pop_back();
            break;
        }
    }
}

TRtfWriter::TRunLook &TRtfWriter::RunLook(int formatIndex, const QTextCharFormat &format)
{
    const int place = formatIndex + 1; // a piece without a format (-1) has place 0
    if (size_t(place) >= FRunLooks.size())
        FRunLooks.resize(place + 1);
    std::unique_ptr<TRunLook> &it = FRunLooks[place];
    if (!it) {
        TRunLook look;
        look.Format = TCharFormat::FromQt(format);
        look.Object = IsObjectFormat(format);
        look.Symbol = look.Format.FontName.compare("WingDings", Qt::CaseInsensitive) == 0;
        look.BreaksParagraph = format.hasProperty(WordProperty::BreakParagraph);
        it = std::make_unique<TRunLook>(std::move(look));
    }
    return *it;
}

// The words of a format are worked out when it is first written: fonts and colours are
// numbered in the order they are first written.
void TRtfWriter::CharFormat(TRunLook &look)
{
    if (FWritten == &look)
        return; // the run before had the same format: no need to compare the formats
    if (FWritten && FWritten->Format == look.Format) {
        FWritten = &look;
        return;
    }
    // a paragraph whose style gives no size is written with words of its own
    QByteArray &words = FInSizelessStyle ? look.SizelessWords : look.Words;
    if (words.isEmpty()) {
        const qsizetype before = FOut.size();
        CharFormat(look.Format);
        words = FOut.mid(before);
        look.UnicodeOnly = FUnicodeOnly;
        FWritten = &look;
        return;
    }
    FOut += words;
    FWritten = &look;
    FUnicodeOnly = look.UnicodeOnly;
}

void TRtfWriter::CharFormat(const TCharFormat &f)
{
    FOut += "\\plain\\f" + Number(FontIndex(f.FontName));
    const int halfPoints = qRound(f.Size * 2);
    if (!FInSizelessStyle || halfPoints != 24)
        FOut += "\\fs" + Number(halfPoints);
    if (f.Bold) FOut += "\\b";
    if (f.Italic) FOut += "\\i";
    if (f.Underline) FOut += "\\ul";
    if (f.StrikeOut) FOut += "\\strike";
    if (f.Color.isValid())
        FOut += "\\cf" + Number(ColorIndex(f.Color));
    FOut += f.Rtf;
    FOut += " ";
    FUnicodeOnly = FOwnCharset.value(FontIndex(f.FontName));
}

void TRtfWriter::Text(QStringView text)
{
    AppendEncoded(FOut, text, FUnicodeOnly);
}

// WingDings glyphs as bytes, with the Unicode characters they look like for a reader that has
// no such font ({\upr{bytes}{\*\ud{\uN}}}: Word and LibreOffice read the \ud part, a reader of
// 8-bit RTF the bytes).
void TRtfWriter::SymbolText(QStringView text)
{
    QVarLengthArray<char, 64> unicode;
    for (QChar c : text) {
        const int glyph = FPage->EncodeChar(c);
        const int u = glyph >= 0 ? WingDingsUnicode(glyph) : 0;
        if (u == 0) {
            Text(text);
            return;
        }
        char number[16];
        const int size = std::snprintf(number, sizeof number, "\\u%d?", u);
        unicode.append(number, size);
    }
    FOut += "{\\upr{";
    AppendEncoded(FOut, text, false);
    FOut += "}{\\*\\ud{";
    FOut.append(unicode.constData(), unicode.size());
    FOut += "}}}";
}

// Text in the document's code page, what it cannot hold as \uN; `unicodeOnly` (for a font
// whose text is in a code page of its own) writes everything beyond ASCII as \uN.
QByteArray TRtfWriter::Encode(QStringView text, bool unicodeOnly) const
{
    QByteArray out;
    AppendEncoded(out, text, unicodeOnly);
    return out;
}

namespace {

bool IsPlainRtfChar(char16_t u) { return u >= 0x20 && u < 0x7F && u != '\\' && u != '{' && u != '}'; }

} // namespace

// Encode's bytes added to `out`: text of plain ASCII (most of it) copied in straight, other text
// made in a buffer on the stack and added in one piece, so that a run's text costs neither a
// copy of its own nor an append per character.
void TRtfWriter::AppendEncoded(QByteArray &out, QStringView text, bool unicodeOnly) const
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return IsPlainRtfChar(c.unicode()); })) {
        const qsizetype start = out.size();
        out.resize(start + text.size());
        std::transform(text.begin(), text.end(), out.data() + start, [](QChar c) { return char(c.unicode()); });
        return;
    }
    QVarLengthArray<char, 512> bytes;
    const auto add = [&bytes](const char *word, qsizetype size) { bytes.append(word, size); };
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (IsPlainRtfChar(u)) {
            bytes.append(char(u));
            continue;
        }
        switch (u) {
        case '\\': add("\\\\", 2); continue;
        case '{': add("\\{", 2); continue;
        case '}': add("\\}", 2); continue;
        case '\t': add("\\tab ", 5); continue;
        case TextChars::LineBreak: add("\\line ", 6); continue;
        case TextChars::PageBreak: add("\\page ", 6); continue;
        default: break;
        }
        if (u < 0x20)
            continue;
        const int byte = FPage && !unicodeOnly ? FPage->EncodeChar(c) : -1;
        if (byte >= 0x20) {
            static const char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', '\'', hex[byte >> 4], hex[byte & 15]};
            add(escaped, 4);
        } else {
            const QByteArray number = Number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
            add("\\u", 2);
            add(number.constData(), number.size());
            add("?", 1);
        }
    }
    out.append(bytes.constData(), bytes.size());
}

int TRtfWriter::FontIndex(const QString &name)
{
    const auto it = FFontIndex.constFind(name);
    if (it != FFontIndex.constEnd())
        return FFonts[*it].Number;
    FFonts.push_back({FNextFontNumber++, name, -1, QByteArray()});
    FFontIndex.insert(name, int(FFonts.size()) - 1);
    return FFonts.back().Number;
}

int TRtfWriter::ColorIndex(const QColor &color)
{
    for (int i = 1; i < FColors.size(); ++i)
        if (FColors[i].isValid() && FColors[i].rgb() == color.rgb())
            return i;
    FColors.append(color);
    return int(FColors.size()) - 1;
}
