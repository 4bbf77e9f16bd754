/*
 * Writes, for each placeholder of the current record, a position line and the value text to the
 * form data file. PosShift carries the length change of each value over into the positions of the
 * ones after it. For that, the list must come in document order and the shift must start at zero
 * for each record.
 */
#include "FormDataFile.h"

#include "FieldValueText.h"
#include "TextFile.h"

#include "Query.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int PositionLineSize = 32;

// "PosBeg, PosEnd, DataIsBoolean" in `line`, with no string made for it.
QStringView PositionLine(char16_t (&line)[PositionLineSize], int posBeg, int posEnd, bool isBoolean)
{
    char text[PositionLineSize];
    char *end = std::to_chars(text, text + 12, posBeg).ptr;
    end = std::copy_n(", ", 2, end);
    end = std::to_chars(end, end + 12, posEnd).ptr;
    end = std::copy_n(isBoolean ? ", 1" : ", 0", 3, end);
    std::copy(text, end, line);
    return QStringView(line, end - text);
}

} // namespace

void WriteFieldRecord(TTextFileWriter &File, int Pos, int FieldIndex, int Len, const TQuery &Query,
                      TFieldAlign Align)
{
    const int posBeg = Pos + PosShift;
    const TField &field = Query.Fields(FieldIndex);
    const bool isBoolean = IsBooleanField(field);
    const QString text = PlaceholderValueText(field, Len, Align);
    // Example: Pos 10, Len 5 and an 8-character value are written from 10 and make the shift 3, so
    // the next placeholder at 20 is written as 23.
    PosShift += int(text.size()) - Len;
    char16_t line[PositionLineSize];
    File.WriteLine(PositionLine(line, posBeg, posBeg + Len, isBoolean));
    File.WriteLine(text, [&field] { return FieldWhat(field); });
}

void WriteFormDataFile(const QString &Path, const TFormPosList &List, const TQuery &Query, TFieldAlign Align)
{
    WriteFormDataFile(TFilePath(Path), List, Query, Align);
}

void WriteFormDataFile(const TFilePath &Path, const TFormPosList &List, const TQuery &Query, TFieldAlign Align)
{
    TTextFileWriter file(Path, TCodePage::Current());
    PosShift = 0;
    for (const TFormPosItem &item : List)
        WriteFieldRecord(file, item.Pos, item.FieldIndex, item.Len, Query, Align);
    file.Commit();
}
