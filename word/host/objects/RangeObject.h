// A Range object: a stretch Start..End of a document's text, in Word's positions.
//
// This is the part of Range that the program itself needs (Document.Content and .Range:
// Start, End, Text, Select); the object model registers the rest of Range's members on the
// same table.
#pragma once

#include "HostObject.h"

class TRangeObject : public THostObject<TRangeObject> {
public:
    TRangeObject(TWordApp &app, THostDocumentPtr document, int start, int end);
    QString ClassName() const override { return "Range"; }

    // Throws EOleError once the document is closed.
    THostDocument &Document() const;
    const THostDocumentPtr &DocumentPtr() const { return FDocument; }
    int Start() const { return FStart; }
    int End() const { return FEnd; }
    // Clamped to the document, Start <= End.
    void SetRange(int start, int end);
    // As if made anew (THostObject::Reused).
    void Reset(THostDocumentPtr document, int start, int end)
    {
        FDocument = std::move(document);
        SetRange(start, end);
    }

private:
    THostDocumentPtr FDocument;
    int FStart;
    int FEnd;
};

void RegisterRangeMembers();
