/*
 * Decides whether one filter comparison holds for a record. FilterModeOf picks how a field type is
 * compared, and each key function turns a value into what that mode sees. ComparisonHolds fetches
 * both sides, makes their keys and hands their three-way order to Holds. A side that yields no key
 * makes the comparison false for every operator, <> included.
 */
#include "FilterCompare.h"

#include "ValueText.h"

#include <QLocale>

TFilterMode FilterModeOf(TFieldType type)
{
    // Booleans are tested before the storage kind so that they get their own false-before-true
    // mode, whatever storage they share.
    if (type == ftBoolean)
        return TFilterMode::Boolean;
    switch (StorageOf(type)) {
    case TStorage::Integer:
    case TStorage::Real: return TFilterMode::Number;
    case TStorage::Date:
    case TStorage::Time:
    case TStorage::DateTime: return TFilterMode::Ordinal;
    default: return TFilterMode::Text;
    }
}

bool Holds(TFilterOp op, int c)
{
    switch (op) {
    case TFilterOp::Eq: return c == 0;
    case TFilterOp::Ne: return c != 0;
    case TFilterOp::Lt: return c < 0;
    case TFilterOp::Gt: return c > 0;
    case TFilterOp::Le: return c <= 0;
    case TFilterOp::Ge: return c >= 0;
    }
    return false;
}

namespace {

double NumberOf(const TFieldValue &v, bool &ok)
{
    ok = true;
    if (v.IsInteger())
        return double(v.ToInteger());
    if (v.IsReal())
        return v.ToReal();
    if (v.IsText())
        return QLocale::c().toDouble(v.ToText().trimmed(), &ok);
    ok = false;
    return 0;
}

} // namespace

QString TextKey(const TFieldValue &value, TFieldType type)
{
    if (value.IsNull())
        return QString();
    if (value.IsText())
        return value.ToText();
    // Other values are turned into text with the fixed yyyy-MM-dd date format, not a format taken
    // from settings.
    return ValueText(value, type, QString("yyyy-MM-dd"));
}

bool NumberKey(const TFieldValue &value, double &key)
{
    bool ok = false;
    key = NumberOf(value, ok);
    return ok;
}

bool BooleanKey(const TFieldValue &value, qint64 &key)
{
    if (value.IsNull())
        return false;
    bool ok = false; // a value that is no number is false
    key = NumberOf(value, ok) != 0 ? 1 : 0;
    return true;
}

bool OrdinalKey(const TFieldValue &value, qint64 &key)
{
    if (!value.IsInteger())
        return false;
    key = value.ToInteger();
    return true;
}

bool ComparisonHolds(const TFilterComparison &c, const TFieldValue *record)
{
    const TFieldValue &a = record[c.L];
    // The blank case is settled on the left value's nullness alone, before the right side is read.
    if (c.Blank)
        return c.Op == TFilterOp::Eq ? a.IsNull() : (c.Op == TFilterOp::Ne ? !a.IsNull() : false);
    const TFieldValue &b = c.R >= 0 ? record[c.R] : c.Const;
    switch (c.Mode) {
    case TFilterMode::Text: return Holds(c.Op, CompareKeys(TextKey(a, c.LType), TextKey(b, c.RType)));
    case TFilterMode::Number: {
        double x, y;
        return NumberKey(a, x) && NumberKey(b, y) && Holds(c.Op, CompareKeys(x, y));
    }
    case TFilterMode::Boolean:
    case TFilterMode::Ordinal: {
        const auto key = c.Mode == TFilterMode::Boolean ? BooleanKey : OrdinalKey;
        qint64 x, y;
        return key(a, x) && key(b, y) && Holds(c.Op, CompareKeys(x, y));
    }
    }
    return false;
}
