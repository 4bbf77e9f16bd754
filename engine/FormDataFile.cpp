#include "FormDataFile.h"

#include "FieldValueText.h"
#include "TextFile.h"

#include "Query.h"

void WriteFieldRecord(TTextFileWriter &File, int Pos, int FieldIndex, int Len, const TQuery &Query,
                      TFieldAlign Align)
{
    const int posBeg = Pos + PosShift;
    const TField &field = Query.Fields(FieldIndex);
    const bool isBoolean = IsBooleanField(field);
    const QString text = PlaceholderValueText(field, Len, Align);
    PosShift += int(text.size()) - Len;
    File.WriteLine(QString::number(posBeg) + ", " + QString::number(posBeg + Len) + (isBoolean ? ", 1" : ", 0"));
    File.WriteLine(text, [&field] { return FieldWhat(field); });
}

void WriteFormDataFile(const QString &Path, const TFormPosList &List, const TQuery &Query, TFieldAlign Align)
{
    TTextFileWriter file(Path, TCodePage::Current(), TTextFileKind::Scratch);
    PosShift = 0;
    for (const TFormPosItem &item : List)
        WriteFieldRecord(file, item.Pos, item.FieldIndex, item.Len, Query, Align);
    file.Commit();
}
