/*
 * Keeps the declared options in a vector in the order declared, with a hash from each option's
 * case-folded key to its place there. Every read or write goes through that index, and an
 * undeclared name throws EOleError of kind UnknownMember. The const char* overloads first scan a
 * cache of spellings matched by their bytes, and fold the name only on a miss. A name that fails
 * is never cached, so each such call folds it and throws again.
 */
#include "AppOptions.h"

#include "AutoObject.h"
#include "CommandTable.h"

namespace {

[[noreturn]] void NoSuchOption(const QString &name)
{
    throw EOleError(QString("Options has no member \"%1\"").arg(name), TOleErrorKind::UnknownMember);
}

} // namespace

TAppOptions::TAppOptions()
{
    // Word's own default: typing replaces the selection.
    Declare(ReplaceSelectionName, true);
}

qsizetype TAppOptions::IndexOf(const QString &name) const
{
    const auto it = FIndex.constFind(MemberKey(name));
    return it == FIndex.cend() ? -1 : *it;
}

qsizetype TAppOptions::DeclaredIndex(const char *name) const
{
    // The scan is linear, so its cost grows with the number of distinct spellings asked for; the
    // match compares the bytes of the NUL-terminated name.
    for (const TSpelling &s : FSpellings)
        if (s.Bytes == name)
            return s.Index;
    const QString text = QString::fromUtf8(name);
    const qsizetype index = IndexOf(text);
    if (index < 0)
        NoSuchOption(text);
    // Only names that were found are kept. The index stays valid because FOptions only ever grows
    // by appending.
    FSpellings.push_back({QByteArray(name), index});
    return index;
}

void TAppOptions::Declare(const QString &name, const Variant &initial)
{
    const QString key = MemberKey(name);
    // A second declaration, in whatever case, changes neither the value nor the spelling that
    // Names reports.
    if (FIndex.contains(key))
        return;
    // The index is the vector's size before the append, so the first option declared gets 0.
    FIndex.insert(key, qsizetype(FOptions.size()));
    FOptions.push_back({name, initial});
}

bool TAppOptions::Has(const QString &name) const
{
    return IndexOf(name) >= 0;
}

Variant TAppOptions::Value(const QString &name) const
{
    const qsizetype index = IndexOf(name);
    if (index < 0)
        NoSuchOption(name);
    return FOptions[size_t(index)].Value;
}

void TAppOptions::SetValue(const QString &name, const Variant &value)
{
    const qsizetype index = IndexOf(name);
    if (index < 0)
        NoSuchOption(name);
    FOptions[size_t(index)].Value = value;
}

Variant TAppOptions::Value(const char *name) const
{
    return FOptions[size_t(DeclaredIndex(name))].Value;
}

void TAppOptions::SetValue(const char *name, const Variant &value)
{
    FOptions[size_t(DeclaredIndex(name))].Value = value;
}

QStringList TAppOptions::Names() const
{
    QStringList names;
    for (const TOption &o : FOptions)
        names << o.Name;
    // Sorted without regard to case, each name spelled as at its first declaration.
    names.sort(Qt::CaseInsensitive);
    return names;
}
