// The Normal template's macros in a real wordhost, driven the way the system drives it: VBA
// modules through VBComponents, WordBasic macros through the macro-editing window, and macros
// that run other macros and remove modules while they run.
#include "WordHostFixture.h"

#include "MacroErrorLog.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>

namespace {

QString WorkFile(const QString &name)
{
    return QDir(TestWorkDir()).absoluteFilePath(name);
}

// A macro line that writes `text` as the one line of the file.
QStringList WriteLines(const QString &file, const QString &text)
{
    return {QString("Open \"%1\" For Output As #1").arg(WorkFile(file)), QString("Print #1, \"%1\"").arg(text),
            "Close #1"};
}

QString ReadWork(const QString &name)
{
    return QFile::exists(WorkFile(name)) ? ReadTextFile(WorkFile(name)) : QString("<none>");
}

TAutoObjectPtr Components(const TAutoObjectPtr &word)
{
    return word->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()->Get("VBComponents").ToObject();
}

QString NameOf(const Variant &object)
{
    return object.ToObject()->Get("Name").ToString();
}

// Types a WordBasic macro the way the engine's loader does: edit, empty, one Insert per line.
void TypeMacro(const TAutoObjectPtr &basic, const QString &name, const QStringList &lines)
{
    basic->Call("ToolsMacro", Named({{"Name", name}, {"Run", false}, {"Edit", true}, {"Show", 3}}));
    basic->Call("EditSelectAll");
    basic->Call("EditClear");
    for (const QString &line : lines)
        basic->Call("Insert", {line + "\r"});
    basic->Call("FileClose", {1});
}

void RunMacro(const TAutoObjectPtr &basic, const QString &name)
{
    basic->Call("ToolsMacro", Named({{"Name", name}, {"Run", true}, {"Edit", false}, {"Show", 3}}));
}

} // namespace

class MacroTest : public TWordHostTest {};

TEST_F(MacroTest, VbComponentsAddItemCountRemoveAndName)
{
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr c = Components(word);
    EXPECT_EQ(c->Get("Count").ToInteger(), 0);
    const Variant first = c->Call("Add", Named({{"ComponentType", 1}}));
    EXPECT_EQ(NameOf(first), "Module1");
    EXPECT_EQ(NameOf(c->Call("Add", {1})), "Module2");
    EXPECT_EQ(c->Get("Count").ToInteger(), 2);
    EXPECT_EQ(NameOf(c->Call("Item", {2})), "Module2");
    EXPECT_EQ(NameOf(c->Call("Item", {"module1"})), "Module1");

    c->Call("Item", {1}).ToObject()->Set("Name", "MervoltModule");
    EXPECT_EQ(NameOf(c->Call("Item", {"MERVOLTMODULE"})), "MervoltModule");
    // Word's naming takes the first free number.
    EXPECT_EQ(NameOf(c->Call("Add", {1})), "Module1");
    c->Call("Remove", {c->Call("Item", {"MervoltModule"})});
    EXPECT_EQ(c->Get("Count").ToInteger(), 2);
    EXPECT_EQ(NameOf(c->Call("Item", {1})), "Module2");

    // A removed component answers no more; names must be free and valid.
    EXPECT_EQ(OleErrorOf([&] { first.ToObject()->Get("Name"); }).Message(),
              "The object has been deleted (the component was removed from the project)");
    EXPECT_EQ(OleErrorOf([&] { c->Call("Item", {"MervoltModule"}); }).Kind(), TOleErrorKind::Failed);
    EXPECT_EQ(OleErrorOf([&] { c->Call("Item", {5}); }).Kind(), TOleErrorKind::Failed);
    EXPECT_EQ(OleErrorOf([&] { c->Call("Item", {2}).ToObject()->Set("Name", "module2"); }).Message(),
              "Name conflicts with existing module \"Module2\"");
    EXPECT_EQ(OleErrorOf([&] { c->Call("Item", {1}).ToObject()->Set("Name", "two words"); }).Kind(),
              TOleErrorKind::BadArgument);
    EXPECT_EQ(OleErrorOf([&] { c->Call("Add", {2}); }).Kind(), TOleErrorKind::BadArgument);
    EXPECT_EQ(OleErrorOf([&] { c->Call("Remove", {"Module2"}); }).Kind(), TOleErrorKind::BadArgument);
}

TEST_F(MacroTest, AddFromFileReadsTheCodePageAndRunRunsTheProcedure)
{
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr c = Components(word);
    const TAutoObjectPtr module = c->Call("Add", {1}).ToObject();
    WriteTextLines(WorkFile("code.txt"), QStringList{"Sub Hello"} + WriteLines("out.txt", "Grüße") + QStringList{"End Sub"});
    ASSERT_TRUE(ReadBytes(WorkFile("code.txt")).contains("Gr\xFC\xDF" "e")); // 8-bit, not UTF-8
    module->Get("CodeModule").ToObject()->Call("AddFromFile", {WorkFile("code.txt")});
    word->Call("Run", Named({{"MacroName", "Module1.Hello"}}));
    EXPECT_EQ(ReadWork("out.txt"), "Grüße\r\n");

    // A path that is not clean is made so before it is opened: the folder before ".." need
    // not be there.
    const TAutoObjectPtr other = c->Call("Add", {1}).ToObject();
    WriteTextLines(WorkFile("other.txt"), QStringList{"Sub Other"} + WriteLines("other-out.txt", "x") + QStringList{"End Sub"});
    other->Get("CodeModule").ToObject()->Call("AddFromFile", {WorkFile("missing/./../other.txt")});
    word->Call("Run", Named({{"MacroName", NameOf(Variant(other)) + ".Other"}}));
    EXPECT_EQ(ReadWork("other-out.txt"), "x\r\n");

    EXPECT_EQ(OleErrorOf([&] { word->Call("Run", Named({{"MacroName", "Module1.Missing"}})); }).Kind(),
              TOleErrorKind::Failed);
    EXPECT_EQ(OleErrorOf([&] { module->Get("CodeModule").ToObject()->Call("AddFromFile", {WorkFile("none.txt")}); })
                  .Kind(),
              TOleErrorKind::Failed);
}

// The designer's one-shot runner in VBA: a new module, its text from a file, run, removed.
TEST_F(MacroTest, AOneShotVbaMacroRunsAndIsRemoved)
{
    const TAutoObjectPtr word = Word();
    word->Set("ScreenUpdating", false);
    Components(word)->Call("Add", Named({{"ComponentType", 1}}));
    const qint64 n = Components(word)->Get("Count").ToInteger();
    const QString m = NameOf(Components(word)->Call("Item", {n}));
    WriteTextLines(WorkFile("mervolt.txt"), {"Sub mervolt", "On Error Resume Next", "Documents.Add",
                                             "Selection.TypeText Text:=\"typed\"", "End Sub"});
    Components(word)->Call("Item", {n}).ToObject()->Get("CodeModule").ToObject()->Call("AddFromFile",
                                                                                        {WorkFile("mervolt.txt")});
    word->Set("ScreenUpdating", true);
    word->Call("Run", Named({{"Macroname", m + ".mervolt"}}));
    Components(word)->Call("Remove", {Components(word)->Call("Item", {n})});

    EXPECT_EQ(Components(word)->Get("Count").ToInteger(), 0);
    EXPECT_EQ(word->Get("ActiveDocument").ToObject()->Get("Content").ToObject()->Get("Text").ToString(), "typed\r");
}

// The designer's one-shot runner in WordBasic: the new macro's window already holds its first
// and last lines, with the insertion point between them.
TEST_F(MacroTest, AOneShotWordBasicMacroRunsAndIsDeleted)
{
    const TAutoObjectPtr basic = Word("Word.Basic");
    basic->Call("ScreenUpdating", {0});
    basic->Call("ToolsMacro", Named({{"Name", "mervolt"}, {"Run", false}, {"Edit", true}, {"Show", 3}}));
    for (const QString &line : QStringList{"On Error Resume Next"} + WriteLines("out.txt", "ran"))
        basic->Call("Insert", {line + QChar(13)});
    basic->Call("FileClose", {1});
    basic->Call("ScreenUpdating", {1});
    RunMacro(basic, "mervolt");
    EXPECT_EQ(ReadWork("out.txt"), "ran\r\n");
    basic->Call("ToolsMacro", Named({{"Name", "mervolt"}, {"Run", false}, {"Edit", false}, {"Show", 3}, {"Delete", true}}));
    EXPECT_EQ(OleErrorOf([&] { RunMacro(basic, "mervolt"); }).Message(), "There is no macro named \"mervolt\"");
}

// A stored macro that is opened again is emptied and retyped, not added to; FileClose 2
// leaves it as it was.
TEST_F(MacroTest, EditingAnExistingMacroReplacesItsText)
{
    const TAutoObjectPtr basic = Word("Word.Basic");
    TypeMacro(basic, "mervoltx", QStringList{"Sub MAIN"} + WriteLines("out.txt", "first") + QStringList{"End Sub"});
    TypeMacro(basic, "MervoltX", QStringList{"Sub MAIN"} + WriteLines("out.txt", "second") + QStringList{"End Sub"});
    RunMacro(basic, "mervoltx");
    EXPECT_EQ(ReadWork("out.txt"), "second\r\n");

    basic->Call("ToolsMacro", Named({{"Name", "mervoltx"}, {"Edit", 1}}));
    basic->Call("EditSelectAll");
    basic->Call("EditClear");
    basic->Call("FileClose", {2});
    RunMacro(basic, "MERVOLTX");
    EXPECT_EQ(ReadWork("out.txt"), "second\r\n");
}

// What the engine's go macros do: a macro makes another macro from a text file, runs it and
// deletes it; in VBA it also removes and adds modules, its own included, while it runs.
TEST_F(MacroTest, AMacroRunsAnotherAndRemovesModules)
{
    WriteTextLines(WorkFile("batch.txt"), QStringList{"Sub MAIN"} + WriteLines("out.txt", "batch ran") + QStringList{"End Sub"});
    const TAutoObjectPtr basic = Word("Word.Basic");
    TypeMacro(basic, "go",
              {"Sub MAIN", "On Error Resume Next", "ToolsMacro .Name = \"batch\", .Edit, .Show = 3", "EditSelectAll",
               "EditClear", QString("Open \"%1\" For Input As #1").arg(WorkFile("batch.txt")), "While Not Eof(1)",
               "Line Input #1, curline$", "Insert curline$ + Chr$(13)", "Wend", "Close #1", "FileClose 1",
               "ToolsMacro .Name = \"batch\", .Run, .Show = 3", "ToolsMacro .Name = \"batch\", .Delete, .Show = 3",
               "End Sub"});
    RunMacro(basic, "go");
    EXPECT_EQ(ReadWork("out.txt"), "batch ran\r\n");
    EXPECT_EQ(OleErrorOf([&] { RunMacro(basic, "batch"); }).Kind(), TOleErrorKind::Failed);

    WriteTextLines(WorkFile("target.txt"), QStringList{"Sub target"} + WriteLines("vba.txt", "target ran") + QStringList{"End Sub"});
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr go = Components(word)->Call("Add", {1}).ToObject();
    go->Set("Name", "GoModule");
    WriteTextLines(WorkFile("go.txt"),
                   {"Sub go", "On Error Resume Next", "With NormalTemplate",
                    "Set vbc = .VBProject.VBComponents.Item(\"TargetModule\")", ".VBProject.VBComponents.Remove (vbc)",
                    ".VBProject.VBComponents.Add(1)", "Set vbc = .VBProject.VBComponents(.VBProject.VBComponents.Count)",
                    "vbc.Name = \"TargetModule\"", QString("vbc.CodeModule.AddFromFile(\"%1\")").arg(WorkFile("target.txt")),
                    "Application.Run Macroname:=vbc.Name + \".\" + \"target\"", ".VBProject.VBComponents.Remove (vbc)",
                    "Set me = .VBProject.VBComponents.Item(\"GoModule\")", ".VBProject.VBComponents.Remove (me)",
                    "End With", QString("Open \"%1\" For Output As #1").arg(WorkFile("after.txt")),
                    "Print #1, \"go went on\"", "Close #1", "End Sub"});
    go->Get("CodeModule").ToObject()->Call("AddFromFile", {WorkFile("go.txt")});
    word->Call("Run", Named({{"MacroName", "GoModule.go"}}));
    EXPECT_EQ(ReadWork("vba.txt"), "target ran\r\n");
    EXPECT_EQ(ReadWork("after.txt"), "go went on\r\n");
    EXPECT_EQ(Components(word)->Get("Count").ToInteger(), 0);
    // Looking up the module that is not there yet fails on purpose, is logged and passed over.
    const QList<TMacroErrorEntry> logged = TMacroErrorLog().Read();
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged[0].Macro, "GoModule.go");
    EXPECT_EQ(logged[0].Line, 4);
    EXPECT_EQ(logged[0].Kind, TMacroErrorKind::Failed);
    TMacroErrorLog().Clear();
}

// The word processor keeps its log open from one error to the next: every error a call swallowed
// is in the file when the call has answered, also after the log was removed or moved away
// between calls.
TEST_F(MacroTest, EveryErrorACallSwallowedIsInTheLogWhenItAnswers)
{
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr module = Components(word)->Call("Add", {1}).ToObject();
    module->Set("Name", "FailingModule");
    WriteTextLines(WorkFile("failing.txt"),
                   {"Sub failing", "On Error Resume Next", "Set v = NormalTemplate.VBProject.VBComponents.Item(\"Missing\")",
                    "NormalTemplate.VBProject.VBComponents.Remove (v)", "End Sub"});
    module->Get("CodeModule").ToObject()->Call("AddFromFile", {WorkFile("failing.txt")});
    const TMacroErrorLog log;
    const auto run = [&] { word->Call("Run", Named({{"MacroName", "FailingModule.failing"}})); };
    run();
    EXPECT_EQ(log.Read().size(), 2);
    run();
    EXPECT_EQ(log.Read().size(), 4);
    log.Clear();
    run();
    EXPECT_EQ(log.Read().size(), 2);
    const QString away = log.Path() + ".away";
    ASSERT_TRUE(QFile::rename(log.Path(), away));
    run();
    EXPECT_EQ(log.Read().size(), 2);
    EXPECT_EQ(TMacroErrorLog(away).Read().size(), 2);
    // Cut to nothing by another program: the next error is the file's first line.
    ASSERT_TRUE(QFile(log.Path()).open(QIODevice::WriteOnly | QIODevice::Truncate));
    run();
    ASSERT_EQ(log.Read().size(), 2);
    EXPECT_EQ(log.Read()[0].Line, 3);
    log.Clear();
    QFile::remove(away);
}
