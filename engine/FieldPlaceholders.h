// Field placeholders of a form blank ("#" signs directly followed by a field number) and what
// the engine does with them: the scan-form macro that finds them in a fresh copy of the blank
// and lists their positions in the form scan file, the run's position list read from that file,
// and the fill-form macro that replaces them with a record's values from the form data file.
//
// The engine never reads the document itself. Positions count characters from the start of a
// fresh copy's main text; the data file of a record holds them shifted by the changes of length
// of the replacements before them, so the fill macro can replace from the first to the last.
#pragma once

#include "Font.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

class TQuery;

// One placeholder: position of its first "#", the 0-based field index and its width (every "#"
// and every digit).
struct TFormPosItem {
    TFormPosItem(int pos, int fieldIndex, int len) : Pos(pos), FieldIndex(fieldIndex), Len(len) {}
    int Pos;
    int FieldIndex;
    int Len;
    bool operator==(const TFormPosItem &) const = default;
};

using TFormPosList = std::vector<TFormPosItem>;

// The run's placeholder list, filled once per run on the first record.
extern TFormPosList FormPosList;
// Change of length by the replacements written so far for the current record.
extern int PosShift;

// -1, 0 or 1 as Item1 stands before, at or behind Item2.
int CompareFormPos(const TFormPosItem &Item1, const TFormPosItem &Item2);
// Ascending position, which is document order.
void SortFormPosList(TFormPosList &List);

// The form scan file "tmp.tmp" in the current folder.
QString FormScanFilePath();
// The scan-form macro's body for the marker and the query's field count.
QStringList ScanFormMacroBody(QChar Marker, int FieldCount, const QString &ScanFilePath);
void LoadScanFormMacro(QChar Marker, const TQuery &DataSet);
// Runs the batch ending with the scan, waits for the scan file (returning at once on Stop) and
// appends its entries to FormPosList. The list is neither emptied nor sorted here.
void RunScanFormMacro(QStringList &Batch);
// Appends the entries of a form scan file: three whole numbers a line (Pos, FieldIndex, Len).
void ReadFormScanFile(const QString &Path, TFormPosList &List);

// The fill-form macro's body: the font lines are left out with UseDocumentFonts.
QStringList FillFormMacroBody(const TFont &Font, bool UseDocumentFonts, const QString &DataPath);
void LoadFillFormMacro(const TFont &Font, bool UseDocumentFonts);
void AddRunFillFormLine(QStringList &Lines);
