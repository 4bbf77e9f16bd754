// The members of VBA's Selection object: moving (MoveRight, MoveLeft, MoveUp, Move, HomeKey,
// EndKey, StartOf, SelectRow, Goto), reading (Start, End, Text, Range, Information), typing
// (TypeText, TypeParagraph, InsertParagraphAfter, InsertBreak), ConvertToTable, and the objects
// of the selection (Find, Tables, Rows, Columns, Borders, Font, Paragraphs, Fields).
//
// Units and other arguments take Word's constants. A unit a member does not move by is refused
// as a bad argument. MoveRight and Move by cells append a row in the table's last cell when
// called as a statement; as functions (their result used) they never do.
#include "FieldsObject.h"
#include "FindObject.h"
#include "FormatObjects.h"
#include "Marks.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "RangeObject.h"
#include "SelectionObject.h"
#include "SelectionState.h"
#include "TableMoves.h"
#include "TableObjects.h"
#include "TextMoves.h"
#include "Typing.h"

#include <cmath>
#include <cstdlib>

// Names as static strings: no conversion on every call.
using namespace Qt::StringLiterals;

namespace {

// WdUnits.
enum : qint64 { wdCharacter = 1, wdWord = 2, wdParagraph = 4, wdLine = 5, wdStory = 6, wdColumn = 9, wdRow = 10, wdCell = 12 };
// WdGoToItem and WdGoToDirection.
enum : qint64 { wdGoToTable = 2, wdGoToField = 7, wdGoToAbsolute = 1, wdGoToNext = 2 };
// The value of Extend that asks a move to extend the selection. Extend's default is 0, so a call
// that leaves it out moves.
constexpr qint64 wdExtend = 1;
// InsertBreak accepts this type and wdLineBreak, typed as a form feed (0x0C) and a vertical tab
// (0x0B) respectively.
constexpr qint64 wdPageBreak = 7;
constexpr qint64 wdLineBreak = 6;
// The only numeric Separator ConvertToTable accepts. A string separator must be a tab character
// itself.
constexpr qint64 wdSeparateByTabs = 1;

// Marked noreturn, so a member lambda can end on this call without a return statement after it.
[[noreturn]] void BadUnit(const QString &member, qint64 unit)
{
    throw EOleError(QString("%1 does not move by the unit %2").arg(member).arg(unit), TOleErrorKind::BadArgument);
}

// Objects made from the selection are bound to the app's active document, through this pointer.
THostDocumentPtr ActiveDocumentPtr(TSelectionObject &self)
{
    return self.App().RequireActiveDocument();
}

// Reads Extend by name or at position `index`. It is true only for wdExtend, so a missing argument
// or any other value means move.
bool ExtendArg(const TCallArgs &args, int index)
{
    return WholeArg(args, u"Extend"_s, index, 0) == wdExtend;
}

// Used for units whose moves cannot extend: asking them to extend throws instead of being ignored.
void RefuseExtend(const QString &member, const TCallArgs &args, int index)
{
    if (ExtendArg(args, index))
        throw EOleError(QString("%1 does not extend by this unit").arg(member), TOleErrorKind::BadArgument);
}

// Steps `count` cells (back when negative); returns the cells stepped.
int StepCells(TWordApp &app, THostDocument &document, int count, bool mayAppend, const QString &member)
{
    // Counts the cells actually stepped, stopping at the first refused step. For example, with
    // count -3 the loop tries three backward steps; if the second fails, the result is 1. The
    // result is never negative, so callers that report a direction negate it themselves.
    int moved = 0;
    for (int i = 0; i < std::abs(count); ++i) {
        // Only forward steps get `mayAppend`; a backward step never appends.
        const bool stepped = count > 0 ? StepToNextCell(app, document, mayAppend, member)
                                       : StepToPreviousCell(document, member);
        if (!stepped)
            break;
        ++moved;
    }
    return moved;
}

// The characters an insertion point or a start travelled by a move to a row's edge.
Variant Travelled(THostDocument &document, int before)
{
    // The absolute distance, so moves either way report a positive count. For example, a start at
    // 40 that goes to a row start at 32 gives 8.
    return Variant(qint64(std::abs(CurrentSelection(document).Start - before)));
}

// HomeKey and EndKey: to an end of the document (wdStory) or of the row (wdRow).
void RegisterKey(TCommandTable<TSelectionObject> &t, const QString &name, int (*story)(THostDocument &, bool),
                 void (*row)(THostDocument &, const QString &))
{
    const QString member = "Selection." + name;
    t.Method(name, {"Unit", "Extend"}, [member, story, row](TSelectionObject &self, const TCallArgs &args) {
        THostDocument &document = self.Document();
        // The default unit wdLine is neither wdStory nor wdRow, so HomeKey or EndKey without Unit
        // is refused as a bad unit.
        const qint64 unit = WholeArg(args, u"Unit"_s, 0, wdLine);
        if (unit == wdStory)
            return Variant(qint64(story(document, ExtendArg(args, 1))));
        if (unit != wdRow)
            BadUnit(member, unit);
        RefuseExtend(member, args, 1);
        // The start is read before the row move so that Travelled can measure it.
        const int before = CurrentSelection(document).Start;
        row(document, member);
        return Travelled(document, before);
    });
}

void RegisterMoves(TCommandTable<TSelectionObject> &t)
{
    t.Method("MoveRight", {"Unit", "Count", "Extend"}, [](TSelectionObject &self, const TCallArgs &args) {
        THostDocument &document = self.Document();
        const qint64 unit = WholeArg(args, u"Unit"_s, 0, wdCharacter);
        // Count is truncated to int before use. MoveLeft and Move do the same.
        const int count = int(WholeArg(args, u"Count"_s, 1, 1));
        if (unit == wdCharacter)
            return Variant(qint64(MoveByCharacters(document, count, ExtendArg(args, 2))));
        if (unit == wdCell) {
            RefuseExtend(u"Selection.MoveRight"_s, args, 2);
            // `!args.ResultUsed` is what lets a statement call append a row and keeps a function
            // call from appending.
            return Variant(qint64(StepCells(self.App(), document, count, !args.ResultUsed, u"Selection.MoveRight"_s)));
        }
        // Throws, so control never falls off the end of the lambda.
        BadUnit(u"Selection.MoveRight"_s, unit);
    });
    t.Method("MoveLeft", {"Unit", "Count", "Extend"}, [](TSelectionObject &self, const TCallArgs &args) {
        THostDocument &document = self.Document();
        const qint64 unit = WholeArg(args, u"Unit"_s, 0, wdCharacter);
        const int count = int(WholeArg(args, u"Count"_s, 1, 1));
        if (unit == wdCharacter)
            return Variant(qint64(MoveByCharacters(document, -count, ExtendArg(args, 2))));
        if (unit == wdWord)
            return Variant(qint64(MoveWordsLeft(document, count, ExtendArg(args, 2))));
        if (unit == wdCell) {
            RefuseExtend(u"Selection.MoveLeft"_s, args, 2);
            // The count is negated for a backward step, and false is passed, so moving left by
            // cells never appends.
            return Variant(qint64(StepCells(self.App(), document, -count, false, u"Selection.MoveLeft"_s)));
        }
        BadUnit(u"Selection.MoveLeft"_s, unit);
    });
    t.Method("MoveUp", {"Unit", "Count", "Extend"}, [](TSelectionObject &self, const TCallArgs &args) {
        const qint64 unit = WholeArg(args, u"Unit"_s, 0, wdLine);
        // Only paragraphs are accepted, and the default wdLine is refused.
        if (unit != wdParagraph)
            BadUnit(u"Selection.MoveUp"_s, unit);
        return Variant(qint64(MoveParagraphsUp(self.Document(), int(WholeArg(args, u"Count"_s, 1, 1)), ExtendArg(args, 2))));
    });
    // Move collapses the selection towards the move and then moves `Count` units.
    t.Method("Move", {"Unit", "Count"}, [](TSelectionObject &self, const TCallArgs &args) {
        THostDocument &document = self.Document();
        const qint64 unit = WholeArg(args, u"Unit"_s, 0, wdCharacter);
        const int count = int(WholeArg(args, u"Count"_s, 1, 1));
        switch (unit) {
        case wdCharacter: {
            const TRange s = CurrentSelection(document);
            // The selection collapses to its end for a zero or positive count and to its start for
            // a negative one, before any step is taken.
            SelectInsertionPoint(document, count >= 0 ? s.End : s.Start);
            // For a negative count the value MoveByCharacters returns is negated, as the row and
            // cell cases below do with their step counts.
            return Variant(qint64(count >= 0 ? MoveByCharacters(document, count, false)
                                             : -MoveByCharacters(document, count, false)));
        }
        case wdRow: {
            const int moved = MoveByRows(document, count, u"Selection.Move"_s);
            // A backward move of two rows that takes both steps gives -2.
            return Variant(qint64(count >= 0 ? moved : -moved));
        }
        case wdCell: {
            // As in MoveRight, only a statement call may append a row in the last cell.
            const int moved = StepCells(self.App(), document, count, !args.ResultUsed, u"Selection.Move"_s);
            return Variant(qint64(count >= 0 ? moved : -moved));
        }
        default: BadUnit(u"Selection.Move"_s, unit);
        }
    });
    // HomeKey pairs the document-start move with the row-start move; EndKey pairs the two end
    // moves.
    RegisterKey(t, "HomeKey", MoveToDocumentStart, GoToStartOfRow);
    RegisterKey(t, "EndKey", MoveToDocumentEnd, GoToEndOfRow);
    t.Method("StartOf", {"Unit", "Extend"}, [](TSelectionObject &self, const TCallArgs &args) {
        THostDocument &document = self.Document();
        // The default unit wdWord is refused below. Extend is checked first, so a bad unit with
        // wdExtend reports the extend error instead.
        const qint64 unit = WholeArg(args, u"Unit"_s, 0, wdWord);
        if (unit == wdStory)
            return Variant(qint64(MoveToDocumentStart(document, ExtendArg(args, 1))));
        RefuseExtend(u"Selection.StartOf"_s, args, 1);
        const int before = CurrentSelection(document).Start;
        if (unit == wdRow)
            GoToStartOfRow(document, u"Selection.StartOf"_s);
        else if (unit == wdColumn)
            GoToStartOfColumn(document, u"Selection.StartOf"_s);
        else
            BadUnit(u"Selection.StartOf"_s, unit);
        return Travelled(document, before);
    });
    t.Method("SelectRow", {}, [](TSelectionObject &self, const TCallArgs &) {
        SelectRowOfSelection(self.Document(), u"Selection.SelectRow"_s);
        return Variant();
    });
    // Tables by number (wdGoToAbsolute), the next field of a type (wdGoToNext with Name).
    t.Method("Goto", {"What", "Which", "Count", "Name"}, [](TSelectionObject &self, const TCallArgs &args) {
        THostDocument &document = self.Document();
        // What is required. Which defaults to wdGoToNext, so Goto(wdGoToField) alone goes to the
        // next field, while tables need Which = wdGoToAbsolute given explicitly.
        const qint64 what = RequiredArg(args, u"Selection.Goto"_s, u"What"_s, 0).ToInteger();
        const qint64 which = WholeArg(args, u"Which"_s, 1, wdGoToNext);
        if (what == wdGoToTable && which == wdGoToAbsolute)
            GoToTable(document, int(WholeArg(args, u"Count"_s, 2, 1)));
        else if (what == wdGoToField && which == wdGoToNext)
            GoToNextField(document, args.Get("Name", 3).ToString());
        else
            throw EOleError(QString("Selection.Goto does not go to item %1 by direction %2").arg(what).arg(which),
                            TOleErrorKind::BadArgument);
        // The result is a Range over wherever the selection stands after the jump.
        const TRange s = CurrentSelection(document);
        return self.Make<TRangeObject>(ActiveDocumentPtr(self), s.Start, s.End);
    });
}

void RegisterReadsAndTyping(TCommandTable<TSelectionObject> &t)
{
    t.Property(
        "Start", [](TSelectionObject &self) { return Variant(qint64(CurrentSelection(self.Document()).Start)); },
        [](TSelectionObject &self, const Variant &v) {
            const TRange s = CurrentSelection(self.Document());
            const int start = int(v.ToInteger());
            SelectRange(self.Document(), start, std::max(start, s.End));
        });
    t.Property(
        "End", [](TSelectionObject &self) { return Variant(qint64(CurrentSelection(self.Document()).End)); },
        [](TSelectionObject &self, const Variant &v) {
            // Setting End mirrors Start: from 10..20, End = 5 gives 5..5 and End = 30 gives
            // 10..30.
            const TRange s = CurrentSelection(self.Document());
            const int end = int(v.ToInteger());
            SelectRange(self.Document(), std::min(s.Start, end), end);
        });
    t.Property("Text", [](TSelectionObject &self) { return Variant(SelectionText(self.Document())); });
    t.Property("Range", [](TSelectionObject &self) {
        const TRange s = CurrentSelection(self.Document());
        return self.Reused<TRangeObject>(ActiveDocumentPtr(self), s.Start, s.End);
    });
    t.Method("Information", {"Type"}, [](TSelectionObject &self, const TCallArgs &args) {
        const qint64 type = RequiredArg(args, u"Selection.Information"_s, u"Type"_s, 0).ToInteger();
        const std::optional<qint64> answer = SelectionInformation(self.Document(), type);
        // Types SelectionInformation does not answer are refused as bad arguments.
        if (!answer)
            throw EOleError(QString("Selection.Information(%1) is not available").arg(type), TOleErrorKind::BadArgument);
        // Type 12 is returned as a Boolean, with any nonzero answer true; every other type is
        // returned as a number.
        return type == 12 ? Variant(*answer != 0) : Variant(*answer);
    });
    t.Method("TypeText", {"Text"}, [](TSelectionObject &self, const TCallArgs &args) {
        TypeText(self.App(), self.Document(), RequiredArg(args, u"Selection.TypeText"_s, u"Text"_s, 0).ToString());
        return Variant();
    });
    t.Method("TypeParagraph", {}, [](TSelectionObject &self, const TCallArgs &) {
        // A paragraph is typed as a carriage return through the same path as TypeText.
        TypeText(self.App(), self.Document(), "\r");
        return Variant();
    });
    t.Method("InsertParagraphAfter", {}, [](TSelectionObject &self, const TCallArgs &) {
        InsertParagraphAfterSelection(self.Document());
        return Variant();
    });
    t.Method("InsertBreak", {"Type"}, [](TSelectionObject &self, const TCallArgs &args) {
        const qint64 type = WholeArg(args, u"Type"_s, 0, wdPageBreak);
        if (type != wdPageBreak && type != wdLineBreak)
            throw EOleError(QString("Selection.InsertBreak: break type %1 is not available").arg(type),
                            TOleErrorKind::BadArgument);
        TypeText(self.App(), self.Document(), QString(QChar(type == wdPageBreak ? 0x0C : 0x0B)));
        return Variant();
    });
    // Tab-separated text only; the width is in points.
    t.Method("ConvertToTable", {"Separator", "NumRows", "NumColumns", "InitialColumnWidth"},
             [](TSelectionObject &self, const TCallArgs &args) {
                 const Variant separator = args.Get("Separator", 0, qint64(wdSeparateByTabs));
                 // A string Separator must be exactly a tab. A numeric one must equal
                 // wdSeparateByTabs, and its default does.
                 if (!(separator.IsString() ? separator.ToString() == "\t" : separator.ToInteger() == wdSeparateByTabs))
                     throw EOleError("Selection.ConvertToTable converts tab-separated text only", TOleErrorKind::BadArgument);
                 // NumRows lies in 0..32767 and NumColumns in 0..63, each defaulting to 0;
                 // out-of-range values are refused by WholeArgIn.
                 const int rows = int(WholeArgIn(args, u"Selection.ConvertToTable"_s, u"NumRows"_s, 1, 0, 0, 32767));
                 const int columns = int(WholeArgIn(args, u"Selection.ConvertToTable"_s, u"NumColumns"_s, 2, 0, 0, 63));
                 const double width = args.Get("InitialColumnWidth", 3, 0.0).ToDouble();
                 if (width < 0 || width > 1584)
                     throw EOleError("Selection.ConvertToTable: InitialColumnWidth must lie between 0 and 1584 points",
                                     TOleErrorKind::BadArgument);
                 // The width is converted from points to twentieths of a point and rounded. For
                 // example, 72 points gives 1440, and the upper bound of 1584 points gives 31680.
                 QTextTable *table = ConvertSelectionToTable(self.Document(), columns, rows, int(std::lround(width * 20)));
                 // The new table comes back as a Table object bound to the active document.
                 return self.Make<TWordTableObject>(ActiveDocumentPtr(self), table);
             });
}

void RegisterSelectionObjects(TCommandTable<TSelectionObject> &t)
{
    t.Property("Find", [](TSelectionObject &self) { return self.Make<TFindObject>(ActiveDocumentPtr(self)); });
    t.Property("Tables", [](TSelectionObject &self) {
        return self.Make<TTablesObject>(ActiveDocumentPtr(self), TablesOfSelection(self.Document()));
    });
    // Rows is built from KeptOrSelectedCells, whereas Columns and Borders take SelectedCells.
    t.Property("Rows", [](TSelectionObject &self) {
        return self.Make<TRowsObject>(ActiveDocumentPtr(self), KeptOrSelectedCells(self.Document(), u"Selection.Rows"_s));
    });
    t.Property("Columns", [](TSelectionObject &self) {
        return self.Make<TColumnsObject>(ActiveDocumentPtr(self), SelectedCells(self.Document(), u"Selection.Columns"_s));
    });
    t.Property("Borders", [](TSelectionObject &self) {
        return self.Make<TBordersObject>(ActiveDocumentPtr(self), SelectedCells(self.Document(), u"Selection.Borders"_s));
    });
    // Font, Paragraphs and Fields are bound only to the active document and take nothing from the
    // current selection.
    t.Property("Font", [](TSelectionObject &self) { return self.Make<TFontObject>(ActiveDocumentPtr(self)); });
    t.Property("Paragraphs", [](TSelectionObject &self) { return self.Make<TParagraphsObject>(ActiveDocumentPtr(self)); });
    t.Property("Fields", [](TSelectionObject &self) { return self.Make<TFieldsObject>(ActiveDocumentPtr(self)); });
}

} // namespace

void RegisterSelectionModelMembers()
{
    auto &t = TSelectionObject::Commands();
    RegisterMoves(t);
    RegisterReadsAndTyping(t);
    RegisterSelectionObjects(t);
}
