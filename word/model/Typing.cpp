/*
 * Types text into the active document's selection, and reads or changes the selection's character
 * and paragraph format. A kept table row takes typed text first, and a kept insertion format takes
 * the character format ahead of the selection. At an insertion point, a pending format set by an
 * earlier format change is used for the next text typed and is read back as the selection's
 * format. Each insertion is reported to NoteTyped before the selection moves behind it.
 */
#include "Typing.h"

#include "KeptTableRows.h"
#include "ModelOptions.h"
#include "SelectionState.h"
#include "WordApp.h"

void TypeText(TWordApp &app, THostDocument &document, const QString &text)
{
    // When TypeIntoKeptRow took the text, nothing else happens here.
    if (TypeIntoKeptRow(document, text))
        return;
    TWordDocument &model = document.Model();
    const TRange selection = CurrentSelection(document);
    // Replacing needs both a non-empty selection and the replace-selection option. Otherwise the
    // text goes in at the selection start, in front of any selected text.
    const bool replaces = selection.Start < selection.End && ModelOptions(app).ReplaceSelection();
    int end = 0;
    if (replaces) {
        // `end` is the position behind the new text, as the model reports it.
        end = model.ReplaceText(selection.Start, selection.End, text, model.CharFormatAt(selection.Start));
    } else {
        const std::optional<TCharFormat> pending = PendingFormat(document);
        end = model.InsertText(selection.Start, text, pending ? *pending : model.InsertionFormatAt(selection.Start));
    }
    NoteTyped(document, selection.Start, end);
    // Only plain insertions of text that InsertsIntoParagraph accepts use SelectBehindTypedText;
    // replacements and other text leave an insertion point at `end`.
    if (!replaces && TWordDocument::InsertsIntoParagraph(text))
        SelectBehindTypedText(document, end);
    else
        SelectInsertionPoint(document, end);
}

void InsertParagraphAfterSelection(THostDocument &document)
{
    TWordDocument &model = document.Model();
    const TRange selection = CurrentSelection(document);
    const std::optional<TCharFormat> pending = PendingFormat(document);
    // The mark goes at the selection's end, not its start, and the selection then runs from its
    // old start to behind the mark.
    const int end = model.InsertText(selection.End, "\r", pending ? *pending : model.InsertionFormatAt(selection.End));
    NoteTyped(document, selection.End, end);
    SelectRange(document, selection.Start, end);
}

TCharFormat SelectionCharFormat(THostDocument &document)
{
    if (const std::optional<TCharFormat> kept = KeptInsertionFormat(document))
        return *kept;
    const TWordDocument &model = document.Model();
    const TRange selection = CurrentSelection(document);
    // For a non-empty selection, the first character's format stands for the whole selection.
    if (selection.Start < selection.End)
        return model.CharFormatAt(selection.Start);
    const std::optional<TCharFormat> pending = PendingFormat(document);
    return pending ? *pending : model.InsertionFormatAt(selection.Start);
}

void ChangeSelectionCharFormat(THostDocument &document, const TCharFormatChange &change)
{
    // A change goes to the first of three places: the kept insertion format, the characters of a
    // non-empty selection, or a pending format. The pending format is built on what
    // SelectionCharFormat reports, so an earlier pending change stays and the new one is added to
    // it.
    if (std::optional<TCharFormat> kept = KeptInsertionFormat(document)) {
        kept->Apply(change);
        SetKeptInsertionFormat(document, *kept);
        return;
    }
    const TRange selection = CurrentSelection(document);
    if (selection.Start < selection.End) {
        document.Model().ApplyCharFormat(selection.Start, selection.End, change);
        return;
    }
    TCharFormat format = SelectionCharFormat(document);
    format.Apply(change);
    SetPendingFormat(document, format);
}

TParagraphFormat SelectionParagraphFormat(THostDocument &document)
{
    // Only the paragraph at the selection's start is read.
    return document.Model().ParagraphFormatAt(CurrentSelection(document).Start);
}

void ChangeSelectedParagraphs(THostDocument &document, const std::function<void(TParagraphFormat &)> &change)
{
    const TRange selection = CurrentSelection(document);
    // ModifyParagraphs gets the selection's bounds as they are, also at an insertion point where
    // Start equals End.
    document.Model().ModifyParagraphs(selection.Start, selection.End, change);
}
