/*
 * Keeps a Range's two positions inside its document's current length and in order, and checks on
 * every use that the document is still open. Also registers Start, End and Text on Range's member
 * table.
 */
#include "RangeObject.h"

#include <algorithm>
#include <utility>

TRangeObject::TRangeObject(TWordApp &app, THostDocumentPtr document, int start, int end)
    : THostObject(app), FDocument(std::move(document)), FStart(0), FEnd(0)
{
    SetRange(start, end);
}

THostDocument &TRangeObject::Document() const
{
    std::as_const(*FDocument).Model(); // throws for a closed document
    return *FDocument;
}

void TRangeObject::SetRange(int start, int end)
{
    const int length = std::as_const(Document()).Model().Length();
    // Example: with length 10, SetRange(12, 3) clamps to 10 and 3, then swaps to 3..10.
    FStart = std::clamp(start, 0, length);
    FEnd = std::clamp(end, 0, length);
    if (FStart > FEnd)
        std::swap(FStart, FEnd);
}

void RegisterRangeMembers()
{
    auto &t = TRangeObject::Commands();
    t.Property(
        "Start", [](TRangeObject &self) { return Variant(self.Start()); },
        [](TRangeObject &self, const Variant &v) {
            const int start = int(v.ToInteger());
            // Setting Start past End drags End along with it: Start=5 on 2..4 gives 5..5, not a
            // swap to 4..5.
            self.SetRange(start, std::max(start, self.End()));
        });
    t.Property(
        "End", [](TRangeObject &self) { return Variant(self.End()); },
        [](TRangeObject &self, const Variant &v) {
            const int end = int(v.ToInteger());
            // In the same way, setting End before Start pulls Start back to End.
            self.SetRange(std::min(self.Start(), end), end);
        });
    t.Property("Text", [](TRangeObject &self) {
        return Variant(self.Document().Model().Text(self.Start(), self.End()));
    });
}
