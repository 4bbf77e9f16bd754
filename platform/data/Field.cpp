/*
 * Gives a dataset field's name, type, size and current value by looking each one up in the owning
 * dataset through the field's index, so nothing is cached here.
 */
#include "Field.h"

#include "DataSet.h"
#include "ValueText.h"

QString TField::FieldName() const { return FOwner.FieldDef(FIndex).Name; }
TFieldType TField::DataType() const { return FOwner.FieldDef(FIndex).Type; }
int TField::Size() const { return FOwner.FieldDef(FIndex).Size; }
const TFieldValue &TField::Value() const { return FOwner.CurrentValue(FIndex); }

QString TField::AsString() const
{
    return ValueText(Value(), DataType(), FOwner.DateFormat());
}

bool TField::AsBoolean() const
{
    // Booleans are held as integers; binary values and null give false.
    const TFieldValue &v = Value();
    if (v.IsInteger())
        return v.ToInteger() != 0;
    if (v.IsReal())
        return v.ToReal() != 0;
    if (v.IsText()) {
        const QString t = v.ToText().trimmed().toLower();
        return t == "true" || t == "t" || t == "yes" || t == "y" || t == "1";
    }
    return false;
}
