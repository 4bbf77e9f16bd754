/*
 * Names the error kinds for the log in both directions through one table, builds EMacroError's
 * message, and groups the kinds that mean an unknown name or bad syntax.
 */
#include "MacroError.h"

#include <array>

namespace {

struct TKindName {
    TMacroErrorKind Kind;
    const char *Name;
};

// Holds one entry per TMacroErrorKind value, so MacroErrorKindName finds a name for each of the
// nine.
constexpr std::array<TKindName, 9> KindNames{{
    {TMacroErrorKind::UnknownCommand, "UnknownCommand"},
    {TMacroErrorKind::UnknownObject, "UnknownObject"},
    {TMacroErrorKind::UnknownMember, "UnknownMember"},
    {TMacroErrorKind::UnknownArgument, "UnknownArgument"},
    {TMacroErrorKind::UnknownConstant, "UnknownConstant"},
    {TMacroErrorKind::Syntax, "Syntax"},
    {TMacroErrorKind::Failed, "Failed"},
    {TMacroErrorKind::BadArgument, "BadArgument"},
    {TMacroErrorKind::Runtime, "Runtime"},
}};

QString ErrorMessage(const QString &macro, int line, const QString &text)
{
    if (line > 0)
        return QString("%1, line %2: %3").arg(macro).arg(line).arg(text);
    return QString("%1: %2").arg(macro, text);
}

} // namespace

QString MacroErrorKindName(TMacroErrorKind kind)
{
    for (const TKindName &k : KindNames)
        if (k.Kind == kind)
            return k.Name;
    return QString();
}

bool MacroErrorKindFromName(const QString &name, TMacroErrorKind *kind)
{
    // The match is exact and case-sensitive. When nothing matches, *kind is left as it was.
    for (const TKindName &k : KindNames)
        if (name == QLatin1String(k.Name)) {
            *kind = k.Kind;
            return true;
        }
    return false;
}

bool IsUnknownNameOrSyntax(TMacroErrorKind kind)
{
    switch (kind) {
    case TMacroErrorKind::UnknownCommand:
    case TMacroErrorKind::UnknownObject:
    case TMacroErrorKind::UnknownMember:
    case TMacroErrorKind::UnknownArgument:
    case TMacroErrorKind::UnknownConstant:
    case TMacroErrorKind::Syntax:
        return true;
    default:
        return false;
    }
}

EMacroError::EMacroError(const QString &macro, int line, TMacroErrorKind kind, const QString &text)
    : Exception(ErrorMessage(macro, line, text)), FMacro(macro), FLine(line), FKind(kind), FText(text)
{
}

void ThrowMacroRuntime(const QString &text)
{
    throw EMacroFault(TMacroErrorKind::Runtime, text);
}
