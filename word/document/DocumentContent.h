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
};

struct TContentParagraph {
    TParagraphFormat Format;
    TCharFormat MarkFormat; // the paragraph mark's own format (what typing in it would get)
    std::vector<TContentRun> Runs;
    std::vector<TContentMark> Marks;

    int Length() const;
    bool IsEmpty() const { return Runs.empty() && Marks.empty(); }
    void Append(const QString &text, const TCharFormat &format);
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
};

struct TContentTable {
    std::vector<TContentRow> Rows;
    int Left = 0; // twips
    int Gap = 0;  // twips
    std::vector<TContentMark> LeadingMarks;
};

struct TDocumentContent {
    TContentItems Items;
    QString CodePage; // the code page the text was written in, when the file names one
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
