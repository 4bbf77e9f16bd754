/*
 * Maps the names of Word's constants to their numeric values for VBA macros, through a name table
 * built from one fixed array. FindWordConstant does the lookup. LooksLikeWordConstant only checks
 * the spelling, so a caller can tell a name meant as a Word constant from any other name when the
 * lookup fails.
 */
#include "MacroConstants.h"

#include "MacroNameTable.h"

namespace {

// One name and its value. Several names may share a value, as wdGoToNext and wdGoToRelative both
// give 2, since the lookup only goes from name to value.
struct TConstant {
    const char *Name;
    qint64 Value;
};

// Values as Word's object model documents them (WdUnits, WdMovementType, WdGoToItem, ...).
constexpr TConstant Constants[] = {
    // WdUnits
    {"wdCharacter", 1}, {"wdWord", 2}, {"wdSentence", 3}, {"wdParagraph", 4}, {"wdLine", 5},
    {"wdStory", 6}, {"wdScreen", 7}, {"wdSection", 8}, {"wdColumn", 9}, {"wdRow", 10},
    {"wdWindow", 11}, {"wdCell", 12}, {"wdCharacterFormatting", 13},
    {"wdParagraphFormatting", 14}, {"wdTable", 15}, {"wdItem", 16},
    // WdMovementType
    {"wdMove", 0}, {"wdExtend", 1},
    // WdGoToItem
    {"wdGoToBookmark", -1}, {"wdGoToSection", 0}, {"wdGoToPage", 1}, {"wdGoToTable", 2},
    {"wdGoToLine", 3}, {"wdGoToFootnote", 4}, {"wdGoToEndnote", 5}, {"wdGoToComment", 6},
    {"wdGoToField", 7}, {"wdGoToGraphic", 8}, {"wdGoToObject", 9}, {"wdGoToEquation", 10},
    {"wdGoToHeading", 11}, {"wdGoToPercent", 12},
    // WdGoToDirection
    {"wdGoToFirst", 1}, {"wdGoToLast", -1}, {"wdGoToNext", 2}, {"wdGoToRelative", 2},
    {"wdGoToPrevious", 3}, {"wdGoToAbsolute", 1},
    // WdInformation
    {"wdWithInTable", 12}, {"wdStartOfRangeRowNumber", 13}, {"wdEndOfRangeRowNumber", 14},
    {"wdMaximumNumberOfRows", 15}, {"wdStartOfRangeColumnNumber", 16},
    {"wdEndOfRangeColumnNumber", 17}, {"wdMaximumNumberOfColumns", 18},
    {"wdAtEndOfRowMarker", 31},
    // WdWordDialog
    {"wdDialogFormatFont", 174}, {"wdDialogFormatParagraph", 175},
    // WdFieldShading
    {"wdFieldShadingNever", 0}, {"wdFieldShadingAlways", 1}, {"wdFieldShadingWhenSelected", 2},
    // WdWindowState
    {"wdWindowStateNormal", 0}, {"wdWindowStateMaximize", 1}, {"wdWindowStateMinimize", 2},
    // WdSaveOptions
    {"wdDoNotSaveChanges", 0}, {"wdSaveChanges", -1}, {"wdPromptToSaveChanges", -2},
    // WdBreakType
    {"wdSectionBreakNextPage", 2}, {"wdSectionBreakContinuous", 3}, {"wdLineBreak", 6},
    {"wdPageBreak", 7}, {"wdColumnBreak", 8},
    // WdParagraphAlignment
    {"wdAlignParagraphLeft", 0}, {"wdAlignParagraphCenter", 1}, {"wdAlignParagraphRight", 2},
    {"wdAlignParagraphJustify", 3},
    // WdTableFieldSeparator
    {"wdSeparateByParagraphs", 0}, {"wdSeparateByTabs", 1}, {"wdSeparateByCommas", 2},
    {"wdSeparateByDefaultListSeparator", 3},
    // WdBorderType
    {"wdBorderTop", -1}, {"wdBorderLeft", -2}, {"wdBorderBottom", -3}, {"wdBorderRight", -4},
    {"wdBorderHorizontal", -5}, {"wdBorderVertical", -6},
};

} // namespace

bool FindWordConstant(const QString &name, qint64 *value)
{
    // A function-local static: the table is made from Constants on the first call and reused by
    // every later call, and C++ makes that first construction happen once even with concurrent
    // callers.
    static const auto table = MakeMacroNameTable(Constants);
    return FindMacroName(table, name, value);
}

bool LooksLikeWordConstant(const QString &name)
{
    // Needs a third character that is a letter: "wdCell" and "WDX" pass, "wd" is too short and
    // "wd2" fails on the digit. The prefix matches in either case.
    return name.size() > 2 && name.startsWith("wd", Qt::CaseInsensitive) && name[2].isLetter();
}
