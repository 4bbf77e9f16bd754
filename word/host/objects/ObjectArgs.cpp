/*
 * Turns a call's arguments into checked values. RequiredArg and RequiredText throw the BadArgument
 * error that MissingArgument builds when the value is absent or empty, and for text also when it
 * converts to an empty string. The two save-choice readers map each dialect's numbers onto
 * TSaveChoice and fall back to Prompt when the argument is left out.
 */
#include "ObjectArgs.h"

EOleError MissingArgument(const QString &member, const QString &name)
{
    return EOleError(QString("%1 needs the argument %2").arg(member, name), TOleErrorKind::BadArgument);
}

Variant RequiredArg(const TCallArgs &args, const QString &member, const QString &name, int index)
{
    const Variant *value = args.Find(name, index);
    if (!value || value->IsEmpty())
        throw MissingArgument(member, name);
    return *value;
}

QString RequiredText(const TCallArgs &args, const QString &member, const QString &name, int index)
{
    const QString text = RequiredArg(args, member, name, index).ToString();
    if (text.isEmpty())
        throw MissingArgument(member, name);
    return text;
}

// VBA numbering: -2 and a missing argument both prompt. Any other whole number, such as 1, throws
// an error that names the member and the value given.
TSaveChoice VbaSaveChoice(const TCallArgs &args, const QString &member, int index)
{
    const Variant *value = args.Find("SaveChanges", index);
    if (!value || value->IsEmpty())
        return TSaveChoice::Prompt;
    switch (value->ToInteger()) {
    case 0: return TSaveChoice::DoNotSave;
    case -1: return TSaveChoice::Save;
    case -2: return TSaveChoice::Prompt;
    default: break;
    }
    throw EOleError(QString("%1: SaveChanges must be 0 (do not save), -1 (save) or -2 (prompt), not %2")
                        .arg(member, value->ToString()),
                    TOleErrorKind::BadArgument);
}

// WordBasic numbers the same choices differently: 0 prompts, 1 saves and 2 does not save. So -1,
// which saves in VBA, is rejected here.
TSaveChoice WordBasicSaveChoice(const TCallArgs &args, const QString &member, const QString &name, int index)
{
    const Variant *value = args.Find(name, index);
    if (!value || value->IsEmpty())
        return TSaveChoice::Prompt;
    switch (value->ToInteger()) {
    case 0: return TSaveChoice::Prompt;
    case 1: return TSaveChoice::Save;
    case 2: return TSaveChoice::DoNotSave;
    default: break;
    }
    throw EOleError(QString("%1: %2 must be 0 (prompt), 1 (save) or 2 (do not save), not %3")
                        .arg(member, name, value->ToString()),
                    TOleErrorKind::BadArgument);
}
