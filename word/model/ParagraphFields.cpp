/*
 * Converts between macro values and paragraph format fields. Names resolve to TParagraphField
 * without regard to case. ParagraphFieldChange checks a value at once and returns a closure that
 * applies it to a format later. ParagraphFieldValue reads a field back in the macro's units, with
 * indents stored in twips and given in points.
 */
#include "ParagraphFields.h"

#include "AutoObject.h"

#include <cmath>

std::optional<TParagraphField> ParagraphFieldNamed(const QString &name)
{
    if (name.compare("LeftIndent", Qt::CaseInsensitive) == 0)
        return TParagraphField::LeftIndent;
    if (name.compare("RightIndent", Qt::CaseInsensitive) == 0)
        return TParagraphField::RightIndent;
    if (name.compare("Alignment", Qt::CaseInsensitive) == 0)
        return TParagraphField::Alignment;
    return std::nullopt;
}

TAlignment AlignmentOfNumber(qint64 number)
{
    switch (number) {
    case 0: return TAlignment::Left;
    case 1: return TAlignment::Center;
    case 2: return TAlignment::Right;
    case 3: return TAlignment::Justify;
    default: break;
    }
    // Any number outside 0..3 throws, with no clamping.
    throw EOleError(QString("%1 is not a paragraph alignment (0 left, 1 centred, 2 right, 3 justified)").arg(number),
                    TOleErrorKind::BadArgument);
}

std::function<void(TParagraphFormat &)> ParagraphFieldChange(TParagraphField field, const Variant &value)
{
    if (field == TParagraphField::Alignment) {
        const TAlignment alignment = AlignmentOfNumber(value.ToInteger());
        return [alignment](TParagraphFormat &p) { p.Alignment = alignment; };
    }
    const double points = value.ToDouble();
    // Negative indents are allowed down to -1584 points, and the check is on points before
    // conversion.
    if (std::abs(points) > 1584)
        throw EOleError(QString("An indent of %1 points does not fit on a page").arg(value.ToString()),
                        TOleErrorKind::BadArgument);
    // Indents are rounded to whole twips at 20 per point. For example, 36.4 points becomes 728
    // twips.
    const int twips = int(std::lround(points * 20));
    if (field == TParagraphField::LeftIndent)
        return [twips](TParagraphFormat &p) { p.LeftIndent = twips; };
    return [twips](TParagraphFormat &p) { p.RightIndent = twips; };
}

Variant ParagraphFieldValue(const TParagraphFormat &format, TParagraphField field)
{
    switch (field) {
    // Reading back divides by 20, so 728 twips gives 36.4 points. An indent set from 36.41
    // therefore reads back as 36.4.
    case TParagraphField::LeftIndent: return Variant(format.LeftIndent / 20.0);
    case TParagraphField::RightIndent: return Variant(format.RightIndent / 20.0);
    case TParagraphField::Alignment: return Variant(qint64(format.Alignment));
    }
    // This is reached only for a value outside the three enumerators, and it gives an empty
    // Variant.
    return Variant();
}
