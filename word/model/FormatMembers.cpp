// The members of Font (Name, Size, Bold, Italic, Underline, StrikeThrough, ColorIndex) and of
// Paragraphs (Alignment, LeftIndent, RightIndent, in points), for the selection; a style's Font
// reads and sets the style's format (StyleObjects.h).
#include "FontFields.h"
#include "FormatObjects.h"
#include "ModelMembers.h"
#include "ParagraphFields.h"
#include "StyleObjects.h"
#include "Typing.h"

namespace {

TCharFormat FontFormat(TFontObject &self)
{
    if (!self.Style().isEmpty())
        return StyleCharFormat(self.Document(), self.Style());
    return SelectionCharFormat(self.Document());
}

void ChangeFont(TFontObject &self, const TCharFormatChange &change)
{
    // With a style, the change goes to the style's format and leaves the text as it is; without
    // one, it goes to the selection.
    if (!self.Style().isEmpty())
        StyleCharFormat(self.Document(), self.Style()).Apply(change);
    else
        ChangeSelectionCharFormat(self.Document(), change);
}

} // namespace

void RegisterFormatMembers()
{
    auto &font = TFontObject::Commands();
    for (const char *name : {"Name", "Size", "Bold", "Italic", "Underline", "StrikeThrough", "ColorIndex"}) {
        // Every name in this loop is one that FontFieldNamed knows (Name, Size and ColorIndex are
        // aliases), so the lookup is done once here, at registration.
        const TFontField field = *FontFieldNamed(name);
        font.Property(
            name, [field](TFontObject &self) { return FontFieldValue(FontFormat(self), field); },
            [field](TFontObject &self, const Variant &v) {
                // The change carries only this one field, so the selection's other attributes
                // stay; a refused value throws before anything is changed.
                TCharFormatChange change;
                SetFontField(change, field, v);
                ChangeFont(self, change);
            });
    }

    auto &paragraphs = TParagraphsObject::Commands();
    for (const char *name : {"Alignment", "LeftIndent", "RightIndent"}) {
        // The field is found once when the property is registered; each set then turns the value
        // into a change applied to every selected paragraph.
        const TParagraphField field = *ParagraphFieldNamed(name);
        paragraphs.Property(
            name,
            [field](TParagraphsObject &self) {
                return ParagraphFieldValue(SelectionParagraphFormat(self.Document()), field);
            },
            [field](TParagraphsObject &self, const Variant &v) {
                ChangeSelectedParagraphs(self.Document(), ParagraphFieldChange(field, v));
            });
    }
}
