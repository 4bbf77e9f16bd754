// Writes a document as RTF: what the reader reads, so that reading the result gives the same
// document again.
//
// Paragraphs are written with their full properties after \pard, runs with their full character
// properties after \plain, so no state carries over by accident; tables as Word 97 writes them
// (\trowd and the cell definitions before each row, \cell, \row), nested tables as Word 2000
// does (\itap, \nestcell, the row definition in \nesttableprops before \nestrow). Text is in
// the document's code page (\ansicpg) with \uN for what it cannot hold; a code page without a
// Windows number writes everything beyond ASCII as \uN.
#pragma once

#include "CodePage.h"
#include "DocumentFormats.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTextBlock>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TWordDocument;
class QTextTable;
class QTextTableCell;
class QTextDocument;
class QTextFrame;

class TRtfWriter {
public:
    explicit TRtfWriter(const TWordDocument &document);
    QByteArray Write();
    // The same bytes without ever holding them in one piece: the body goes to `body` in pieces
    // of about a megabyte as it is written; then `finish` gets what goes in front of it (the
    // header, which names the fonts and colours the body used) and what goes behind it.
    void Write(const std::function<void(const QByteArray &)> &body,
               const std::function<void(const QByteArray &header, const QByteArray &tail)> &finish);

private:
    struct TEvent {
        enum TKind { FieldEnd, BookmarkEnd, BookmarkStart, EmptyBookmarkEnd, FieldStart, EmptyField };
        int Position;
        TKind Kind;
        QString Name;
        bool operator<(const TEvent &other) const;
    };
    struct TItem {
        QTextBlock Block; // when Table is nullptr
        QTextTable *Table = nullptr;
    };

    const TWordDocument &FDocument;
    const QTextDocument &FDoc;
    std::optional<TCodePage> FPage; // empty when every non-ASCII character is written as \uN
    int FPageNumber = 0;
    QByteArray FOut; // the body written since the last full piece
    std::function<void(const QByteArray &)> FBody;
    struct TFont {
        int Number = 0;
        QString Name;
        int Charset = -1;  // -1: the document's
        QByteArray Entry;  // kept as read, else written from the above
    };
    std::vector<TFont> FFonts;
    QHash<QString, int> FFontIndex; // name to FFonts
    QHash<int, bool> FOwnCharset;   // font number: its text has a code page of its own
    int FDefaultFont = 0;
    int FNextFontNumber = 0;
    bool FUnicodeOnly = false;      // the font written last has a code page of its own
    QList<QColor> FColors;          // the colour table, entry 0 included
    std::vector<QByteArray> FSections; // the properties of each section, in order
    std::vector<TEvent> FEvents;
    size_t FNextEvent = 0;
    // What the writer needs of each character format of the document, worked out once per
    // format (a result document holds thousands of runs in a handful of formats).
    struct TRunLook {
        TCharFormat Format;
        bool Object = false;          // a picture or other object character
        bool Symbol = false;          // WingDings text
        bool BreaksParagraph = false; // a page break a paste ran on behind
        QByteArray Words;             // \plain and the words that set it; empty until written
        QByteArray SizelessWords;     // the same in a paragraph whose style gives no size
        bool UnicodeOnly = false;
    };
    // By format index + 1; a look stays where it is while more are added.
    std::vector<std::unique_ptr<TRunLook>> FRunLooks;
    const TRunLook *FWritten = nullptr; // the run look whose words were written last
    struct TCellLook {
        TCellFormat Format;
        QByteArray RowRtf; // the row's words beyond the ones the writer makes, on its first cell
        bool KeepsTogether = false;
    };
    QHash<int, TCellLook> FCellLooks; // by cell format index
    const TCellLook &CellLook(const QTextTableCell &cell);
    TRunLook &RunLook(int formatIndex, const QTextCharFormat &format);
    // The look of a fragment's format, or of a paragraph mark's, read from Qt only the first time.
    template <class TPiece>
    TRunLook &RunLookOf(const TPiece &piece);
    // Paragraph styles (other than Normal) whose entry names no font size: a run of the default
    // size in such a paragraph leaves its size to the style, as Word writes it.
    QSet<int> FSizelessStyles;
    bool FInSizelessStyle = false;
    std::vector<const TRunLook *> FFieldOuterFormats;
    QByteArray FParagraphProps;
    // ParagraphProps with its closing space, by paragraph format index and level.
    QHash<QPair<int, int>, QByteArray> FParagraphPropsOf;
    const QByteArray &ParagraphPropsOf(const QTextBlock &block, int level);

    void Container(const std::vector<TItem> &items, int level);
    void Block(const QTextBlock &block, int level, const char *terminator);
    void EndPiece();
    QByteArray ParagraphProps(const QTextBlockFormat &format, int level) const;
    size_t FNextSection = 0;
    void Table(QTextTable *table, int level);
    QByteArray RowDefinition(QTextTable *table, int row);
    void Events(int position);
    void CharFormat(const TCharFormat &format); // the words, always
    void CharFormat(TRunLook &look);
    void Text(QStringView text);
    void SymbolText(QStringView text);
    QByteArray Encode(QStringView text, bool unicodeOnly = false) const;
    void AppendEncoded(QByteArray &out, QStringView text, bool unicodeOnly) const;
    int FontIndex(const QString &name);
    int ColorIndex(const QColor &color);
    QByteArray Header() const;
};
