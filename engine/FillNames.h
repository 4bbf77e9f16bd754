// The rules every run applies to its names: completion with the current folder, the same-name
// check, the names of the result documents, and the record range rule.
#pragma once

#include "FillTypes.h"

#include <QString>

// A name without a folder part ("/") gets the current folder in front, joined as it is; any
// other name (absolute or relative with a folder) is left as it is.
QString CompleteWithCurrentFolder(const QString &name);

// The text behind the last "/".
QString FileNamePart(const QString &path);

// The result name without its extension (from the last "." of its file-name part on).
QString ResultBase(const QString &fileOutName);
// The one result document, and the document of the record with ordinal n (from 1).
QString OneResultName(const QString &fileOutName);
QString RecordResultName(const QString &fileOutName, int ordinal);

// Raises EDuplicateName with `message` when the file-name parts of the two names are equal
// without regard to case, or when a result document of the run could be the blank's own file
// (compared as resolved paths), so that no run ever writes over its blank.
void CheckDifferentNames(const QString &blank, const QString &fileOutName, TOutFileNum outFileNumber,
                         const QString &message);

inline constexpr const char *FormDuplicateNameMessage = "The blank and resulting file should be different!";
inline constexpr const char *TableDuplicateNameMessage = "Template Blank and Report File must be different!";

// The record range rule: First is corrected in place, Last only read, Count written.
void NormalizeRecordRange(int RecordCount, int &First, int Last, int &Count);
