// Reading optional arguments of the object model's commands and members (ObjectArgs.h has the
// required ones): whole numbers with a default, flags (WordBasic's 1/0, VBA's True/False, a bare
// dialog argument), and the documents the members act on.
#pragma once

#include "ObjectArgs.h"

qint64 WholeArg(const TCallArgs &args, const QString &name, int index, qint64 def);
// Present and not zero (False).
bool FlagArg(const TCallArgs &args, const QString &name, int index = -1);
// A whole number that must lie in min..max; throws EOleError (BadArgument) naming the member.
qint64 WholeArgIn(const TCallArgs &args, const QString &member, const QString &name, int index, qint64 def,
                  qint64 min, qint64 max);

// The active document, or EOleError when none is open.
THostDocument &ActiveDocumentOf(TWordApp &app);
