// The text of the engine's own macros: names, wrapping, the loader and go macros, and the lines
// that run and delete a stored macro. Everything here is pure text; MacroMachinery sends it.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

// Each engine macro: its macro name and the VBA module that holds it.
struct TMacroIdentity {
    const char *MacroName;
    const char *ModuleName;
};

namespace EngineMacros {
inline constexpr TMacroIdentity Load{"mervoltload", "MervoltLoadModule"};
inline constexpr TMacroIdentity Go{"mervoltgo", "MervoltGoModule"};
inline constexpr TMacroIdentity Batch{"mervolt", "MervoltModule"};
inline constexpr TMacroIdentity Intro{"mervoltintro", "MervoltIntroModule"};
inline constexpr TMacroIdentity TableIntro{"mervolttintro", "MervoltTIntroModule"};
inline constexpr TMacroIdentity Top{"mervolttop", "MervoltTopModule"};
inline constexpr TMacroIdentity ScanForm{"mervoltscanf", "MervoltScanFModule"};
inline constexpr TMacroIdentity FillForm{"mervoltfillf", "MervoltFillFModule"};
inline constexpr TMacroIdentity ScanTable{"mervoltscant", "MervoltScanTModule"};
inline constexpr TMacroIdentity FillTable{"mervoltfillt", "MervoltFillTModule"};
inline constexpr TMacroIdentity DeleteTable{"mervoltdelt", "MervoltDellTModule"};
} // namespace EngineMacros

// A text for a string literal of a macro line: a double quote inside it is doubled, so that no
// file name or value can end the literal and change what the line does.
QString MacroString(const QString &text);

// Fills the one "%s" of a line with `value` as it is.
QString FillLine(const QString &pattern, const QString &value);

// WordBasic: "Sub Main", "On Error Resume Next", body, "End Sub".
// VBA: "Sub <macroName>", "On Error Resume Next", body, "End Sub".
QStringList WrapMacroText(const QStringList &body, bool wordBasic, const QString &macroName);

// The loader macro, whole (18 lines in WordBasic, 17 in VBA).
QStringList LoaderMacroText(bool wordBasic, const QString &loaderRequestPath, const QString &macroTextPath);

// The go macro's body (14 lines in WordBasic, 12 in VBA).
QStringList GoMacroBody(bool wordBasic, const QString &macroTextPath);

// The line that runs a stored macro, and the line or lines that delete one.
QString RunMacroLine(bool wordBasic, const QString &macroName, const QString &moduleName);
// The same for one of the engine's own macros.
QString EngineRunMacroLine(bool wordBasic, const TMacroIdentity &macro);
QStringList DeleteMacroLines(bool wordBasic, const QString &macroName, const QString &moduleName);

// The lines of a macro text given as a table of patterns, each "%s" filled in turn with the next
// of `values`.
template <std::size_t N>
QStringList FilledLines(const char *const (&pattern)[N], const QStringList &values)
{
    QStringList lines;
    lines.reserve(N);
    qsizetype next = 0;
    for (const char *line : pattern) {
        const QString text(line);
        lines << (text.contains("%s") ? FillLine(text, values.value(next++)) : text);
    }
    return lines;
}
