// The object model's members of the Document object: Bookmarks, Styles, ActiveWindow, and the
// document's spelling state (SpellingChecked, ShowSpellingErrors), kept with the document.
#include "BookmarkObjects.h"
#include "DocumentObjects.h"
#include "ModelMembers.h"
#include "OptionsObjects.h"
#include "StyleObjects.h"

namespace {

struct TSpellingState {
    // Each document holds its own copy of this state, reached through its extensions; it starts
    // unchecked with errors shown.
    bool Checked = false;
    bool ShowErrors = true;
};

TSpellingState &Spelling(TDocumentObject &self)
{
    return self.Document().Extensions().Get<TSpellingState>();
}

} // namespace

void RegisterDocumentModelMembers()
{
    auto &t = TDocumentObject::Commands();
    t.Property("Bookmarks", [](TDocumentObject &self) { return self.Make<TBookmarksObject>(self.DocumentPtr()); });
    t.Property("Styles", [](TDocumentObject &self) { return self.Make<TStylesObject>(self.DocumentPtr()); });
    t.Property("ActiveWindow", [](TDocumentObject &self) {
        self.Document();
        return self.Make<TWindowObject>(self.DocumentPtr());
    });
    t.Property(
        "SpellingChecked", [](TDocumentObject &self) { return Variant(Spelling(self).Checked); },
        [](TDocumentObject &self, const Variant &v) { Spelling(self).Checked = v.ToBool(); });
    t.Property(
        "ShowSpellingErrors", [](TDocumentObject &self) { return Variant(Spelling(self).ShowErrors); },
        [](TDocumentObject &self, const Variant &v) { Spelling(self).ShowErrors = v.ToBool(); });
}
