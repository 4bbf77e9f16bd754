// Fonts as the Parts describe them: a face name, a whole size in points, a Windows colour value,
// a character set and four style flags.
//
// A colour is a signed 32-bit Windows colour value: an RGB value laid out as 0x00BBGGRR, or a
// system colour, whose top bit is set and whose low byte is the index of a colour of the desktop
// scheme (so it is a negative number). Stored files keep the value as it is; only the screen
// turns it into a QColor, taking system colours from the application's palette. Face names are
// kept as named ("MS Sans Serif"); the screen shows the closest installed font.
#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QPalette>
#include <QString>

using TColor = qint32;

// The sixteen colours that have names of their own (and a Word colour index).
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: the top bit and the index of the scheme's colour.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;

constexpr bool IsSystemColor(TColor color) { return color < 0; }

// The colour on screen. A system colour comes from `palette` (the application's by default);
// an unknown system colour index is black, as the desktop answers for it.
QColor ColorToQColor(TColor color);
QColor ColorToQColor(TColor color, const QPalette &palette);
// Always an RGB value; the alpha channel is dropped.
TColor ColorFromQColor(const QColor &color);

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

class TFont {
public:
    // The class library's default font: MS Sans Serif, 8 points, window text, default character
    // set, no style.
    TFont() = default;

    static constexpr const char *DefaultName = "MS Sans Serif";
    static constexpr int DefaultSize = 8;
    static constexpr int DefaultCharSet = 1;

    QString Name() const { return FName; }
    void SetName(const QString &name) { FName = name; }
    int Size() const { return FSize; }
    void SetSize(int points) { FSize = points; }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    // A character set is one byte: a larger value keeps its low eight bits.
    int CharSet() const { return FCharSet; }
    void SetCharSet(int charSet) { FCharSet = charSet & 0xFF; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style) { FStyle = style; }

    // Copies every attribute of `source`.
    void Assign(const TFont &source) { *this = source; }

    // Face, size and style. A size of 0 or less leaves Qt's default size.
    QFont ToQFont() const;
    // Takes face, size (rounded to whole points) and style; colour and character set stay.
    void AssignQFont(const QFont &font);
    QColor ToQColor() const { return ColorToQColor(FColor); }

    bool operator==(const TFont &other) const = default;

private:
    QString FName = DefaultName;
    int FSize = DefaultSize;
    TColor FColor = clWindowText;
    int FCharSet = DefaultCharSet;
    TFontStyles FStyle;
};
