/*
 * Builds the lines of the macros the engine sends to the word processor, in either WordBasic or
 * VBA. Every builder goes through the same two helpers: paths and names are passed through
 * MacroString and then put into a pattern with FillLine. The loader macro reads a name from the
 * loader request file and replaces that macro with the lines of the macro text file. The go macro
 * does the same for the batch macro, then runs it and removes it. EngineRunMacroLine keeps every
 * line it makes in a static list for the life of the process.
 */
#include "MacroText.h"

#include <vector>

using namespace Qt::StringLiterals;

QString MacroString(const QString &text)
{
    QString s = text;
    // replace works on the copy, so the caller's text is untouched; a"b becomes a""b.
    return s.replace('"', "\"\"");
}

QString FillLine(const QString &pattern, const QString &value)
{
    QString line = pattern;
    const qsizetype at = line.indexOf("%s");
    // Only the first "%s" is replaced, and value goes in unquoted, so callers quote it first where
    // it sits inside a literal. FillLine("Sub %s", "mervoltload") gives "Sub mervoltload", and a
    // pattern without "%s" comes back unchanged.
    return at < 0 ? line : line.replace(at, 2, value);
}

QStringList WrapMacroText(const QStringList &body, bool wordBasic, const QString &macroName)
{
    QStringList text;
    text.reserve(body.size() + 3);
    // WordBasic text always begins "Sub Main" and ignores macroName; the name it is stored under
    // comes from the ToolsMacro .Name line that loads it.
    text << (wordBasic ? u"Sub Main"_s : u"Sub "_s + macroName) << u"On Error Resume Next"_s;
    text << body << u"End Sub"_s;
    return text;
}

QStringList LoaderMacroText(bool wordBasic, const QString &loaderRequestPath, const QString &macroTextPath)
{
    const QString request = MacroString(loaderRequestPath);
    const QString text = MacroString(macroTextPath);
    // WordBasic opens the named macro for editing, clears it, inserts each line of the text file
    // followed by a carriage return, and closes the edit window with FileClose.
    if (wordBasic)
        return {
            "Sub Main",
            "On Error Resume Next",
            "ScreenUpdating 0",
            FillLine("Open \"%s\" For Input As #1", request),
            "Line Input #1, cMacroName$",
            "Close #1",
            "ToolsMacro .Name  = cMacroName$, .Edit, .Show  = 3",
            "EditSelectAll",
            "EditClear",
            FillLine("Open \"%s\" For Input As #1", text),
            "While Not Eof(1)",
            "Line Input #1, curline$",
            "Insert curline$ + Chr$(13)",
            "Wend",
            "Close #1",
            "FileClose 1",
            "ScreenUpdating 1",
            "End Sub",
        };
    // VBA reads the macro and module names from the request file's first two lines. It removes the
    // normal template's module of that name, adds a new standard module, finds it as the last
    // component, names it and imports the text file.
    return {
        FillLine("Sub %s", EngineMacros::Load.MacroName),
        "On Error Resume Next",
        "Application.ScreenUpdating=False",
        FillLine("Open \"%s\" For Input As #1", request),
        "Line Input #1, cMacroName$",
        "Line Input #1, cMacroModuleName$",
        "Close #1",
        "With NormalTemplate",
        "Set vbc=.VBProject.VBComponents.Item(cMacroModuleName$)",
        ".VBProject.VBComponents.Remove (vbc)",
        ".VBProject.VBComponents.Add(1)",
        "Set vbc=.VBProject.VBComponents(.VBProject.VBComponents.Count)",
        "vbc.Name=cMacroModuleName$",
        FillLine("vbc.CodeModule.AddFromFile(\"%s\")", text),
        "End With",
        "Application.ScreenUpdating=True",
        "End Sub",
    };
}

// This is only the body, to be wrapped as the go macro. Both dialects load the text file into the
// batch macro, run it and then delete it, so each batch starts from an empty macro.
QStringList GoMacroBody(bool wordBasic, const QString &macroTextPath)
{
    const QString text = MacroString(macroTextPath);
    const QString batch = EngineMacros::Batch.MacroName;
    if (wordBasic)
        return {
            "ScreenUpdating 0",
            FillLine("ToolsMacro .Name  = \"%s\", .Edit, .Show  = 3", batch),
            "EditSelectAll",
            "EditClear",
            FillLine("Open \"%s\" For Input As #1", text),
            "While Not Eof(1)",
            "Line Input #1, curline$",
            "Insert curline$ + Chr$(13)",
            "Wend",
            "Close #1",
            "FileClose 1",
            "ScreenUpdating 1",
            FillLine("ToolsMacro .Name  = \"%s\", .Run, .Show  = 3", batch),
            FillLine("ToolsMacro .Name  = \"%s\", .Delete, .Show  = 3", batch),
        };
    const QString module = EngineMacros::Batch.ModuleName;
    return {
        "Application.ScreenUpdating=False",
        "With NormalTemplate",
        FillLine("Set vbc=.VBProject.VBComponents.Item(\"%s\")", module),
        ".VBProject.VBComponents.Remove (vbc)",
        ".VBProject.VBComponents.Add(1)",
        "Set vbc=.VBProject.VBComponents(.VBProject.VBComponents.Count)",
        FillLine("vbc.Name=\"%s\"", module),
        FillLine("vbc.CodeModule.AddFromFile(\"%s\")", text),
        "Application.ScreenUpdating=True",
        FillLine("Application.Run Macroname:=vbc.Name + \".\" + \"%s\"", batch),
        ".VBProject.VBComponents.Remove (vbc)",
        "End With",
    };
}

QString RunMacroLine(bool wordBasic, const QString &macroName, const QString &moduleName)
{
    if (wordBasic)
        return FillLine("ToolsMacro .Name=\"%s\",.Run,.Show=3", MacroString(macroName));
    // VBA names the macro through its module: Batch gives Application.Run
    // Macroname:="MervoltModule.mervolt".
    return FillLine("Application.Run Macroname:=\"%s\"", MacroString(moduleName + "." + macroName));
}

QString EngineRunMacroLine(bool wordBasic, const TMacroIdentity &macro)
{
    // Every record runs the same few engine macros: each line is made once for each dialect.
    struct TMade {
        QByteArray MacroName;
        QByteArray ModuleName;
        bool WordBasic;
        QString Line;
    };
    // There is one entry per macro and module pair and dialect. The names are compared as text, so
    // two identities with equal names share a line.
    static std::vector<TMade> made;
    for (const TMade &m : made)
        if (m.WordBasic == wordBasic && m.MacroName == macro.MacroName && m.ModuleName == macro.ModuleName)
            return m.Line;
    made.push_back({macro.MacroName, macro.ModuleName, wordBasic, RunMacroLine(wordBasic, macro.MacroName, macro.ModuleName)});
    // The line is returned by value from the entry just added.
    return made.back().Line;
}

QStringList DeleteMacroLines(bool wordBasic, const QString &macroName, const QString &moduleName)
{
    if (wordBasic)
        return {FillLine("ToolsMacro .Name=\"%s\",.Delete,.Show=3", MacroString(macroName))};
    // VBA deletes the whole module that holds the macro. The component must be looked up in one
    // line before Remove can take it in the next.
    return {FillLine("Set vbc = NormalTemplate.VBProject.VBComponents.Item(\"%s\")", MacroString(moduleName)),
            "NormalTemplate.VBProject.VBComponents.Remove(vbc)"};
}
