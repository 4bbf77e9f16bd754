// WordBasic's commands that move and read the selection: CharRight, CharLeft, WordLeft, ParaUp,
// StartOfDocument, EndOfDocument, GetSelStartPos(), GetSelEndPos(), SetSelRange, Selection$(),
// GetText$() and SelInfo(). The moves take a count and a flag that extends the selection; as
// functions they answer -1 when they moved and 0 when they could not.
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "SelectionState.h"
#include "TableMoves.h"
#include "TextMoves.h"
#include "WordBasicObject.h"

namespace {

using TMove = int (*)(THostDocument &, int, bool);

// The count is multiplied by `direction`, so CharLeft 3 reaches MoveByCharacters as -3. Count
// defaults to 1 at position 0, and Select is at position 1.
void RegisterMove(const char *name, TMove move, int direction)
{
    TWordBasicObject::Commands().Method(name, {"Count", "Select"}, [move, direction](TWordBasicObject &self, const TCallArgs &args) {
        const int count = int(WholeArg(args, "Count", 0, 1));
        const int moved = move(ActiveDocumentOf(self.App()), direction * count, FlagArg(args, "Select", 1));
        // Any unit moved answers true. Collapsing a selection counts as one unit, so that alone
        // answers true as well.
        return WordBasicBool(moved > 0);
    });
}

} // namespace

void RegisterWordBasicMoveCommands()
{
    RegisterMove("CharRight", MoveByCharacters, 1);
    RegisterMove("CharLeft", MoveByCharacters, -1);
    RegisterMove("WordLeft", MoveWordsLeft, -1);
    RegisterMove("ParaUp", MoveParagraphsUp, -1);

    auto &t = TWordBasicObject::Commands();
    t.Method("StartOfDocument", {"Select"}, [](TWordBasicObject &self, const TCallArgs &args) {
        // The edge moves answer true only when the moving end travelled, so a call already at the
        // start answers false.
        return WordBasicBool(MoveToDocumentStart(ActiveDocumentOf(self.App()), FlagArg(args, "Select", 0)) > 0);
    });
    t.Method("EndOfDocument", {"Select"}, [](TWordBasicObject &self, const TCallArgs &args) {
        return WordBasicBool(MoveToDocumentEnd(ActiveDocumentOf(self.App()), FlagArg(args, "Select", 0)) > 0);
    });
    t.Method("GetSelStartPos", {}, [](TWordBasicObject &self, const TCallArgs &) {
        return Variant(qint64(CurrentSelection(ActiveDocumentOf(self.App())).Start));
    });
    t.Method("GetSelEndPos", {}, [](TWordBasicObject &self, const TCallArgs &) {
        return Variant(qint64(CurrentSelection(ActiveDocumentOf(self.App())).End));
    });
    t.Method("SetSelRange", {"Pos1", "Pos2"}, [](TWordBasicObject &self, const TCallArgs &args) {
        const qint64 a = RequiredArg(args, "SetSelRange", "Pos1", 0).ToInteger();
        const qint64 b = RequiredArg(args, "SetSelRange", "Pos2", 1).ToInteger();
        // Both positions are narrowed to int and passed in the order given.
        SelectRange(ActiveDocumentOf(self.App()), int(a), int(b));
        return Variant();
    });
    t.Method("Selection$", {}, [](TWordBasicObject &self, const TCallArgs &) {
        return Variant(SelectionText(ActiveDocumentOf(self.App())));
    });
    t.Method("GetText$", {"Pos1", "Pos2"}, [](TWordBasicObject &self, const TCallArgs &args) {
        const qint64 a = RequiredArg(args, "GetText$", "Pos1", 0).ToInteger();
        const qint64 b = RequiredArg(args, "GetText$", "Pos2", 1).ToInteger();
        // Unlike SetSelRange, the positions are ordered first, so GetText$(9, 5) reads the same
        // text as GetText$(5, 9).
        return Variant(ActiveDocumentOf(self.App()).Model().Text(int(std::min(a, b)), int(std::max(a, b))));
    });
    t.Method("SelInfo", {"Type"}, [](TWordBasicObject &self, const TCallArgs &args) {
        const qint64 type = RequiredArg(args, "SelInfo", "Type", 0).ToInteger();
        const std::optional<qint64> answer = SelectionInformation(ActiveDocumentOf(self.App()), type);
        // An empty answer means the type is not supported, and it becomes a bad-argument error
        // naming the type.
        if (!answer)
            throw EOleError(QString("SelInfo(%1) is not available").arg(type), TOleErrorKind::BadArgument);
        return Variant(*answer);
    });
}
