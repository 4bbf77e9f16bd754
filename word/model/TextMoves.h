// Moving the selection through the text: by characters, words and paragraphs, and to the start
// and end of the document. WordBasic's CharRight, CharLeft, WordLeft, ParaUp, StartOfDocument and
// EndOfDocument and VBA's MoveRight, MoveLeft, MoveUp, HomeKey and EndKey all come here.
//
// Without extending, a selection first collapses to the end it moves towards, and that counts
// as one unit; then the insertion point moves one unit per count. Extending moves the active
// end and keeps the other. Each returns how many units it moved (0: it could not move).
//
// A character is one position; a cell boundary is one step each way, so a step out of a cell
// and back lands where it started. The empty place in front of a table that opens the document
// (or a cell) stands for nothing: no move stops on it. An insertion point stands before the
// last paragraph mark at most; an extended selection may take the mark in.
#pragma once

#include "HostDocument.h"

// count > 0 moves right, count < 0 left.
int MoveByCharacters(THostDocument &document, int count, bool extend);
// Left only: to the start of the current word, or of the previous one at a word start. A word
// is a run of letters and digits, or of other characters that are not blanks; blanks behind a
// word belong to it; a paragraph mark, a break or a cell boundary is a word of its own.
int MoveWordsLeft(THostDocument &document, int count, bool extend);
// Up: to the start of the paragraph, or of the previous one at a paragraph start.
int MoveParagraphsUp(THostDocument &document, int count, bool extend);
// To the document's first position, and to its last paragraph mark (extending: behind it).
// They return how many characters the moving end travelled.
int MoveToDocumentStart(THostDocument &document, bool extend);
int MoveToDocumentEnd(THostDocument &document, bool extend);

// The first position at or behind `position` where the selection can stand.
int StandingPosition(const TWordDocument &model, int position);
