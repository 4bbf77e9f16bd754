// The word processor's options (Tools > Options in Word), kept as values of the application for
// the life of the program: what the macros set is what they read back. Only ReplaceSelection
// changes what the program does: with it on, typed text replaces the selection.
//
// An option is declared with its first value before anyone may read or set it, so that a macro
// that names an option the word processor does not have fails with an unknown name instead of
// storing it. The object model declares the options that its Options object and WordBasic's
// ToolsOptions commands carry; names match without case.
#pragma once

#include "Variant.h"

#include <QHash>
#include <QByteArray>
#include <QStringList>
#include <vector>

class TAppOptions {
public:
    TAppOptions();

    // Declaring a name again keeps its value.
    void Declare(const QString &name, const Variant &initial);
    bool Has(const QString &name) const;
    // Throw EOleError (UnknownMember) for a name that was not declared.
    Variant Value(const QString &name) const;
    void SetValue(const QString &name, const Variant &value);
    // The same for a name as the program spells it in its text (a literal, a table of names):
    // a spelling asked for before is found by its bytes, without a QString made of it and
    // folded.
    Variant Value(const char *name) const;
    void SetValue(const char *name, const Variant &value);
    QStringList Names() const;

    bool ReplaceSelection() const { return Value(ReplaceSelectionName).ToBool(); }

    static constexpr const char *ReplaceSelectionName = "ReplaceSelection";

private:
    struct TOption {
        QString Name;
        Variant Value;
    };
    std::vector<TOption> FOptions;   // in the order declared
    QHash<QString, qsizetype> FIndex; // by case-folded name
    struct TSpelling {
        QByteArray Bytes;
        qsizetype Index;
    };
    mutable std::vector<TSpelling> FSpellings;

    // -1 for a name that was not declared.
    qsizetype IndexOf(const QString &name) const;
    // Throws for a name that was not declared.
    qsizetype DeclaredIndex(const char *name) const;
};
