// The Normal template's macros, for the life of the program: WordBasic macros by name and the
// VBA project's standard modules (its components) in the order they were added.
//
// Names match without case and keep the spelling they were given. A macro or module is stored
// as text and compiled when it first runs; the compiled form is kept until the text or the name
// changes. A running macro keeps its compiled form alive, so a macro may replace or remove
// itself or the macro that ran it. The last texts compiled are remembered with their compiled
// forms, so a macro that is stored again and again with the same text (a report run's step
// macro) compiles once.
#pragma once

#include "MacroProgram.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct TVbaComponent {
    QString Name;
    QString Code;
    TMacroModulePtr Compiled;
};

using TVbaComponentPtr = std::shared_ptr<TVbaComponent>;

class TMacroStore {
public:
    // WordBasic macros.
    bool HasMacro(const QString &name) const;
    // The text of the macro; throws EOleError when there is none.
    QString MacroText(const QString &name) const;
    // Stores the text under the name, replacing a macro of that name.
    void SetMacro(const QString &name, const QString &text);
    // Throws EOleError when there is none.
    void DeleteMacro(const QString &name);
    QStringList MacroNames() const;
    // Throws EOleError when there is none, EMacroError when the text does not compile.
    TMacroModulePtr CompiledMacro(const QString &name);

    // A name a new WordBasic macro may have: a letter, then letters, digits or "_".
    static bool IsMacroName(const QString &name);

    // VBA components, 1-based as the VBA project counts them.
    int ComponentCount() const { return int(FComponents.size()); }
    // Throws EOleError when the index is out of range.
    TVbaComponentPtr Component(int index) const;
    TVbaComponentPtr FindComponent(QStringView name) const; // null when none
    TVbaComponentPtr FindComponent(const QString &name) const { return FindComponent(QStringView(name)); }
    bool Contains(const TVbaComponentPtr &component) const;
    // A new empty standard module named Module<n>, with the first n that no component has.
    TVbaComponentPtr AddComponent();
    // Throw EOleError when the component is not (or no longer) in the project.
    void RemoveComponent(const TVbaComponentPtr &component);
    // Throws EOleError for a name that is no identifier or that another component has.
    void RenameComponent(const TVbaComponentPtr &component, const QString &name);
    void AppendCode(const TVbaComponentPtr &component, const QString &code);
    // Throws EMacroError when the code does not compile.
    TMacroModulePtr CompiledComponent(const TVbaComponentPtr &component);

    // VBA's rule for a module name: a letter, then letters, digits or "_", at most 31 in all.
    static bool IsModuleName(const QString &name);
    static constexpr int MaxModuleNameLength = 31;

private:
    struct TWordBasicMacro {
        QString Name;
        QString Text;
        TMacroModulePtr Compiled;
    };

    std::vector<TWordBasicMacro> FMacros;
    std::vector<TVbaComponentPtr> FComponents;
    // Compiled forms with the dialect, name and text they were compiled from; emptied when it
    // grows past RecentCompileCount. Searched in a list: the name tells most of them apart, and
    // the text, shared with the macro's or module's own, is neither copied nor hashed.
    struct TRecentCompile {
        TMacroDialect Dialect;
        QString Name;
        QString Text;
        TMacroModulePtr Module;
    };
    std::vector<TRecentCompile> FRecentCompiles;
    // The last compiled form by dialect, name and the text's shape without its literals'
    // contents, with the text's literals: a text of the same shape reuses it (MacroModuleCopy.h).
    struct TShapedCompile {
        TMacroModulePtr Module;
        QStringList Literals;
    };
    QHash<QString, TShapedCompile> FShapedCompiles;
    static constexpr int RecentCompileCount = 64;

    TMacroModulePtr Compile(TMacroDialect dialect, const QString &name, const QString &text);

    TWordBasicMacro *FindMacro(const QString &name);
    const TWordBasicMacro *FindMacro(const QString &name) const;
    void CheckInProject(const TVbaComponentPtr &component) const;
};
