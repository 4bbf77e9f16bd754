/*
 * Moves the selection's insertion point or active end by characters, words or paragraphs, or to
 * either end of the document. Each public move hands MoveUnits a step function that maps one
 * position to the next. MoveUnits collapses or extends the selection, repeats the step until the
 * count runs out or a step stays put, and then sets the selection once through
 * SelectInsertionPoint or ExtendTo. StandingPosition and the character steps step over a
 * table-start position, so no move rests there. MoveToEdge serves the two document-edge moves,
 * which report characters travelled rather than steps.
 */
#include "TextMoves.h"

#include "SelectionState.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// One step right of `p`, no further than `limit`; `p` when there is none.
int StepRight(const TWordDocument &model, int p, int limit)
{
    // A table-start position is skipped within the same step: with p = 4 and a table start at 5, q
    // becomes 6. If q then passes `limit`, p comes back unchanged and the caller stops.
    int q = p + 1;
    if (q <= limit && model.IsTableStart(q))
        ++q;
    return q <= limit ? q : p;
}

// Mirrors StepRight with 0 as the limit: a table start just left of p is skipped too. When that
// would pass 0 (p = 1 with a table start at 0), p comes back unchanged.
int StepLeft(const TWordDocument &model, int p)
{
    int q = p - 1;
    if (q >= 0 && model.IsTableStart(q))
        --q;
    return q >= 0 ? q : p;
}

enum class TWordClass { Break, Blank, Alnum, Other };

TWordClass ClassAt(const TWordDocument &model, int p)
{
    // Any position whose kind is not Text counts as a Break. An empty read is taken as a space, so
    // it counts as Blank.
    if (model.KindAt(p) != TCharKind::Text)
        return TWordClass::Break;
    const QString text = model.Text(p, p + 1);
    const QChar c = text.isEmpty() ? QChar(' ') : text[0];
    if (c.isLetterOrNumber())
        return TWordClass::Alnum;
    if (c == ' ' || c == '\t' || c == QChar(0xA0))
        return TWordClass::Blank;
    return TWordClass::Other;
}

// The greatest word start before `p`, or `p` when there is none (p = 0).
int PreviousWordStart(const TWordDocument &model, int p)
{
    if (p <= 0)
        return p;
    // Walks left comparing each character with its left neighbour. i is a word start when either
    // side is a Break, or when the character at i is not blank and differs in class from its
    // neighbour. Blanks never start a word, so they stay with the word before them. Example "ab
    // cd", p = 6: i = 5 matches 'c' and goes on; i = 4 is Alnum after Blank and is returned. From
    // p = 4, the blanks and "ab" carry the walk down to 0.
    TWordClass here = ClassAt(model, p - 1);
    for (int i = p - 1; i > 0; --i) {
        const TWordClass before = ClassAt(model, i - 1);
        if (here == TWordClass::Break || before == TWordClass::Break
            || (here != TWordClass::Blank && here != before))
            return i;
        here = before;
    }
    return 0;
}

int PreviousParagraphStart(const TWordDocument &model, int p)
{
    // When p already sits at its paragraph's start, the paragraph of p - 1 is taken, so each call
    // climbs one paragraph. At 0 it stays at 0, which ends MoveUnits.
    int start = model.ParagraphRange(p).Start;
    if (start == p && p > 0)
        start = model.ParagraphRange(p - 1).Start;
    return start;
}

// Moves by `count` units of `step`, collapsing a selection first when not extending.
template <class TStep>
int MoveUnits(THostDocument &document, int count, bool extend, bool towardsEnd, TStep step)
{
    const TRange selection = CurrentSelection(document);
    int moved = 0;
    int p = 0;
    // Extending works from the active end; ExtendTo keeps the other end where it is.
    if (extend) {
        p = ActiveEnd(document);
    } else if (selection.Start < selection.End) {
        // The collapse to the end the move heads for already counts as one unit, so one step fewer
        // follows. CharRight 1 on a selection 3..7 only collapses to 7 and returns 1.
        p = towardsEnd ? selection.End : selection.Start;
        moved = 1;
        --count;
    } else {
        p = selection.Start;
    }
    for (; count > 0; --count) {
        const int q = step(p);
        // A step that returns its input means no further move is possible, and `moved` counts only
        // real steps.
        if (q == p)
            break;
        p = q;
        ++moved;
    }
    // Nothing collapsed and nothing moved, so the selection is left as it was.
    if (moved == 0)
        return 0;
    if (extend)
        ExtendTo(document, p);
    else
        SelectInsertionPoint(document, p);
    return moved;
}

} // namespace

int StandingPosition(const TWordDocument &model, int position)
{
    // Only a TableStart position is moved past, by one; every other position comes back as given.
    return model.KindAt(position) == TCharKind::TableStart ? position + 1 : position;
}

int MoveByCharacters(THostDocument &document, int count, bool extend)
{
    const TWordDocument &model = std::as_const(document).Model();
    if (count >= 0) {
        // Without extending, the insertion point goes no further than Length() - 1, in front of
        // the last paragraph mark; extending may take that mark in.
        const int limit = extend ? model.Length() : model.Length() - 1;
        return MoveUnits(document, count, extend, true, [&](int p) { return StepRight(model, p, limit); });
    }
    // A negative count moves left by its magnitude. Count 0 runs no steps, so it only collapses a
    // selection (to its end, returning 1) and otherwise returns 0.
    return MoveUnits(document, -count, extend, false, [&](int p) { return StepLeft(model, p); });
}

int MoveWordsLeft(THostDocument &document, int count, bool extend)
{
    const TWordDocument &model = std::as_const(document).Model();
    // std::abs takes the negated count that WordLeft passes. Each step lands on the previous word
    // start, moved past a table start.
    return MoveUnits(document, std::abs(count), extend, false,
                     [&](int p) { return StandingPosition(model, PreviousWordStart(model, p)); });
}

int MoveParagraphsUp(THostDocument &document, int count, bool extend)
{
    const TWordDocument &model = std::as_const(document).Model();
    return MoveUnits(document, std::abs(count), extend, false,
                     [&](int p) { return StandingPosition(model, PreviousParagraphStart(model, p)); });
}

namespace {

// Unlike MoveUnits, this always sets the selection, even when already there. It returns the
// distance the moving end travelled, so 0 when it was already at the target.
int MoveToEdge(THostDocument &document, int target, bool extend, bool towardsEnd)
{
    const TRange selection = CurrentSelection(document);
    const int from = extend ? ActiveEnd(document) : (towardsEnd ? selection.End : selection.Start);
    if (extend)
        ExtendTo(document, target);
    else
        SelectInsertionPoint(document, target);
    return std::abs(from - target);
}

} // namespace

int MoveToDocumentStart(THostDocument &document, bool extend)
{
    // The target is 0, or the position behind a table that opens the document.
    return MoveToEdge(document, StandingPosition(std::as_const(document).Model(), 0), extend, false);
}

int MoveToDocumentEnd(THostDocument &document, bool extend)
{
    const int length = std::as_const(document).Model().Length();
    // The same end limits as MoveByCharacters: Length() - 1 without extending, Length() with.
    return MoveToEdge(document, extend ? length : length - 1, extend, true);
}
