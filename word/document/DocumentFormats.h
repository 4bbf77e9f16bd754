// The formatting a document holds, as plain values: character formats, paragraph formats, table
// cell borders and widths.
//
// Inside the document these live on Qt's formats (QTextCharFormat, QTextBlockFormat,
// QTextTableCellFormat); the values here are what callers read and set, resolved against the
// document's defaults, so that two documents compare equal exactly when they look the same.
// Measures are whole twips (1/20 point), as RTF writes them, so a round trip is exact; only font
// sizes are points (in halves, as RTF writes them).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextFormat>
#include <iterator>
#include <optional>
#include <vector>

// The properties the document keeps on Qt's formats beyond Qt's own.
namespace WordProperty {
enum : int {
    CellWidth = QTextFormat::UserProperty + 1, // int twips, on a cell's format
    RowKeepTogether,                           // bool, on every cell of a row
    TableLeft,                                 // int twips, left edge of the rows (RTF \trleft)
    TableGap,                                  // int twips, half the space between cells (\trgaph)
    TableLead,                                 // bool, on a container's hidden lead block
    RunRtf,        // QByteArray, on a character format: its RTF words the document does not read
    ParagraphRtf,  // QByteArray, on a block format: its paragraph's RTF words
    ParagraphLead, // QByteArray, on a block format: groups written at the paragraph's start
    SectionEnd,    // QByteArray, on a block format: the block ends a section with these properties
    ObjectRtf,     // QByteArray, on an object character (picture, footnote): the group it stands for
    CellRtf,       // QByteArray, on a cell's format: its RTF cell words
    RowRtf,        // QByteArray, on every cell of a row: the row definition's RTF words
    BreakParagraph, // QTextFormat, on a page break that a paste ran on behind: the paragraph
                    // format the text before it had
};
}

// A change to some of a character format's properties (the ones that are set).
struct TCharFormatChange {
    std::optional<QString> FontName;
    std::optional<double> Size;
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Underline;
    std::optional<bool> StrikeOut;
    std::optional<QColor> Color; // an invalid colour means automatic
};

struct TCharFormat {
    QString FontName = QStringLiteral("Times New Roman"); // no conversion for each new format
    double Size = 12; // points, in steps of one half
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color; // invalid: automatic (black on screen)
    // The run's RTF words beyond those above (super- and subscript, caps, hidden, highlight,
    // language ...), written back as they were read; the view shows the ones Qt can.
    QByteArray Rtf;

    bool operator==(const TCharFormat &other) const;
    bool operator!=(const TCharFormat &other) const { return !(*this == other); }

    void Apply(const TCharFormatChange &change);

    // A complete Qt format. Automatic colour is an explicit empty brush, so that merging this
    // format over another clears a colour too.
    QTextCharFormat ToQt() const;
    // Properties missing from `format` are taken from the defaults (a new TCharFormat).
    static TCharFormat FromQt(const QTextCharFormat &format);
};

// The results of a conversion for the last few values converted, handed out again while one of
// them is converted again.
template <typename TFrom, typename TTo, TTo (*Convert)(const TFrom &)>
class TRecentConversions {
public:
    const TTo &operator()(const TFrom &from)
    {
        for (TEntry &e : FEntries)
            if (e.Valid && e.From == from)
                return e.To;
        TEntry &e = FEntries[FNext];
        FNext = (FNext + 1) % std::size(FEntries);
        e.From = from;
        e.To = Convert(from);
        e.Valid = true;
        return e.To;
    }

private:
    struct TEntry {
        TFrom From;
        TTo To;
        bool Valid = false;
    };
    TEntry FEntries[4];
    size_t FNext = 0;
};

inline QTextCharFormat CharFormatToQt(const TCharFormat &format) { return format.ToQt(); }

// TCharFormat::ToQt for runs of text that mostly share a few formats.
class TCharFormatConverter {
public:
    const QTextCharFormat &ToQt(const TCharFormat &format) { return FRecent(format); }

private:
    TRecentConversions<TCharFormat, QTextCharFormat, &CharFormatToQt> FRecent;
};

// TCharFormat::FromQt for the few Qt formats a document's runs mostly have. Qt hands out its
// formats as shared copies, so a format read again compares equal at once.
class TCharFormatReader {
public:
    const TCharFormat &FromQt(const QTextCharFormat &format) { return FRecent(format); }

private:
    TRecentConversions<QTextCharFormat, TCharFormat, &TCharFormat::FromQt> FRecent;
};

// Both, for the documents that share them, and the default font those documents start with
// (made by the first of them).
struct TCharFormatConversions {
    TCharFormatConverter Converter;
    TCharFormatReader Reader;
    std::optional<QFont> DocumentFont;

    // What a character of Qt format `qt` reads once `changes` are made one after the other:
    // each change reads the format the one before set in Qt.
    TCharFormat AfterChanges(const QTextCharFormat &qt, const std::vector<TCharFormatChange> &changes)
    {
        TCharFormat c = Reader.FromQt(qt);
        for (const TCharFormatChange &change : changes) {
            c.Apply(change);
            c = Reader.FromQt(Converter.ToQt(c));
        }
        return c;
    }
};

enum class TAlignment { Left, Center, Right, Justify };

struct TParagraphFormat {
    TAlignment Alignment = TAlignment::Left;
    int LeftIndent = 0;      // twips
    int RightIndent = 0;     // twips
    int FirstLineIndent = 0; // twips, relative to the left indent; negative hangs
    bool PageBreakBefore = false;
    // The paragraph's RTF words beyond those above (style, spacing, tab stops, list membership,
    // keep with next ...), written back as read; the view shows spacing and tab stops.
    QByteArray Rtf;

    bool operator==(const TParagraphFormat &other) const = default;

    // Sets the properties above on `format`, keeping the rest.
    void ToQt(QTextBlockFormat &format) const;
    static TParagraphFormat FromQt(const QTextBlockFormat &format);
};

enum class TBorderStyle { None, Single, Double, Dotted, Dashed };

struct TBorder {
    TBorderStyle Style = TBorderStyle::None;
    int Width = 0; // twips
    QColor Color;  // invalid: automatic

    bool operator==(const TBorder &other) const;
    bool operator!=(const TBorder &other) const { return !(*this == other); }
};

enum class TBorderSide { Top, Left, Bottom, Right };

struct TCellFormat {
    int Width = 0; // twips; 0 means the table's share of the text width
    TBorder Top, Left, Bottom, Right;
    QByteArray Rtf; // the cell's RTF words beyond those above (padding, vertical alignment, merging)

    TBorder &Border(TBorderSide side);
    const TBorder &Border(TBorderSide side) const;
    bool operator==(const TCellFormat &other) const;
    bool operator!=(const TCellFormat &other) const { return !(*this == other); }

    // Sets width and borders on `format` (a table cell's format), keeping the rest.
    void ToQt(QTextTableCellFormat &format) const;
    static TCellFormat FromQt(const QTextTableCellFormat &format);
};

// The width of the text between the margins of a new document's page (US Letter, Word's
// margins of 1.25 inch): a table without widths shares it between its columns.
constexpr int DefaultTextWidth = 8640;
