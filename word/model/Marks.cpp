/*
 * Resolves bookmark names to ranges of the document model, counting the predefined "\Sel" and
 * "\Char" as well as the document's own bookmarks. It adds and deletes bookmarks, compares two of
 * them, and moves the selection to a table or a field. Each function reads the selection through
 * CurrentSelection and moves it only through SelectInsertionPoint or SelectRange. A bad name or a
 * missing bookmark throws EWordDocumentError, and an unknown EditGoTo destination throws EOleError
 * with BadArgument.
 */
#include "Marks.h"

#include "AutoObject.h"
#include "SelectionState.h"

#include <QRegularExpression>
#include <QTextTable>

namespace {

// Word's bookmark names: a letter, then letters, digits and underscores, 40 at most.
bool IsBookmarkName(const QString &name)
{
    // The pattern is anchored at both ends and allows at most 39 characters after the first
    // letter, so "1abc" fails and so does any name longer than 40 characters.
    static const QRegularExpression pattern("^[A-Za-z][A-Za-z0-9_]{0,39}$");
    return pattern.match(name).hasMatch();
}

QString FieldType(const QString &instruction)
{
    // The type is the first word after whitespace is collapsed, so "  REF   Name \h" gives "REF".
    return instruction.simplified().section(' ', 0, 0);
}

} // namespace

bool IsPredefinedBookmark(const QString &name)
{
    // Any name with a leading backslash counts as predefined, so an unknown one such as "\Foo"
    // gets the invalid range below instead of a document lookup.
    return name.startsWith('\\');
}

TRange BookmarkOrPredefinedRange(THostDocument &document, const QString &name)
{
    const TRange selection = CurrentSelection(document);
    if (name.compare("\\Sel", Qt::CaseInsensitive) == 0)
        return selection;
    // With a selection of 5..9 in a document of length 20 this gives 5..6. With an insertion point
    // at the very end (Start == Length) it gives an empty range there.
    if (name.compare("\\Char", Qt::CaseInsensitive) == 0)
        return {selection.Start, std::min(selection.Start + 1, document.Model().Length())};
    if (IsPredefinedBookmark(name))
        return {};
    return document.Model().BookmarkRange(name);
}

void AddBookmarkAt(THostDocument &document, const QString &name, int start, int end)
{
    if (!IsBookmarkName(name))
        throw EWordDocumentError(QString("\"%1\" is not a valid bookmark name").arg(name));
    document.Model().AddBookmark(name, start, end);
}

void AddBookmarkAtSelection(THostDocument &document, const QString &name)
{
    const TRange selection = CurrentSelection(document);
    AddBookmarkAt(document, name, selection.Start, selection.End);
}

void DeleteBookmark(THostDocument &document, const QString &name)
{
    if (!document.Model().DeleteBookmark(name))
        throw EWordDocumentError(QString("The document has no bookmark \"%1\"").arg(name));
}

int CompareBookmarks(THostDocument &document, const QString &first, const QString &second)
{
    const TRange a = BookmarkOrPredefinedRange(document, first);
    const TRange b = BookmarkOrPredefinedRange(document, second);
    // A missing bookmark is checked first, so 13 takes precedence over every other code.
    if (!a.IsValid() || !b.IsValid())
        return 13;
    if (a == b)
        return 0;
    // The tests run in order: shared starts and shared ends come before adjacency and containment.
    // So a=2..8 with b=2..5 gives 7, not 5, and a=10..15 with b=5..10 reaches the adjacency test
    // and gives 11.
    if (a.Start == b.Start)
        return a.End > b.End ? 7 : 8;
    if (a.End == b.End)
        return a.Start < b.Start ? 9 : 10;
    if (a.Start == b.End)
        return 11; // first below and adjacent
    if (a.End == b.Start)
        return 12; // first above and adjacent
    if (a.Start > b.End)
        return 1; // entirely below
    if (a.End < b.Start)
        return 2; // entirely above
    if (a.Start < b.Start && a.End > b.End)
        return 5; // first encloses second
    if (b.Start < a.Start && b.End > a.End)
        return 6; // second encloses first
    // Only partial overlaps get here. For example, a=4..9 with b=2..6 gives 3.
    return a.Start > b.Start ? 3 : 4; // overlapping, below or above
}

bool GoToTable(THostDocument &document, int number)
{
    const TWordDocument &model = document.Model();
    const QList<QTextTable *> tables = model.Tables();
    // The number counts from 1, so 0, a negative number or one past the count returns false and
    // leaves the selection where it is.
    if (number < 1 || number > tables.size())
        return false;
    SelectInsertionPoint(document, model.CellRange(tables[number - 1], 0, 0).Start);
    return true;
}

bool GoToNextField(THostDocument &document, const QString &type)
{
    const TRange selection = CurrentSelection(document);
    for (const TField &field : document.Model().Fields()) {
        if (!type.isEmpty() && FieldType(field.Instruction).compare(type, Qt::CaseInsensitive) != 0)
            continue;
        const TRange r = field.Result;
        // A field that starts at an insertion point is "next"; the field already selected is not.
        const bool after = r.Start > selection.Start
            || (r.Start == selection.Start && selection.Start == selection.End && r != selection);
        if (after) {
            SelectRange(document, r.Start, r.End);
            return true;
        }
    }
    return false;
}

bool GoToDestination(THostDocument &document, const QString &destination)
{
    const QString d = destination.trimmed();
    // "t3", "T 3" and "t 12" match. "d" alone or "d''" leaves the capture empty, which means any
    // field.
    static const QRegularExpression table("^[tT]\\s*(\\d+)$");
    static const QRegularExpression field("^[dD]\\s*(?:'([^']*)')?$");
    if (const QRegularExpressionMatch m = table.match(d); m.hasMatch())
        return GoToTable(document, m.captured(1).toInt());
    if (const QRegularExpressionMatch m = field.match(d); m.hasMatch())
        return GoToNextField(document, m.captured(1));
    throw EOleError(QString("EditGoTo: the destination \"%1\" is not available (a table \"t<n>\" or a field "
                            "\"d'<type>'\")")
                        .arg(destination),
                    TOleErrorKind::BadArgument);
}

int UpdateFieldsInSelection(THostDocument &document)
{
    TWordDocument &model = document.Model();
    const TRange selection = CurrentSelection(document);
    const int before = model.Length();
    const int updated = model.UpdateFields(selection.Start, selection.End);
    // The end moves by the change in document length. For example, selection 10..20 becomes 10..24
    // when the fields grow by 4. std::max keeps the end from passing the start when the texts
    // shrink. An insertion point is left as it was.
    if (updated > 0 && selection.Start < selection.End) {
        const int end = selection.End + model.Length() - before;
        SelectRange(document, selection.Start, std::max(selection.Start, end));
    }
    return updated;
}
