/*
 * Turns the font field names into TFontField, checks a macro's value and converts it into a
 * character format change, and reads the fields back from a format. Colours go through a table of
 * sixteen, indexed from 1; 0 and any colour outside the table stand for automatic.
 */
#include "FontFields.h"

#include "AutoObject.h"

#include <QHash>
#include <cmath>

namespace {

// Entry i is colour index i + 1, held without alpha bits, so IndexOfColor adds full alpha before
// it compares.
constexpr QRgb IndexColors[] = {
    0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0xFFFF00, 0xFFFFFF,
    0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0,
};

[[noreturn]] void Refuse(const QString &text)
{
    throw EOleError(text, TOleErrorKind::BadArgument);
}

} // namespace

std::optional<TFontField> FontFieldNamed(const QString &name)
{
    static const QHash<QString, TFontField> names{
        {"font", TFontField::Font},         {"name", TFontField::Font},
        {"points", TFontField::Points},     {"size", TFontField::Points},
        {"bold", TFontField::Bold},         {"italic", TFontField::Italic},
        {"underline", TFontField::Underline}, {"strikethrough", TFontField::StrikeThrough},
        {"color", TFontField::Color},       {"colorindex", TFontField::Color},
    };
    // Names are lowercased before the lookup, so "ColorIndex" and "COLORINDEX" both give Color; an
    // unknown name gives nullopt.
    const auto it = names.constFind(name.toLower());
    if (it == names.cend())
        return std::nullopt;
    return *it;
}

void SetFontField(TCharFormatChange &change, TFontField field, const Variant &value)
{
    switch (field) {
    case TFontField::Font: {
        // Surrounding spaces are dropped, so a name of spaces alone is refused like an empty one.
        const QString name = value.ToString().trimmed();
        if (name.isEmpty())
            Refuse("A font needs a name");
        change.FontName = name;
        break;
    }
    case TFontField::Points: {
        const double points = value.ToDouble();
        // The range is checked before rounding to the nearest half point: 10.3 becomes 20.6,
        // rounds to 21 and gives 10.5; 0.9 is refused.
        if (points < 1 || points > 1638)
            Refuse(QString("A font size must lie between 1 and 1638 points, not %1").arg(value.ToString()));
        change.Size = std::round(points * 2) / 2;
        break;
    }
    case TFontField::Bold: change.Bold = value.ToBool(); break;
    case TFontField::Italic: change.Italic = value.ToBool(); break;
    case TFontField::Underline: change.Underline = value.ToBool(); break;
    case TFontField::StrikeThrough: change.StrikeOut = value.ToBool(); break;
    case TFontField::Color: {
        const qint64 index = value.ToInteger();
        // 0 passes the check and ColorOfIndex turns it into an invalid QColor, which means
        // automatic; 17 is refused.
        if (index < 0 || index > 16)
            Refuse(QString("A colour index must lie between 0 and 16, not %1").arg(index));
        change.Color = ColorOfIndex(int(index));
        break;
    }
    }
}

Variant FontFieldValue(const TCharFormat &format, TFontField field)
{
    switch (field) {
    case TFontField::Font: return Variant(format.FontName);
    case TFontField::Points: return Variant(format.Size);
    case TFontField::Bold: return Variant(format.Bold);
    case TFontField::Italic: return Variant(format.Italic);
    case TFontField::Underline: return Variant(format.Underline);
    case TFontField::StrikeThrough: return Variant(format.StrikeOut);
    // A colour that is not in the table reads back as 0, the same as automatic.
    case TFontField::Color: return Variant(qint64(IndexOfColor(format.Color)));
    }
    return Variant();
}

QColor ColorOfIndex(int index)
{
    // 0 and anything outside 1..16 give a default, invalid QColor.
    if (index < 1 || index > 16)
        return QColor();
    return QColor(IndexColors[index - 1]);
}

int IndexOfColor(const QColor &color)
{
    if (!color.isValid())
        return 0;
    for (int i = 0; i < 16; ++i)
        if (color.rgb() == (IndexColors[i] | 0xFF000000u))
            return i + 1;
    return 0;
}
