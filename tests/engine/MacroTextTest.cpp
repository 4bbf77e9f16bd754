/*
 * Checks the macro text generators on their own, in both dialects; the first argument is true for
 * WordBasic and false for VBA.
 */
#include "MacroText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(MacroText, LoaderAndGoMacrosCarryTheirPathsSafely)
{
    const QString request = "/tmp/a \"b\"/mervoltd.mdt";
    const QString text = "/tmp/a \"b\"/mervolt.txt";
    const QStringList wb = LoaderMacroText(true, request, text);
    ASSERT_EQ(wb.size(), 18);
    // A double quote inside a path is doubled within the quoted literal, so "/tmp/a \"b\"" is
    // written as "/tmp/a \"\"b\"\"".
    EXPECT_EQ(wb[3], "Open \"/tmp/a \"\"b\"\"/mervoltd.mdt\" For Input As #1");
    EXPECT_EQ(wb[9], "Open \"/tmp/a \"\"b\"\"/mervolt.txt\" For Input As #1");
    const QStringList vba = LoaderMacroText(false, request, text);
    // The VBA loader is one line shorter than the WordBasic one (17 against 18) and names its Sub
    // after the macro.
    ASSERT_EQ(vba.size(), 17);
    EXPECT_EQ(vba.first(), "Sub mervoltload");
    EXPECT_EQ(vba[13], "vbc.CodeModule.AddFromFile(\"/tmp/a \"\"b\"\"/mervolt.txt\")");

    const QStringList goWb = GoMacroBody(true, text);
    ASSERT_EQ(goWb.size(), 14);
    // The WordBasic go macro opens "mervolt" for editing first and deletes it in its last line.
    EXPECT_EQ(goWb[1], "ToolsMacro .Name  = \"mervolt\", .Edit, .Show  = 3");
    EXPECT_EQ(goWb[13], "ToolsMacro .Name  = \"mervolt\", .Delete, .Show  = 3");
    const QStringList goVba = GoMacroBody(false, text);
    ASSERT_EQ(goVba.size(), 12);
    EXPECT_EQ(goVba[9], "Application.Run Macroname:=vbc.Name + \".\" + \"mervolt\"");
}

TEST(MacroText, WrappingRunAndDeleteLines)
{
    // WordBasic always wraps in Sub Main; VBA uses the macro name, and an empty body still gets
    // the error line.
    EXPECT_EQ(WrapMacroText({"Insert \"x\""}, true, "mervoltfillf"),
              QStringList({"Sub Main", "On Error Resume Next", "Insert \"x\"", "End Sub"}));
    EXPECT_EQ(WrapMacroText({}, false, "mervoltfillf"),
              QStringList({"Sub mervoltfillf", "On Error Resume Next", "End Sub"}));
    EXPECT_EQ(RunMacroLine(true, "mervoltfillf", "MervoltFillFModule"), "ToolsMacro .Name=\"mervoltfillf\",.Run,.Show=3");
    // VBA runs a macro qualified by its module, as module.macro.
    EXPECT_EQ(RunMacroLine(false, "mervoltfillf", "MervoltFillFModule"),
              "Application.Run Macroname:=\"MervoltFillFModule.mervoltfillf\"");
    EXPECT_EQ(DeleteMacroLines(true, "mervoltdelt", "MervoltDellTModule"),
              QStringList({"ToolsMacro .Name=\"mervoltdelt\",.Delete,.Show=3"}));
    // VBA deletion takes two lines: fetch the module's component, then remove it.
    EXPECT_EQ(DeleteMacroLines(false, "mervoltdelt", "MervoltDellTModule"),
              QStringList({"Set vbc = NormalTemplate.VBProject.VBComponents.Item(\"MervoltDellTModule\")",
                           "NormalTemplate.VBProject.VBComponents.Remove(vbc)"}));
}
