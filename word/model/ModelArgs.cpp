/*
 * Reads optional arguments from TCallArgs by name or position. A missing or empty value gives the
 * default (or false for a flag), and WholeArgIn adds a range check that names the member in its
 * error.
 */
#include "ModelArgs.h"

qint64 WholeArg(const TCallArgs &args, const QString &name, int index, qint64 def)
{
    const Variant *value = args.Find(name, index);
    return value && !value->IsEmpty() ? value->ToInteger() : def;
}

bool FlagArg(const TCallArgs &args, const QString &name, int index)
{
    const Variant *value = args.Find(name, index);
    return value && !value->IsEmpty() && value->ToBool();
}

qint64 WholeArgIn(const TCallArgs &args, const QString &member, const QString &name, int index, qint64 def,
                  qint64 min, qint64 max)
{
    const qint64 value = WholeArg(args, name, index, def);
    // Both bounds are inclusive. A default that lies outside min..max throws just as a passed
    // value does.
    if (value < min || value > max)
        throw EOleError(QString("%1: %2 must lie between %3 and %4, not %5").arg(member, name).arg(min).arg(max).arg(value),
                        TOleErrorKind::BadArgument);
    return value;
}

THostDocument &ActiveDocumentOf(TWordApp &app)
{
    return *app.RequireActiveDocument();
}
