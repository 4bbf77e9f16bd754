// The paragraph format fields that WordBasic's FormatParagraph, the Format Paragraph dialog and
// VBA's Paragraphs object set and read: LeftIndent and RightIndent (in points) and Alignment
// (Word's numbers: 0 left, 1 centred, 2 right, 3 justified).
#pragma once

#include "DocumentFormats.h"
#include "Variant.h"

#include <functional>
#include <optional>

enum class TParagraphField { LeftIndent, RightIndent, Alignment };

std::optional<TParagraphField> ParagraphFieldNamed(const QString &name);
// What setting the field to `value` does to a paragraph format; throws EOleError (BadArgument)
// for a value Word refuses.
std::function<void(TParagraphFormat &)> ParagraphFieldChange(TParagraphField field, const Variant &value);
Variant ParagraphFieldValue(const TParagraphFormat &format, TParagraphField field);

TAlignment AlignmentOfNumber(qint64 number);
