// The engine's API as the word processor uses it: macros that run macros, a module removed
// while it runs, DoEvents, VBA procedures by name, and the limit on nesting.
#include "MacroTestSupport.h"
#include "TestSupport.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

constexpr TMacroDialect WB = TMacroDialect::WordBasic;
constexpr TMacroDialect VBA = TMacroDialect::Vba;

// A word processor that stores macros by name, as the Normal template does, and runs them with
// "RunStored Name" (the stand-in for ToolsMacro .Run and Application.Run) and removes them with
// "Drop Name".
struct TStoreFixture : TMacroFixture {
    // Owns the compiled modules by name between runs. Dropping an entry releases only the store's
    // reference: the test of a removed running module shows that module still finishes its run and
    // is freed after it.
    QHash<QString, TMacroModulePtr> Store;

    TStoreFixture()
    {
        for (auto root : {WordBasic, Application}) {
            // "Module1.Second" splits into module and procedure. A name without a dot, such as
            // "inner", gets an empty procedure name from QStringList::value, and inner's MAIN
            // still runs, so an empty name leaves the choice to the engine.
            root->On("RunStored", [this](TInvokeKind, const TCallArgs &args) {
                const QStringList name = args.Get("Name", 0).ToString().split('.');
                const TMacroModulePtr module = Store.value(name[0]);
                // A name that is not stored fails the call with an OLE error instead of running
                // nothing.
                if (!module)
                    throw EOleError("No macro " + name[0]);
                // The nested run happens inside the outer macro's call and returns only when the
                // inner macro ends, so the outer macro goes on with its next statement.
                Engine.Run(module, name.value(1));
                return Variant();
            });
            root->On("Drop", [this](TInvokeKind, const TCallArgs &args) {
                // The whole argument is the key, without the split that RunStored does; removing a
                // name that is not stored does nothing.
                Store.remove(args.Get("Name", 0).ToString());
                return Variant();
            });
        }
    }
    void Add(TMacroDialect dialect, const QString &name, const QString &text)
    {
        // Compiling here means a syntax error surfaces at Add, not at RunStored; adding a name
        // again replaces the old module.
        Store.insert(name, TMacroEngine::Compile(dialect, name, text));
    }
};

TEST(MacroEngine, AMacroRunsAnotherAndGoesOnWhenItEnds)
{
    TStoreFixture fixture;
    fixture.Add(WB, "inner", "Sub MAIN\r\nOut \"inner\"\r\nEnd Sub\r\n");
    fixture.Add(VBA, "Module1", "Sub First\r\nOut \"first\"\r\nEnd Sub\r\nSub Second\r\nOut \"second\"\r\n"
                                "RunStored \"inner\"\r\nEnd Sub\r\n");
    // Trace: Out 1 runs, then RunStored runs Module1's Second, which prints "second" and itself
    // runs inner's MAIN. Each nested run returns to the statement after its RunStored, so Out 2
    // comes last.
    fixture.Run(WB, "Out 1\nRunStored \"Module1.Second\"\nOut 2");
    EXPECT_EQ(fixture.CallsText(), "Out(1)\nRunStored(\"Module1.Second\")\nOut(\"second\")\n"
                                   "RunStored(\"inner\")\nOut(\"inner\")\nOut(2)");
    // The depth counter is back at zero once every nested run has returned.
    EXPECT_EQ(fixture.Engine.RunDepth(), 0);
}

TEST(MacroEngine, ARunningModuleMayBeRemoved)
{
    TStoreFixture fixture;
    fixture.Add(VBA, "Go", "Sub Go\r\nDrop \"Go\"\r\nOut \"still running\"\r\nEnd Sub\r\n");
    // The weak pointer watches without owning, so it expires only when the store and the finished
    // run have both let go.
    std::weak_ptr<const TMacroModule> watch = fixture.Store.value("Go");
    fixture.Run(WB, "RunStored \"Go.Go\"", "outer");
    EXPECT_EQ(fixture.CallsText(), "RunStored(\"Go.Go\")\nDrop(\"Go\")\nOut(\"still running\")");
    EXPECT_TRUE(watch.expired());
}

TEST(MacroEngine, NestedRunsShareTheirFiles)
{
    const QString path = TestWorkDir() + "/shared.txt";
    WriteBytes(path, "first\r\nsecond\r\n");
    TStoreFixture fixture;
    fixture.Add(WB, "reader", "Sub MAIN\r\nLine Input #1, s$\r\nOut s$\r\nEnd Sub\r\n");
    // File number 1, opened by the outer macro, serves the nested macro too, and its position is
    // shared: the inner read takes "first" and the outer one then takes "second".
    fixture.Run(WB, "Open \"" + path + "\" For Input As #1\nRunStored \"reader\"\nLine Input #1, s$\nOut s$");
    EXPECT_EQ(fixture.CallsText(), "RunStored(\"reader\")\nOut(\"first\")\nOut(\"second\")");
}

// A call's argument lists are the run's own for as long as the call lasts: the macro that a call
// runs, and the calls inside another call's arguments, each see only their own, and a list that
// a member kept keeps what it held.
TEST(MacroEngine, EveryCallSeesOnlyItsOwnArguments)
{
    TStoreFixture fixture;
    TCallArgs kept;
    fixture.Application->On("Keep", [&](TInvokeKind, const TCallArgs &args) {
        // Copies the argument lists; the check at the end shows the copy still holds what this
        // call got, after all the later calls.
        kept = args;
        return Variant();
    });
    fixture.Application->On("Twice", [](TInvokeKind, const TCallArgs &args) {
        return Variant(args.Positional.value(0).ToInteger() * 2);
    });
    fixture.Application->On("RunThenLook", [&](TInvokeKind, const TCallArgs &args) {
        // Runs a whole macro while this call's own arguments are still in use, then prints them to
        // show the inner calls left them as they were.
        fixture.Engine.Run(fixture.Store.value("inner"), "Inner");
        fixture.Calls->append("still " + TFakeObject::ArgsText(args));
        return Variant();
    });
    fixture.Add(VBA, "inner", "Sub Inner\r\nOut Twice(3), Twice(Twice(4)), Last:=Twice(5)\r\nEnd Sub\r\n");
    fixture.Run(VBA, "Keep 1, Named:=\"a\"\nRunThenLook \"x\", Twice(Twice(1)), Other:=Twice(2)\nOut 9");
    // Trace: Twice(Twice(1)) logs Twice(1) before Twice(2), and Other:=Twice(2) logs a third
    // Twice, giving 4 and 4. Inside, Twice(Twice(4)) logs 4 then 8, and the printed values are 6,
    // 16 and 10.
    EXPECT_EQ(fixture.CallsText(), "Keep(1, Named=\"a\")\n"
                                   "Twice(1)\nTwice(2)\nTwice(2)\n"
                                   "RunThenLook(\"x\", 4, Other=4)\n"
                                   "Twice(3)\nTwice(4)\nTwice(8)\nTwice(5)\n"
                                   "Out(6, 16, Last=10)\n"
                                   "still \"x\", 4, Other=4\n"
                                   "Out(9)");
    EXPECT_EQ(TFakeObject::ArgsText(kept), "1, Named=\"a\"");
}

TEST(MacroEngine, DoEventsCallsTheHook)
{
    TMacroFixture fixture;
    int calls = 0;
    fixture.Engine.SetDoEventsHook([&] { ++calls; });
    fixture.Run(VBA, "For i = 1 To 3\nDoEvents\nNext i");
    // One hook call per DoEvents: three loop passes give 3.
    EXPECT_EQ(calls, 3);
}

TEST(MacroEngine, RunsAVbaProcedureByNameAndTheFirstByDefault)
{
    TMacroFixture fixture;
    const TMacroModulePtr module = TMacroEngine::Compile(
        VBA, "Module2", "Sub A()\r\nOut \"a\"\r\nEnd Sub\r\n\r\nsub b\r\nOut \"b\"\r\nend sub\r\n");
    // Names keep the spelling and order of their declarations, and the lower-case "sub b ... end
    // sub" is read as well.
    EXPECT_EQ(module->SubNames(), QStringList({"A", "b"}));
    // "B" finds "b", so lookup ignores case; Run without a name then runs the first procedure, A.
    fixture.Engine.Run(module, "B");
    fixture.Engine.Run(module);
    EXPECT_EQ(fixture.CallsText(), "Out(\"b\")\nOut(\"a\")");
    try {
        fixture.Engine.Run(module, "C");
        FAIL() << "no error";
    } catch (const EMacroError &e) {
        EXPECT_EQ(e.Message(), "Module2: There is no procedure \"C\"");
    }
}

TEST(MacroEngine, AMacroThatRunsItselfStopsAtTheNestingLimit)
{
    TStoreFixture fixture;
    fixture.Add(WB, "self", "Sub MAIN\r\nRunStored \"self\"\r\nEnd Sub\r\n");
    try {
        // Each level logs its RunStored call before asking for the next run. The level at
        // MaxRunDepth logs the last call, and the run that call asks for throws; the error then
        // passes up through every level.
        fixture.Engine.Run(fixture.Store.value("self"));
        FAIL() << "no error";
    } catch (const EMacroError &e) {
        EXPECT_EQ(e.Kind(), TMacroErrorKind::Runtime);
        EXPECT_TRUE(e.Message().contains(QString::number(TMacroEngine::MaxRunDepth))) << e.Message().toStdString();
    }
    EXPECT_EQ(fixture.Calls->size(), TMacroEngine::MaxRunDepth);
    // The depth returns to zero even though every level was left by the exception.
    EXPECT_EQ(fixture.Engine.RunDepth(), 0);
}

TEST(MacroEngine, EachDialectRunsOnItsOwnRoot)
{
    TMacroFixture fixture;
    // Registered on the WordBasic root only, so the same call from a VBA macro finds no such
    // member and throws.
    fixture.WordBasic->Answer("OnlyWordBasic", Variant());
    fixture.Run(WB, "OnlyWordBasic");
    EXPECT_THROW(fixture.Run(VBA, "OnlyWordBasic"), EMacroError);
    TMacroEngine bare;
    // A default-built engine, unlike the fixture's, throws even for an empty MAIN.
    EXPECT_THROW(bare.Run(TMacroEngine::Compile(WB, "m", "Sub MAIN\r\nEnd Sub\r\n")), EMacroError);
}

} // namespace
