// The Documents collection and the Document object.
//
// Documents: Add [Template], Open FileName, Count, Item (1-based index, or a document's name
// or full name). Document: Name, FullName, SaveAs FileName, Close SaveChanges, Content and
// Range (Range objects, RangeObject.h). A Document object stays valid while the
// document is open; after Close every call on it fails.
#pragma once

#include "HostObject.h"

class TDocumentsObject : public THostObject<TDocumentsObject> {
public:
    using THostObject::THostObject;
    QString ClassName() const override { return "Documents"; }
};

class TDocumentObject : public THostObject<TDocumentObject> {
public:
    TDocumentObject(TWordApp &app, THostDocumentPtr document) : THostObject(app), FDocument(std::move(document)) {}
    QString ClassName() const override { return "Document"; }
    // Throws EOleError once the document is closed.
    THostDocument &Document() const;
    const THostDocumentPtr &DocumentPtr() const { return FDocument; }

private:
    THostDocumentPtr FDocument;
};

void RegisterDocumentMembers();
