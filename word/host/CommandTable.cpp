/*
 * Folds member names into comparison keys and holds the out-of-line checks and errors used by
 * TCommandTable's members. ArgumentsFit decides whether a method call's arguments fit its argument
 * names. It keeps the named-argument strings it accepted in a small ring, so that a later call
 * passing the same string skips the name match. When the arguments do not fit, RefuseArguments
 * picks the error to throw. Each remaining function throws one fixed error: an EOleError for a bad
 * call, or a plain Exception for a duplicate registration.
 */
#include "CommandTable.h"

#include <algorithm>

// Member names are plain ASCII nearly always; those are lowered byte by byte, the rest are
// case-folded by Unicode's rules. A name that is its own key already is shared, not copied.
QString MemberKey(const QString &name)
{
    const QChar *const begin = name.constData();
    const QChar *const end = begin + name.size();
    const QChar *c = begin;
    // This pass only looks for the first capital letter. Any non-ASCII character met first sends
    // the whole name to Unicode case folding.
    for (; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u >= 0x80)
            return name.toCaseFolded();
        if (u >= 'A' && u <= 'Z')
            break;
    }
    // All ASCII with no capital: the name itself is returned, e.g. "add".
    if (c == end)
        return name;
    // Lowering starts at the first capital, so "AddNew" becomes "addnew" with only 'A' and 'N'
    // rewritten.
    QString key = name;
    for (QChar *k = key.data() + (c - begin), *kend = key.data() + key.size(); k != kend; ++k) {
        const char16_t u = k->unicode();
        // A non-ASCII character after a capital still folds the whole original name, and the
        // partly lowered copy is dropped.
        if (u >= 0x80)
            return name.toCaseFolded();
        if (u >= 'A' && u <= 'Z')
            *k = QChar(u + ('a' - 'A'));
    }
    return key;
}

namespace CommandTableDetail {

namespace {

bool IsAmong(const QStringList &params, const QString &name)
{
    return std::any_of(params.begin(), params.end(), [&](const QString &p) { return NamesMatch(p, name); });
}

// The first named argument that is not among the names, or null.
const TNamedArg *UnknownNamedArgument(const QStringList &params, const TCallArgs &args)
{
    for (const TNamedArg &a : args.Named)
        if (!IsAmong(params, a.Name))
            return &a;
    return nullptr;
}

} // namespace

bool ArgumentsFit(const QStringList &params, const TCallArgs &args, TKnownArgNames &known)
{
    // Only the number of positional arguments is checked here; their values are not.
    if (args.Positional.size() > params.size())
        return false;
    for (const TNamedArg &a : args.Named) {
        // A kept name matches only when it shares the argument's character storage and length, not
        // merely equal text. An empty slot never matches.
        const auto same = [&](const QString &k) {
            return !k.isEmpty() && k.constData() == a.Name.constData() && k.size() == a.Name.size();
        };
        if (std::any_of(known.Names.begin(), known.Names.end(), same))
            continue;
        if (!IsAmong(params, a.Name))
            return false;
        // The four slots are filled in turn and the oldest is overwritten: after names a, b, c, d,
        // a fifth name e replaces a.
        known.Names[known.Next] = a.Name;
        known.Next = (known.Next + 1) % known.Names.size();
    }
    return true;
}

void RefuseArguments(const QString &member, const QStringList &params, const TCallArgs &args)
{
    // An unknown named argument is reported first. Only when every named argument is known does
    // the positional count decide the error, e.g. "takes at most 2 argument(s), not 3".
    if (const TNamedArg *unknown = UnknownNamedArgument(params, args))
        throw EOleError(QString("%1 has no argument \"%2\"").arg(member, unknown->Name),
                        TOleErrorKind::UnknownArgument);
    throw EOleError(QString("%1 takes at most %2 argument(s), not %3")
                        .arg(member).arg(params.size()).arg(args.Positional.size()),
                    TOleErrorKind::BadArgument);
}

void ReadOnly(const QString &member)
{
    throw EOleError(QString("%1 is read-only").arg(member), TOleErrorKind::Failed);
}

void NotAssignable(const QString &member)
{
    throw EOleError(QString("%1 is a method and cannot be assigned").arg(member), TOleErrorKind::Failed);
}

void NoArguments(const QString &member)
{
    throw EOleError(QString("%1 takes no arguments").arg(member), TOleErrorKind::BadArgument);
}

void RegisteredTwice(const QString &member)
{
    // This is a plain Exception rather than an EOleError, because it is raised while a table is
    // being filled (Add), not during a call.
    throw Exception(QString("%1 is registered twice").arg(member));
}

} // namespace CommandTableDetail
