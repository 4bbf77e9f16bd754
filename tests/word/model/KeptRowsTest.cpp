// Rows a macro appends to a table and types into are kept out of the document until something
// else looks at it: every sequence of steps leaves the document, the selection and the format
// waiting at it as the same steps do with a look at the selection after each (which makes the
// rows at once), after some of them, or never, in both dialects; and as the WordBasic steps do
// as calls from outside a macro, where nothing is kept.
#include "ModelTestSupport.h"
#include "WordHostFixture.h"
#include "SelectionState.h"
#include "Typing.h"

#include <QTextTable>
#include <algorithm>
#include <functional>

namespace {

enum TStep {
    Step,          // on to the next cell, appending a row from the last one
    StepNoAppend,  // the function form: never appends
    Back,          // the cell before
    WingDings,     // the font of what is typed next
    FontDialog,    // the Format Font dialog with a font, size and bold for what is typed next
    TypeA,
    TypeB,
    TypeSymbol,    // one WingDings character
    TypeNothing,   // an empty value
    TypeParagraph, // text with a paragraph mark in it
    SelectTable,   // the whole table
    KeepTogether,  // the selected rows kept from breaking across pages
    TableDone,     // the fill's last lines: the whole table kept together, then behind it
    HoldTable,     // a variable holds the table (VBA)
    UseHeldTable,  // the held table's rows allowed to break across pages again (VBA)
    SelectTitle,   // the selection set in the paragraph before the table
    WriteLength,   // the document's length typed at its end, as read then
    DeleteRow,     // the selection's row deleted
    ReadKeep,      // whether the selection's rows may break across pages, typed at the end (VBA)
};

QStringList Lines(TMacroDialect dialect, TStep step)
{
    const bool wb = dialect == TMacroDialect::WordBasic;
    const auto type = [&](const QString &expression) {
        return QStringList{(wb ? "Insert " : "Selection.TypeText Text:=") + expression};
    };
    switch (step) {
    case Step: return {wb ? "NextCell" : "Selection.MoveRight Unit:=wdCell"};
    case StepNoAppend: return {wb ? "a = NextCell()" : "a = Selection.Move(Unit:=wdCell,Count:=1)"};
    case Back: return {wb ? "PrevCell" : "Selection.MoveLeft Unit:=wdCell"};
    case WingDings:
        if (wb)
            return {"FormatFont .Font=\"WingDings\""};
        return {"With Selection.Font", ".Name=\"WingDings\"", "End With"};
    case FontDialog:
        if (wb)
            return {"FormatFont .Font=\"Arial\",.Points=14,.Bold=1"};
        return {"Set dlg=Dialogs(wdDialogFormatFont)", "dlg.Font=\"Arial\"", "dlg.Points=14", "dlg.Bold=1", "dlg.Execute"};
    case TypeA: return type("\"alpha\"");
    case TypeB: return type("\"beta 2\"");
    case TypeSymbol: return type(wb ? "Chr$(252)" : "Chr(252)");
    case TypeNothing: return type("\"\"");
    case TypeParagraph: return type(wb ? "\"one\" + Chr$(13) + \"two\"" : "\"one\" & Chr(13) & \"two\"");
    case SelectTable: return {wb ? "TableSelectTable" : "Selection.Tables.Item(1).Select"};
    case KeepTogether: return {wb ? "TableRowHeight .AllowRowSplit=0" : "Selection.Rows.AllowBreakAcrossPages=False"};
    case TableDone:
        if (wb)
            return {"TableSelectTable", "TableRowHeight .AllowRowSplit=0", "EndOfRow", "TableSelectRow", "CharRight"};
        return {"With Selection", ".Tables.Item(1).Select", ".Rows.AllowBreakAcrossPages=False",
                ".EndKey Unit:=wdRow,Extend:=wdMove", ".SelectRow", ".MoveRight Unit:=wdCharacter,Count:=1", "End With"};
    case HoldTable: return wb ? QStringList() : QStringList{"Set held = Selection.Tables.Item(1)"};
    case UseHeldTable: return wb ? QStringList() : QStringList{"held.Rows.AllowBreakAcrossPages = True"};
    case SelectTitle: return {wb ? "SetSelRange 2, 2" : "Selection.Start = 2"};
    case WriteLength:
        if (wb)
            return {"a$ = GetText$(0, 500)", "EndOfDocument", "Insert Str$(Len(a$))"};
        return {"n = ActiveDocument.Content.End", "Selection.EndKey Unit:=wdStory", "Selection.TypeText Text:=Str(n)"};
    case DeleteRow: return {wb ? "TableDeleteRow" : "Selection.Rows.Delete"};
    case ReadKeep:
        if (wb)
            return {};
        return {"k = Selection.Rows.AllowBreakAcrossPages", "Selection.EndKey Unit:=wdStory", "Selection.TypeText Text:=Str(k)"};
    }
    return {};
}

// A record of the fill: a value into each of three cells, the first with the dialog's font,
// the second in WingDings, stepping on between them.
std::vector<TStep> Record()
{
    return {Step, FontDialog, TypeA, Step, WingDings, TypeSymbol, Step, TypeB};
}

std::vector<TStep> Records(int count)
{
    std::vector<TStep> steps;
    for (int i = 0; i < count; ++i)
        for (TStep s : Record())
            steps.push_back(s);
    return steps;
}

std::vector<TStep> Join(std::initializer_list<std::vector<TStep>> parts)
{
    std::vector<TStep> all;
    for (const std::vector<TStep> &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class KeptRowsTest : public TModelTest {
protected:
    struct TState {
        QString Text;
        QByteArray Rtf;
        TRange Selection;
        int Rows = 0;
        TCharFormat Typing; // what typing at the selection gets
        bool Waiting = false;
    };

    // The steps as one macro, a look at the selection after the steps whose indices `looks`
    // holds (-1: after every step), on a fresh copy of the blank with the selection in its
    // table's last cell.
    THostDocument &OpenBlank()
    {
        for (const THostDocumentPtr &open : App.Documents())
            App.CloseDocument(open, TSaveChoice::DoNotSave);
        THostDocument &document = Open(Rtf(Paragraph("Head") + TableRow({"h1", "h2", "h3"}) +
                                           TableRow({"x", "y", "z"}) + Paragraph("tail")));
        QTextTable *table = document.Model().Tables().value(0);
        const TRange last = document.Model().CellRange(table, 1, 2);
        Select(last.End, last.End);
        return document;
    }

    TState StateOf(THostDocument &document)
    {
        TState state;
        state.Typing = SelectionCharFormat(document);
        state.Waiting = PendingFormat(document).has_value();
        state.Text = Text();
        state.Rtf = document.Model().ToRtf();
        state.Selection = Sel();
        // typing over the whole table takes the table away
        QTextTable *table = document.Model().Tables().value(0);
        state.Rows = table ? document.Model().RowCount(table) : 0;
        return state;
    }

    // The steps as one macro, with a look at the selection after each step `lookAfter` names,
    // on a fresh copy of the blank with the selection in its table's last cell.
    TState Run(TMacroDialect dialect, const std::vector<TStep> &steps, const std::function<bool(int)> &lookAfter)
    {
        THostDocument &document = OpenBlank();
        QStringList lines;
        for (int i = 0; i < int(steps.size()); ++i) {
            lines << Lines(dialect, steps[i]);
            if (lookAfter(i))
                lines << (dialect == TMacroDialect::WordBasic ? "look = GetSelStartPos()" : "look = Selection.Start");
        }
        RunBody(dialect, lines);
        return StateOf(document);
    }

    // The WordBasic steps as calls from outside any macro, where nothing is kept, then a macro
    // of nothing, whose end drops an untouched row as the end of the steps' own macro does.
    TState RunAsCalls(const std::vector<TStep> &steps)
    {
        THostDocument &document = OpenBlank();
        const auto insert = [&](const QString &text) { WB("Insert", {text}); };
        for (TStep step : steps) {
            switch (step) {
            case Step: WB("NextCell"); break;
            case Back: WB("PrevCell"); break;
            case WingDings: WB("FormatFont", Named({{"Font", "WingDings"}})); break;
            case FontDialog: WB("FormatFont", Named({{"Font", "Arial"}, {"Points", 14}, {"Bold", 1}})); break;
            case TypeA: insert("alpha"); break;
            case TypeB: insert("beta 2"); break;
            case TypeSymbol: insert(QString(QChar(252))); break;
            case TypeNothing: insert(""); break;
            case TypeParagraph: insert("one\rtwo"); break;
            case SelectTable: WB("TableSelectTable"); break;
            case KeepTogether: WB("TableRowHeight", Named({{"AllowRowSplit", 0}})); break;
            case TableDone:
                for (const char *command : {"TableSelectTable", "EndOfRow", "TableSelectRow", "CharRight"}) {
                    WB(command);
                    if (QByteArray(command) == "TableSelectTable")
                        WB("TableRowHeight", Named({{"AllowRowSplit", 0}}));
                }
                break;
            case SelectTitle: WB("SetSelRange", {2, 2}); break;
            case DeleteRow: WB("TableDeleteRow"); break;
            case ReadKeep: break; // VBA only
            case WriteLength: {
                const qint64 length = WB("GetText$", {0, 500}).ToString().size();
                WB("EndOfDocument");
                insert(" " + QString::number(length));
                break;
            }
            case StepNoAppend: // a function's form: not a call from outside
            case HoldTable:    // no objects in WordBasic
            case UseHeldTable: break;
            }
        }
        RunBody(TMacroDialect::WordBasic, {});
        return StateOf(document);
    }

    void ExpectSame(const TState &a, const TState &b, const std::string &what)
    {
        EXPECT_EQ(a.Text.toStdString(), b.Text.toStdString()) << what;
        EXPECT_EQ(a.Rtf, b.Rtf) << what;
        EXPECT_EQ(a.Selection, b.Selection) << what;
        EXPECT_EQ(a.Rows, b.Rows) << what;
        EXPECT_EQ(a.Typing, b.Typing) << what;
        EXPECT_EQ(a.Waiting, b.Waiting) << what;
    }
};

} // namespace

TEST_F(KeptRowsTest, StepsLeaveWhatTheyLeaveWithALookAfterEach)
{
    struct TCase {
        const char *Name;
        std::vector<TStep> Steps;
        int Rows; // the table's rows at the end
    };
    const TCase cases[] = {
        {"records", Records(3), 5},
        {"many records", Records(70), 72},
        {"a row appended and left untouched goes when the macro ends", Join({Records(2), {Step}}), 4},
        {"stepping on from an untouched row stays in it", Join({Records(1), {Step, Step, Step, Step, TypeA}}), 4},
        {"a format left waiting", Join({Records(1), {Step, TypeA, Step, WingDings}}), 4},
        {"a format waiting as the step goes on", Join({Records(1), {Step, WingDings, Step, TypeA}}), 4},
        {"typing twice into a cell", Join({{Step, TypeA, TypeB, Step, WingDings, TypeA, WingDings, TypeSymbol}}), 3},
        {"empty values", Join({{Step, TypeNothing, Step, TypeNothing, Step, TypeNothing, Step, TypeNothing}}), 4},
        {"a value of two paragraphs", Join({{Step, TypeParagraph, Step, TypeA}, Records(1)}), 4},
        {"the function form at the last cell", Join({Records(2), {StepNoAppend, TypeA}}), 4},
        {"back a cell", Join({Records(1), {Step, TypeA, Step, Back, TypeB, Step, Step, TypeA}}), 4},
        {"the fill's end", Join({Records(70), {TableDone}}), 72},
        {"the whole table kept together, then typed over", Join({Records(3), {SelectTable, KeepTogether, TypeA}}), 0},
        {"the whole table selected twice", Join({Records(3), {SelectTable, SelectTable, KeepTogether, Step}}), 5},
        {"a kept row kept together", Join({Records(2), {KeepTogether, Step, TypeA}}), 5},
        {"the whole table with an untouched row", Join({Records(2), {Step, SelectTable, KeepTogether}}), 4},
        {"the selection set elsewhere as an untouched row waits", Join({Records(1), {Step, SelectTitle, WriteLength}}), 3},
        {"the selection set elsewhere", Join({Records(2), {SelectTitle, WriteLength}}), 4},
        // enough rows that the table is made anew: nothing asked for before that may be used after
        {"many records, the row deleted", Join({Records(70), {DeleteRow, Step, TypeA}}), 71},
        {"many records, the kept row kept together", Join({Records(70), {KeepTogether, Step, TypeA}}), 73},
        {"many records, the whole table with an untouched row", Join({Records(70), {Step, SelectTable, KeepTogether}}), 72},
        {"many records, the flag read", Join({Records(70), {ReadKeep}}), 72},
        {"a table held while its rows are kept", Join({Records(70), {HoldTable}, Records(1), {TableDone, UseHeldTable}}), 73},
    };
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba})
        for (const TCase &c : cases) {
            const std::string name = std::string(DialectName(dialect)) + ", " + c.Name;
            SCOPED_TRACE(name);
            const int half = int(c.Steps.size()) / 2;
            const TState each = Run(dialect, c.Steps, [](int) { return true; });
            EXPECT_EQ(each.Rows, c.Rows) << name;
            if (c.Steps.back() == TableDone) {
                EXPECT_EQ(each.Rtf.count("\\trkeep"), c.Rows) << name;
            } else if (c.Steps.back() == UseHeldTable) { // the variable still names the table
                EXPECT_EQ(each.Rtf.count("\\trkeep"), dialect == TMacroDialect::Vba ? 0 : c.Rows) << name;
            }
            ExpectSame(Run(dialect, c.Steps, [](int) { return false; }), each, name + ", no look");
            ExpectSame(Run(dialect, c.Steps, [&](int i) { return i == 1 || i == half; }), each, name + ", two looks");
            const bool asCalls = std::find(c.Steps.begin(), c.Steps.end(), StepNoAppend) == c.Steps.end();
            if (dialect == TMacroDialect::WordBasic && asCalls)
                ExpectSame(RunAsCalls(c.Steps), each, name + ", as calls from outside a macro");
        }
}
