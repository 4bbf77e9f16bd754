// The base of the object model's automation objects that belong to one document (a Find, a
// bookmark, a table, a font ...): they answer through their class's member table and fail, as
// Word does, once their document has been closed.
#pragma once

#include "HostObject.h"

template <class TSelf>
class TDocumentBound : public THostObject<TSelf> {
public:
    TDocumentBound(TWordApp &app, THostDocumentPtr document) : THostObject<TSelf>(app), FDocument(std::move(document)) {}

    // Throws EOleError once the document is closed.
    THostDocument &Document() const
    {
        FDocument->CheckOpen();
        return *FDocument;
    }
    const THostDocumentPtr &DocumentPtr() const { return FDocument; }

private:
    THostDocumentPtr FDocument;
};
