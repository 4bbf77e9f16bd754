/*
 * Classifies RTF control words for the reader. FindRtfControl looks a word up in a table built
 * once from Entries and SkippedDestinations, giving its kind (destination, value, toggle, action
 * or symbol), the group of state it touches and the command the builder acts on, plus a number for
 * value words and a character for symbol words. KeptWordKind sorts any word, independently of that
 * table, into one of the TRtfKeptWord kinds: exact lists first, then prefix and suffix rules, with
 * Paragraph as the last resort. Both tables are function statics, built on the first call and only
 * read afterwards.
 */
#include "RtfControlWords.h"

#include <QByteArray>
#include <QHash>

namespace {

using K = TRtfKind;
using C = TRtfCommand;
using G = TRtfGroup;

// One spelling and the control it stands for; several spellings can share one command.
struct TEntry {
    const char *Word;
    TRtfControl Control;
};

// Destinations whose text is not part of the main text (headers, footnotes, pictures, list
// numbers that the reader would otherwise take for text, shapes, document information), and
// the stylesheet, which the reader tolerates without using.
const char *const SkippedDestinations[] = {
    "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
    "footerr", "footerf", "footnote", "annotation", "object", "shp", "shpinst", "shprslt",
    "nonshppict", "listtext", "pntext", "pntxta", "pntxtb", "pn", "xe", "tc", "txe", "rxe", "bxe",
    "ixe", "template", "revtbl", "filetbl", "docvar", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
    "aftnsepc", "aftncn", "atnid", "atnauthor", "atndate", "atnref", "atrfstart", "atrfend", "do",
    "result", "nonesttables", "datafield", "falt", "panose", "listtable", "listoverridetable",
    "fldtype", "dptxbxtext",
};

// Value entries also carry a number (\fs has 24, \itap 1) and Symbol entries a Unicode character
// (\emdash gives U+2014). The many underline spellings all become the one Underline toggle, and
// the border styles fold into single, double, dotted, dashed and none, so finer distinctions
// between them are lost.
const TEntry Entries[] = {
    {"fonttbl", {K::Destination, G::Destination, C::FontTable}},
    {"colortbl", {K::Destination, G::Destination, C::ColorTable}},
    {"field", {K::Destination, G::Destination, C::Field}},
    {"fldinst", {K::Destination, G::Destination, C::FieldInstruction}},
    {"fldrslt", {K::Destination, G::Destination, C::FieldResult}},
    {"bkmkstart", {K::Destination, G::Destination, C::BookmarkStart}},
    {"bkmkend", {K::Destination, G::Destination, C::BookmarkEnd}},
    {"nesttableprops", {K::Destination, G::Destination, C::NestTableProps}},

    {"ansicpg", {K::Value, G::Document, C::AnsiCodePage, 1252}},
    {"mac", {K::Action, G::Document, C::CodePageMac}},
    {"pc", {K::Action, G::Document, C::CodePagePc}},
    {"pca", {K::Action, G::Document, C::CodePagePca}},
    {"deff", {K::Value, G::Document, C::DefaultFont, 0}},
    {"uc", {K::Value, G::Document, C::UnicodeSkip, 1}},
    {"u", {K::Value, G::Document, C::Unicode, 0}},
    {"fcharset", {K::Value, G::Document, C::FontCharset, 0}},
    {"red", {K::Value, G::Document, C::Red, 0}},
    {"green", {K::Value, G::Document, C::Green, 0}},
    {"blue", {K::Value, G::Document, C::Blue, 0}},

    {"plain", {K::Action, G::Character, C::Plain}},
    {"b", {K::Toggle, G::Character, C::Bold}},
    {"i", {K::Toggle, G::Character, C::Italic}},
    {"ul", {K::Toggle, G::Character, C::Underline}},
    {"uld", {K::Toggle, G::Character, C::Underline}},
    {"uldb", {K::Toggle, G::Character, C::Underline}},
    {"uldash", {K::Toggle, G::Character, C::Underline}},
    {"uldashd", {K::Toggle, G::Character, C::Underline}},
    {"uldashdd", {K::Toggle, G::Character, C::Underline}},
    {"ulhwave", {K::Toggle, G::Character, C::Underline}},
    {"ulldash", {K::Toggle, G::Character, C::Underline}},
    {"ulth", {K::Toggle, G::Character, C::Underline}},
    {"ulthd", {K::Toggle, G::Character, C::Underline}},
    {"ulthdash", {K::Toggle, G::Character, C::Underline}},
    {"ulw", {K::Toggle, G::Character, C::Underline}},
    {"ulwave", {K::Toggle, G::Character, C::Underline}},
    {"ululdbwave", {K::Toggle, G::Character, C::Underline}},
    {"ulnone", {K::Action, G::Character, C::UnderlineNone}},
    {"strike", {K::Toggle, G::Character, C::StrikeOut}},
    {"striked", {K::Toggle, G::Character, C::StrikeOut}},
    {"fs", {K::Value, G::Character, C::FontSize, 24}},
    {"f", {K::Value, G::Character, C::Font, 0}},
    {"cf", {K::Value, G::Character, C::Color, 0}},

    {"pard", {K::Action, G::Paragraph, C::ParagraphDefault}},
    {"ql", {K::Action, G::Paragraph, C::AlignLeft}},
    {"qc", {K::Action, G::Paragraph, C::AlignCenter}},
    {"qr", {K::Action, G::Paragraph, C::AlignRight}},
    {"qj", {K::Action, G::Paragraph, C::AlignJustify}},
    {"li", {K::Value, G::Paragraph, C::LeftIndent, 0}},
    {"ri", {K::Value, G::Paragraph, C::RightIndent, 0}},
    {"fi", {K::Value, G::Paragraph, C::FirstIndent, 0}},
    {"intbl", {K::Action, G::Paragraph, C::InTable}},
    {"itap", {K::Value, G::Paragraph, C::NestingLevel, 1}},
    {"pagebb", {K::Toggle, G::Paragraph, C::PageBreakBefore}},

    {"par", {K::Action, G::Text, C::Paragraph}},
    {"sect", {K::Action, G::Text, C::Section}},
    {"line", {K::Action, G::Text, C::LineBreak}},
    {"page", {K::Action, G::Text, C::PageBreak}},
    {"tab", {K::Action, G::Text, C::Tab}},
    {"emdash", {K::Symbol, G::Text, C::Character, 0, 0x2014}},
    {"endash", {K::Symbol, G::Text, C::Character, 0, 0x2013}},
    {"bullet", {K::Symbol, G::Text, C::Character, 0, 0x2022}},
    {"lquote", {K::Symbol, G::Text, C::Character, 0, 0x2018}},
    {"rquote", {K::Symbol, G::Text, C::Character, 0, 0x2019}},
    {"ldblquote", {K::Symbol, G::Text, C::Character, 0, 0x201C}},
    {"rdblquote", {K::Symbol, G::Text, C::Character, 0, 0x201D}},
    {"emspace", {K::Symbol, G::Text, C::Character, 0, 0x2003}},
    {"enspace", {K::Symbol, G::Text, C::Character, 0, 0x2002}},
    {"qmspace", {K::Symbol, G::Text, C::Character, 0, 0x2005}},

    {"cell", {K::Action, G::Text, C::Cell}},
    {"nestcell", {K::Action, G::Text, C::NestCell}},
    {"row", {K::Action, G::Text, C::Row}},
    {"nestrow", {K::Action, G::Text, C::NestRow}},
    {"trowd", {K::Action, G::Table, C::RowDefaults}},
    {"trleft", {K::Value, G::Table, C::RowLeft, 0}},
    {"trgaph", {K::Value, G::Table, C::RowGap, 0}},
    {"trkeep", {K::Toggle, G::Table, C::RowKeep}},
    {"cellx", {K::Value, G::Table, C::CellRight, 0}},
    {"clbrdrt", {K::Action, G::Table, C::CellBorderTop}},
    {"clbrdrl", {K::Action, G::Table, C::CellBorderLeft}},
    {"clbrdrb", {K::Action, G::Table, C::CellBorderBottom}},
    {"clbrdrr", {K::Action, G::Table, C::CellBorderRight}},
    {"brdrs", {K::Action, G::Table, C::BorderSingle}},
    {"brdrth", {K::Action, G::Table, C::BorderSingle}},
    {"brdrsh", {K::Action, G::Table, C::BorderSingle}},
    {"brdrhair", {K::Action, G::Table, C::BorderSingle}},
    {"brdrdb", {K::Action, G::Table, C::BorderDouble}},
    {"brdrdot", {K::Action, G::Table, C::BorderDotted}},
    {"brdrdash", {K::Action, G::Table, C::BorderDashed}},
    {"brdrdashsm", {K::Action, G::Table, C::BorderDashed}},
    {"brdrnone", {K::Action, G::Table, C::BorderNone}},
    {"brdrnil", {K::Action, G::Table, C::BorderNone}},
    {"brdrtbl", {K::Action, G::Table, C::BorderNone}},
    {"brdrw", {K::Value, G::Table, C::BorderWidth, 0}},
    {"brdrcf", {K::Value, G::Table, C::BorderColor, 0}},
};

const char *const CharacterWords[] = {
    "super", "sub", "nosupersub", "up", "dn", "caps", "scaps", "v", "highlight", "cb", "chcbpat",
    "chcfpat", "chshdng", "expnd", "expndtw", "kerning", "charscalex", "lang", "langfe", "langnp",
    "langfenp", "noproof", "cs", "loch", "hich", "dbch", "af", "afs", "ab", "ai", "aul", "acf",
    "ltrch", "rtlch", "fcs", "outl", "shad", "embo", "impr", "webhidden", "ulc", "fittext",
    "alang", "cgrid", "g", "gcw", "accnone", "accdot", "acccomma", "acccircle", "accunderdot",
    "deleted", "revised", "revauth", "revdttm", "revauthdel", "revdttmdel", "chbrdr", "horzvert",
    "twoinone", "k", "animtext", "cchs", "crauth", "crdate", "ulthldash", "uld", "ltrmark",
};

// Reported as Section; further section words are caught by the sxn suffix and the pgbrdr, sftn and
// saftn prefixes in KeptWordKind.
const char *const SectionWords[] = {
    "sbknone", "sbkcol", "sbkpage", "sbkeven", "sbkodd", "cols", "colsx", "colno", "colsr",
    "colw", "linebetcol", "titlepg", "headery", "footery", "pgnstarts", "pgncont", "pgnrestart",
    "pgndec", "pgnucrm", "pgnlcrm", "pgnucltr", "pgnlcltr", "pgnx", "pgny", "pgnhn", "pgnhnsh",
    "pgnhnsp", "pgnhnsc", "pgnhnsm", "pgnhnsn", "linemod", "linex", "linestarts", "linerestart",
    "lineppage", "linecont", "vertalt", "vertalb", "vertalc", "vertalj", "endnhere",
    "sectunlocked", "sectdefaultcl", "sectlinegrid", "sectspecifycl", "sectspecifyl",
    "sectexpand", "stextflow", "ltrsect", "rtlsect", "srauth", "srdate",
    "pgnbidia", "pgnbidib", "pgnchosung", "pgncnum", "pgndbnum", "pgnganada", "pgngbnum",
    "pgnzodiac", "pgnid",
};

const char *const DroppedWords[] = {
    "insrsid", "charrsid", "pararsid", "sectrsid", "delrsid", "tblrsid", "styrsid", "rsid",
    "rsidroot", "yts", "rtf", "ansi",
    "upr", // its first group holds the 8-bit text, read as such; its \ud (the Unicode) is skipped
};

// Row words that the tr and tbl prefix rule would miss, reported as Row.
const char *const RowWords[] = {
    "tabsnoovrlp", "ts", "irow", "irowband", "lastrow", "ltrrow", "rtlrow", "taprtl",
};

// Case-sensitive, on the word as written.
bool StartsWith(QByteArrayView word, const char *prefix)
{
    return word.startsWith(QByteArrayView(prefix));
}

// A later insert overwrites an earlier one, so a word listed twice takes the kind of the later
// list: Row over Dropped, Dropped over Section, Section over Character.
QHash<QByteArray, TRtfKeptWord> BuildKeptTable()
{
    QHash<QByteArray, TRtfKeptWord> table;
    for (const char *w : CharacterWords) table.insert(w, TRtfKeptWord::Character);
    for (const char *w : SectionWords) table.insert(w, TRtfKeptWord::Section);
    for (const char *w : DroppedWords) table.insert(w, TRtfKeptWord::Dropped);
    for (const char *w : RowWords) table.insert(w, TRtfKeptWord::Row);
    return table;
}

// Skipped destinations go in after Entries, so a word in both would read as SkipDestination; every
// skipped word maps to the same control and the builder treats them alike.
QHash<QByteArray, TRtfControl> BuildTable()
{
    QHash<QByteArray, TRtfControl> table;
    for (const TEntry &e : Entries)
        table.insert(QByteArray(e.Word), e.Control);
    for (const char *word : SkippedDestinations)
        table.insert(QByteArray(word), TRtfControl{K::Destination, G::Destination, C::SkipDestination});
    return table;
}

} // namespace

const TRtfControl *FindRtfControl(QByteArrayView word)
{
    // A function-local static, so it is built once even under concurrent first calls (C++11) and,
    // being const, never changes: the returned pointer stays valid for the program's life.
    static const QHash<QByteArray, TRtfControl> table = BuildTable();
    // The view is copied into a QByteArray to match the key type; the lookup is exact and
    // case-sensitive, and an unknown word gives nullptr.
    const auto it = table.constFind(word.toByteArray());
    return it == table.constEnd() ? nullptr : &it.value();
}

TRtfKeptWord KeptWordKind(QByteArrayView word)
{
    static const QHash<QByteArray, TRtfKeptWord> table = BuildKeptTable();
    const auto it = table.constFind(word.toByteArray());
    // Exact lists win over the rules below, so "ts" is Row and "uld" Character, where the rules
    // would have made both Paragraph.
    if (it != table.constEnd())
        return *it;
    // The rules run in this order and the first match wins: "pgwsxn" and "pgbrdrt" are Section,
    // "chbrdrt" Character, "brdrs" Border, "trbrdrt" Row by its tr prefix before any cell rule,
    // and "clbrdrb" Cell.
    if (word.endsWith(QByteArrayView("sxn")) || StartsWith(word, "pgbrdr") || StartsWith(word, "sftn")
        || StartsWith(word, "saftn"))
        return TRtfKeptWord::Section;
    if (StartsWith(word, "chbg") || StartsWith(word, "chbrdr"))
        return TRtfKeptWord::Character;
    if (StartsWith(word, "brdr") || StartsWith(word, "brsp"))
        return TRtfKeptWord::Border;
    if (StartsWith(word, "tr") || StartsWith(word, "tbl"))
        return TRtfKeptWord::Row;
    if (StartsWith(word, "cl"))
        return TRtfKeptWord::Cell;
    // Any word no list or rule matches is taken as a paragraph property.
    return TRtfKeptWord::Paragraph;
}
