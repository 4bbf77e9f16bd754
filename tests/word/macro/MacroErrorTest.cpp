// Errors: what `On Error Resume Next` logs for each kind, what ends a macro without it, the
// messages of syntax errors, and the log file's own format.
#include "MacroCompiler.h"
#include "MacroErrorLog.h"
#include "MacroTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr TMacroDialect WB = TMacroDialect::WordBasic;
constexpr TMacroDialect VBA = TMacroDialect::Vba;

// A strict word processor: it knows Out, Selection.MoveRight (taking Unit and Count), a Fail
// command that refuses its call, a Soft command that fails as FailCall does, a Bad command that
// refuses its argument, Items.Item, and
// RunText, which compiles and runs the text it is given as macro "inner".
struct TStrictFixture : TMacroFixture {
    TStrictFixture()
    {
        auto selection = Application->Child("Selection");
        selection->On("MoveRight", [](TInvokeKind, const TCallArgs &args) {
            // QString::compare returns 0 on a match, so a name throws only when it differs from
            // both Unit and Count in any case. The call is still logged, as the unknown-argument
            // case shows with Bogus=2 among its calls.
            for (const TNamedArg &a : args.Named)
                if (a.Name.compare("Unit", Qt::CaseInsensitive) && a.Name.compare("Count", Qt::CaseInsensitive))
                    throw EOleError("MoveRight has no argument " + a.Name, TOleErrorKind::UnknownArgument);
            return Variant(qint64(1));
        });
        for (auto root : {WordBasic, Application}) {
            root->On("Fail", [](TInvokeKind, const TCallArgs &) -> Variant {
                // An OLE error with no kind is logged as Failed.
                throw EOleError("The requested member of the collection does not exist");
            });
            // Fails as the word processor's objects do where a macro fails on every record:
            // left to the caller when it asks for that, thrown otherwise.
            root->On("Soft", [](TInvokeKind, const TCallArgs &args) -> Variant {
                return FailCall(args, EOleError("The component is gone"));
            });
            root->On("Bad", [](TInvokeKind, const TCallArgs &) -> Variant {
                // The BadArgument kind reaches the log as its own kind.
                throw EOleError("Value out of range", TOleErrorKind::BadArgument);
            });
            root->On("RunText", [this](TInvokeKind, const TCallArgs &args) {
                // Vba defaults to true, so the text compiles as VBA unless the caller passes
                // Vba:=0. A compile or run error of the inner macro leaves through this handler
                // with the inner macro's own line, as the last two table cases show with "2
                // Syntax" and "3 Failed".
                const bool vba = args.Get("Vba", -1, Variant(true)).ToBool();
                const QString text = args.Get("Text", 0).ToString();
                Engine.Run(TMacroEngine::Compile(vba ? VBA : WB, "inner", text));
                return Variant();
            });
        }
        // The collection holds the single value "a", so Item("missing") is a refused call that
        // leaves v Empty.
        Application->Answer("Items", Variant(TAutoObjectPtr(FakeCollection("Items", Calls, {Variant("a")}))));
    }
};

struct TErrorCase {
    const char *Name;
    TMacroDialect Dialect;
    const char *Body; // runs after "On Error Resume Next" (line 2); its first line is line 3
    const char *Log;  // "line kind" per logged error
    // The calls the fake objects logged, one per line; empty when none is expected.
    const char *Calls;
};

const TErrorCase ErrorCases[] = {
    {"an unknown command", WB, "NoSuchCommand 1\nOut \"after\"", "3 UnknownCommand", "Out(\"after\")"},
    {"an unknown function", WB, "x = NoSuchFunction(1)\nOut x", "3 UnknownCommand", "Out(0)"},
    {"an unknown VBA procedure", VBA, "NoSuchSub 1", "3 UnknownCommand", ""},
    {"an unknown VBA object", VBA, "NoSuchThing.Foo\nx = Nowhere", "3 UnknownObject\n4 UnknownObject", ""},
    {"an unknown member", VBA, "Selection.NoSuchMember", "3 UnknownMember", ""},
    {"an unknown argument", VBA, "Selection.MoveRight Unit:=1, Bogus:=2\nOut 1",
     "3 UnknownArgument", "Selection.MoveRight(Unit=1, Bogus=2)\nOut(1)"},
    {"an unknown constant", VBA, "Out wdNoSuchConstant\nOut wdStory", "3 UnknownConstant", "Out(6)"},
    {"a refused call", VBA, "Set v = Items.Item(\"missing\")\nOut v\nFail",
     "3 Failed\n5 Failed", "Items.Item(\"missing\")\nOut(Empty)\nFail()"},
    {"a refused argument", WB, "Bad 99", "3 BadArgument", "Bad(99)"},
    {"a call that leaves its error ends its statement", VBA,
     "x = 7\nx = Soft(1) + Len(Out(2))\nOut x\nSoft 3\nOut 4\nIf Soft(5) Then\nOut \"in\"\nEnd If",
     "4 Failed\n6 Failed\n8 Failed", "Soft(1)\nOut(7)\nSoft(3)\nOut(4)\nSoft(5)\nOut(\"in\")"},
    {"a missing file", WB, "Open \"/no/such/folder/x.txt\" For Input As #1\nOut \"on\"", "3 Runtime",
     "Out(\"on\")"},
    {"a division by zero", WB, "x = 1 / 0\nOut x", "3 Runtime", "Out(0)"},
    {"a type mismatch", WB, "x = \"text\"\nOut 1 + \"a\"", "3 Runtime\n4 Runtime", ""},
    {"Goto into a For body", WB, "Goto inside\nFor i = 1 To 3\ninside:\nOut i\nNext i\nOut \"end\"",
     "7 Runtime", "Out(0)\nOut(\"end\")"},
    {"an error in a condition enters the block", VBA, "If Nowhere Then\nOut \"in\"\nEnd If",
     "3 UnknownObject", "Out(\"in\")"},
    {"a syntax error in a macro that this one runs", VBA,
     "RunText Text:=\"Sub MAIN\" & Chr(13) & \"Out (\" & Chr(13) & \"End Sub\", Vba:=0\nOut 2",
     "2 Syntax", "RunText(Text=\"Sub MAIN\rOut (\rEnd Sub\", Vba=0)\nOut(2)"},
    {"an error that ends a macro this one runs", VBA,
     "RunText Text:=\"Sub Inner\" & Chr(13) & \"Out 1\" & Chr(13) & \"Fail\" & Chr(13) & \"Out 3\" "
     "& Chr(13) & \"End Sub\"\nOut 4",
     "3 Failed", "RunText(Text=\"Sub Inner\rOut 1\rFail\rOut 3\rEnd Sub\")\nOut(1)\nFail()\nOut(4)"},
};

class MacroErrors : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(MacroErrors, AreLoggedWithTheirKindAndTheMacroGoesOn)
{
    const TErrorCase &c = GetParam();
    TStrictFixture fixture;
    fixture.Run(c.Dialect, QString("On Error Resume Next\n") + c.Body, "errors");
    // The logged entries, one "line kind" string each, joined with newlines to compare with the
    // case's Log.
    EXPECT_EQ(fixture.LogText().join('\n'), QString::fromUtf8(c.Log));
    EXPECT_EQ(fixture.CallsText(), QString::fromUtf8(c.Calls));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MacroErrors, ::testing::ValuesIn(ErrorCases),
                         [](const ::testing::TestParamInfo<TErrorCase> &info) {
                             // Each test is named after its case's readable Name through
                             // GTestCaseName.
                             return GTestCaseName(info.param.Name);
                         });

TEST(MacroErrors, TheLogNamesTheMacroTheLineAndTheMessage)
{
    TStrictFixture fixture;
    fixture.Engine.Run(TMacroEngine::Compile(VBA, "MervoltModule",
                                             "Sub mervolt\r\nOn Error Resume Next\r\nSelection.Nope\r\nEnd Sub\r\n"));
    const QList<TMacroErrorEntry> log = TMacroErrorLog().Read();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].Macro, "MervoltModule.mervolt");
    EXPECT_EQ(log[0].Line, 3);
    EXPECT_EQ(log[0].Kind, TMacroErrorKind::UnknownMember);
    EXPECT_TRUE(log[0].Message.contains("Nope")) << log[0].Message.toStdString();
    // An unknown member counts among the unknown names and syntax errors.
    EXPECT_EQ(TMacroErrorLog().UnknownNamesAndSyntax().size(), 1);
    EXPECT_EQ(TMacroErrorLog::DefaultPath(), TestHome() + "/macro-errors.log");
}

TEST(MacroErrors, WithoutResumeNextAnErrorEndsTheMacro)
{
    TStrictFixture fixture;
    try {
        fixture.Run(WB, "Out 1\nNoSuchCommand\nOut 2", "stops");
        FAIL() << "no error";
    } catch (const EMacroError &e) {
        EXPECT_EQ(e.Macro(), "stops");
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Kind(), TMacroErrorKind::UnknownCommand);
        EXPECT_TRUE(e.Message().startsWith("stops, line 3: ")) << e.Message().toStdString();
    }
    EXPECT_EQ(fixture.CallsText(), "Out(1)");
    EXPECT_EQ(fixture.LogText(), QStringList());
}

struct TSyntaxCase {
    const char *Text;
    int Line;
    const char *Message;
};

const TSyntaxCase SyntaxCases[] = {
    {"Sub MAIN\nIf x Then\nOut 1\nEnd Sub", 2, "If without End If"},
    {"Sub MAIN\nWhile 1\nFor i = 1 To 2\nWend\nEnd Sub", 4, "Wend inside the For of line 3, which has no Next"},
    {"Sub MAIN\nWend\nEnd Sub", 2, "Wend without While"},
    {"Sub MAIN\nFor i = 1 To 2\nNext j\nEnd Sub", 3, "Next j does not match the For i of line 2"},
    {"Sub MAIN\nx = (1 +\nEnd Sub", 2, "Expected a value instead of the end of the line"},
    {"Sub MAIN\nDim x\nEnd Sub", 2, "Unknown statement \"Dim\""},
    {"Sub MAIN\nSelect Case x\nEnd Sub", 2, "Unknown statement \"Select\""},
    {"Sub MAIN\nOn Error Goto 0\nEnd Sub", 2, "Unknown statement: only \"On Error Resume Next\" is known"},
    {"Sub MAIN\nGoto nowhere\nEnd Sub", 2, "Label \"nowhere\" is not defined"},
    {"Sub MAIN\nx = \"abc\nEnd Sub", 2, "Unterminated string"},
    {"Sub MAIN\nOut 1 2\nEnd Sub", 2, "Expected the end of the statement instead of \"2\""},
    {"Sub MAIN\nOut 1\n", 1, "Sub without End Sub"},
    {"x = 1\nSub MAIN\nEnd Sub", 1, "Expected \"Sub\" and the name of a procedure"},
    {"Sub MAIN\nx = Len(1, 2)\nEnd Sub", 2, "Wrong number of arguments to Len"},
    {"Sub MAIN\nOut 1 + _\n2 +\nEnd Sub", 2, "Expected a value instead of the end of the line"},
    {"Sub MAIN\nIf 1 Then While 1\nEnd Sub", 2, "\"While\" cannot stand in a one-line If"},
};

TEST(MacroErrors, SyntaxErrorsNameTheMacroAndTheLine)
{
    for (const TSyntaxCase &c : SyntaxCases) {
        SCOPED_TRACE(c.Text);
        try {
            // CompileMacroModule only compiles, so every case fails before anything runs; the
            // message is "module, line N: " followed by the text.
            CompileMacroModule(WB, "broken", QString::fromUtf8(c.Text));
            ADD_FAILURE() << "no error";
        } catch (const EMacroError &e) {
            EXPECT_EQ(e.Kind(), TMacroErrorKind::Syntax);
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_EQ(e.Message(), QString("broken, line %1: %2").arg(c.Line).arg(QString::fromUtf8(c.Message)));
        }
    }
}

// A line nested too deeply for the compiler is a syntax error of its line, not a crash; what
// real macros write (a long run of "&", brackets a few hundred deep at most) still runs.
TEST(MacroErrors, DeeplyNestedExpressionsAreSyntaxErrors)
{
    const auto nested = [](const QString &open, int n, const QString &core, const QString &close) {
        // For example, nested("(", 2, "1", ")") is "((1))".
        return open.repeated(n) + core + close.repeated(n);
    };
    const QString tooDeep[] = {
        nested("(", 6000, "1", ")"),
        nested("-", 20000, "1", ""),
        nested("Not ", 20000, "1", ""),
        nested("Len(", 6000, "\"a\"", ")"),
        "\"a\"" + QString(" & \"a\"").repeated(20000),
        "1" + QString(" + 1").repeated(20000),
    };
    for (const QString &expression : tooDeep) {
        SCOPED_TRACE(expression.left(20).toStdString());
        try {
            CompileMacroModule(WB, "deep", "Sub MAIN\nOut 1\nx = " + expression + "\nEnd Sub");
            ADD_FAILURE() << "no error";
        } catch (const EMacroError &e) {
            EXPECT_EQ(e.Kind(), TMacroErrorKind::Syntax);
            EXPECT_EQ(e.Message(), "deep, line 3: expression nested too deeply");
        }
    }
    TStrictFixture fixture;
    // Trace: 150 brackets around 2 give 2; 150 minus signs are an even count and give 2; "a"
    // joined with 1500 more is 1501 characters long.
    fixture.Run(WB, "Out " + nested("(", 150, "2", ")") + "\nOut " + nested("-", 150, "2", "")
                        + "\nOut Len(\"a\"" + QString(" & \"a\"").repeated(1500) + ")");
    EXPECT_EQ(fixture.CallsText(), "Out(2)\nOut(2)\nOut(1501)");
}

TEST(MacroErrors, ALeadingDotOutsideWithIsASyntaxErrorInVba)
{
    try {
        // A leading dot needs an enclosing With; without one, the VBA compiler rejects the line.
        CompileMacroModule(VBA, "m", "Sub A\r\n.Name = 1\r\nEnd Sub\r\n");
        FAIL() << "no error";
    } catch (const EMacroError &e) {
        EXPECT_EQ(e.Message(), "m, line 2: \".Name\" stands outside a With block");
    }
}

TEST(MacroErrorLog, LinesKeepTheirFourFields)
{
    const TMacroErrorEntry entry{"Mod.proc", 12, TMacroErrorKind::UnknownArgument,
                                 "tab\there, line\r\nend, caf\u00e9 \u0416"};
    // Fields are joined by tabs. Each tab, CR or LF inside a field becomes one space, so
    // "line\r\nend" gives two spaces, and a negative line number is kept as it is.
    const QString line = TMacroErrorLog::FormatLine(entry);
    EXPECT_EQ(line, "Mod.proc\t12\tUnknownArgument\ttab here, line  end, caf\u00e9 \u0416");
    EXPECT_EQ(TMacroErrorLog::FormatLine({"a\tb\nc", -3, TMacroErrorKind::Runtime, ""}), "a b c\t-3\tRuntime\t");
    const TMacroErrorLog log(TestWorkDir() + "/log.txt");
    // Each line ends in CR LF and goes through the code page, so é becomes the single byte 0xE9.
    log.Append(entry);
    log.Append({"m", 1, TMacroErrorKind::Failed, "x"});
    // The code page cannot hold the Cyrillic letter: it is written as "?".
    EXPECT_EQ(ReadBytes(log.Path()),
              QByteArray("Mod.proc\t12\tUnknownArgument\ttab here, line  end, caf\xe9 ?\r\nm\t1\tFailed\tx\r\n"));
    const QList<TMacroErrorEntry> read = log.Read();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].Macro, "Mod.proc");
    EXPECT_EQ(read[0].Line, 12);
    EXPECT_EQ(read[0].Kind, TMacroErrorKind::UnknownArgument);
    EXPECT_EQ(read[1].Kind, TMacroErrorKind::Failed);
    // Only the UnknownArgument entry counts here; the Failed one does not.
    EXPECT_EQ(log.UnknownNamesAndSyntax().size(), 1);
    log.Clear();
    EXPECT_TRUE(log.Read().isEmpty());
}

// A run's failing lines fail alike batch after batch: every repeat is a line of its own, as the
// first one was, whichever entries came between.
TEST(MacroErrorLog, RepeatedEntriesAreWrittenAgainAsTheyWere)
{
    const TMacroErrorLog log(TestWorkDir() + "/repeats.log");
    const TMacroErrorEntry entries[] = {
        {"go", 4, TMacroErrorKind::Failed, "no component"}, {"go", 5, TMacroErrorKind::Failed, "no component"},
        {"go", 4, TMacroErrorKind::BadArgument, "no component"}, {"og", 4, TMacroErrorKind::Failed, "no component"},
        {"go", 4, TMacroErrorKind::Failed, "no Component"},
    };
    // Entries 1 to 4 each differ from entry 0 in a single field: line, kind, macro name or message
    // case. The order repeats entries both apart and back to back (1, 1), and each Append still
    // adds a line of its own.
    const int order[] = {0, 1, 0, 1, 2, 3, 4, 0, 4, 1, 1};
    QByteArray expected;
    for (const int i : order) {
        log.Append(entries[i]);
        expected += TMacroErrorLog::FormatLine(entries[i]).toLatin1() + "\r\n";
    }
    EXPECT_EQ(ReadBytes(log.Path()), expected);
}

TEST(MacroErrorLog, AFullLogMovesToOneOldCopyAndReadingKeepsBoth)
{
    const TMacroErrorLog log(TestWorkDir() + "/capped.log");
    // Lines of one length: the message is the entry's number and a filler.
    const auto message = [](int i) { return QString("%1 ").arg(i, 6, 10, QChar('0')) + QString(993, 'x'); };
    // The 2 is the CR LF that ends each line.
    const qint64 lineBytes = TMacroErrorLog::FormatLine({"m", 7, TMacroErrorKind::Failed, message(0)}).size() + 2;
    // How many whole lines fit under MaxBytes.
    const int perFile = int(TMacroErrorLog::MaxBytes / lineBytes);
    // Two and a half logs' worth: the first log is dropped, the second is the old copy.
    const int total = perFile * 2 + perFile / 2;
    for (int i = 0; i < total; ++i)
        log.Append({"m", 7, TMacroErrorKind::Failed, message(i)});
    // The old copy holds exactly the second batch of perFile lines, the current file holds the
    // last half batch, and the first batch is gone. If perFile were 10, total would be 25, the old
    // copy would hold entries 10 to 19 and the current file entries 20 to 24.
    EXPECT_EQ(QFileInfo(log.OldPath()).size(), perFile * lineBytes);
    EXPECT_EQ(QFileInfo(log.Path()).size(), (total - 2 * perFile) * lineBytes);
    const QList<TMacroErrorEntry> read = log.Read();
    // Read returns the old copy's entries followed by the current file's, so entry i carries
    // message(perFile + i).
    ASSERT_EQ(read.size(), total - perFile);
    for (int i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i].Message, message(perFile + i)) << "entry " << i;
    // Clear removes both files, not just their text.
    log.Clear();
    EXPECT_FALSE(QFileInfo::exists(log.Path()));
    EXPECT_FALSE(QFileInfo::exists(log.OldPath()));
    EXPECT_TRUE(log.Read().isEmpty());
}

// Two word processors may write one log, and a user or a test may remove, move or cut it between
// two errors: each line lands at the end of the file that the name leads to at that moment, and
// the cap counts what the others wrote.
TEST(MacroErrorLog, EachLineGoesToTheFileTheNameLeadsToAndTheCapCountsOtherWriters)
{
    const QString path = TestWorkDir() + "/shared.log";
    // Two log objects on one path: each Append goes through the name, so their lines interleave in
    // call order.
    const TMacroErrorLog first(path);
    const TMacroErrorLog second(path);
    const auto entry = [](int line) { return TMacroErrorEntry{"m", line, TMacroErrorKind::Failed, "x"}; };
    const auto lines = [](const QString &file) {
        QList<int> found;
        for (const TMacroErrorEntry &e : TMacroErrorLog(file).Read())
            found.append(e.Line);
        return found;
    };
    first.Append(entry(1));
    second.Append(entry(2));
    first.Append(entry(3));
    EXPECT_EQ(lines(path), QList<int>({1, 2, 3}));

    // After removal, the next Append creates a new file holding only its own line.
    ASSERT_TRUE(QFile::remove(path));
    first.Append(entry(4));
    EXPECT_EQ(lines(path), QList<int>({4}));
    ASSERT_TRUE(QFile::rename(path, path + ".away"));
    first.Append(entry(5));
    EXPECT_EQ(lines(path), QList<int>({5}));
    EXPECT_EQ(lines(path + ".away"), QList<int>({4}));
    WriteBytes(path + ".new", "m\t6\tFailed\tx\r\n");
    ASSERT_TRUE(std::rename(qPrintable(path + ".new"), qPrintable(path)) == 0);
    first.Append(entry(7));
    EXPECT_EQ(lines(path), QList<int>({6, 7}));
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly | QIODevice::Truncate));
    first.Append(entry(8));
    EXPECT_EQ(ReadBytes(path), QByteArray("m\t8\tFailed\tx\r\n"));

    // Another writer filled the log nearly to its cap: the next line starts a new one.
    const QByteArray line = TMacroErrorLog::FormatLine(entry(9)).toLatin1() + "\r\n";
    // The filler plus the next line make MaxBytes + 1 bytes, one over the cap, so Append moves the
    // file to the old copy first. Entry 9's line "m\t9\tFailed\tx\r\n" is 14 bytes, so the filler
    // is MaxBytes minus 13.
    WriteBytes(path, QByteArray(TMacroErrorLog::MaxBytes - line.size() + 1, '\n'));
    first.Append(entry(9));
    EXPECT_EQ(QFileInfo(first.OldPath()).size(), TMacroErrorLog::MaxBytes - line.size() + 1);
    EXPECT_EQ(ReadBytes(path), line);
    second.Append(entry(10));
    // The second writer appends to the new file, and the filler's empty lines in the old copy give
    // no entries.
    EXPECT_EQ(lines(path), QList<int>({9, 10}));
}

TEST(MacroErrorLog, AForeignLineIsAnErrorNamingTheFile)
{
    const QString path = TestWorkDir() + "/bad.log";
    WriteBytes(path, "m\t1\tFailed\tok\r\nnot a log line\r\n");
    try {
        TMacroErrorLog(path).Read();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("Line 2")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
    }
}

} // namespace
