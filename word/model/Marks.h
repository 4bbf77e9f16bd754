// Bookmarks, REF fields and going to a table or a field, for both dialects: EditBookmark,
// CmpBookmarks, GetBookmark$, EditGoTo, UpdateFields and VBA's Bookmarks, Goto and Fields.Update.
//
// Names of bookmarks match without case. Besides the document's own bookmarks there are Word's
// predefined ones: "\Sel" is the selection itself, "\Char" at an insertion point the character
// after it, else the selection's first character.
#pragma once

#include "HostDocument.h"

// The range of a bookmark, predefined ones included; invalid when there is none.
TRange BookmarkOrPredefinedRange(THostDocument &document, const QString &name);
bool IsPredefinedBookmark(const QString &name);

// Sets (or moves) the bookmark on the selection. Throws for a name Word does not allow.
void AddBookmarkAtSelection(THostDocument &document, const QString &name);
void AddBookmarkAt(THostDocument &document, const QString &name, int start, int end);
// Throws when there is no such bookmark.
void DeleteBookmark(THostDocument &document, const QString &name);

// WordBasic's CmpBookmarks: 0 when both have the same start and end, else Word's code of how
// they lie to each other; 13 when one of them does not exist.
int CompareBookmarks(THostDocument &document, const QString &first, const QString &second);

// The insertion point to the start of the first cell of table `number` (from 1, in document
// order). False when there is no such table: the selection stays.
bool GoToTable(THostDocument &document, int number);
// Selects the next field after the selection whose instruction starts with `type` (any field
// when empty), without wrapping. False when there is none: the selection stays.
bool GoToNextField(THostDocument &document, const QString &type);
// WordBasic's EditGoTo destinations: "t" + number (a table), "d" optionally followed by a
// field type in apostrophes ("d'Ref'", the next field of that type). Throws for others.
bool GoToDestination(THostDocument &document, const QString &destination);

// Refreshes the REF fields the selection touches; the selection keeps its start and takes in
// the new texts. Returns how many fields were updated.
int UpdateFieldsInSelection(THostDocument &document);
