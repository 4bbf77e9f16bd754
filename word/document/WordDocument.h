// A document of the word processor: a QTextDocument with Word's positions, bookmarks, REF fields,
// tables and RTF files, and the editing primitives the object model is built on.
//
// Positions count the characters of the main text from 0, as Word does. A paragraph mark, a line
// break (Chr(11)) and a page break (Chr(12)) are one character each. Positions run from 0 to
// Length(); the last paragraph mark stands at Length() - 1, and no insertion point stands behind
// it. Inside tables the positions are Qt's: every cell's content is followed by one end-of-cell
// position, and a table starts right after the mark of the paragraph before it; a table that
// opens the document (or a cell) has one empty position before it that stands for nothing
// (TCharKind::TableStart).
//
// Bookmarks and fields are pairs of cursors, so they follow every edit. Text inserted at a
// bookmark's start becomes part of it, text inserted at its end stays outside, and a bookmark
// without text stays in front of what is typed at it; text that replaces a range inside (or
// equal to) a bookmark's range becomes part of it. A field whose whole range is deleted or
// replaced goes.
//
// Tables grown one row at a time (a report filling one row per record) grow in blocks behind
// the scenes: Qt's tables cost time in proportion to their size for every row insertion. The
// spare rows are never seen: RowCount, every position, Text, Find, saving and copying see only
// the rows that were appended, and the spare rows are dropped before anything would look past
// them.
#pragma once

#include "DocumentErrors.h"
#include "DocumentFormats.h"
#include "TypedRows.h"
#include "UnemittedDocument.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QVarLengthArray>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
class QTextTable;
class QTextCursor;
class QTextBlock;
struct TCopiedText;
struct TDocumentContent;
struct TEmittedMarks;
struct TKeptRtf;

struct TRange {
    int Start = -1;
    int End = -1;
    bool IsValid() const { return Start >= 0; }
    bool operator==(const TRange &other) const = default;
};

enum class TCharKind {
    Text,
    ParagraphMark, // Chr(13); also a table's start, which ends the paragraph before it
    LineBreak,     // Chr(11)
    PageBreak,     // Chr(12)
    CellEnd,       // the end-of-cell mark behind a cell's content
    TableStart,    // the empty place before a table that opens the document or a cell
};

struct TCellPosition {
    QTextTable *Table = nullptr; // nullptr outside tables
    int Row = -1;
    int Column = -1;
};

struct TBookmark {
    QString Name;
    TRange Range;
};

struct TField {
    QString Instruction; // "REF name"
    TRange Result;       // the text the field shows
};

// A copied range: its text, formatting and tables, and the fields inside it. As in Word, a copy
// holds the format of each paragraph whose mark it holds, and a copy that reaches the end of
// the text holds the last paragraph's format and the document's page setup with its headers
// and footers.
struct TWordFragment {
    // Plain paragraphs are copied piece by piece (Text); anything else as a Qt fragment (Content).
    QTextDocumentFragment Content;
    std::shared_ptr<const TCopiedText> Text;
    QList<TField> Fields; // ranges relative to the fragment's start
    int Length = 0;
    std::optional<QTextBlockFormat> FirstParagraph; // when the copy holds its mark
    QTextCharFormat FirstParagraphMark;             // that mark's own character format
    std::optional<QTextBlockFormat> LastParagraph;  // when the copy reaches the end
    std::shared_ptr<const TKeptRtf> Kept;
    QByteArray FinalSection;
    // The tables and other frames the copy holds whole, each from its start character to its
    // end character, relative to the fragment's start; known only for a copy whose ends both
    // lie outside every table.
    QList<TRange> Frames;
    bool FramesKnown = false;
    bool IsEmpty() const { return Length == 0; }
};

class TWordDocument {
public:
    // An empty document in the settings code page, Times New Roman 12 points.
    TWordDocument();
    // A document whose format conversions are kept in `formats` (shared with other documents).
    explicit TWordDocument(std::shared_ptr<TCharFormatConversions> formats);
    ~TWordDocument();
    TWordDocument(const TWordDocument &) = delete;
    TWordDocument &operator=(const TWordDocument &) = delete;

    // ---- positions and text
    int Length() const;
    // Word's text of a..b: paragraph marks "\r", line breaks "\x0B", page breaks "\x0C",
    // end-of-cell marks "\r\x07"; a table start contributes nothing.
    QString Text(int start, int end) const;
    QString Text() const { return Text(0, Length()); }
    TCharKind KindAt(int position) const;
    // KindAt(position) == TCharKind::TableStart, answered without looking at the character in a
    // document without tables.
    bool IsTableStart(int position) const;

    // ---- editing; text may hold "\r" (or "\r\n", "\n": a new paragraph), "\x0B" and "\x0C".
    // Each returns the position behind the inserted text.
    int InsertText(int position, const QString &text, const TCharFormat &format);
    int ReplaceText(int start, int end, const QString &text, const TCharFormat &format);
    // Inserting the text puts at least one character into the paragraph at the place and starts
    // no new paragraph: the place behind it then lies in a paragraph that holds text, where no
    // table starts.
    static bool InsertsIntoParagraph(const QString &text);
    void DeleteText(int start, int end);

    // ---- formatting
    TCharFormat CharFormatAt(int position) const;     // of the character at the position
    TCharFormat InsertionFormatAt(int position) const; // what typing at the position gets
    void ApplyCharFormat(int start, int end, const TCharFormatChange &change);
    TParagraphFormat ParagraphFormatAt(int position) const;
    // Calls `change` on the format of every paragraph that a..b touches.
    void ModifyParagraphs(int start, int end, const std::function<void(TParagraphFormat &)> &change);
    // The paragraph at the position, its mark (or end-of-cell mark) included.
    TRange ParagraphRange(int position) const;

    // ---- finding: forward from `from` to the end, no wrapping; "^#" matches any digit.
    TRange Find(int from, const QString &what, bool matchCase = false) const;

    // ---- bookmarks; names match without case
    void AddBookmark(const QString &name, int start, int end); // replaces one of the same name
    bool DeleteBookmark(const QString &name);
    bool HasBookmark(const QString &name) const;
    TRange BookmarkRange(const QString &name) const; // invalid when there is none
    QList<TBookmark> Bookmarks() const;               // in document order

    // ---- fields
    QList<TField> Fields() const; // in document order
    // Makes a..b the result of a new field. Throws EWordDocumentError when it would overlap a
    // field.
    void AddField(int start, int end, const QString &instruction);
    // Updates the REF fields that a..b touches: each shows its bookmark's text (or Word's
    // "Error! Reference source not found."). Returns how many were updated.
    int UpdateFields(int start, int end);

    // ---- tables; a QTextTable* names a table while it exists
    QList<QTextTable *> Tables() const; // the document's own (not nested) tables, in order
    QTextTable *TableAt(int position) const; // the innermost table holding the position
    TCellPosition CellAt(int position) const;
    int RowCount(QTextTable *table) const;
    int ColumnCount(QTextTable *table) const;
    TRange CellRange(QTextTable *table, int row, int column) const; // End: the end-of-cell mark
    TRange RowRange(QTextTable *table, int row) const;     // first cell .. behind the last one
    TRange TableRange(QTextTable *table) const;            // first cell .. behind the last one
    TCellFormat CellFormat(QTextTable *table, int row, int column) const;
    void SetCellFormat(QTextTable *table, int row, int column, const TCellFormat &format);
    bool RowKeepsTogether(QTextTable *table, int row) const;
    void SetRowKeepsTogether(QTextTable *table, int row, bool keep) { SetRowsKeepTogether(table, row, row, keep); }
    void SetRowsKeepTogether(QTextTable *table, int firstRow, int lastRow, bool keep);

    // New rows and columns take the formatting of their neighbour (paragraph and character
    // formats of its cells, widths, borders).
    void AppendRows(QTextTable *table, int count);
    // Rows appended whole: what AppendRows(table, 1) for each row, then InsertText of each of
    // its cells' pieces from the cell's start, leave. Returns the table, which for many rows
    // may be a new QTextTable made in the old one's place: `table` then names nothing (the
    // new one has its identity, TableIdentity).
    QTextTable *AppendTypedRows(QTextTable *table, const TTypedRows &rows);
    // True when a row appended now takes its look cell by cell from the last visible row: that
    // row holds one cell a column, none of which reaches into another row.
    bool AppendsRowsCellByCell(QTextTable *table) const;
    // A number that names the table for as long as the document holds it, also when rows
    // appended whole make it anew (AppendTypedRows), and the table it names (nullptr once gone).
    int TableIdentity(QTextTable *table);
    QTextTable *TableOfIdentity(int identity) const;
    // What typing at the start of `column`'s cell of a row appended now gets (as
    // AppendsRowsCellByCell), without the row made: InsertionFormatAt there once it is.
    TCharFormat AppendedCellInsertionFormat(QTextTable *table, int column) const;
    void InsertRows(QTextTable *table, int row, int count); // in front of `row`
    void DeleteRows(QTextTable *table, int row, int count); // all rows: the table goes
    void AppendColumns(QTextTable *table, int count);
    void InsertColumns(QTextTable *table, int column, int count);
    void DeleteColumns(QTextTable *table, int column, int count);
    // Removes the table; the paragraph behind it follows the one before.
    void DeleteTable(QTextTable *table);
    // Turns the tab-separated text of the paragraph at the position into a table of `columns`
    // columns, filled row by row, with at least `rows` rows. Cells are `columnWidth` twips
    // wide (0: the text width shared out).
    QTextTable *ConvertToTable(int position, int columns, int rows = 0, int columnWidth = 0);

    // ---- copying
    TWordFragment Copy(int start, int end) const;
    int Paste(int position, const TWordFragment &fragment); // returns the position behind it
    // Pastes Copy(start, end) of `source` at this document's start by taking `source`'s Qt
    // document over instead of copying it, where that makes the same document as the paste:
    // all of `source`'s text, pasted into an empty document; neither shown in a window. Then
    // `source` is left empty and true returned; elsewhere nothing is done.
    bool PasteTakingOver(TWordDocument &source, int start, int end);
    // A window shows the document (its edits can be undone).
    bool IsShown() const;
    std::unique_ptr<TWordDocument> Clone() const;
    // Appends a page break and then the other document's content, its fields included (and
    // its bookmarks whose names this document does not use yet).
    void AppendDocument(const TWordDocument &other);

    // ---- files: RTF whatever the extension. Reading replaces the content only when the whole
    // file could be read; a failed save leaves the old file as it was. Both throw ERtfError.
    void LoadFile(const QString &path);
    void SaveFile(const QString &path) const;
    void LoadRtf(const QByteArray &rtf, const QString &source);
    // Replaces the content with content read before (TRtfFileCache).
    void LoadContent(const TDocumentContent &content) { AdoptContent(content); }
    // A new document holding the content (as a new one that loads it, at less cost).
    static std::unique_ptr<TWordDocument> FromContent(const TDocumentContent &content);
    // The same for content kept alive with the document: a blank of plain paragraphs is then
    // kept out of Qt until something needs its Qt document (UnemittedDocument.h).
    static std::unique_ptr<TWordDocument> FromContent(const std::shared_ptr<const TDocumentContent> &content);
    // True while the document is kept out of Qt (its Qt document not made yet).
    bool KeptOutOfQt() const { return bool(FUnemitted); }
    QByteArray ToRtf() const;
    // The 8-bit code page the document is written in (from the file it was read from, else
    // the settings code page).
    QString CodePage() const { return FCodePage; }
    // What the document keeps from its file without reading it (font and colour tables as
    // numbered there, stylesheet, list tables, paper and margins; nullptr for a new document),
    // and the properties of its last section with that section's headers and footers. Earlier
    // sections end at a paragraph that carries theirs (WordProperty::SectionEnd).
    const TKeptRtf *Kept() const { return FKept.get(); }
    const QByteArray &FinalSection() const { return FFinalSection; }
    void SetCodePage(const QString &name); // throws ECodePageError for an unusable one

    // The Qt document, for a view that shows and edits it. Loading a file puts a new Qt
    // document in place of the old one: a view takes TextDocument() again after a load.
    QTextDocument *TextDocument();
    const QTextDocument &TextDocument() const;
    // The Qt document's modified flag set (TextDocument()->setModified).
    void SetModified(bool modified);
    // Drops every table's spare rows (done before anything looks past them).
    void Settle() const;
    // A number that changes with every edit of the Qt document (moves of cursors in a block of
    // their own included, outside the block that stays open) and every change of the spare rows: while it stays the same, every
    // position and every answer about the text stays the same. A file read into the document
    // puts a new Qt document in place, whose numbers may repeat the old one's.
    quint64 ChangeStamp() const;
    // The same for answers about places only (positions, the kinds of characters, where cursors
    // stand): it stays while a change of character formats waits (see FPendingFormat).
    quint64 PlacesStamp() const;

    // Cursors into the Qt document for a caller that keeps places across edits (a selection).
    // Placing and reading them use Word's positions and leave the spare rows where they are.
    // Cursors made while the document is kept out of Qt must last until it is made or goes.
    std::unique_ptr<QTextCursor> NewCursor() const;
    // How many times a load has put a new Qt document in place: while it stays, every cursor
    // made since the last change is owned.
    quint32 QtDocumentsReplaced() const { return FQtDocumentsReplaced; }
    void PlaceCursor(QTextCursor &cursor, int position) const; // position clamped to the text
    // Both cursors placed in one block of moves (a selection's two ends); spare rows stay. Cursors
    // that already stand there are left as they are, without a block. In a document no window
    // shows they wait to be moved until the next edit (see FPendingPlaces); CursorPosition(s)
    // answer where they are placed meanwhile.
    void PlaceCursors(QTextCursor &first, int firstPosition, QTextCursor &second, int secondPosition) const;
    int CursorPosition(const QTextCursor &cursor) const;
    // Both cursors' positions (a selection's two ends) at the cost of one.
    std::pair<int, int> CursorPositions(const QTextCursor &first, const QTextCursor &second) const;

private:
    friend class TQtDocumentHandle;
    struct TMark {
        QString Name; // bookmark name or field instruction
        std::unique_ptr<QTextCursor> Start, End;
        TRange Range() const;
    };

    TQtDocumentHandle FDoc;
    quint32 FQtDocumentsReplaced = 0;
    // While the document is kept out of Qt: its text, and the steps taken since it was made.
    mutable std::unique_ptr<TUnemittedDocument> FUnemitted;
    // Makes the Qt document of a document kept out of Qt: the blank emitted and every step
    // taken again. Every member but the few that answer from FUnemitted calls Emitted() first.
    void EmitWaiting() const;
    // A document without a Qt document yet (FromContent), and one as the constructor makes it.
    TWordDocument(std::shared_ptr<TCharFormatConversions> formats, bool withQtDocument);
    std::unique_ptr<QTextDocument> NewQtDocument() const;
    void Emitted() const
    {
        if (FUnemitted)
            EmitWaiting();
    }
    std::vector<TMark> FBookmarks;
    std::vector<TMark> FFields;
    // The tables that hold spare rows, and how many each holds.
    struct TSpareTable {
        QPointer<QTextTable> Table;
        int Rows = 0;
        // Where the spare rows start, kept by Qt through every edit in front of them, and how
        // far behind that the table ends (see SpareSpan): Length -1 until asked for, and again
        // once the rows or the table's columns change.
        QTextCursor Start;
        int Length = -1;
    };
    mutable std::vector<TSpareTable> FSpareTables;
    // The cell CellAt found last, where it looks first: mostly the cell asked for is that one or
    // one next to it. Only a guess, checked each time.
    mutable TCellPosition FLastCell;
    int FTableIdentities = 0; // the last one given out
    quint32 FSpareChanges = 0; // for ChangeStamp
    // Edits made while the open block below is open, for ChangeStamp: Qt counts an edit only
    // when it opens the outermost block.
    quint32 FOpenBlockEdits = 0;
    void NoteEdit()
    {
        if (FOpenBlock)
            ++FOpenBlockEdits;
    }
    // Shared by the documents made from one content (FromContent): they type and read the
    // same few formats, and each new document would otherwise miss them once.
    std::shared_ptr<TCharFormatConversions> FFormatCache;
    // Character format changes in a document no window shows (no undo, no view) wait until
    // anything looks at or edits the document: typing over exactly the changed text (a field's
    // value typed over its placeholder in the field's font) makes them needless, and the format
    // the typed text takes is answered from them. Only changes of text inside one paragraph
    // wait; further changes of the same text wait with them, and all are made in order.
    struct TPendingFormat {
        QPointer<QTextDocument> Doc; // the Qt document they are for (a load replaces it)
        int Start = 0, End = 0;
        std::vector<TCharFormatChange> Changes;
    };
    mutable std::optional<TPendingFormat> FPendingFormat;
    quint32 FWaitingFormats = 0; // for ChangeStamp
    void ApplyPendingFormat() const;
    // A selection's two cursors placed in a document no window shows wait to be moved until
    // the document is edited or handed out: the typing that mostly follows a placement moves
    // them inside its own edit block, which spares a block of moves (a placement that another
    // one replaces is never made). Their places are answered from here meanwhile.
    struct TPendingPlaces {
        QTextCursor *First = nullptr, *Second = nullptr;
        int FirstQt = 0, SecondQt = 0;
    };
    mutable std::optional<TPendingPlaces> FPendingPlaces;
    // Moves the waiting cursors; `insideBlock`: inside an edit block the caller holds open, else
    // in a block of moves of their own. Done before every edit of the Qt document.
    void PlacePendingCursors(bool insideBlock) const;
    int QtPosition(const QTextCursor &cursor) const; // where it stands once placed
    std::optional<TCharFormat> WaitingFormatAt(int position) const;
    void MakeCharFormatChange(int start, int end, const TCharFormatChange &change) const;
    QString FCodePage;
    std::shared_ptr<const TKeptRtf> FKept;
    QByteArray FFinalSection;
    // Copies holding tables that are pasted at the end of a document no window shows go in
    // inside one edit block that stays open: Qt rebuilds its list of every frame of the document
    // when an edit block that inserted a frame ends, which would make each such paste cost in
    // proportion to the whole document. While the block is open, Qt's frame list lacks the
    // frames pasted since it opened (their spans are kept here, in document order); anything
    // that looks at one of them, edits in front of them or looks at the tables at all ends the
    // block first.
    //
    // Typing into a document no window shows (and that holds no spare rows) opens the block
    // too, and the edits that follow go inside it, so that the end of each outermost block
    // (Qt walks its cursors and tells its watchers) is paid once: when the document is handed
    // out, saved, or its tables looked at or edited. Every edit made inside it counts for
    // ChangeStamp (NoteEdit); every edit that would not ends it first.
    mutable std::unique_ptr<QTextCursor> FOpenBlock;
    mutable std::vector<TRange> FUnlistedFrames;
    void OpenBlockForTyping();

    // Spare rows at or behind `position` dropped (and unlisted frames at it listed).
    void Expose(int position) const { Expose(position, position); }
    // For a range: spare rows behind its start or end dropped, unlisted frames it touches listed.
    void Expose(int start, int end) const;
    void ListFramesOver(int start, int end) const;
    void DropSpareRows(int position) const;
    void ListFrames() const; // ends the open block
    // Before an edit at `position`, which would move every frame behind it.
    void ListFramesFrom(int position) const;
    bool CanPasteUnlisted(int position, const TWordFragment &fragment) const;
    void AddCopiedFrames(TWordFragment &fragment, int start, int end) const;
    void NoteUnlistedFrames(int position, int behind, const TWordFragment &fragment);
    // The Qt positions of the tables' spare rows, in document order: first spare cell .. behind
    // the last one.
    QVarLengthArray<TRange, 4> SpareSpans() const;
    // The Qt position where a cursor placed at a Word position stands (SpareSpans' spans, and
    // the Qt document's characterCount()).
    int QtPlace(int position, const QVarLengthArray<TRange, 4> &spans, int characters) const;
    int Clamp(int position) const;
    TRange EditRange(int start, int end) const; // exposed, ordered, before the last mark
    TMark MakeMark(const QString &name, int start, int end) const;
    int InsertAt(QTextCursor &cursor, const QString &text, const TCharFormat &format);
    void RemoveFieldsWithin(int start, int end);
    void RemoveRange(int start, int end);
    void AdoptContent(const TDocumentContent &content);
    // The marks, setup and code page of content just emitted into FDoc.
    void TakeContent(const TDocumentContent &content, const TEmittedMarks &marks);
    void InsertContent(QTextCursor &cursor, const QTextDocumentFragment &content, const TCopiedText *text,
                       const std::optional<QTextBlockFormat> &firstParagraph, const QTextCharFormat &firstMark);
    void TakeSetup(const std::shared_ptr<const TKeptRtf> &kept, const QByteArray &finalSection);
    void CopyMarksFrom(const TWordDocument &other, int offset, bool onlyNewBookmarks);
    int SpareRows(const QTextTable *table) const;
    void SetSpareRows(QTextTable *table, int count);
    // Where the spare rows of a table that holds some start (the first spare cell), and behind
    // the table's end.
    TRange SpareSpan(const QTextTable *table) const;
    void ForgetSpareSpan(QTextTable *table);
    // The last `spare` rows of the table removed (they hold nothing).
    void RemoveSpareRows(QTextTable *table, int spare) const;
    // `count` rows behind the last one, made with its look; false (nothing done) when a cell of
    // the last row spans rows or columns.
    bool GrowLastRow(QTextTable *table, int count);
    void FormatNewRows(QTextTable *table, int sourceRow, int firstRow, int count); // inside an edit block
    void FormatNewColumns(QTextTable *table, int sourceColumn, int firstColumn, int count);
    // AppendTypedRows by making the table anew with all its rows at once (see there), where that
    // leaves the same document.
    // `known`: cursors of the model's (and of the selection placed last) it can place again.
    bool RebuildsWithRows(QTextTable *table, const TTypedRows &rows,
                          const std::vector<QTextCursor *> &known) const;
    bool OnlyKnownCursorsIn(QTextTable *table, const std::vector<QTextCursor *> &known) const;
    QTextTable *RebuildWithRows(QTextTable *table, const TTypedRows &rows,
                                const std::vector<QTextCursor *> &known);
    void CheckCell(QTextTable *table, int row, int column) const;
    void CheckTable(QTextTable *table) const;
};
