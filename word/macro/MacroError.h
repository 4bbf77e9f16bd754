// Errors of the macro languages.
//
// One exception, EMacroError, leaves the interpreter: it names the macro, the line and the kind
// of the error. Inside the interpreter a failing step throws EMacroFault, which knows only its
// kind; the instruction loop adds the macro and the line, and there `On Error Resume Next`
// decides whether the error is logged and skipped or ends the macro.
//
// The kinds tell apart a name the word processor does not know, a syntax error, an error that
// the word processor itself raised and the language's own run-time errors (files, types).
#pragma once

#include "Exception.h"

enum class TMacroErrorKind {
    UnknownCommand,  // a command or function (WordBasic), a global procedure (VBA)
    UnknownObject,   // a global object or property name (VBA)
    UnknownMember,   // a member of an object
    UnknownArgument, // a named or dialog argument
    UnknownConstant, // a Word constant (wd...)
    Syntax,          // the text does not parse; names the line
    Failed,          // the word processor refused the call (no such item, ...)
    BadArgument,     // the word processor refused an argument's value
    Runtime          // the language's own errors: files, type mismatch, division by zero
};

// "UnknownCommand", "Syntax", ... as written to the macro error log.
QString MacroErrorKindName(TMacroErrorKind kind);
// False when the text names no kind.
bool MacroErrorKindFromName(const QString &name, TMacroErrorKind *kind);
// A name that the word processor does not know, or a syntax error: a generated macro that logs
// one of these is wrong, whatever its case expects.
bool IsUnknownNameOrSyntax(TMacroErrorKind kind);

class EMacroError : public Exception {
public:
    // The message reads "<macro>, line <n>: <text>" (line 0: no line, "<macro>: <text>").
    EMacroError(const QString &macro, int line, TMacroErrorKind kind, const QString &text);

    QString Macro() const { return FMacro; }
    int Line() const { return FLine; }
    TMacroErrorKind Kind() const { return FKind; }
    QString Text() const { return FText; }

private:
    QString FMacro;
    int FLine;
    TMacroErrorKind FKind;
    QString FText;
};

// A run that was interrupted (the user's interrupt key, or a client that asked): it ends the
// run and every run that called it, whatever "On Error Resume Next" says.
class EMacroInterrupted : public EMacroError {
public:
    using EMacroError::EMacroError;
};

// A failing step inside the interpreter, before the macro and line are known.
class EMacroFault : public Exception {
public:
    EMacroFault(TMacroErrorKind kind, const QString &text) : Exception(text), FKind(kind) {}
    TMacroErrorKind Kind() const { return FKind; }

private:
    TMacroErrorKind FKind;
};

// Shorthand for the language's own run-time errors.
[[noreturn]] void ThrowMacroRuntime(const QString &text);
