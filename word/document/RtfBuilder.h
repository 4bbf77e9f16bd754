// The third piece of the RTF reader: a listener that turns the tokens into document content.
//
// It keeps RTF's group-scoped state (destination, character and paragraph properties, \uc) on a
// stack, the font and colour tables, open fields and bookmarks, and the tables being read: one
// level per table nesting (\intbl, \itap), each with its table, row and cell so far. A paragraph
// goes where its terminator says: \par into the container of its nesting level, \cell and
// \nestcell end a cell, \row and \nestrow a row, which then takes its row definition (\trowd,
// \cellx, borders, \trkeep; for nested tables it comes in \nesttableprops at the row's end).
#pragma once

#include "DocumentContent.h"
#include "RtfCodePages.h"
#include "RtfControlWords.h"
#include "RtfTokenizer.h"

#include <QHash>
#include <QList>
#include <vector>

class TRtfBuilder : public TRtfListener {
public:
    explicit TRtfBuilder(const TCodePage &fallback);
    ~TRtfBuilder() override;

    void GroupStart() override;
    void GroupEnd() override;
    void ControlWord(QByteArrayView word, bool hasParameter, int parameter) override;
    void ControlSymbol(char symbol) override;
    void HexByte(unsigned char byte) override;
    void Text(QByteArrayView bytes) override;
    void Binary(QByteArrayView bytes) override;

    // Ends the last paragraph and any open table; the builder is used up.
    TDocumentContent Finish();

    // Deeper nesting is read into this level: it bounds what a file can make the emitter and
    // Qt's layout recurse through (Word's own documents nest a few levels at most).
    static constexpr int MaxNesting = 32;
    // Groups are tracked (each with the state it restores when it ends) this deep; deeper ones
    // are read flat, as one group, so that memory follows the file's size and not its nesting.
    static constexpr size_t MaxGroupDepth = 1000;

private:
    enum class TDest { Body, FontTable, ColorTable, Field, FieldInstruction, Bookmark, Skip, Kept };
    // What a group kept whole becomes when it ends.
    enum class TKeep { None, FontEntry, Groups, Generator, Section, Footnote, Picture, PictureAlternative, Lead };
    enum class TBorderTarget { None, Paragraph, Row, Character };

    struct TCharState {
        int Font = -1; // -1: the default font (\deff)
        int HalfPoints = 24;
        bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
        int Color = 0;
        QByteArray Rtf; // the run's words kept as they are
        // After \dbch a font word names the font of double-byte text. It is the run's font only
        // while no font word before it (since \plain) named the font of the other text.
        bool DoubleByte = false;
        bool FontGiven = false;
        int DoubleByteFont = -1;
    };
    struct TParaState {
        TParagraphFormat Format;
        bool InTable = false;
        int Nesting = 0;
    };
    struct TState {
        TDest Dest = TDest::Body;
        TCharState Char;
        TParaState Para;
        int UnicodeSkip = 1;
        bool InNestTableProps = false;
        // Set on the group that opened them; acted on when that group ends.
        bool Star = false;
        bool OpensField = false;
        bool OpensBookmark = false;
        bool BookmarkIsStart = false;
    };
    struct TFont {
        QString Name;
        int Charset = -1;
        QByteArray Entry;
    };
    struct TField {
        QString Instruction;
        bool Started = false; // its result has begun
        bool Ref = false;     // kept as a field (a REF field not inside another)
    };
    struct TCellDef {
        int Right = 0;
        TCellFormat Format;
    };
    struct TRowDef {
        std::vector<TCellDef> Cells;
        TCellDef Pending;
        bool HasTarget = false;
        TBorderSide Target = TBorderSide::Top;
        bool Keep = false;
        int Left = 0;
        int Gap = 0;
        QByteArray Rtf;
    };
    struct TLevel {
        std::unique_ptr<TContentTable> Table;
        TContentRow Row;
        TContentCell Cell;
    };

    std::vector<TState> FStates;
    int FFlatGroups = 0; // groups open beyond MaxGroupDepth
    TState FFlatSaved;   // the state they all restore when the last of them ends
    TRtfDecoder FDecoder;
    bool FHasAnsiCodePage = false;
    QByteArray FPendingBytes;
    int FPendingCharset = 0;
    int FSkip = 0; // \uN fallback units still to drop
    bool FFinished = false;

    QHash<int, TFont> FFonts;
    std::vector<int> FFontOrder; // font numbers in file order
    int FDefaultFont = 0;
    int FFontNumber = 0;
    int FFontCharset = -1;
    QString FFontName;

    // A group being kept whole (or, for a font entry, kept while it is read).
    TKeep FKeep = TKeep::None;
    size_t FKeepDepth = 0;
    QByteArray FKept;
    bool FKeptWord = false; // a control word ended the kept text: text after it needs a blank
    QByteArray FWord;       // the control word being handled, as written
    TBorderTarget FBorderTarget = TBorderTarget::None;
    bool FBodyStarted = false;
    bool FFootnoteReference = false; // the last object character is a footnote's reference
    QByteArray FGroups;
    QByteArray FGenerator;
    QByteArray FProperties;
    QByteArray FSection;

    QList<QColor> FColors;
    int FRed = 0, FGreen = 0, FBlue = 0;
    bool FColorHasValue = false;

    std::vector<TField> FFields;
    QString FMarkName;

    std::vector<TRowDef> FRowDefs; // by nesting level
    std::vector<TLevel> FLevels;   // FLevels[k] is nesting level k + 1
    TContentItems FBody;
    TContentParagraph FPara;

    TState &State() { return FStates.back(); }
    void Flush();
    void AddText(const QString &text);
    void AddBodyText(const QString &text);
    void AddFontNameText(const QString &text);
    void AddColorTableText(const QString &text);
    void AddUnicode(int code);
    void AddMark(TContentMark::TKind kind, const QString &name);
    int CurrentCharset() const;
    TCharFormat CurrentFormat() const;

    void OpenDestination(TRtfCommand command, QByteArrayView word);
    void StartKeeping(TKeep keep, QByteArrayView word, bool star);
    void KeepText(const QByteArray &text);
    void KeepWord(QByteArrayView word, bool hasParameter, int parameter);
    void FinishKeeping();
    TKeep KeepOf(QByteArrayView word) const;
    void UnknownWord(QByteArrayView word);
    bool AddBorderWord();
    void CharacterProperty(TRtfCommand command, bool on, int value);
    void ParagraphProperty(TRtfCommand command, bool on, int value);
    void DocumentProperty(TRtfCommand command, int value);
    void TableProperty(TRtfCommand command, bool on, int value);
    void BodyAction(TRtfCommand command);
    void StartFieldResult();
    void EndField();
    bool RefOpen() const;

    int ParagraphLevel() const;
    int RowDefLevel() const;
    TContentItems &Container(int level);
    void PlaceParagraph(int level);
    void OpenTo(int level);
    void CloseTo(int level);
    void EndCell(int level);
    void EndRow(int level);
    void FinishRow(TLevel &level, int nesting);
    void FinishBody();
};
