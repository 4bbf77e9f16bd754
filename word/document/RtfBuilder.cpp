/*
 * Builds a document's content from a stream of RTF tokens: group starts and ends, control words
 * and symbols, hex bytes, text and binary data. A stack of TState, copied on each group start and
 * popped at its end, carries the destination and the character and paragraph state. Text bytes
 * wait in a buffer and are decoded with the current charset once a non-text token or a charset
 * change arrives. The paragraph being read (FPara) is moved by paragraph, cell and row marks into
 * the body or into the current cell of the open table at its nesting level (FLevels), with row
 * definitions kept per level in FRowDefs. Groups and words that are not read are kept as written,
 * as font entries, document groups, section text, pictures, footnotes or paragraph leads, and
 * Finish hands them back with the content.
 */
#include "RtfBuilder.h"

#include "DocumentStructure.h"
#include "RtfPictures.h"

#include <algorithm>

namespace {

// Every field with an instruction is kept as a field (REF, PAGE, TOC, HYPERLINK ...).
bool IsRefInstruction(const QString &instruction)
{
    // simplified() collapses whitespace, so an instruction of spaces or line ends alone does not
    // make a field.
    return !instruction.simplified().isEmpty();
}

bool OneOf(QByteArrayView word, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (word == QByteArrayView(w))
            return true;
    return false;
}

// Table edges and gaps, in twips, are kept within a bound far beyond any page (Word allows 22
// inches), so that widths and sums of widths stay numbers.
constexpr int MaxTableTwips = 1 << 20;
// An edge of -5000000 is held at -1048576, so adding several edges to one another cannot overflow
// an int.
int TableTwips(int value) { return std::clamp(value, -MaxTableTwips, MaxTableTwips); }

// Symbol fonts written by Word as Unicode put their glyphs at U+F020..U+F0FF.
bool IsSymbolPrivateUse(int code) { return code >= 0xF020 && code <= 0xF0FF; }

} // namespace

TRtfBuilder::TRtfBuilder(const TCodePage &fallback)
    : FDecoder(fallback), FRowDefs(MaxNesting + 1)
{
    // The bottom state stands outside every group, so State() always has an element. A stack of
    // size 2 means the file's root group is open.
    FStates.emplace_back();
}

TRtfBuilder::~TRtfBuilder() = default;

// ---- tokens

void TRtfBuilder::GroupStart()
{
    Flush();
    FSkip = 0;
    if (FKeep != TKeep::None)
        KeepText("{");
    TState s = State();
    // A \*, a field opening or a bookmark opening belongs to the group that set it and is not
    // passed on to inner groups.
    s.Star = s.OpensField = s.OpensBookmark = false;
    // Past MaxGroupDepth, groups are counted but not pushed. The state at the first of these is
    // saved and restored when the count falls back to 0, so changes made in deeper groups last
    // until then.
    if (FStates.size() > MaxGroupDepth) {
        if (FFlatGroups++ == 0)
            FFlatSaved = s;
        State() = s;
        return;
    }
    FStates.push_back(s);
    if (FKeep == TKeep::None && s.Dest == TDest::FontTable) {
        // a font's entry: read, and kept as written for the fonts' numbers to stay
        FKeep = TKeep::FontEntry;
        // FKeepDepth is the stack size with the entry's group pushed, so GroupEnd finishes keeping
        // when exactly this group closes.
        FKeepDepth = FStates.size();
        FKept = "{";
        FKeptWord = false;
    }
}

void TRtfBuilder::GroupEnd()
{
    Flush();
    FSkip = 0;
    if (FKeep != TKeep::None)
        KeepText("}");
    if (FFlatGroups > 0) {
        if (--FFlatGroups == 0)
            State() = FFlatSaved;
        return;
    }
    // Finishing before the pop lets the last paragraph take the root group's formats rather than
    // those of the state outside it.
    if (FStates.size() == 2 && !FFinished)
        FinishBody(); // the root group ends: its last paragraph takes the state it had
    const TState closed = State();
    // Both the closed state and the depth test must be taken before the pop, because FKeepDepth
    // counts the kept group itself.
    const bool endsKept = FKeep != TKeep::None && FStates.size() == FKeepDepth;
    if (FStates.size() > 1)
        FStates.pop_back();
    // Bookmark names are trimmed, and a blank name adds no mark.
    if (closed.OpensBookmark && !FMarkName.trimmed().isEmpty())
        AddMark(closed.BookmarkIsStart ? TContentMark::BookmarkStart : TContentMark::BookmarkEnd,
                FMarkName.trimmed());
    if (closed.OpensField)
        EndField();
    // The pending name is completed as if the semicolon had been there.
    if (closed.Dest == TDest::FontTable && !FFontName.trimmed().isEmpty())
        AddFontNameText(";"); // an entry closed without its semicolon
    if (endsKept)
        FinishKeeping();
}

void TRtfBuilder::ControlWord(QByteArrayView word, bool hasParameter, int parameter)
{
    Flush();
    if (FKeep != TKeep::None)
        KeepWord(word, hasParameter, parameter);
    TState &s = State();
    const bool star = s.Star;
    // A \* applies only to the control word right after it.
    s.Star = false;
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    // Words in kept destinations have already been recorded by KeepWord, and are not acted on.
    if (s.Dest == TDest::Skip || s.Dest == TDest::Kept)
        return;
    // FWord holds the word as written, for example "\fs24", for the paths that keep it.
    FWord = "\\" + word.toByteArray();
    if (hasParameter)
        FWord += QByteArray::number(parameter);
    const TRtfControl *control = FindRtfControl(word);
    if (!control) {
        // An unknown word after \* names a destination: it is skipped, unless KeepOf says to keep
        // it as written.
        if (star) {
            const TKeep keep = KeepOf(word);
            if (keep == TKeep::None)
                s.Dest = TDest::Skip;
            else
                StartKeeping(keep, word, true);
        } else {
            UnknownWord(word);
        }
        return;
    }
    const int value = hasParameter ? parameter : control->Default;
    // A flag word without a parameter or with a nonzero one turns on, so \b turns bold on and \b0
    // turns it off.
    const bool on = !hasParameter || parameter != 0;
    switch (control->Kind) {
    case TRtfKind::Destination:
        // Destinations the reader does not parse are either dropped or recorded whole.
        if (control->Command == TRtfCommand::SkipDestination) {
            const TKeep keep = KeepOf(word);
            if (keep == TKeep::None)
                s.Dest = TDest::Skip;
            else
                StartKeeping(keep, word, star);
            return;
        }
        OpenDestination(control->Command, word);
        return;
    case TRtfKind::Symbol:
        AddText(QString(QChar(control->Symbol)));
        return;
    default:
        break;
    }
    const TRtfCommand c = control->Command;
    if (c == TRtfCommand::Unicode) {
        AddUnicode(value);
        return;
    }
    switch (control->Group) {
    case TRtfGroup::Document: DocumentProperty(c, value); break;
    case TRtfGroup::Character: CharacterProperty(c, on, value); break;
    case TRtfGroup::Paragraph: ParagraphProperty(c, on, value); break;
    case TRtfGroup::Table: TableProperty(c, on, value); break;
    default: BodyAction(c); break;
    }
}

void TRtfBuilder::ControlSymbol(char symbol)
{
    Flush();
    if (FKeep != TKeep::None) {
        // Inside a kept destination the symbol is only recorded.
        KeepText(QByteArray("\\") + symbol);
        if (State().Dest == TDest::Kept)
            return;
    }
    if (symbol == '*') {
        // The * marks the next control word as a possibly unknown destination.
        State().Star = true;
        return;
    }
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    switch (symbol) {
    // \~ becomes a no-break space and \_ a non-breaking hyphen.
    case '~': AddText(QString(QChar(0x00A0))); break;
    case '_': AddText(QString(QChar(0x2011))); break;
    case '\\':
    case '{':
    case '}': AddText(QString(QChar(symbol))); break;
    case '\t': AddText("\t"); break;
    default: break; // \- optional hyphen, \: index subentry, \| formula
    }
}

void TRtfBuilder::HexByte(unsigned char byte)
{
    if (FKeep != TKeep::None) {
        static const char hex[] = "0123456789abcdef";
        // The byte is recorded as written again, in lowercase hex.
        KeepText(QByteArray("\\'") + hex[byte >> 4] + hex[byte & 15]);
    }
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    if (State().Dest == TDest::Skip || State().Dest == TDest::Kept)
        return;
    const int charset = CurrentCharset();
    // Bytes of different charsets are decoded separately, so each run is decoded with its own
    // font's charset.
    if (!FPendingBytes.isEmpty() && charset != FPendingCharset)
        Flush();
    FPendingCharset = charset;
    FPendingBytes.append(char(byte));
}

void TRtfBuilder::Text(QByteArrayView bytes)
{
    if (FKeep != TKeep::None)
        KeepText(bytes.toByteArray());
    if (FSkip > 0) {
        const qsizetype dropped = std::min<qsizetype>(FSkip, bytes.size());
        FSkip -= int(dropped);
        bytes = bytes.sliced(dropped);
    }
    if (bytes.isEmpty() || State().Dest == TDest::Skip || State().Dest == TDest::Kept)
        return;
    const int charset = CurrentCharset();
    if (!FPendingBytes.isEmpty() && charset != FPendingCharset)
        Flush();
    FPendingCharset = charset;
    FPendingBytes.append(bytes.data(), bytes.size());
}

void TRtfBuilder::Binary(QByteArrayView bytes)
{
    // Binary data is never read as text. It is only recorded inside a kept group and counts as one
    // fallback unit.
    Flush();
    if (FKeep != TKeep::None) {
        KeepText("\\bin" + QByteArray::number(bytes.size()));
        FKept += ' ';
        FKept += bytes.toByteArray();
        FKeptWord = false;
    }
    if (FSkip > 0)
        --FSkip;
}

// ---- text

void TRtfBuilder::Flush()
{
    // Decoding waits for a non-text token or a charset change, so a multibyte character spread
    // over hex bytes and plain text is decoded as a whole.
    if (FPendingBytes.isEmpty())
        return;
    const QByteArray bytes = FPendingBytes;
    FPendingBytes.clear();
    AddText(FDecoder.Decode(bytes, FPendingCharset));
}

int TRtfBuilder::CurrentCharset() const
{
    const TState &s = FStates.back();
    // Inside the font table, the charset is that of the entry being read, as set by \fcharset.
    if (s.Dest == TDest::FontTable)
        return FFontCharset;
    // The double-byte font applies only after \dbch with a font given. A negative font means the
    // default font, and an unknown number gives a default TFont's charset.
    const int font = s.Char.DoubleByte && s.Char.DoubleByteFont >= 0 ? s.Char.DoubleByteFont : s.Char.Font;
    return FFonts.value(font < 0 ? FDefaultFont : font).Charset;
}

void TRtfBuilder::AddText(const QString &text)
{
    switch (State().Dest) {
    case TDest::Body: AddBodyText(text); break;
    case TDest::FontTable: AddFontNameText(text); break;
    case TDest::ColorTable: AddColorTableText(text); break;
    case TDest::FieldInstruction:
        // Instruction text goes to the innermost open field.
        if (!FFields.empty())
            FFields.back().Instruction += text;
        break;
    case TDest::Bookmark: FMarkName += text; break;
    case TDest::Field:
    case TDest::Skip:
    case TDest::Kept: break;
    }
}

void TRtfBuilder::AddBodyText(const QString &text)
{
    // Text inside \nesttableprops describes the nested row and is not content.
    if (State().InNestTableProps)
        return;
    FBodyStarted = true;
    FFootnoteReference = false;
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Control characters are dropped, except the tab and the page break, and 0x0B becomes Qt's
        // line break.
        if (u >= 0x20 || u == '\t' || u == TextChars::PageBreak)
            clean += c;
        else if (u == 0x0B)
            clean += QChar(TextChars::LineBreak);
    }
    // Qt's own structure characters never come from a file's text.
    clean.remove(QChar(TextChars::ParagraphEnd));
    clean.remove(QChar(TextChars::FrameStart));
    clean.remove(QChar(TextChars::FrameEnd));
    clean.remove(QChar(QChar::ObjectReplacementCharacter));
    FPara.Append(clean, CurrentFormat());
}

void TRtfBuilder::AddFontNameText(const QString &text)
{
    for (QChar c : text) {
        if (c != ';') {
            FFontName += c;
            continue;
        }
        const QString name = FFontName.trimmed();
        // Only the first entry for a font number is kept. FFontOrder keeps the file's order for
        // Finish, and the pending name is cleared even when an entry is dropped.
        if (!name.isEmpty() && !FFonts.contains(FFontNumber)) {
            FFonts.insert(FFontNumber, {name, FFontCharset, QByteArray()});
            FFontOrder.push_back(FFontNumber);
        }
        FFontName.clear();
    }
}

void TRtfBuilder::AddColorTableText(const QString &text)
{
    for (QChar c : text) {
        if (c != ';')
            continue;
        // A semicolon with no \red, \green or \blue before it gives an invalid QColor, as for the
        // automatic colour that often opens the table.
        FColors.append(FColorHasValue ? QColor(FRed, FGreen, FBlue) : QColor());
        FRed = FGreen = FBlue = 0;
        FColorHasValue = false;
    }
}

void TRtfBuilder::AddUnicode(int code)
{
    if (code < 0)
        code += 65536;
    const TState &s = State();
    // A symbol font's private-use code is decoded as its low byte in the symbol charset, so U+F041
    // is read as byte 0x41.
    if (IsSymbolPrivateUse(code) && CurrentCharset() == SymbolCharset)
        AddText(FDecoder.Decode(QByteArray(1, char(code & 0xFF)), SymbolCharset));
    else if (code >= 0 && code <= 0xFFFF)
        AddText(QString(QChar(char16_t(code))));
    FSkip = s.UnicodeSkip;
}

void TRtfBuilder::AddMark(TContentMark::TKind kind, const QString &name)
{
    // Each mark records the nesting level of the paragraph it was read in.
    FPara.AddMark(kind, name, ParagraphLevel());
}

TCharFormat TRtfBuilder::CurrentFormat() const
{
    const TCharState &c = FStates.back().Char;
    TCharFormat f;
    // An unknown font falls back to the default font, and an unknown default leaves the name
    // empty.
    const auto font = FFonts.constFind(c.Font < 0 ? FDefaultFont : c.Font);
    if (font != FFonts.constEnd())
        f.FontName = font->Name;
    else if (FFonts.contains(FDefaultFont))
        f.FontName = FFonts.value(FDefaultFont).Name;
    // \fs24 gives 12 points, and no size gives 12.
    f.Size = c.HalfPoints > 0 ? c.HalfPoints / 2.0 : 12.0;
    f.Bold = c.Bold;
    f.Italic = c.Italic;
    f.Underline = c.Underline;
    f.StrikeOut = c.StrikeOut;
    // An index outside the colour table gives an invalid QColor.
    f.Color = FColors.value(c.Color);
    f.Rtf = c.Rtf;
    return f;
}

// ---- properties

void TRtfBuilder::OpenDestination(TRtfCommand command, QByteArrayView)
{
    TState &s = State();
    switch (command) {
    case TRtfCommand::FontTable:
        s.Dest = TDest::FontTable;
        break;
    case TRtfCommand::ColorTable:
        s.Dest = TDest::ColorTable;
        // Reading a colour table starts the list of colours again.
        FColors.clear();
        break;
    case TRtfCommand::Field:
        // A field opens only in body text. A field inside an instruction leaves the destination
        // alone, so its text joins the outer instruction, and anywhere else the field is skipped.
        if (s.Dest == TDest::Body) {
            s.Dest = TDest::Field;
            s.OpensField = true;
            FFields.emplace_back();
        } else if (s.Dest != TDest::FieldInstruction) {
            s.Dest = TDest::Skip;
        }
        break;
    case TRtfCommand::FieldInstruction:
        // Instruction text is only read inside a field that has just opened.
        if (s.Dest == TDest::Field)
            s.Dest = TDest::FieldInstruction;
        else if (s.Dest != TDest::FieldInstruction)
            s.Dest = TDest::Skip;
        break;
    case TRtfCommand::FieldResult:
        if (s.Dest == TDest::Field) {
            // A field's result is body text, read in the field's own group.
            s.Dest = TDest::Body;
            StartFieldResult();
        }
        break;
    case TRtfCommand::BookmarkStart:
    case TRtfCommand::BookmarkEnd:
        // Bookmarks are only read in body text, and their name collects in FMarkName until the
        // group closes.
        if (s.Dest == TDest::Body) {
            s.Dest = TDest::Bookmark;
            s.OpensBookmark = true;
            s.BookmarkIsStart = command == TRtfCommand::BookmarkStart;
            FMarkName.clear();
        } else {
            s.Dest = TDest::Skip;
        }
        break;
    case TRtfCommand::NestTableProps:
        // \nesttableprops keeps the destination and only redirects row definitions and text.
        s.InNestTableProps = true;
        break;
    default:
        s.Dest = TDest::Skip;
        break;
    }
}

void TRtfBuilder::DocumentProperty(TRtfCommand command, int value)
{
    TState &s = State();
    switch (command) {
    case TRtfCommand::AnsiCodePage:
        // An \ansicpg code page takes precedence over \mac, \pc and \pca whichever comes first,
        // and these give 10000, 437 and 850 only when no \ansicpg was seen.
        FDecoder.SetDocumentCodePage(value);
        FHasAnsiCodePage = true;
        break;
    case TRtfCommand::CodePageMac:
    case TRtfCommand::CodePagePc:
    case TRtfCommand::CodePagePca:
        if (!FHasAnsiCodePage)
            FDecoder.SetDocumentCodePage(command == TRtfCommand::CodePageMac ? 10000
                                         : command == TRtfCommand::CodePagePc ? 437
                                                                              : 850);
        break;
    case TRtfCommand::DefaultFont: FDefaultFont = value; break;
    case TRtfCommand::UnicodeSkip: s.UnicodeSkip = std::max(0, value); break;
    case TRtfCommand::FontCharset:
        if (s.Dest == TDest::FontTable)
            FFontCharset = value;
        break;
    case TRtfCommand::Red:
    case TRtfCommand::Green:
    case TRtfCommand::Blue:
        // Colour components count only inside the colour table and are held to 0 through 255.
        if (s.Dest != TDest::ColorTable)
            break;
        (command == TRtfCommand::Red ? FRed : command == TRtfCommand::Green ? FGreen : FBlue) =
            std::clamp(value, 0, 255);
        FColorHasValue = true;
        break;
    default: break;
    }
}

void TRtfBuilder::CharacterProperty(TRtfCommand command, bool on, int value)
{
    TState &s = State();
    TCharState &c = s.Char;
    switch (command) {
    case TRtfCommand::Plain:
        // \plain clears the character state, including its kept RTF, and ends any character border
        // description.
        c = TCharState();
        FBorderTarget = TBorderTarget::None;
        break;
    case TRtfCommand::Bold: c.Bold = on; break;
    case TRtfCommand::Italic: c.Italic = on; break;
    case TRtfCommand::Underline: c.Underline = on; break;
    case TRtfCommand::UnderlineNone: c.Underline = false; break;
    case TRtfCommand::StrikeOut: c.StrikeOut = on; break;
    case TRtfCommand::FontSize: c.HalfPoints = value; break;
    case TRtfCommand::Color: c.Color = value; break;
    case TRtfCommand::Font:
        if (s.Dest == TDest::FontTable) {
            // In the font table, \f starts a new entry, with its charset unknown (-1) until
            // \fcharset.
            FFontNumber = value;
            FFontCharset = -1;
            FFontName.clear();
        } else if (c.DoubleByte) {
            // kept with the run, which may name another font for its other text
            c.Rtf += FWord;
            // The word names the double-byte font. The main font follows only while no \f outside
            // \dbch was seen in this state.
            c.DoubleByteFont = value;
            if (!c.FontGiven)
                c.Font = value;
        } else {
            c.Font = value;
            c.FontGiven = true;
        }
        break;
    default: break;
    }
}

void TRtfBuilder::ParagraphProperty(TRtfCommand command, bool on, int value)
{
    TParaState &p = State().Para;
    switch (command) {
    case TRtfCommand::ParagraphDefault:
        // \pard clears every paragraph property, including the table flag and the nesting level,
        // and counts as the start of the body.
        p = TParaState();
        FBodyStarted = true;
        FBorderTarget = TBorderTarget::None;
        break;
    case TRtfCommand::AlignLeft: p.Format.Alignment = TAlignment::Left; break;
    case TRtfCommand::AlignCenter: p.Format.Alignment = TAlignment::Center; break;
    case TRtfCommand::AlignRight: p.Format.Alignment = TAlignment::Right; break;
    case TRtfCommand::AlignJustify: p.Format.Alignment = TAlignment::Justify; break;
    case TRtfCommand::LeftIndent: p.Format.LeftIndent = value; break;
    case TRtfCommand::RightIndent: p.Format.RightIndent = value; break;
    case TRtfCommand::FirstIndent: p.Format.FirstLineIndent = value; break;
    case TRtfCommand::InTable: p.InTable = true; break;
    // Holding the level to MaxNesting also keeps it within FRowDefs, which has MaxNesting + 1
    // entries.
    case TRtfCommand::NestingLevel: p.Nesting = std::clamp(value, 0, MaxNesting); break;
    case TRtfCommand::PageBreakBefore: p.Format.PageBreakBefore = on; break;
    default: break;
    }
}

void TRtfBuilder::TableProperty(TRtfCommand command, bool on, int value)
{
    // Row and cell definitions are read only in body text.
    if (State().Dest != TDest::Body)
        return;
    TRowDef &def = FRowDefs[RowDefLevel()];
    // Border style words seen while no cell border is targeted belong to a paragraph, row or run
    // border that is being described, when one is.
    if (command >= TRtfCommand::BorderSingle && command <= TRtfCommand::BorderColor && !def.HasTarget
        && AddBorderWord())
        return;
    TBorder *border = def.HasTarget ? &def.Pending.Format.Border(def.Target) : nullptr;
    switch (command) {
    case TRtfCommand::RowDefaults:
        // \trowd starts the definition of this level's row again.
        def = TRowDef();
        FBodyStarted = true;
        FBorderTarget = TBorderTarget::None;
        break;
    case TRtfCommand::RowLeft: def.Left = TableTwips(value); break;
    case TRtfCommand::RowGap: def.Gap = std::clamp(value, 0, MaxTableTwips); break;
    case TRtfCommand::RowKeep: def.Keep = on; break;
    case TRtfCommand::CellRight:
        def.Pending.Right = TableTwips(value);
        // \cellx closes the cell being defined at its right edge, and the next cell starts with no
        // borders.
        def.Cells.push_back(def.Pending);
        def.Pending = TCellDef();
        def.HasTarget = false;
        FBorderTarget = TBorderTarget::None;
        break;
    case TRtfCommand::CellBorderTop:
    case TRtfCommand::CellBorderLeft:
    case TRtfCommand::CellBorderBottom:
    case TRtfCommand::CellBorderRight:
        def.HasTarget = true;
        FBorderTarget = TBorderTarget::None;
        def.Target = command == TRtfCommand::CellBorderTop    ? TBorderSide::Top
                     : command == TRtfCommand::CellBorderLeft ? TBorderSide::Left
                     : command == TRtfCommand::CellBorderBottom ? TBorderSide::Bottom
                                                                : TBorderSide::Right;
        // A border named without a style word stays empty.
        def.Pending.Format.Border(def.Target) = TBorder(); // until a style word follows
        break;
    // A border word for something other than a cell ends the cell border target, so the style
    // words that follow do not change the cell.
    case TRtfCommand::OtherBorder: def.HasTarget = false; break;
    case TRtfCommand::BorderSingle: if (border) border->Style = TBorderStyle::Single; break;
    case TRtfCommand::BorderDouble: if (border) border->Style = TBorderStyle::Double; break;
    case TRtfCommand::BorderDotted: if (border) border->Style = TBorderStyle::Dotted; break;
    case TRtfCommand::BorderDashed: if (border) border->Style = TBorderStyle::Dashed; break;
    case TRtfCommand::BorderNone: if (border) *border = TBorder(); break;
    case TRtfCommand::BorderWidth: if (border) border->Width = std::max(0, value); break;
    // The colour is read from the table as it stands when the word comes.
    case TRtfCommand::BorderColor: if (border) border->Color = FColors.value(value); break;
    default: break;
    }
}

void TRtfBuilder::BodyAction(TRtfCommand command)
{
    switch (command) {
    // Line breaks and tabs go through AddText, so they land in whatever destination is current.
    case TRtfCommand::LineBreak: AddText(QString(QChar(TextChars::LineBreak))); return;
    case TRtfCommand::PageBreak:
        if (State().Dest == TDest::Body && !State().InNestTableProps) {
            // its own run, with the paragraph's properties so far (see TContentRun)
            FBodyStarted = true;
            FFootnoteReference = false;
            // A page break in body text is a run of its own that holds the paragraph's properties
            // as read so far.
            FPara.Runs.push_back({QString(QChar(TextChars::PageBreak)), CurrentFormat(), {}, 0, 0,
                                  State().Para.Format});
        } else {
            AddText(QString(QChar(TextChars::PageBreak)));
        }
        return;
    case TRtfCommand::Tab: AddText("\t"); return;
    default: break;
    }
    const TState &s = State();
    if (s.Dest != TDest::Body || s.InNestTableProps) {
        // Inside \nesttableprops, \nestrow still ends the nested row, at level 2 or deeper at the
        // innermost open level.
        if (command == TRtfCommand::NestRow && s.Dest == TDest::Body)
            EndRow(std::max<int>(2, int(FLevels.size())));
        return;
    }
    switch (command) {
    case TRtfCommand::Paragraph: PlaceParagraph(ParagraphLevel()); break;
    case TRtfCommand::Section:
        // Only a section break at the top level records the section's properties, and "\sectd"
        // stands in when none were read.
        if (ParagraphLevel() == 0)
            FPara.SectionEnd = FSection.isEmpty() ? QByteArray("\\sectd") : FSection;
        PlaceParagraph(ParagraphLevel());
        break;
    case TRtfCommand::Cell: EndCell(1); break;
    // A nested cell mark ends a cell at level 2 or deeper, even when the paragraph gave no level.
    case TRtfCommand::NestCell: EndCell(std::max(2, ParagraphLevel())); break;
    case TRtfCommand::Row: EndRow(1); break;
    case TRtfCommand::NestRow: EndRow(std::max<int>(2, int(FLevels.size()))); break;
    default: break;
    }
}

// ---- fields

bool TRtfBuilder::RefOpen() const
{
    // A field counts as open once its result has begun and it was made a mark.
    return std::any_of(FFields.begin(), FFields.end(),
                       [](const TField &f) { return f.Ref && f.Started; });
}

void TRtfBuilder::StartFieldResult()
{
    // A field's result starts only once, and only for a field that is still open.
    if (FFields.empty() || FFields.back().Started)
        return;
    // A field inside the result of a field made a mark is not made a mark itself, and its result
    // stays plain text.
    const bool ref = IsRefInstruction(FFields.back().Instruction) && !RefOpen();
    TField &f = FFields.back();
    f.Started = true;
    f.Ref = ref;
    if (ref)
        AddMark(TContentMark::FieldStart, f.Instruction.simplified());
}

void TRtfBuilder::EndField()
{
    if (FFields.empty())
        return;
    const TField f = FFields.back();
    FFields.pop_back();
    // A field with an instruction but no result still gets a start and an end mark next to each
    // other.
    if (!f.Started && IsRefInstruction(f.Instruction) && !RefOpen()) {
        AddMark(TContentMark::FieldStart, f.Instruction.simplified());
        AddMark(TContentMark::FieldEnd, QString());
    } else if (f.Ref) {
        AddMark(TContentMark::FieldEnd, QString());
    }
}

// ---- paragraphs and tables

int TRtfBuilder::ParagraphLevel() const
{
    const TParaState &p = FStates.back().Para;
    // \itap gives the level, and \intbl without it means level 1. Otherwise the paragraph belongs
    // to the body.
    return p.Nesting > 0 ? p.Nesting : (p.InTable ? 1 : 0);
}

int TRtfBuilder::RowDefLevel() const
{
    // Row words inside \nesttableprops define the nested level's row. All others define the
    // outermost row.
    return FStates.back().InNestTableProps ? std::max(2, ParagraphLevel()) : 1;
}

TContentItems &TRtfBuilder::Container(int level)
{
    // Level 0 is the body. Level n is the current cell of the nth open table.
    return level == 0 ? FBody : FLevels[level - 1].Cell.Items;
}

void TRtfBuilder::PlaceParagraph(int level)
{
    // Deeper tables are closed and missing ones opened, so the paragraph lands at its level. A
    // level-2 paragraph with one table open opens a nested table inside it.
    CloseTo(level);
    OpenTo(level);
    TContentParagraph p = std::move(FPara);
    FPara = TContentParagraph();
    // The paragraph takes the state at its paragraph mark, not at its first text.
    p.Format = State().Para.Format;
    p.MarkFormat = CurrentFormat();
    TContentItem item;
    item.Paragraph = std::make_unique<TContentParagraph>(std::move(p));
    Container(level).push_back(std::move(item));
}

void TRtfBuilder::OpenTo(int level)
{
    while (int(FLevels.size()) < level) {
        const int nesting = int(FLevels.size()) + 1;
        TLevel l;
        l.Table = std::make_unique<TContentTable>();
        // Marks read before the table began (outside it, with no text before them) stand just
        // before the table, not in its first cell.
        auto &marks = FPara.Marks;
        // A mark with no text before it that was read at a level below the new table's stands
        // before the table. stable_partition keeps the marks in their order.
        const auto outside = std::stable_partition(
            marks.begin(), marks.end(),
            [nesting](const TContentMark &m) { return m.Offset > 0 || m.Level >= nesting; });
        l.Table->LeadingMarks.assign(outside, marks.end());
        marks.erase(outside, marks.end());
        FLevels.push_back(std::move(l));
    }
}

void TRtfBuilder::CloseTo(int level)
{
    while (int(FLevels.size()) > level) {
        const int nesting = int(FLevels.size());
        TLevel &l = FLevels.back();
        // A cell or row left unfinished is kept when its table is closed.
        if (!l.Cell.Items.empty()) {
            l.Row.Cells.push_back(std::move(l.Cell));
            l.Cell = TContentCell();
        }
        if (!l.Row.Cells.empty())
            FinishRow(l, nesting);
        std::unique_ptr<TContentTable> table = std::move(l.Table);
        FLevels.pop_back();
        // A table with no rows adds nothing.
        if (table->Rows.empty())
            continue;
        TContentItem item;
        item.Table = std::move(table);
        // After the pop, the size of FLevels is the level of the container that holds the table.
        Container(int(FLevels.size())).push_back(std::move(item));
    }
}

void TRtfBuilder::EndCell(int level)
{
    // The paragraph becomes the cell's last item before the cell joins the row.
    PlaceParagraph(level);
    TLevel &l = FLevels[level - 1];
    l.Row.Cells.push_back(std::move(l.Cell));
    l.Cell = TContentCell();
}

void TRtfBuilder::EndRow(int level)
{
    // A row end at a level with no table open turns pending text into a cell, and is ignored when
    // there is none.
    if (int(FLevels.size()) < level) {
        if (FPara.Length() == 0)
            return; // a row end with no cells
        EndCell(level);
    }
    CloseTo(level);
    TLevel &l = FLevels[level - 1];
    if (!FPara.IsEmpty()) {
        // Text after the row's last cell mark: keep it in the last cell.
        TContentItem item;
        FPara.Format = State().Para.Format;
        FPara.MarkFormat = CurrentFormat();
        item.Paragraph = std::make_unique<TContentParagraph>(std::move(FPara));
        FPara = TContentParagraph();
        // When the last cell was already closed, the text joins that cell rather than starting a
        // cell of its own.
        if (l.Cell.Items.empty() && !l.Row.Cells.empty())
            l.Row.Cells.back().Items.push_back(std::move(item));
        else
            l.Cell.Items.push_back(std::move(item));
    }
    if (!l.Cell.Items.empty()) {
        l.Row.Cells.push_back(std::move(l.Cell));
        l.Cell = TContentCell();
    }
    if (!l.Row.Cells.empty())
        FinishRow(l, level);
}

void TRtfBuilder::FinishRow(TLevel &level, int nesting)
{
    const TRowDef &def = FRowDefs[nesting];
    TContentRow row = std::move(level.Row);
    level.Row = TContentRow();
    int left = def.Left;
    // Widths come from consecutive \cellx edges, starting at \trleft: \trleft-108 with \cellx2000
    // and \cellx5000 gives 2108 and 3000. Cells beyond the definitions keep their formats, and a
    // negative width becomes 0.
    for (size_t i = 0; i < row.Cells.size(); ++i) {
        if (i >= def.Cells.size())
            break;
        TCellFormat f = def.Cells[i].Format;
        f.Width = std::max(0, def.Cells[i].Right - left);
        left = def.Cells[i].Right;
        row.Cells[i].Format = f;
    }
    row.KeepTogether = def.Keep;
    row.Rtf = def.Rtf;
    // The table's edge and gap come from its first row.
    if (level.Table->Rows.empty()) {
        level.Table->Left = def.Left;
        level.Table->Gap = def.Gap;
    }
    level.Table->Rows.push_back(std::move(row));
}

void TRtfBuilder::FinishBody()
{
    Flush();
    FFinished = true;
    const int level = ParagraphLevel();
    // Text left in a table at the end closes a cell at its level.
    if (level > 0 && !FPara.IsEmpty()) {
        EndCell(level);
        FPara = TContentParagraph();
    }
    CloseTo(0);
    // The paragraph still pending becomes the last one of the body, even when empty.
    PlaceParagraph(0);
}

TDocumentContent TRtfBuilder::Finish()
{
    // Finish also works when the root group never closed.
    if (!FFinished)
        FinishBody();
    TDocumentContent content;
    content.Items = std::move(FBody);
    content.CodePage = FDecoder.DocumentCodePage();
    auto kept = std::make_shared<TKeptRtf>();
    // The fonts are handed back in the order the file listed them.
    for (int number : FFontOrder) {
        const TFont &f = FFonts[number];
        kept->Fonts.push_back({number, f.Name, f.Charset, f.Entry});
    }
    kept->DefaultFont = FDefaultFont;
    kept->Colors = FColors;
    kept->HasColorTable = !FColors.isEmpty();
    kept->Groups = FGroups;
    kept->Generator = FGenerator;
    kept->Properties = FProperties;
    content.Kept = std::move(kept);
    content.FinalSection = FSection;
    return content;
}

// ---- what is kept without being read

TRtfBuilder::TKeep TRtfBuilder::KeepOf(QByteArrayView word) const
{
    const TState &s = FStates.back();
    // Only destinations in body text outside \nesttableprops are kept as written. Every other
    // unknown destination is skipped.
    if (s.Dest != TDest::Body || s.InNestTableProps)
        return TKeep::None;
    // These words are skipped rather than kept.
    if (OneOf(word, {"falt", "panose", "nonesttables", "fldtype", "datafield", "formfield", "ud"}))
        return TKeep::None;
    if (word == "generator")
        return TKeep::Generator;
    if (OneOf(word, {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
                     "footerf"}))
        return TKeep::Section;
    if (word == "footnote")
        return TKeep::Footnote;
    if (word == "pict" || word == "shppict")
        return TKeep::Picture;
    if (word == "nonshppict")
        return TKeep::PictureAlternative;
    if (OneOf(word, {"stylesheet", "info", "listtable", "listoverridetable", "revtbl", "rsidtbl",
                     "filetbl", "docvar", "template", "userprops", "xmlnstbl", "mmathPr",
                     "themedata", "colorschememapping", "latentstyles", "datastore", "pgdsctbl",
                     "wgrffmtfilter", "defchp", "defpap", "fchars", "lchars", "protusertbl",
                     "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "aftncn",
                     "passwordhash"}))
        return TKeep::Groups;
    // Any other destination is kept with the next paragraph once the body has begun, and among the
    // document's groups before then.
    return FBodyStarted ? TKeep::Lead : TKeep::Groups;
}

void TRtfBuilder::StartKeeping(TKeep keep, QByteArrayView, bool star)
{
    FKeep = keep;
    FKeepDepth = FStates.size();
    // The group is recorded from its opening, with the \* when one preceded the word.
    FKept = star ? "{\\*" : "{";
    FKept += FWord;
    FKeptWord = true;
    // The Kept destination stops the group's contents from being read while they are recorded.
    State().Dest = TDest::Kept;
}

void TRtfBuilder::KeepText(const QByteArray &text)
{
    // A space ends a control word before text that does not start with a delimiter, so "\fs24"
    // then "Hello" gives "\fs24 Hello".
    if (FKeptWord && !text.isEmpty() && text[0] != '\\' && text[0] != '{' && text[0] != '}')
        FKept += ' ';
    FKept += text;
    FKeptWord = false;
}

void TRtfBuilder::KeepWord(QByteArrayView word, bool hasParameter, int parameter)
{
    FKept += '\\';
    FKept += word.toByteArray();
    if (hasParameter)
        FKept += QByteArray::number(parameter);
    FKeptWord = true;
}

void TRtfBuilder::FinishKeeping()
{
    const TKeep keep = FKeep;
    FKeep = TKeep::None;
    QByteArray kept = std::move(FKept);
    FKept.clear();
    switch (keep) {
    case TKeep::None: break;
    case TKeep::FontEntry:
        // Only the first entry kept for a font number stays.
        if (FFonts.contains(FFontNumber) && FFonts[FFontNumber].Entry.isEmpty())
            FFonts[FFontNumber].Entry = kept;
        break;
    case TKeep::Groups:
        // Each kept group goes on a line of its own.
        FGroups += kept + "\r\n";
        break;
    case TKeep::Generator:
        FGenerator = kept;
        break;
    case TKeep::Section:
        FBodyStarted = true;
        // Header and footer groups join the section's properties, which start with "\sectd".
        if (FSection.isEmpty())
            FSection = "\\sectd";
        FSection += "\r\n" + kept;
        break;
    case TKeep::Footnote:
        // A footnote right after \chftn joins that reference's object run. Any other footnote
        // becomes an object run of its own.
        if (FFootnoteReference && !FPara.Runs.empty() && !FPara.Runs.back().Object.isEmpty())
            FPara.Runs.back().Object += kept;
        else
            FPara.AppendObject(kept, CurrentFormat(), 0, 0);
        FFootnoteReference = false;
        break;
    case TKeep::Picture: {
        FBodyStarted = true;
        int width = 0, height = 0;
        // The picture's size is taken from its own RTF.
        PictureSize(kept, width, height);
        FPara.AppendObject(kept, CurrentFormat(), width, height);
        FFootnoteReference = false;
        break;
    }
    case TKeep::PictureAlternative:
        // A picture's alternative joins the run before it only when that run is a picture with a
        // width.
        if (!FPara.Runs.empty() && FPara.Runs.back().ObjectWidth > 0)
            FPara.Runs.back().Object += kept;
        break;
    case TKeep::Lead:
        // A group kept here is written out again before the paragraph it was read in.
        FPara.Lead += kept;
        break;
    }
}

// A control word the reader does not act on: kept with what it belongs to.
void TRtfBuilder::UnknownWord(QByteArrayView word)
{
    TState &s = State();
    if (s.Dest != TDest::Body)
        return;
    // \sectd starts the section's properties again.
    if (word == "sectd") {
        FBodyStarted = true;
        FSection = "\\sectd";
        return;
    }
    const TRtfKeptWord kind = KeptWordKind(word);
    if (s.InNestTableProps) {
        if (kind == TRtfKeptWord::Row || kind == TRtfKeptWord::Cell || kind == TRtfKeptWord::Border) {
            // Cell words go to the nested cell being defined, and row and border words go to the
            // nested row.
            TRowDef &def = FRowDefs[RowDefLevel()];
            (kind == TRtfKeptWord::Cell ? def.Pending.Format.Rtf : def.Rtf) += FWord;
        }
        return;
    }
    if (kind == TRtfKeptWord::Dropped)
        return;
    // Words read in the root group before any body text are the document's own properties.
    if (!FBodyStarted && FStates.size() == 2) {
        FProperties += FWord; // the document's own: paper, margins, tabs ...
        return;
    }
    if (OneOf(word, {"chftn", "chatn", "chpgn", "chdate", "chtime", "chdpl", "chdpa", "sectnum",
                     "chftnsep", "chftnsepc"})) {
        // a character that stands for something: one object character
        FBodyStarted = true;
        // The trailing space ends the word when the object is written out again.
        FPara.AppendObject(FWord + " ", CurrentFormat(), 0, 0);
        FFootnoteReference = word == "chftn";
        return;
    }
    if (OneOf(word, {"brdrt", "brdrl", "brdrb", "brdrr", "brdrbtw", "brdrbar", "box"})) {
        // A paragraph border word is kept with the paragraph, and the style words that follow join
        // it.
        s.Para.Format.Rtf += FWord;
        FBorderTarget = TBorderTarget::Paragraph;
        return;
    }
    switch (kind) {
    case TRtfKeptWord::Character:
        s.Char.Rtf += FWord;
        // \loch and \hich leave double-byte text, and \dbch enters it.
        if (OneOf(word, {"loch", "hich", "dbch"}))
            s.Char.DoubleByte = word == "dbch";
        if (word == "chbrdr")
            FBorderTarget = TBorderTarget::Character;
        break;
    case TRtfKeptWord::Paragraph: s.Para.Format.Rtf += FWord; break;
    case TRtfKeptWord::Row:
        FRowDefs[RowDefLevel()].Rtf += FWord;
        // Style words after a \trbrdr word describe that row border.
        if (word.startsWith(QByteArrayView("trbrdr")))
            FBorderTarget = TBorderTarget::Row;
        break;
    case TRtfKeptWord::Cell: FRowDefs[RowDefLevel()].Pending.Format.Rtf += FWord; break;
    case TRtfKeptWord::Section:
        FBodyStarted = true;
        if (FSection.isEmpty())
            FSection = "\\sectd";
        FSection += FWord;
        break;
    // With no border being described, the word is dropped.
    case TRtfKeptWord::Border: AddBorderWord(); break;
    case TRtfKeptWord::Dropped: break;
    }
}

// A word describing a border of a paragraph, a row or a run: kept with the word that named
// the border. False when no such border is being described.
bool TRtfBuilder::AddBorderWord()
{
    // FBorderTarget is set by the word that names a border and cleared by \plain, \pard, \trowd,
    // \cellx and the cell border words.
    switch (FBorderTarget) {
    case TBorderTarget::None: return false;
    case TBorderTarget::Paragraph: State().Para.Format.Rtf += FWord; return true;
    case TBorderTarget::Row: FRowDefs[RowDefLevel()].Rtf += FWord; return true;
    case TBorderTarget::Character: State().Char.Rtf += FWord; return true;
    }
    return false;
}
