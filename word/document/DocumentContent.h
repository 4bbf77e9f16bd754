// A document's content as a tree, between a file reader and the Qt document it becomes.
//
// A reader fills the tree in file order; tables arrive row by row and their row definitions may
// come after the rows' text (nested tables always do), so the tree is complete before anything
// goes into Qt. Emitting a complete tree lets every table be created with all its rows at once,
// which keeps reading a long table linear.
//
// Marks (bookmark and field boundaries) stand at offsets into a paragraph's text; a table's
// leading marks stand at the place just before it.
#pragma once

#include "DocumentFormats.h"

#include <QList>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <optional>
#include <vector>

struct TContentMark {
    enum TKind { BookmarkStart, BookmarkEnd, FieldStart, FieldEnd };
    TKind Kind = BookmarkStart;
    QString Name; // bookmark name, or field instruction
    int Offset = 0;
    int Level = 0; // the table nesting the reader was in when it met the mark
};

struct TContentRun {
    QString Text;
    TCharFormat Format;
    // An object character (a picture, a footnote): the RTF group it stands for, written back
    // byte for byte, and its size on the page in twips (0 when it takes no room of its own).
    QByteArray Object;
    int ObjectWidth = 0;
    int ObjectHeight = 0;
    // A page break (the run's one character) after which the paragraph's properties changed:
    // the properties the text before it had.
    std::optional<TParagraphFormat> BreakParagraph;
};

struct TContentParagraph {
    TParagraphFormat Format;
    TCharFormat MarkFormat; // the paragraph mark's own format (what typing in it would get)
    std::vector<TContentRun> Runs;
    std::vector<TContentMark> Marks;
    QByteArray Lead;       // groups that stand at the paragraph's start (list text, shapes ...)
    QByteArray SectionEnd; // when the paragraph ends a section: that section's properties

    int Length() const;
    bool IsEmpty() const { return Runs.empty() && Marks.empty() && Lead.isEmpty(); }
    void Append(const QString &text, const TCharFormat &format);
    // Appends one object character (U+FFFC) standing for the group.
    void AppendObject(const QByteArray &rtf, const TCharFormat &format, int width, int height);
    void AddMark(TContentMark::TKind kind, const QString &name, int level = 0);
};

struct TContentTable;

struct TContentItem {
    // Exactly one of the two is set.
    std::unique_ptr<TContentParagraph> Paragraph;
    std::unique_ptr<TContentTable> Table;
};

using TContentItems = std::vector<TContentItem>;

struct TContentCell {
    TCellFormat Format;
    TContentItems Items;
};

struct TContentRow {
    std::vector<TContentCell> Cells;
    bool KeepTogether = false;
    QByteArray Rtf; // the row definition's words the document does not read (height, padding ...)
};

struct TContentTable {
    std::vector<TContentRow> Rows;
    int Left = 0; // twips
    int Gap = 0;  // twips
    std::vector<TContentMark> LeadingMarks;
};

// A font of the file's font table, kept with its number so that kept groups that name it by
// number still do.
struct TKeptFont {
    int Number = 0;
    QString Name;
    int Charset = -1;  // -1: the file gives none
    QByteArray Entry;  // the whole entry as read ({\f1\fswiss ... Arial;}), empty when it had no group
};

// What a file holds around its text that the document keeps without reading it, shared by the
// documents made from it: the font and colour tables as numbered, the groups of the header
// (stylesheet, list tables, information ...) and the document's properties (paper, margins ...).
struct TKeptRtf {
    std::vector<TKeptFont> Fonts;
    int DefaultFont = 0;
    QList<QColor> Colors; // the colour table, its first (usually automatic) entry included
    bool HasColorTable = false;
    QByteArray Groups;
    // The program that wrote the file, as its own group (empty when the file names none):
    // written back as it was, so that a reader that lays a file out by the habits of the
    // program that made it (LibreOffice does) lays the result out as it did the blank.
    QByteArray Generator;
    QByteArray Properties;
};

struct TEmitMemo;
struct TUnemittedBlank;

struct TDocumentContent {
    TContentItems Items;
    QString CodePage; // the code page the text was written in, when the file names one
    std::shared_ptr<const TKeptRtf> Kept;
    QByteArray FinalSection; // the properties of the last (or only) section, headers included
    // The Qt formats the last emission made, for the next one of the same content (a blank is
    // emitted into a new document for every record). Each is checked against what it was made
    // from before it is used again.
    mutable std::shared_ptr<TEmitMemo> EmitMemo;
    // The format conversions of the documents made from the content (TWordDocument::FromContent).
    mutable std::shared_ptr<TCharFormatConversions> Conversions;
    // The content as an emission leaves it in Qt, for documents kept out of Qt until needed
    // (UnemittedDocument.h): nullptr for content that cannot be; not yet known while empty.
    mutable std::optional<std::shared_ptr<const TUnemittedBlank>> Unemitted;
};

// Where the marks of emitted content ended up.
struct TEmittedBookmark {
    QString Name;
    int Start = 0;
    int End = 0;
};

struct TEmittedField {
    QString Instruction;
    int Start = 0;
    int End = 0;
};

struct TEmittedMarks {
    QList<TEmittedBookmark> Bookmarks;
    QList<TEmittedField> Fields;
};

// Writes the content into an empty document. A bookmark with a start and no end (or the other
// way round) ends (starts) where the other boundary is; fields pair up in order.
TEmittedMarks EmitContent(const TDocumentContent &content, QTextDocument &document);
