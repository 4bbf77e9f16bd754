// Typing into the selection and formatting it: text, paragraph marks and breaks; the character
// format of the selection (or, at an insertion point, of what is typed next); the paragraph
// format of the paragraphs the selection touches. WordBasic's Insert, InsertPara,
// InsertPageBreak, FormatFont, CenterPara ... and VBA's TypeText, TypeParagraph, InsertBreak,
// Font, Paragraphs ... come here.
//
// Typing follows the replace-selection option: on, the text replaces the selection and takes
// the format of its first character; off, it goes in front of the selection. At an insertion
// point it takes the format waiting there (a font set at the insertion point), else the format
// there. The selection ends as an insertion point behind the text.
#pragma once

#include "HostDocument.h"

#include <functional>

class TWordApp;

void TypeText(TWordApp &app, THostDocument &document, const QString &text);
// A paragraph mark behind the selection, which then takes it in (InsertParagraphAfter).
void InsertParagraphAfterSelection(THostDocument &document);

// The format of the selection's first character, or of what is typed next at an insertion
// point.
TCharFormat SelectionCharFormat(THostDocument &document);
void ChangeSelectionCharFormat(THostDocument &document, const TCharFormatChange &change);

TParagraphFormat SelectionParagraphFormat(THostDocument &document);
void ChangeSelectedParagraphs(THostDocument &document, const std::function<void(TParagraphFormat &)> &change);
