// The macro machinery against the word processor: in the test process, where the stored macro
// texts can be read back, and through a real wordhost for the connection and a whole cycle.
#include "MacroMachinery.h"
#include "MacroText.h"
#include "TestSupport.h"
#include "WordApp.h"
#include "WordHostFixture.h"

#include "MacroErrorLog.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Splits stored text into lines and drops empty lines at the end. "\r\n" is tried first, so a CRLF
// counts as one break and not two. E.g. "Sub a\r\nEnd Sub\r\n" becomes {"Sub a", "End Sub"} and
// compares equal to the generator's list.
QStringList Lines(const QString &text)
{
    QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The parameter chooses the dialect: true runs against the "Word.Basic" root, false against
// "Word.Application".
class MachineryInProcess : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The machinery reads the globals WinWord, UseWordBasic and WordStartedHere, so each test
        // sets them itself. With WordStartedHere false, CloseWordIfStarted does not quit this app.
        App = std::make_unique<TWordApp>();
        WinWord = App->RootFor(GetParam() ? "Word.Basic" : "Word.Application");
        UseWordBasic = GetParam();
        WordStartedHere = false;
        ResetMacroLists();
    }
    void TearDown() override
    {
        // The global is dropped before App, so it never refers into a destroyed app.
        WinWord.reset();
        App.reset();
        ExpectNoUnexpectedErrorsLogged();
    }

    // The stored text of an engine macro, or a null string when it is not stored.
    QString Stored(const TMacroIdentity &id)
    {
        TMacroStore &store = App->NormalTemplate();
        // WordBasic keeps macros by name in the normal template; VBA keeps them as components
        // named by module. A null string means not stored, as distinct from empty stored text,
        // which is why tests check isNull.
        if (UseWordBasic)
            return store.HasMacro(id.MacroName) ? store.MacroText(id.MacroName) : QString();
        const TVbaComponentPtr c = store.FindComponent(id.ModuleName);
        return c ? c->Code : QString();
    }

    std::unique_ptr<TWordApp> App;
};

} // namespace

TEST_P(MachineryInProcess, LoaderAndGoMacrosAreStoredWithTheirTexts)
{
    // Installing stores both the loader and the go macro. Neither name is recorded, and neither
    // the request file nor the text file used to pass code is left in the folder.
    InstallLoaderMacro();
    EXPECT_EQ(Lines(Stored(EngineMacros::Load)),
              LoaderMacroText(UseWordBasic, CurrentFolderFile("mervoltd.mdt"), CurrentFolderFile("mervolt.txt")));
    EXPECT_EQ(Lines(Stored(EngineMacros::Go)),
              WrapMacroText(GoMacroBody(UseWordBasic, CurrentFolderFile("mervolt.txt")), UseWordBasic, "mervoltgo"));
    EXPECT_TRUE(LoadedMacroNames.isEmpty());
    EXPECT_FALSE(QFileInfo::exists("mervolt.txt"));
    EXPECT_FALSE(QFileInfo::exists("mervoltd.mdt"));
}

TEST_P(MachineryInProcess, MacrosLoadOnceReplaceLeftoversAndAreAllRemoved)
{
    // A leftover of an earlier failed run: replaced, not duplicated.
    if (UseWordBasic) {
        App->NormalTemplate().SetMacro("mervoltfillf", "Sub MAIN\r\nInsert \"old\"\r\nEnd Sub");
    } else {
        const TVbaComponentPtr old = App->NormalTemplate().AddComponent();
        App->NormalTemplate().RenameComponent(old, "MervoltFillFModule");
        App->NormalTemplate().AppendCode(old, "Sub mervoltfillf\r\nEnd Sub");
        const TVbaComponentPtr loader = App->NormalTemplate().AddComponent();
        App->NormalTemplate().RenameComponent(loader, "MervoltLoadModule");
    }
    InstallLoaderMacro();
    QStringList lines{"Documents.Add"};
    if (UseWordBasic)
        lines = QStringList{"FileNewDefault"};
    LoadMacroModule(lines, "mervoltfillf", "MervoltFillFModule");
    EXPECT_TRUE(Stored(EngineMacros::FillForm).contains(UseWordBasic ? "FileNewDefault" : "Documents.Add"));
    if (!UseWordBasic) {
        EXPECT_EQ(App->NormalTemplate().ComponentCount(), 3); // loader, go, fill: one of each
    }

    // Run it through a batch, which the go macro turns into "mervolt", runs and deletes.
    AddRunMacroLine(MacroBatch, EngineMacros::FillForm);
    // One document more shows that the fill macro, run through the batch, ran.
    const int before = int(App->Documents().size());
    RunMacroBatch(MacroBatch);
    EXPECT_EQ(int(App->Documents().size()), before + 1);
    EXPECT_TRUE(Stored(EngineMacros::Batch).isNull());

    // Removes all four macros, including the batch macro that the go macro already deleted.
    RemoveAllMacros(MacroBatch);
    for (const TMacroIdentity &id : {EngineMacros::Load, EngineMacros::Go, EngineMacros::FillForm, EngineMacros::Batch})
        EXPECT_TRUE(Stored(id).isNull()) << id.MacroName;
    EXPECT_FALSE(QFileInfo::exists("mervolt.txt"));
    EXPECT_FALSE(QFileInfo::exists("mervoltd.mdt"));
}

// The loader and the go macro read the files of the folder they were installed in: a run whose
// current folder changes on the way still hands them its modules and batches there.
TEST_P(MachineryInProcess, ModulesAndBatchesGoWhereTheRunsMacrosReadThem)
{
    const QString runFolder = QDir::currentPath();
    InstallLoaderMacro();
    ASSERT_TRUE(QDir().mkpath("elsewhere"));
    ASSERT_TRUE(QDir::setCurrent("elsewhere"));
    // Restores the current folder even when an ASSERT below ends the test early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(runFolder); });
    QStringList lines{UseWordBasic ? "FileNewDefault" : "Documents.Add"};
    LoadMacroModule(lines, "mervoltfillf", "MervoltFillFModule");
    EXPECT_TRUE(Stored(EngineMacros::FillForm).contains(UseWordBasic ? "FileNewDefault" : "Documents.Add"));
    AddRunMacroLine(MacroBatch, EngineMacros::FillForm);
    const int before = int(App->Documents().size());
    RunMacroBatch(MacroBatch);
    EXPECT_EQ(int(App->Documents().size()), before + 1);
    RemoveAllMacros(MacroBatch);
    // Neither folder may keep the run's temporary files.
    for (const QString &folder : {runFolder, QDir::currentPath()})
        for (const char *name : {"mervolt.txt", "mervoltd.mdt"})
            EXPECT_FALSE(QFileInfo::exists(folder + "/" + name)) << qPrintable(folder) << " " << name;
}

// Names the instances "Vba" and "WordBasic" in the test names.
INSTANTIATE_TEST_SUITE_P(Dialects, MachineryInProcess, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

// ---- through a real wordhost

class MachineryWordHost : public TWordHostTest {
protected:
    void TearDown() override
    {
        WinWord.reset();
        // The global connection is released before the fixture's own teardown.
        TWordHostTest::TearDown();
    }
};

TEST_F(MachineryWordHost, ConnectPrefersWordApplicationAndKnowsWhoStartedIt)
{
    ConnectWord(); // nothing runs: starts "Word.Application"
    EXPECT_FALSE(UseWordBasic);
    EXPECT_TRUE(WordStartedHere);
    ConnectWord(); // now it runs: attached
    EXPECT_FALSE(UseWordBasic);
    EXPECT_FALSE(WordStartedHere);
    CloseWordIfStarted(); // attached: stays
    // The attached host was not quit, so the one host still runs.
    EXPECT_EQ(RunningWordHosts().size(), 1);
    WinWord.reset();
    EndWordHosts();

    // The first argument switches the "Word.Application" entry, the second the "Word.Basic" entry.
    WriteWordRegistry(false, true); // only Word 7 here
    ConnectWord();
    EXPECT_TRUE(UseWordBasic);
    EXPECT_TRUE(WordStartedHere);
    CloseWordIfStarted();
    // A host started here quits on its own time, so this waits for it instead of checking at once.
    EXPECT_TRUE(WaitFor([] { return RunningWordHosts().isEmpty(); }));
    WinWord.reset();

    WriteWordRegistry(false, false);
    try {
        ConnectWord();
        FAIL() << "connected with both switched off";
    } catch (const EOleError &e) {
        // With both entries off, the error names "Word.Basic", the connection tried last.
        EXPECT_TRUE(e.Message().contains("Word.Basic")) << e.Message().toStdString();
    }
    EXPECT_TRUE(UseWordBasic); // the variables keep their earlier values
}

TEST_F(MachineryWordHost, AWholeCycleInBothDialects)
{
    for (const bool wordBasic : {false, true}) {
        // For VBA both entries are on, so ConnectWord's preference picks "Word.Application". For
        // WordBasic only "Word.Basic" is left.
        WriteWordRegistry(!wordBasic, true);
        ConnectWord();
        ASSERT_EQ(UseWordBasic, wordBasic);
        // Clears the names recorded in the previous dialect's iteration.
        ResetMacroLists();
        InstallLoaderMacro();
        const QString out = TestWorkDir() + (wordBasic ? "/wb.doc" : "/vba.doc");
        // The output path goes through MacroString before it is put inside the quotes of the save
        // line.
        if (wordBasic)
            MacroBatch << "FileNewDefault" << "Insert \"typed by a batch\"" << FillLine("FileSaveAs \"%s\"", MacroString(out));
        else
            MacroBatch << "Documents.Add" << "Selection.TypeText Text:=\"typed by a batch\""
                       << FillLine("ActiveDocument.SaveAs FileName:=\"%s\"", MacroString(out));
        RunMacroBatch(MacroBatch);
        RemoveAllMacros(MacroBatch);
        EXPECT_TRUE(ReadBytes(out).contains("typed by a batch")) << wordBasic;
        if (!wordBasic) {
            // After RemoveAllMacros the VBA normal template holds no components at all.
            const TAutoObjectPtr components = WinWord->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()
                                                  ->Get("VBComponents").ToObject();
            EXPECT_EQ(components->Get("Count").ToInteger(), 0);
        }
        EXPECT_FALSE(QFileInfo::exists("mervolt.txt"));
        CloseWordIfStarted();
        WinWord.reset();
        // Waits for the started host to end before the next dialect connects.
        EXPECT_TRUE(WaitFor([] { return RunningWordHosts().isEmpty(); }));
    }
}
