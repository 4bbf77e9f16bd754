// The text that stands for a field value in every data file of the engine (the form data file and
// the table data file): the display text by the field's type with double quotes turned into
// apostrophes and line breaks into Word's line break, then blanks up to the placeholder's width.
//
// Each value stands on one line of its data file, as the fill macros read one line per value, so
// a memo's line breaks (CR LF, CR or LF) each become one Chr(11): the word processor's line break
// within a paragraph, one character long, so that the positions counted here stay right.
#pragma once

#include "FillTypes.h"

#include <QString>

class TField;

// Chr(11), the line break within a paragraph.
inline constexpr char16_t LineBreakInParagraph = 0x0B;

bool IsBooleanField(const TField &Field);
// The display text of the field's current value, double quotes already replaced.
QString FieldDisplayText(const TField &Field);
// Every double quote becomes an apostrophe.
void ReplaceDoubleQuotes(QString &S);
// Every line break (CR LF, CR or LF) becomes one Chr(11).
void JoinTextLines(QString &S);
// Value with blanks added up to Width as Align says; a longer text is never cut.
QString PadFieldText(int Width, TFieldAlign Align, const QString &Value);
// The text a placeholder of width Len gets: the display text, padded unless the field is boolean.
QString PlaceholderValueText(const TField &Field, int Len, TFieldAlign Align);
// The boolean glyph (the code page's byte 0xFE, a ticked box in WingDings) and its empty box.
QString BooleanText(bool Value);
// Names a field in errors ("field "NAME"").
QString FieldWhat(const TField &Field);
