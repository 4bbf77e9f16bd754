// The form data file "mervolt.mdt": per record two lines per placeholder, "PosBeg, PosEnd,
// DataIsBoolean" and the value text, which the fill-form macro reads. PosBeg is the placeholder's
// position shifted by the changes of length of the replacements before it in the same record.
#pragma once

#include "FieldPlaceholders.h"
#include "FillTypes.h"

class TFilePath;
class TQuery;
class TTextFileWriter;

// Writes one placeholder's two lines for the query's current record and advances PosShift.
// A value the code page cannot hold throws an error naming the field and the code page.
void WriteFieldRecord(TTextFileWriter &File, int Pos, int FieldIndex, int Len, const TQuery &Query,
                      TFieldAlign Align);
// Writes the data file of the current record anew at Path: PosShift from 0, one entry of List
// after the other. The file appears only when complete.
void WriteFormDataFile(const QString &Path, const TFormPosList &List, const TQuery &Query, TFieldAlign Align);
// The same through a path made once for a run's records.
void WriteFormDataFile(const TFilePath &Path, const TFormPosList &List, const TQuery &Query, TFieldAlign Align);
