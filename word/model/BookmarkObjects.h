// A document's Bookmarks collection and its Bookmark objects. Item takes a name (the predefined
// "\Sel" and "\Char" too) or a 1-based number in document order; Add sets a bookmark on the
// selection, or on a given Range. A Bookmark object refers to its bookmark by name.
#pragma once

#include "ModelObject.h"

class TBookmarksObject : public TDocumentBound<TBookmarksObject> {
public:
    using TDocumentBound::TDocumentBound;
    QString ClassName() const override { return "Bookmarks"; }
};

class TBookmarkObject : public TDocumentBound<TBookmarkObject> {
public:
    TBookmarkObject(TWordApp &app, THostDocumentPtr document, const QString &name)
        : TDocumentBound(app, std::move(document)), FName(name) {}
    QString ClassName() const override { return "Bookmark"; }
    QString Name() const { return FName; }
    // Throws when the bookmark is gone.
    TRange Range() const;

private:
    QString FName;
};
