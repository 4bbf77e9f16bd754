/*
 * Checks how filter strings of description|pattern pairs become Qt name filters, when a default
 * extension is added, which folder a dialog starts in, and how TOpenDialog and TSaveDialog show
 * their setup to a TScriptedResponder and turn its answer into FileName and FilterIndex. Each
 * responder is made before Execute, so its script answers the prompt; a cancel or an answer that
 * does not fit makes Execute return false.
 */
#include "FileDialogs.h"
#include "FileFilter.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FileFilter, WindowsFiltersBecomeQtNameFilters)
{
    // Each pair becomes "description (patterns)" even when the description already names them.
    // Patterns separated by ';' are joined by a space, and empty input gives no filters.
    const std::pair<QString, QStringList> cases[] = {
        {"Parameters File (*.rep)|*.rep", {"Parameters File (*.rep) (*.rep)"}},
        {"Rep files|*.rep|All files|*.*", {"Rep files (*.rep)", "All files (*.*)"}},
        {"Docs|*.doc; *.rtf", {"Docs (*.doc *.rtf)"}},
        // The grid's filter: one pair, whose patterns are "*.db" and a text that names no file;
        // the description left over at the end is dropped.
        {"Paradox file (*.db)|*.db ; DBase file (*.dbf)|*.dbf", {"Paradox file (*.db) (*.db)"}},
        {"", {}},
    };
    for (const auto &[filter, expected] : cases)
        EXPECT_EQ(QtNameFilters(filter), expected) << filter.toStdString();
}

TEST(FileFilter, DefaultExtensionOnlyForNamesWithoutOne)
{
    struct Case {
        const char *Path;
        const char *Ext;
        const char *Expected;
    };
    // Only the last path part is checked for a dot, so "/r.old/sales" still gets one, while a
    // trailing dot counts as an extension. A leading dot on Ext is not doubled.
    const Case cases[] = {
        {"/r/sales", "rep", "/r/sales.rep"},
        {"/r/sales.txt", "rep", "/r/sales.txt"},
        {"/r/sales.", "rep", "/r/sales."},
        {"/r.old/sales", "rep", "/r.old/sales.rep"},
        {"/r/sales", ".doc", "/r/sales.doc"},
        {"/r/sales", "", "/r/sales"},
        {"", "rep", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WithDefaultExt(c.Path, c.Ext), QString(c.Expected)) << c.Path;
}

TEST(OpenDialog, ResponderSeesTheSetUpAndTheChoiceIsCompleted)
{
    QDir().mkpath("db");
    const QString db = TestWorkDir() + "/db";
    TOpenDialog dialog;
    dialog.SetTitle("Open file");
    dialog.SetFilter("Rep files|*.rep|All files|*.*");
    dialog.SetDefaultExt("rep");
    dialog.SetInitialDir(db);
    dialog.SetFileName("last.rep");

    TScriptedResponder responder;
    // The answer's index 2 becomes FilterIndex after Execute; the prompt got 1 though none was
    // set.
    responder.ThenFile("sales", 2);
    ASSERT_TRUE(dialog.Execute());
    const TPrompt &prompt = responder.LastPrompt();
    EXPECT_EQ(prompt.Kind, TPromptKind::OpenDialog);
    EXPECT_EQ(prompt.Title, "Open file");
    EXPECT_EQ(prompt.Filter, "Rep files|*.rep|All files|*.*");
    EXPECT_EQ(prompt.FileName, "last.rep");
    EXPECT_EQ(prompt.InitialDir, db);
    EXPECT_EQ(prompt.DefaultExt, "rep");
    EXPECT_EQ(prompt.FilterIndex, 1);
    // A relative answer is in the folder the dialog started in.
    EXPECT_EQ(dialog.FileName(), db + "/sales.rep");
    EXPECT_EQ(dialog.FilterIndex(), 2);
}

TEST(OpenDialog, StartFolderFollowsTheFileNameThenInitialDirThenTheCurrentFolder)
{
    // mkpath works in the current folder, which the expectations take to be TestWorkDir().
    QDir().mkpath("a");
    QDir().mkpath("b");
    const QString work = TestWorkDir();
    EXPECT_EQ(DialogStartFolder(work + "/a/x.rep", work + "/b"), work + "/a");
    EXPECT_EQ(DialogStartFolder("x.rep", work + "/b"), work + "/b");
    EXPECT_EQ(DialogStartFolder("x.rep", work + "/missing"), work);
    EXPECT_EQ(DialogStartFolder(work + "/missing/x.rep", ""), work);
}

TEST(SaveDialog, CancelLeavesFileNameAndFilterIndex)
{
    TSaveDialog dialog;
    dialog.SetTitle("Parameters File");
    dialog.SetFilter("Parameters File (*.rep)|*.rep");
    dialog.SetDefaultExt("rep");
    dialog.SetFileName("/r/Noname01.rep");
    TScriptedResponder responder;
    responder.ThenCancel();
    // A cancel keeps the values from before Execute and logs no error.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/r/Noname01.rep");
    EXPECT_EQ(dialog.FilterIndex(), 1);
    EXPECT_EQ(responder.LastPrompt().Kind, TPromptKind::SaveDialog);
    EXPECT_TRUE(responder.Errors().isEmpty());
}

TEST(SaveDialog, AbsoluteChoiceKeepsItsFolderAndExtension)
{
    TSaveDialog dialog;
    dialog.SetDefaultExt("doc");
    TScriptedResponder responder;
    // The chosen path is normalised, and its own extension .rtf stops the default.
    responder.ThenFile("/out/../out/result.rtf");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/out/result.rtf");
}

TEST(FileDialog, AnswerWithoutAFileNameIsAnError)
{
    TOpenDialog dialog;
    TScriptedResponder responder;
    // A button where a file was expected is refused, with one logged error.
    responder.Then(TPromptAnswer::Button(mrOk));
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(responder.Errors().size(), 1);
}
