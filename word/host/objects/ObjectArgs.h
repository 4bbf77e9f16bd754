// Reading the arguments of a call the way Word reads them: required values, whole numbers, and
// the save choices of Close and Quit in their two dialects.
#pragma once

#include "AutoObject.h"
#include "WordApp.h"

// The error of a call that lacks argument `name` (or has it empty).
EOleError MissingArgument(const QString &member, const QString &name);
// The argument by name or position; throws EOleError (BadArgument) naming the member when it
// is missing.
Variant RequiredArg(const TCallArgs &args, const QString &member, const QString &name, int index);
QString RequiredText(const TCallArgs &args, const QString &member, const QString &name, int index);

// VBA's SaveChanges: wdDoNotSaveChanges (0), wdSaveChanges (-1), wdPromptToSaveChanges (-2,
// and the default when the argument is missing).
TSaveChoice VbaSaveChoice(const TCallArgs &args, const QString &member, int index);
// WordBasic's FileClose and AppClose: 0 (the default) prompts, 1 saves, 2 does not save.
TSaveChoice WordBasicSaveChoice(const TCallArgs &args, const QString &member, const QString &name, int index);
