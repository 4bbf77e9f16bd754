// The text and file-name rules that validation of a report-parameters window applies.
#pragma once

#include "FillNames.h" // FileNamePart: the engine's, so that both programs agree on it

#include <QString>

// `text` without the blanks and control characters (code 32 and below) at both ends.
QString TrimBlanks(const QString &text);
// The letters a to z made capitals; every other character stays.
QString UpperAscii(const QString &text);
// True when a file matches `pattern`, whose file part may hold the wildcards "*" and "?"; a
// relative pattern is taken from the current folder. As on the classic file system, "name.*"
// also matches "name" without an extension.
bool AnyFileMatches(const QString &pattern);
