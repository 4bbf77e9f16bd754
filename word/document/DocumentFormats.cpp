/*
 * Converts the plain format values to and from Qt's text formats. Each ToQt writes the properties
 * Qt knows, plus the unread RTF words under WordProperty keys, and each FromQt reads them back,
 * starting from a new value's defaults for anything the Qt format lacks. Measures are points in Qt
 * and whole twips here, crossed by dividing or multiplying by 20. Colours compare by red, green
 * and blue, with an invalid colour meaning automatic. Borders go through a per-side table of Qt
 * property ids, so a cell's ToQt and FromQt treat all four sides alike.
 */
#include "DocumentFormats.h"

#include <QBrush>
#include <QFont>
#include "RtfShownWords.h"

#include <QTextBlockFormat>

namespace {

// Two automatic (invalid) colours are equal, and an automatic colour never equals a set one. Set
// colours compare through rgb(), which takes red, green and blue only.
bool SameColor(const QColor &a, const QColor &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.rgb() == b.rgb();
}

// An absent property and a NoBrush brush both read as automatic. That is how the explicit empty
// brush TCharFormat::ToQt writes comes back as an invalid colour.
QColor BrushColor(const QTextFormat &format, int property)
{
    if (!format.hasProperty(property))
        return QColor();
    const QBrush brush = format.brushProperty(property);
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

// Twips kept in Qt's point-based properties: exact for every whole number of twips.
double ToPoints(int twips) { return twips / 20.0; }
// Rounds to the nearest twip, so a point value that drifted slightly still lands on its twip:
// 35.999 points gives 719.98, which becomes 720.
int ToTwips(double points) { return qRound(points * 20.0); }

struct TBorderProperties {
    QTextFormat::Property Width, Style, Brush;
};

// Right is the fallback after the switch, so every path returns a triple, even for a value outside
// the enum.
TBorderProperties PropertiesOf(TBorderSide side)
{
    switch (side) {
    case TBorderSide::Top:
        return {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                QTextFormat::TableCellTopBorderBrush};
    case TBorderSide::Left:
        return {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                QTextFormat::TableCellLeftBorderBrush};
    case TBorderSide::Bottom:
        return {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                QTextFormat::TableCellBottomBorderBrush};
    case TBorderSide::Right:
        break;
    }
    return {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
            QTextFormat::TableCellRightBorderBrush};
}

constexpr TBorderSide AllSides[] = {TBorderSide::Top, TBorderSide::Left, TBorderSide::Bottom,
                                    TBorderSide::Right};

// Any value the switch does not list falls to None.
QTextFrameFormat::BorderStyle QtStyle(TBorderStyle style)
{
    switch (style) {
    case TBorderStyle::None: return QTextFrameFormat::BorderStyle_None;
    case TBorderStyle::Single: return QTextFrameFormat::BorderStyle_Solid;
    case TBorderStyle::Double: return QTextFrameFormat::BorderStyle_Double;
    case TBorderStyle::Dotted: return QTextFrameFormat::BorderStyle_Dotted;
    case TBorderStyle::Dashed: return QTextFrameFormat::BorderStyle_Dashed;
    }
    return QTextFrameFormat::BorderStyle_None;
}

// Qt styles with no counterpart here (inset, groove, ridge and the like) read as None. A border in
// such a style is dropped on its way back from Qt.
TBorderStyle StyleFromQt(int style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Solid: return TBorderStyle::Single;
    case QTextFrameFormat::BorderStyle_Double: return TBorderStyle::Double;
    case QTextFrameFormat::BorderStyle_Dotted: return TBorderStyle::Dotted;
    case QTextFrameFormat::BorderStyle_Dashed: return TBorderStyle::Dashed;
    default: return TBorderStyle::None;
    }
}

} // namespace

// Colours compare through SameColor, so two automatic colours match. Rtf compares byte for byte,
// so formats that differ only in unread words are unequal.
bool TCharFormat::operator==(const TCharFormat &other) const
{
    return FontName == other.FontName && Size == other.Size && Bold == other.Bold
        && Italic == other.Italic && Underline == other.Underline
        && StrikeOut == other.StrikeOut && SameColor(Color, other.Color) && Rtf == other.Rtf;
}

// Only the fields the change sets are overwritten. Rtf is never touched by a change.
void TCharFormat::Apply(const TCharFormatChange &change)
{
    if (change.FontName) FontName = *change.FontName;
    if (change.Size) Size = *change.Size;
    if (change.Bold) Bold = *change.Bold;
    if (change.Italic) Italic = *change.Italic;
    if (change.Underline) Underline = *change.Underline;
    if (change.StrikeOut) StrikeOut = *change.StrikeOut;
    if (change.Color) Color = *change.Color;
}

// ShowRunWords runs after every other property is set, so whatever it sets from the unread words
// wins over the values above.
QTextCharFormat TCharFormat::ToQt() const
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{FontName});
    f.setFontPointSize(Size);
    f.setFontWeight(Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Italic);
    f.setFontUnderline(Underline);
    f.setFontStrikeOut(StrikeOut);
    f.setForeground(Color.isValid() ? QBrush(Color) : QBrush());
    if (!Rtf.isEmpty()) {
        f.setProperty(WordProperty::RunRtf, Rtf);
        ShowRunWords(Rtf, f);
    }
    return f;
}

// The font name comes from the first family, or failing that from the FontFamily string property.
// A size that is absent or not positive keeps the default of 12.
TCharFormat TCharFormat::FromQt(const QTextCharFormat &format)
{
    TCharFormat f;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        f.FontName = families.first();
    else if (!format.stringProperty(QTextFormat::FontFamily).isEmpty())
        f.FontName = format.stringProperty(QTextFormat::FontFamily); // set by Qt's own editing
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        f.Size = format.fontPointSize();
    // Any weight from DemiBold (600) up reads as bold, so 600 is bold and 500 is not. With no
    // weight property, Bold stays false.
    if (format.hasProperty(QTextFormat::FontWeight))
        f.Bold = format.fontWeight() >= QFont::DemiBold;
    f.Italic = format.fontItalic();
    f.Underline = format.fontUnderline();
    f.StrikeOut = format.fontStrikeOut();
    f.Color = BrushColor(format, QTextFormat::ForegroundBrush);
    f.Rtf = format.property(WordProperty::RunRtf).toByteArray();
    return f;
}

// Alignment is set only for the four listed values. The indents go to Qt as points, so 360 twips
// becomes 18.0.
void TParagraphFormat::ToQt(QTextBlockFormat &format) const
{
    switch (Alignment) {
    case TAlignment::Left: format.setAlignment(Qt::AlignLeft); break;
    case TAlignment::Center: format.setAlignment(Qt::AlignHCenter); break;
    case TAlignment::Right: format.setAlignment(Qt::AlignRight); break;
    case TAlignment::Justify: format.setAlignment(Qt::AlignJustify); break;
    }
    format.setLeftMargin(ToPoints(LeftIndent));
    format.setRightMargin(ToPoints(RightIndent));
    format.setTextIndent(ToPoints(FirstLineIndent));
    format.setPageBreakPolicy(PageBreakBefore ? QTextFormat::PageBreak_AlwaysBefore
                                              : QTextFormat::PageBreak_Auto);
    // Because this keeps the rest of `format`, an empty Rtf must clear the property. Otherwise a
    // reused block format would keep an earlier paragraph's words.
    if (Rtf.isEmpty()) {
        format.clearProperty(WordProperty::ParagraphRtf);
    } else {
        format.setProperty(WordProperty::ParagraphRtf, Rtf);
        ShowParagraphWords(Rtf, format);
    }
}

TParagraphFormat TParagraphFormat::FromQt(const QTextBlockFormat &format)
{
    TParagraphFormat p;
    // Only the horizontal flags count. Anything that is not justify, centre or right, including no
    // flag at all, stays Left.
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        p.Alignment = TAlignment::Justify;
    else if (a & Qt::AlignHCenter)
        p.Alignment = TAlignment::Center;
    else if (a & Qt::AlignRight)
        p.Alignment = TAlignment::Right;
    p.LeftIndent = ToTwips(format.leftMargin());
    p.RightIndent = ToTwips(format.rightMargin());
    p.FirstLineIndent = ToTwips(format.textIndent());
    // The policy is a flag set, so this tests the bit: AlwaysAfter alone reads as false.
    p.PageBreakBefore = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    p.Rtf = format.property(WordProperty::ParagraphRtf).toByteArray();
    return p;
}

// Width and colour matter only when both borders are drawn. Two None borders are equal whatever
// width or colour they still hold.
bool TBorder::operator==(const TBorder &other) const
{
    if (Style == TBorderStyle::None || other.Style == TBorderStyle::None)
        return Style == other.Style;
    return Style == other.Style && Width == other.Width && SameColor(Color, other.Color);
}

// The non-const overload goes through the const one and casts the result back. This is valid
// because `this` is not const here.
TBorder &TCellFormat::Border(TBorderSide side)
{
    return const_cast<TBorder &>(static_cast<const TCellFormat *>(this)->Border(side));
}

const TBorder &TCellFormat::Border(TBorderSide side) const
{
    switch (side) {
    case TBorderSide::Top: return Top;
    case TBorderSide::Left: return Left;
    case TBorderSide::Bottom: return Bottom;
    case TBorderSide::Right: break;
    }
    return Right;
}

bool TCellFormat::operator==(const TCellFormat &other) const
{
    return Width == other.Width && Top == other.Top && Left == other.Left
        && Bottom == other.Bottom && Right == other.Right && Rtf == other.Rtf;
}

// A width of 0 or below clears the property. FromQt reads an absent int property as 0, so the
// width survives a round trip.
void TCellFormat::ToQt(QTextTableCellFormat &format) const
{
    if (Rtf.isEmpty())
        format.clearProperty(WordProperty::CellRtf);
    else
        format.setProperty(WordProperty::CellRtf, Rtf);
    if (Width > 0)
        format.setProperty(WordProperty::CellWidth, Width);
    else
        format.clearProperty(WordProperty::CellWidth);
    for (TBorderSide side : AllSides) {
        const TBorder &b = Border(side);
        const TBorderProperties p = PropertiesOf(side);
        // All three properties are cleared for a None border, so a format that had a border on
        // this side loses it completely.
        if (b.Style == TBorderStyle::None) {
            format.clearProperty(p.Width);
            format.clearProperty(p.Style);
            format.clearProperty(p.Brush);
            continue;
        }
        // Widths go to Qt as points: a 15-twip border becomes 0.75.
        format.setProperty(p.Width, ToPoints(b.Width));
        format.setProperty(p.Style, int(QtStyle(b.Style)));
        // Automatic colour leaves the brush unset: the view draws its default colour.
        if (b.Color.isValid())
            format.setProperty(p.Brush, QBrush(b.Color));
        else
            format.clearProperty(p.Brush);
    }
}

TCellFormat TCellFormat::FromQt(const QTextTableCellFormat &format)
{
    TCellFormat c;
    c.Width = format.intProperty(WordProperty::CellWidth);
    c.Rtf = format.property(WordProperty::CellRtf).toByteArray();
    for (TBorderSide side : AllSides) {
        const TBorderProperties p = PropertiesOf(side);
        TBorder &b = c.Border(side);
        // A side with no style property is None. Its width and colour then keep their defaults,
        // which TBorder's equality ignores.
        b.Style = format.hasProperty(p.Style) ? StyleFromQt(format.intProperty(p.Style))
                                              : TBorderStyle::None;
        if (b.Style == TBorderStyle::None)
            continue;
        b.Width = ToTwips(format.doubleProperty(p.Width));
        b.Color = BrushColor(format, p.Brush);
    }
    return c;
}
