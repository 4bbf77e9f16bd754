// Running the Normal template's macros in the test process: the names Application.Run takes,
// built-in macros, errors of a macro run by another macro, and the start and end of the
// outermost run that the windows follow.
#include "MacroEngine.h"
#include "MacroErrorLog.h"
#include "TestSupport.h"
#include "WordApp.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Each test has its own app whose macro errors go to errors.log in the work folder. The path is
// set in SetUp, before any macro runs.
class MacroRunTest : public ::testing::Test {
protected:
    TWordApp App;
    const QString LogPath = QDir(TestWorkDir()).absoluteFilePath("errors.log");

    void SetUp() override { App.MacroEngine().SetErrorLogPath(LogPath); }

    void AddModule(const QString &name, const QString &code)
    {
        const TVbaComponentPtr component = App.NormalTemplate().AddComponent();
        App.NormalTemplate().RenameComponent(component, name);
        App.NormalTemplate().AppendCode(component, code);
    }
    // The run goes through the Application object with a named MacroName, as an automation client
    // would call it.
    void Run(const QString &macroName)
    {
        TCallArgs args;
        args.Named << TNamedArg{"MacroName", macroName};
        App.ApplicationObject()->Call("Run", args);
    }
};

} // namespace

TEST_F(MacroRunTest, RunTakesModuleAndProcedureOrAProcedureOfAnyModule)
{
    AddModule("First", "Sub a\r\nDocuments.Add\r\nEnd Sub\r\n");
    AddModule("Second", "Sub b\nDocuments.Add\nDocuments.Add\nEnd Sub\n");
    // Module and procedure names match without regard to case. "b" alone is found in whichever
    // module holds it, and each run of Second.b adds two documents: 1, 3, 5. A module prefix must
    // be a whole module that holds the procedure.
    Run("first.A");
    EXPECT_EQ(App.Documents().size(), 1);
    Run("b");
    EXPECT_EQ(App.Documents().size(), 3);
    Run("sECOND.B");
    EXPECT_EQ(App.Documents().size(), 5);
    EXPECT_THROW(Run("First.b"), EOleError);
    EXPECT_THROW(Run("Secon.b"), EOleError);
    EXPECT_THROW(Run("c"), EOleError);
}

TEST_F(MacroRunTest, AppendedCodeHasEveryLineEndMadeALineFeed)
{
    const TVbaComponentPtr component = App.NormalTemplate().AddComponent();
    // CRLF, a lone CR and CR then CRLF each become line feeds, so "x = 2\r\r\n" gives two. Each
    // appended piece ends with a line end, so "End Sub" followed by "\r\nSub b" leaves an empty
    // line between them.
    App.NormalTemplate().AppendCode(component, "Sub a\r\nx = 1\rx = 2\r\r\nEnd Sub");
    App.NormalTemplate().AppendCode(component, "\r\nSub b\nEnd Sub\r");
    EXPECT_EQ(component->Code, "Sub a\nx = 1\nx = 2\n\nEnd Sub\n\nSub b\nEnd Sub\n");
}

TEST_F(MacroRunTest, ABuiltInMacroRunsByItsName)
{
    int runs = 0;
    // Built-in names match without regard to case and with surrounding blanks trimmed, also
    // "GRÖßE" against "Größe". Only whole names match, and "ss" does not stand for "ß".
    App.RegisterBuiltinMacro("CountRuns", [&] { ++runs; });
    AddModule("Mine", "Sub m\nApplication.Run MacroName:=\"countruns\"\nEnd Sub\n");
    Run("Mine.m");
    Run("CountRuns");
    Run(" COUNTruns\t");
    EXPECT_EQ(runs, 3);
    int others = 0;
    App.RegisterBuiltinMacro("Größe", [&] { ++others; });
    Run("GRÖßE");
    Run("größe");
    EXPECT_EQ(others, 2);
    for (const QString &name : QStringList{"CountRun", "CountRunsX", "Grösse"})
        EXPECT_THROW(App.RunMacro(name), EOleError) << name.toStdString();
    // The failed names ran nothing.
    EXPECT_EQ(runs + others, 5);
}

TEST_F(MacroRunTest, AnErrorInAMacroRunByAnotherIsLoggedWhereItHappened)
{
    App.NormalTemplate().SetMacro("inner", "Sub MAIN\nBogusCommand 1\nEnd Sub\n");
    App.NormalTemplate().SetMacro("outer", "Sub MAIN\nOn Error Resume Next\n"
                                           "ToolsMacro .Name=\"inner\", .Run, .Show=3\nFileNewDefault\nEnd Sub\n");
    QSignalSpy started(&App, &TWordApp::MacroRunStarted);
    QSignalSpy ended(&App, &TWordApp::MacroRunEnded);
    App.RunWordBasicMacro("outer");
    EXPECT_EQ(App.Documents().size(), 1); // the outer macro went on
    const QList<TMacroErrorEntry> errors = TMacroErrorLog(LogPath).Read();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].Macro, "inner");
    EXPECT_EQ(errors[0].Line, 2);
    EXPECT_EQ(errors[0].Kind, TMacroErrorKind::UnknownCommand);
    // One run for the windows, however deep the macros nest.
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(MacroRunTest, AMacroThatEndsInAnErrorReportsIt)
{
    // "If" alone is a syntax error, and the error names the module.
    AddModule("Broken", "Sub p\nIf\nEnd Sub\n");
    try {
        Run("Broken.p");
        ADD_FAILURE() << "the run did not fail";
    } catch (const EMacroError &e) {
        EXPECT_EQ(e.Kind(), TMacroErrorKind::Syntax);
        EXPECT_EQ(e.Macro(), "Broken");
    }
    App.NormalTemplate().SetMacro("fails", "Sub MAIN\nFileOpen \"/no/such/file.doc\"\nEnd Sub\n");
    EXPECT_THROW(App.RunWordBasicMacro("fails"), EMacroError);
    // A run that ends in an error still ends the running state.
    EXPECT_FALSE(App.MacroRunning());
}
