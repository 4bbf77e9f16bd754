// The control words the RTF reader acts on, each with its kind and the parameter it has when the
// file gives none. Every other control word is kept, as text of what it belongs to (see
// KeptWordKind); every other destination is kept whole as a group.
#pragma once

#include <QByteArrayView>

enum class TRtfKind {
    Destination, // opens a destination for the rest of its group
    Toggle,      // a switch: on without a parameter, off with 0
    Value,       // takes a parameter (Default when the file gives none)
    Action,      // acts, parameter ignored
    Symbol,      // stands for one character
};

// What a control word acts on, so that the reader hands it to the right part of its state.
enum class TRtfGroup { Destination, Document, Character, Paragraph, Table, Text };

enum class TRtfCommand {
    // destinations
    FontTable, ColorTable, Field, FieldInstruction, FieldResult, BookmarkStart, BookmarkEnd,
    NestTableProps, SkipDestination,
    // document
    AnsiCodePage, CodePageMac, CodePagePc, CodePagePca, DefaultFont, UnicodeSkip, Unicode,
    FontCharset, Red, Green, Blue,
    // characters
    Plain, Bold, Italic, Underline, UnderlineNone, StrikeOut, FontSize, Font, Color,
    // paragraphs
    ParagraphDefault, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent,
    FirstIndent, InTable, NestingLevel, PageBreakBefore,
    // text
    Paragraph, Section, LineBreak, PageBreak, Tab, Character,
    // tables
    Cell, NestCell, Row, NestRow, RowDefaults, RowLeft, RowGap, RowKeep, CellRight,
    CellBorderTop, CellBorderLeft, CellBorderBottom, CellBorderRight, OtherBorder,
    BorderSingle, BorderDouble, BorderDotted, BorderDashed, BorderNone, BorderWidth, BorderColor,
};

struct TRtfControl {
    TRtfKind Kind;
    TRtfGroup Group;
    TRtfCommand Command;
    int Default = 0;
    char16_t Symbol = 0; // for TRtfKind::Symbol
};

// nullptr for a word the reader does not act on.
const TRtfControl *FindRtfControl(QByteArrayView word);

// What an RTF word that the reader does not act on belongs to, so that it is kept with that and
// written back: a run, a paragraph, a table row or cell, a section, a border being described (the
// border words after \brdrt, \trbrdrt ...); rsid numbers are dropped.
enum class TRtfKeptWord { Character, Paragraph, Row, Cell, Section, Border, Dropped };
TRtfKeptWord KeptWordKind(QByteArrayView word);
