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

void TAppOptions::Declare(const QString &name, const Variant &initial)
{
    const QString key = MemberKey(name);
    if (!FOptions.contains(key))
        FOptions.insert(key, {name, initial});
}

bool TAppOptions::Has(const QString &name) const
{
    return FOptions.contains(MemberKey(name));
}

Variant TAppOptions::Value(const QString &name) const
{
    const auto it = FOptions.constFind(MemberKey(name));
    if (it == FOptions.cend())
        NoSuchOption(name);
    return it->Value;
}

void TAppOptions::SetValue(const QString &name, const Variant &value)
{
    const auto it = FOptions.find(MemberKey(name));
    if (it == FOptions.end())
        NoSuchOption(name);
    it->Value = value;
}

QStringList TAppOptions::Names() const
{
    QStringList names;
    for (const TOption &o : FOptions)
        names << o.Name;
    names.sort(Qt::CaseInsensitive);
    return names;
}
