// The Font of the selection or of a style, and the Paragraphs of the selection.
//
// The selection's Font reads the format of the selection's first character (or of what is
// typed next at an insertion point) and sets the selection's (FontFields.h). A style's Font
// keeps the style's character format with the document; a document's text carries its fonts
// itself, so a style's font changes what the style reads back, not the text.
#pragma once

#include "ModelObject.h"

class TFontObject : public TDocumentBound<TFontObject> {
public:
    // `style` empty: the selection's font.
    TFontObject(TWordApp &app, THostDocumentPtr document, const QString &style = QString())
        : TDocumentBound(app, std::move(document)), FStyle(style) {}
    QString ClassName() const override { return "Font"; }
    QString Style() const { return FStyle; }

private:
    QString FStyle;
};

class TParagraphsObject : public TDocumentBound<TParagraphsObject> {
public:
    using TDocumentBound::TDocumentBound;
    QString ClassName() const override { return "Paragraphs"; }
};
