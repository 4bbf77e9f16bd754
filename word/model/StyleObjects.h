// A document's Styles and its Style objects: Word's "Normal" style and "Default Paragraph
// Font", by name (without case) or 1-based number, with Name, NameLocal and Font. Each style's
// character format is kept with the document, Times New Roman 12 points to start with.
#pragma once

#include "ModelObject.h"

class TStylesObject : public TDocumentBound<TStylesObject> {
public:
    using TDocumentBound::TDocumentBound;
    QString ClassName() const override { return "Styles"; }
};

class TStyleObject : public TDocumentBound<TStyleObject> {
public:
    TStyleObject(TWordApp &app, THostDocumentPtr document, const QString &name)
        : TDocumentBound(app, std::move(document)), FName(name) {}
    QString ClassName() const override { return "Style"; }
    QString Name() const { return FName; }

private:
    QString FName;
};

// The styles every document has, in order.
const QStringList &DocumentStyleNames();
// A style's character format in the document; throws for a style the document does not have.
TCharFormat &StyleCharFormat(THostDocument &document, const QString &style);
