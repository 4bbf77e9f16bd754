/*
 * Checks TFont's defaults and copying, its conversions to and from QColor and QFont, and
 * TFontDialog's exchange with the responder. Colours are TColor numbers: either plain RGB with red
 * in the low byte, or system colours flagged by clSystemColor and resolved through a QPalette, by
 * default the application's. Turning a QFont into a TFont sets name, size and style, and leaves
 * colour and character set as they were.
 */
#include "Font.h"
#include "FontDialog.h"
#include "Responder.h"
#include "TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(Font, DefaultsAreTheClassLibrarys)
{
    const TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Color(), -2147483640);
    EXPECT_EQ(font.CharSet(), 1);
    EXPECT_EQ(font.Style(), TFontStyles());
}

TEST(Font, AssignCopiesEveryAttributeAndCharSetKeepsItsLowByte)
{
    TFont source;
    source.SetName("Times New Roman");
    source.SetSize(12);
    source.SetColor(clRed);
    // SetCharSet keeps only the low byte, so the 256 added here is dropped.
    source.SetCharSet(204 + 256);
    source.SetStyle(fsBold | fsStrikeOut);
    EXPECT_EQ(source.CharSet(), 204);

    TFont target;
    target.Assign(source);
    EXPECT_EQ(target, source);
    source.SetSize(14);
    EXPECT_EQ(target.Size(), 12); // a copy, not a reference
}

TEST(Font, RgbColoursRoundTripThroughQColor)
{
    struct Case {
        TColor Color;
        int R, G, B;
    };
    // Worked example: 0x00332211 reads as red 0x11, green 0x22, blue 0x33.
    const Case cases[] = {
        {clBlack, 0, 0, 0},       {clRed, 255, 0, 0},      {clNavy, 0, 0, 128},
        {clOlive, 128, 128, 0},   {0x00332211, 0x11, 0x22, 0x33}, {clWhite, 255, 255, 255},
    };
    for (const Case &c : cases) {
        const QColor color = ColorToQColor(c.Color);
        EXPECT_EQ(color, QColor(c.R, c.G, c.B)) << c.Color;
        EXPECT_EQ(ColorFromQColor(color), c.Color);
    }
    // Red + 256 x green + 65536 x blue.
    EXPECT_EQ(ColorFromQColor(QColor(1, 2, 3)), 1 + 256 * 2 + 65536 * 3);
}

TEST(Font, SystemColoursComeFromThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(40, 50, 60));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(70, 80, 90));
    // Each system colour reads its own role and group: clGrayText takes the Disabled Text colour,
    // the others take Active ones.
    EXPECT_EQ(ColorToQColor(clWindowText, palette), QColor(10, 20, 30));
    EXPECT_EQ(ColorToQColor(clBtnFace, palette), QColor(40, 50, 60));
    EXPECT_EQ(ColorToQColor(clGrayText, palette), QColor(70, 80, 90));
    // The application's palette by default; the value read back is RGB, no longer a system colour.
    EXPECT_EQ(ColorToQColor(clWindowText), QApplication::palette().color(QPalette::Text));
    TFont font;
    EXPECT_EQ(font.ToQColor(), QApplication::palette().color(QPalette::Text));
    EXPECT_FALSE(IsSystemColor(ColorFromQColor(font.ToQColor())));
    // Indexes the desktop does not know, and stray bits, are black.
    EXPECT_EQ(ColorToQColor(clSystemColor | 200, palette), QColor(Qt::black));
    // A bit above the low byte makes the colour black.
    EXPECT_EQ(ColorToQColor(clSystemColor | 0x100 | 8, palette), QColor(Qt::black));
}

TEST(Font, QFontRoundTripKeepsColourAndCharSet)
{
    TFont font;
    font.SetName("Times New Roman");
    font.SetSize(11);
    font.SetColor(clWindowText);
    font.SetCharSet(204);
    font.SetStyle(fsItalic | fsUnderline);
    const QFont qfont = font.ToQFont();
    EXPECT_EQ(qfont.family(), "Times New Roman");
    EXPECT_EQ(qfont.pointSize(), 11);
    EXPECT_FALSE(qfont.bold());
    EXPECT_TRUE(qfont.italic());
    EXPECT_TRUE(qfont.underline());
    EXPECT_FALSE(qfont.strikeOut());

    TFont back;
    // AssignQFont brings no colour or character set, so back gets them beforehand in order to
    // equal font.
    back.SetColor(clWindowText);
    back.SetCharSet(204);
    back.AssignQFont(qfont);
    EXPECT_EQ(back, font);

    QFont other("WingDings");
    other.setPointSizeF(9.6);
    other.setBold(true);
    other.setStrikeOut(true);
    back.AssignQFont(other);
    EXPECT_EQ(back.Name(), "WingDings");
    // 9.6 points rounds to size 10.
    EXPECT_EQ(back.Size(), 10);
    EXPECT_EQ(back.Style(), fsBold | fsStrikeOut);
    // Colour and character set are left over from before the second AssignQFont.
    EXPECT_EQ(back.Color(), clWindowText);
    EXPECT_EQ(back.CharSet(), 204);
}

TEST(FontDialog, AnsweredAndCancelled)
{
    TFont start;
    start.SetName("Arial");
    TFont chosen;
    chosen.SetName("Courier New");
    chosen.SetSize(10);
    chosen.SetColor(clBlue);
    chosen.SetStyle(fsBold);

    TFontDialog dialog;
    dialog.SetFont(start);
    TScriptedResponder responder;
    // Two answers are queued: the font for the first Execute, the cancel for the second.
    responder.ThenFont(chosen).ThenCancel();
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(responder.LastPrompt().Kind, TPromptKind::FontDialog);
    // The prompt carries the font from before the choice.
    EXPECT_EQ(responder.LastPrompt().Font, start);
    EXPECT_EQ(dialog.Font(), chosen);

    // After the cancel the dialog keeps chosen, and this prompt already showed chosen, the font
    // left by the first Execute.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font(), chosen);
    EXPECT_EQ(responder.LastPrompt().Font, chosen);
    EXPECT_TRUE(responder.Errors().isEmpty());
}
