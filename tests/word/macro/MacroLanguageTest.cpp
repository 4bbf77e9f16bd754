// The language in both dialects: small scripts with the calls they must make beside them.
// `Out x` is a command of the fake word processor, so "Out(3)" shows that x was 3.
#include "MacroTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// One script case: Name and Dialect build the test name, Body is wrapped into a Sub, and Expected
// is compared with CallsText, so "" means no call may be recorded at all.
struct TScript {
    const char *Name;
    TMacroDialect Dialect;
    const char *Body;
    const char *Expected; // the recorded calls, one per line
};

// Short aliases keep the table rows readable; WB is also what the name generator compares against
// to pick the dialect prefix.
constexpr TMacroDialect WB = TMacroDialect::WordBasic;
constexpr TMacroDialect VBA = TMacroDialect::Vba;

// Each Expected value follows from the engine's rules, for example "Out -2 ^ 2" gives -4, so ^
// binds tighter than unary minus, and "10 - 2 - 3" gives 5, so minus groups from the left. In "For
// i = 10 To 1 Step -4", i takes 10, 6 and 2, then holds -2 after the loop; a loop that is never
// entered ("For j = 1 To 0") leaves j at its start value of 1.
const TScript Scripts[] = {
    {"arithmetic and precedence", WB,
     "Out 1 + 2 * 3\nOut (1 + 2) * 3\nOut 7 \\ 2\nOut 7 Mod 3\nOut 7 / 2\nOut -2 ^ 2\nOut 2 - -1\n"
     "Out 10 - 2 - 3",
     "Out(7)\nOut(9)\nOut(3)\nOut(1)\nOut(3.5)\nOut(-4)\nOut(3)\nOut(5)"},
    {"strings and doubled quotes", WB,
     "a$ = \"say \"\"hi\"\"\"\nOut a$ + \"!\"\nOut Len(a$)\nOut \"\"",
     "Out(\"say \"hi\"!\")\nOut(8)\nOut(\"\")"},
    {"WordBasic truth is -1 and 0", WB,
     "Out 1 < 2\nOut \"b\" > \"a\"\nOut 1 = 2\nOut (1 < 2) And (2 < 3)\nOut Not 0\nOut 6 And 3\n"
     "Out 6 Or 3\nOut 2 <> 2 Or 3 >= 3",
     "Out(-1)\nOut(-1)\nOut(0)\nOut(-1)\nOut(-1)\nOut(2)\nOut(7)\nOut(-1)"},
    {"functions", WB,
     "Out Left$(\"abc\", 2)\nOut Mid$(\"abcdef\", 2, 3)\nOut Mid$(\"abc\", 2)\nOut Asc(\"A\")\n"
     "Out Chr$(66)\nOut Val(\" 12abc\")\nOut Val(\"007\")\nOut Val(\"-1.5\")\nOut Val(\"x\")\n"
     "Out Str$(5)\nOut Str$(-5)\nOut LTrim$(\"  x \")\nOut Trim(\"  x \")\nOut Abs(-3)\n"
     "Out LTrim$(Str$(12))\nOut Now() > 40000",
     "Out(\"ab\")\nOut(\"bcd\")\nOut(\"bc\")\nOut(65)\nOut(\"B\")\nOut(12)\nOut(7)\nOut(-1.5)\n"
     "Out(0)\nOut(\" 5\")\nOut(\"-5\")\nOut(\"x \")\nOut(\"x\")\nOut(3)\nOut(\"12\")\nOut(-1)"},
    {"variables start as 0 and empty text", WB, "Out n + 1\nOut s$ + \"x\"", "Out(1)\nOut(\"x\")"},
    {"If, Else and the one-line If", WB,
     "x = 2\nIf x = 1 Then\nOut \"one\"\nElse\nIf x = 2 Then Out \"two\" Else Out \"other\"\n"
     "End If\nIf x > 1 Then Out \"big\"\nIf x > 5 Then Out \"huge\"\nif x = 2 then\nOut \"lower\"\nend if",
     "Out(\"two\")\nOut(\"big\")\nOut(\"lower\")"},
    {"While", WB, "i = 0\nWhile i < 3\ni = i + 1\nOut i\nWend", "Out(1)\nOut(2)\nOut(3)"},
    {"For with Step, and a loop not entered", WB,
     "For i = 10 To 1 Step -4\nOut i\nNext i\nOut i\nFor j = 1 To 0\nOut \"never\"\nNext\nOut j",
     "Out(10)\nOut(6)\nOut(2)\nOut(-2)\nOut(1)"},
    {"Goto out of a For loop", WB,
     "For i = 1 To 5\nIf i = 3 Then Goto done\nOut i\nNext i\ndone:\nOut \"after\" + Str$(i)",
     "Out(1)\nOut(2)\nOut(\"after 3\")"},
    {"Goto into a While body", WB,
     "n = 1\nGoto inside\nWhile n < 3\nOut \"top\"\ninside:\nOut n\nn = n + 1\nWend\nOut \"end\"",
     "Out(1)\nOut(\"top\")\nOut(2)\nOut(\"end\")"},
    {"Goto to the Next of nested loops", WB,
     "For i = 0 To 2\nFor j = 0 To 2\nIf j = 1 Then Goto jend\nOut i * 10 + j\njend:\nNext j\nNext i",
     "Out(0)\nOut(2)\nOut(10)\nOut(12)\nOut(20)\nOut(22)"},
    {"a loop ended by setting its variable", WB,
     "For i = 0 To 9\nOut i\ni = 9\nNext i\nOut i", "Out(0)\nOut(10)"},
    {"dialog arguments and calls with parentheses", WB,
     "EditFind .Find = \"#^#\", .Direction = 0\nToolsMacro .Name=\"m\",.Run,.Show=3\n"
     "EditBookmark \"Temp\", .Add\nCharLeft(1, 1)\nCharRight\nx = SelInfo(12)\n"
     "EditGoTo .Destination=\"t\"+LTrim$(Str$(3))",
     "EditFind(Find=\"#^#\", Direction=0)\nToolsMacro(Name=\"m\", Run=1, Show=3)\n"
     "EditBookmark(\"Temp\", Add=1)\nCharLeft(1, 1)\nCharRight()\nSelInfo(12)\n"
     "EditGoTo(Destination=\"t3\")"},
    {"line continuation and comments", WB,
     "Out 1 + _\n  2\n' a comment\nOut \"it's\" ' a comment after a statement\nRem another",
     "Out(3)\nOut(\"it's\")"},
    {"labels and keywords match without case", WB,
     "GOTO Skip\nOut 1\nskip:\nfor i = 1 to 1\nout i\nnext I", "out(1)"},
    {"named arguments and call chains", VBA,
     "Selection.MoveRight Unit:=wdCell, Count:=2\nActiveDocument.Range(Start:=3, End:=5).Select\n"
     "x = Selection.Information(wdWithInTable)\nApplication.Run MacroName:=\"RepeatFind\"",
     "Selection.MoveRight(Unit=12, Count=2)\nActiveDocument.Range(Start=3, End=5)\n"
     "ActiveDocument.Range.Select()\nSelection.Information(12)\nRun(MacroName=\"RepeatFind\")"},
    {"nested With blocks", VBA,
     "With Selection\n.TypeText Text:=\"a\"\nWith .Font\n.Name = \"Arial\"\nEnd With\n"
     ".TypeText Text:=\"b\"\nEnd With",
     "Selection.TypeText(Text=\"a\")\nSelection.Font.Name=\"Arial\"\nSelection.TypeText(Text=\"b\")"},
    {"a parenthesised argument and a call written with parentheses", VBA,
     "With NormalTemplate\nSet v = .VBProject\n.VBProject.VBComponents.Remove (v)\n"
     ".VBProject.VBComponents.Add(1)\nEnd With\nNormalTemplate.VBProject.VBComponents.Remove(v)",
     "NormalTemplate.VBProject.VBComponents.Remove([NormalTemplate.VBProject])\n"
     "NormalTemplate.VBProject.VBComponents.Add(1)\n"
     "NormalTemplate.VBProject.VBComponents.Remove([NormalTemplate.VBProject])"},
    {"a method call inside a condition", VBA,
     "With Selection\nIf .MoveLeft (Unit:=wdCharacter,Count:=1,Extend:=wdMove)=0 Then Out \"no\"\n"
     "End With",
     "Selection.MoveLeft(Unit=1, Count=1, Extend=0)"},
    {"object variables", VBA,
     "Set dlg=Dialogs(wdDialogFormatFont)\ndlg.Font=\"Arial\"\ndlg.Bold=True\ndlg.Execute",
     "Dialogs(174)\nDialogs.Font=\"Arial\"\nDialogs.Bold=True\nDialogs.Execute()"},
    {"VBA Booleans, Empty and mixed types", VBA,
     "Out 1 < 2\nOut Not True\nOut True + 1\nOut \"a\" & 1\nOut \"2\" + 3\ny = Empty\nOut y\nOut y + 1\n"
     "s$ = 5\nOut s$ + \"x\"\nOut (1 < 2) And (3 > 4)\nOut 6 And 3",
     "Out(True)\nOut(False)\nOut(0)\nOut(\"a1\")\nOut(5)\nOut(Empty)\nOut(1)\nOut(\"5x\")\n"
     "Out(False)\nOut(2)"},
    {"Word constants", VBA, "Out wdStory\nOut wdGotoField\nOut wdBorderTop\nOut wdMaximumNumberOfRows",
     "Out(6)\nOut(7)\nOut(-1)\nOut(15)"},
    {"functions with and without $", VBA,
     "Out Trim(Str(1))\nOut Chr(9) = Chr$(9)\nOut Left(\"abc\", 1)\nOut Mid(\"abc\", 3, 5)",
     "Out(\"1\")\nOut(True)\nOut(\"a\")\nOut(\"c\")"},
    {"For Each over a collection", VBA, "For Each it In Items\nOut it\nNext\nOut \"done\"",
     "Items.Item(1)\nItems.Item(2)\nOut(\"a\")\nOut(\"b\")\nOut(\"done\")"},
    {"line continuation inside a condition", VBA,
     "With Selection\nWhile (.Start <> _\n.End) or _\n(.Start = 1)\nOut \"never\"\nWend\nEnd With",
     ""},
};

// Has no members of its own; each TScript in Scripts becomes one instance of
// MakesTheExpectedCalls.
class MacroLanguage : public ::testing::TestWithParam<TScript> {};

TEST_P(MacroLanguage, MakesTheExpectedCalls)
{
    const TScript &script = GetParam();
    // The fixture is built with lenient set to true, which is passed on to both fake roots.
    TMacroFixture fixture(true);
    // MoveLeft answers 1, so "If .MoveLeft(...)=0" is false and no Out("no") is recorded; only the
    // MoveLeft call itself appears.
    fixture.Application->Child("Selection")->Answer("MoveLeft", Variant(qint64(1)));
    // Start and End both answer 0, so the last script's condition, (0 <> 0) or (0 = 1), is false
    // and its While body never runs, which leaves Expected empty.
    fixture.Application->Child("Selection")->Answer("Start", Variant(qint64(0)));
    fixture.Application->Child("Selection")->Answer("End", Variant(qint64(0)));
    // The collection records into the same Calls list, which is why Items.Item(1) and
    // Items.Item(2) appear in Expected before the loop's Out lines.
    fixture.Application->Answer("Items",
                                Variant(TAutoObjectPtr(FakeCollection("Items", fixture.Calls,
                                                                      {Variant("a"), Variant("b")}))));
    // x = SelInfo(12) needs an answer to assign, even though only the call itself is checked.
    fixture.WordBasic->Answer("SelInfo", Variant(qint64(0)));
    fixture.Run(script.Dialect, QString::fromUtf8(script.Body));
    // The whole recorded sequence must match, including its order and the call spelling the engine
    // produces, such as "out(1)" written in lower case.
    EXPECT_EQ(fixture.CallsText(), QString::fromUtf8(script.Expected));
    // An empty log proves that no script line caused a logged error, even where the calls happen
    // to match.
    EXPECT_EQ(fixture.LogText(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Scripts, MacroLanguage, ::testing::ValuesIn(Scripts),
                         [](const ::testing::TestParamInfo<TScript> &info) {
                             // The dialect prefix keeps the names unique across dialects.
                             // GTestCaseName turns every non-alphanumeric character into '_', so
                             // "WordBasic While" becomes "WordBasic_While", a name gtest accepts.
                             return GTestCaseName(std::string(info.param.Dialect == WB ? "WordBasic " : "Vba ")
                                                  + info.param.Name);
                         });

TEST(MacroLanguage, VbaNowIsADateAndStringVariablesHoldText)
{
    TMacroFixture fixture;
    // The handler checks the runtime types of the passed values instead of recording a call, and
    // returns an empty value.
    fixture.Application->On("Keep", [](TInvokeKind, const TCallArgs &args) {
        EXPECT_EQ(args.Positional.value(0).type(), Variant::Type::Date);
        EXPECT_EQ(args.Positional.value(1).type(), Variant::Type::String);
        return Variant();
    });
    // In VBA, Now without parentheses must give a Date, and assigning 12 to n$ must store a
    // String.
    fixture.Run(VBA, "d = Now\nn$ = 12\nKeep d, n$");
    EXPECT_EQ(fixture.LogText(), QStringList());
}

} // namespace
