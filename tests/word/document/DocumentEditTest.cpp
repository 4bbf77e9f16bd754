// Positions, text, typing, deleting, formats and finding: the primitives the object model runs
// every macro command on.
#include "DocumentDescription.h"
#include "WordDocument.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

namespace {

TCharFormat Font(const QString &name, double size = 12, bool bold = false)
{
    TCharFormat f;
    f.FontName = name;
    f.Size = size;
    f.Bold = bold;
    return f;
}

} // namespace

TEST(DocumentText, EveryMarkAndBreakIsOnePosition)
{
    TWordDocument d;
    EXPECT_EQ(d.Length(), 1);
    EXPECT_EQ(d.Text(), "\r");
    d.InsertText(0, "ab\rc\x0B" "d\x0C" "e", TCharFormat());
    EXPECT_EQ(d.Length(), 9);
    EXPECT_EQ(d.Text(), "ab\rc\x0B" "d\x0C" "e\r");
    EXPECT_EQ(d.Text(2, 4), "\rc");
    EXPECT_EQ(d.KindAt(2), TCharKind::ParagraphMark);
    EXPECT_EQ(d.KindAt(4), TCharKind::LineBreak);
    EXPECT_EQ(d.KindAt(6), TCharKind::PageBreak);
    EXPECT_EQ(d.KindAt(8), TCharKind::ParagraphMark);
    EXPECT_EQ(d.ParagraphRange(3), (TRange{3, 9}));
    EXPECT_EQ(d.ParagraphRange(0), (TRange{0, 3}));
    // "\r\n" and "\n" are one paragraph mark each
    d.InsertText(0, "x\r\ny\n", TCharFormat());
    EXPECT_EQ(d.Text(0, 4), "x\ry\r");
}

TEST(DocumentText, PositionsAroundATable)
{
    TWordDocument d;
    d.InsertText(0, "A\ra\tb\rN", TCharFormat());
    QTextTable *t = d.ConvertToTable(2, 2);
    // A(0) mark(1) a(2) cell-end(3) b(4) cell-end(5) N(6) mark(7)
    EXPECT_EQ(d.Text(), "A\ra\r\x07" "b\r\x07N\r");
    EXPECT_EQ(d.Length(), 8);
    EXPECT_EQ(d.KindAt(1), TCharKind::ParagraphMark);
    EXPECT_EQ(d.KindAt(3), TCharKind::CellEnd);
    EXPECT_EQ(d.KindAt(5), TCharKind::CellEnd);
    EXPECT_EQ(d.TableAt(1), nullptr);
    EXPECT_EQ(d.TableAt(2), t);
    EXPECT_EQ(d.TableAt(5), t);
    EXPECT_EQ(d.TableAt(6), nullptr);
    EXPECT_EQ(d.CellAt(3).Column, 0); // an end-of-cell mark belongs to its cell
    EXPECT_EQ(d.CellAt(4).Column, 1);
    EXPECT_EQ(d.CellRange(t, 0, 1), (TRange{4, 5}));
    EXPECT_EQ(d.TableRange(t), (TRange{2, 6}));
    EXPECT_EQ(d.RowRange(t, 0), (TRange{2, 6}));
    EXPECT_EQ(d.ParagraphRange(4), (TRange{4, 6}));
    EXPECT_EQ(d.Text(3, 4), "\r\x07");

    // A table that opens the document has one empty place before it.
    TWordDocument e;
    e.InsertText(0, "a\tb", TCharFormat());
    e.ConvertToTable(0, 2);
    EXPECT_EQ(e.KindAt(0), TCharKind::TableStart);
    EXPECT_EQ(e.Text(), "a\r\x07" "b\r\x07\r");
    EXPECT_EQ(e.Text(0, 1), "");
    EXPECT_EQ(e.CellAt(1).Table, e.Tables()[0]);
}

// IsTableStart answers what KindAt answers about a table's empty start place, wherever it is
// asked, also where spare rows wait behind a place or a pasted table is not listed yet.
TEST(DocumentText, IsTableStartAnswersAsKindAt)
{
    const auto copyWithTable = [] {
        TWordDocument blank;
        blank.InsertText(0, "a\tb\rafter", TCharFormat());
        blank.ConvertToTable(0, 2);
        return blank.Copy(0, blank.Length());
    };
    const TWordFragment copy = copyWithTable();
    const std::vector<std::pair<const char *, std::function<void(TWordDocument &)>>> makes = {
        {"no table", [](TWordDocument &d) { d.InsertText(0, "plain\rtext", TCharFormat()); }},
        {"a table that opens the document", [](TWordDocument &d) {
             d.InsertText(0, "a\tb", TCharFormat());
             d.ConvertToTable(0, 2);
         }},
        {"a table in the middle", [](TWordDocument &d) {
             d.InsertText(0, "A\ra\tb\rN", TCharFormat());
             d.ConvertToTable(2, 2);
         }},
        {"spare rows", [](TWordDocument &d) {
             d.InsertText(0, "a\tb\rN", TCharFormat());
             QTextTable *t = d.ConvertToTable(0, 2);
             for (int row = 0; row < 4; ++row)
                 d.AppendRows(t, 1);
         }},
        {"tables pasted, not listed yet", [&](TWordDocument &d) {
             for (int i = 0; i < 3; ++i)
                 d.Paste(d.Length() - 1, copy);
         }},
    };
    for (const auto &[what, make] : makes) {
        SCOPED_TRACE(what);
        TWordDocument asked, kinds;
        make(asked);
        make(kinds);
        for (int p = 0; p <= kinds.Length(); ++p) {
            EXPECT_EQ(asked.IsTableStart(p), kinds.KindAt(p) == TCharKind::TableStart) << p;
            EXPECT_EQ(asked.Length(), kinds.Length()) << p;
        }
        EXPECT_EQ(asked.Text(), kinds.Text());
    }
}

TEST(DocumentText, TypingAtAParagraphBreakKeepsWordsMarks)
{
    TWordDocument d;
    d.InsertText(0, "ab", Font("Arial"));
    d.InsertText(1, "\r", Font("Courier New"));
    // the new mark ends "a" and has the typed format; "b" keeps the old mark
    EXPECT_EQ(d.CharFormatAt(1).FontName, "Courier New");
    EXPECT_EQ(d.CharFormatAt(3).FontName, "Times New Roman");
    EXPECT_EQ(d.CharFormatAt(2).FontName, "Arial");
}

TEST(DocumentText, DeleteAndReplace)
{
    TWordDocument d;
    d.InsertText(0, "one two three", TCharFormat());
    d.DeleteText(3, 7);
    EXPECT_EQ(d.Text(), "one three\r");
    EXPECT_EQ(d.ReplaceText(4, 9, "3", Font("Arial")), 5);
    EXPECT_EQ(d.Text(), "one 3\r");
    EXPECT_EQ(d.CharFormatAt(4).FontName, "Arial");
    // the last paragraph mark cannot be removed
    d.DeleteText(0, d.Length());
    EXPECT_EQ(d.Text(), "\r");
    // structure characters and end-of-cell marks are not typed
    d.InsertText(0, QString("a\x07") + QChar(0xFDD0) + "b", TCharFormat());
    EXPECT_EQ(d.Text(), "ab\r");
}

// A selection's cursors placed in a document no window shows wait to be moved until the next
// edit (mostly typing, which moves them inside its own edit block). Whatever follows, they
// stand where cursors placed at once (a shown document, undo on) stand.
TEST(DocumentCursors, PlacedCursorsThatWaitEndWhereOnesPlacedAtOnceDo)
{
    using TCursors = std::pair<QTextCursor *, QTextCursor *>;
    struct TCase {
        const char *What;
        int Start, End; // placed there
        std::function<void(TWordDocument &, TCursors)> Then;
    };
    TCharFormatChange bold;
    bold.Bold = true;
    const TCase cases[] = {
        {"typed over", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(5, 10, "value", Font("Arial")); }},
        {"typed over across the start", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(3, 7, "abc", Font("Arial")); }},
        {"typed over across the end", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(7, 12, "abcdefg", Font("Arial")); }},
        {"typed over around both", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(4, 11, "x", Font("Arial")); }},
        {"typed over inside", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(6, 8, "longer", Font("Arial")); }},
        {"typed over behind", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(10, 12, "b\rc", Font("Arial")); }},
        {"typed over in front", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(1, 5, "f\rg", Font("Arial")); }},
        {"typed over with nothing", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(5, 10, "", Font("Arial")); }},
        {"typed over a mark", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(8, 20, "m", Font("Arial")); }},
        {"typed at the start", 5, 5, [](TWordDocument &d, TCursors) { d.InsertText(5, "s\rt", Font("Arial")); }},
        {"typed in front", 5, 10, [](TWordDocument &d, TCursors) { d.InsertText(1, "xy\rz", Font("Arial")); }},
        {"typed behind", 5, 10, [](TWordDocument &d, TCursors) { d.InsertText(12, "xy", Font("Arial")); }},
        {"typed at the end", 3, 3, [](TWordDocument &d, TCursors) { d.InsertText(3, "end", Font("Arial")); }},
        {"nothing typed", 5, 10, [](TWordDocument &d, TCursors) { d.ReplaceText(4, 4, "", Font("Arial")); }},
        {"deleted across the start", 5, 10, [](TWordDocument &d, TCursors) { d.DeleteText(3, 7); }},
        {"deleted whole", 5, 10, [](TWordDocument &d, TCursors) { d.DeleteText(0, 20); }},
        {"pasted in front", 5, 10, [](TWordDocument &d, TCursors) { d.Paste(2, d.Copy(11, 20)); }},
        {"format waiting, typed over", 5, 10,
         [&](TWordDocument &d, TCursors) {
             d.ApplyCharFormat(5, 10, bold);
             d.ReplaceText(5, 10, "v", d.CharFormatAt(5));
         }},
        {"format made over two paragraphs", 5, 10,
         [&](TWordDocument &d, TCursors) {
             d.ApplyCharFormat(0, 22, bold);
             d.InsertText(0, "q", Font("Arial"));
         }},
        {"paragraphs changed", 5, 10,
         [](TWordDocument &d, TCursors) {
             d.ModifyParagraphs(0, 20, [](TParagraphFormat &p) { p.LeftIndent = 720; });
             d.InsertText(0, "a", Font("Arial"));
         }},
        {"read, then typed", 5, 10,
         [](TWordDocument &d, TCursors) {
             (void)d.Text();
             (void)d.KindAt(10);
             (void)d.CharFormatAt(6);
             (void)d.Copy(0, 4);
             d.InsertText(0, "r", Font("Arial"));
         }},
        {"placed again, then typed", 5, 10,
         [](TWordDocument &d, TCursors c) {
             d.PlaceCursors(*c.first, 12, *c.second, 14);
             d.InsertText(13, "in", Font("Arial"));
         }},
        {"placed back where they stood", 5, 10,
         [](TWordDocument &d, TCursors c) {
             d.PlaceCursors(*c.first, 0, *c.second, 0);
             d.InsertText(0, "in", Font("Arial"));
         }},
        {"other cursors placed", 5, 10,
         [](TWordDocument &d, TCursors) {
             const std::unique_ptr<QTextCursor> a = d.NewCursor(), b = d.NewCursor();
             d.PlaceCursors(*a, 1, *b, 2);
             d.InsertText(0, "in", Font("Arial"));
         }},
        {"saved, then typed", 5, 10,
         [](TWordDocument &d, TCursors) {
             (void)d.ToRtf();
             d.InsertText(0, "s", Font("Arial"));
         }},
        {"a table made in front", 25, 28,
         [](TWordDocument &d, TCursors) {
             d.InsertText(0, "a\tb\r", Font("Arial"));
             d.ConvertToTable(0, 2);
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TWordDocument waiting, atOnce;
        atOnce.TextDocument()->setUndoRedoEnabled(true); // as in a shown document
        std::vector<std::unique_ptr<QTextCursor>> cursors;
        for (TWordDocument *d : {&waiting, &atOnce}) {
            d->InsertText(0, "Dear ####1 of ##2\rline two\rlast", Font("Times New Roman"));
            cursors.push_back(d->NewCursor());
            cursors.push_back(d->NewCursor());
            d->PlaceCursors(*cursors[cursors.size() - 2], c.Start, *cursors.back(), c.End);
        }
        EXPECT_EQ(waiting.CursorPositions(*cursors[0], *cursors[1]), (std::pair{c.Start, c.End}));
        EXPECT_EQ(cursors[0]->position(), 0) << "placed at once";
        EXPECT_EQ(cursors[2]->position(), c.Start);
        c.Then(waiting, {cursors[0].get(), cursors[1].get()});
        c.Then(atOnce, {cursors[2].get(), cursors[3].get()});
        EXPECT_EQ(waiting.Text(), atOnce.Text());
        EXPECT_EQ(waiting.CursorPositions(*cursors[0], *cursors[1]), atOnce.CursorPositions(*cursors[2], *cursors[3]));
        waiting.Settle();
        EXPECT_EQ(cursors[0]->position(), cursors[2]->position());
        EXPECT_EQ(cursors[1]->position(), cursors[3]->position());
    }

    // behind a table's spare rows, which go before the edit that follows
    TWordDocument waiting, atOnce;
    atOnce.TextDocument()->setUndoRedoEnabled(true);
    std::vector<std::unique_ptr<QTextCursor>> cursors;
    for (TWordDocument *d : {&waiting, &atOnce}) {
        d->InsertText(0, "A\ra\tb\rN", Font("Arial"));
        QTextTable *t = d->ConvertToTable(2, 2);
        for (int row = 0; row < 4; ++row) // the table grows by more rows than it shows
            d->AppendRows(t, 1);
        cursors.push_back(d->NewCursor());
        cursors.push_back(d->NewCursor());
        d->PlaceCursors(*cursors[cursors.size() - 2], d->Length() - 2, *cursors.back(), d->Length() - 1);
    }
    EXPECT_EQ(cursors[0]->position(), 0) << "placed at once";
    for (TWordDocument *d : {&waiting, &atOnce})
        d->InsertText(d->Length() - 1, "typed", Font("Arial"));
    EXPECT_EQ(waiting.Text(), atOnce.Text());
    EXPECT_EQ(waiting.CursorPositions(*cursors[0], *cursors[1]), atOnce.CursorPositions(*cursors[2], *cursors[3]));
    waiting.Settle();
    atOnce.Settle();
    EXPECT_EQ(cursors[0]->position(), cursors[2]->position());
    EXPECT_EQ(cursors[1]->position(), cursors[3]->position());

    // a file read into the document replaces the Qt text: the waiting cursors are not moved
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain text\\par}";
    TWordDocument fresh;
    fresh.LoadRtf(rtf, "read");
    waiting.PlaceCursors(*cursors[0], 1, *cursors[1], 2);
    waiting.LoadRtf(rtf, "read");
    EXPECT_NE(cursors[0]->document(), waiting.TextDocument());
    for (TWordDocument *d : {&waiting, &fresh})
        d->InsertText(0, "x", Font("Arial"));
    EXPECT_EQ(waiting.Text(), fresh.Text());
    EXPECT_EQ(waiting.ToRtf(), fresh.ToRtf());
}

// Typing into a document no window shows opens an edit block that stays open for the edits that
// follow. Whatever is asked or done in between, the document ends as one whose edits are each
// made at once (undo on, as a shown document has), and its change stamp moves with every edit.
TEST(DocumentText, TypingIntoADocumentNoWindowShowsEndsAsTypingMadeAtOnce)
{
    struct TStep {
        const char *Name;
        std::function<QString(TWordDocument &)> Do;
    };
    TCharFormatChange bold;
    bold.Bold = true;
    const std::vector<TStep> between = {
        {"nothing", [](TWordDocument &) { return QString(); }},
        {"reads", [](TWordDocument &d) {
             return d.Text() + QString::number(int(d.KindAt(17))) + DescribeFormat(d.CharFormatAt(6))
                 + QString::number(d.Find(0, "of").Start) + QString::number(d.ParagraphRange(20).Start);
         }},
        {"a copy pasted elsewhere", [](TWordDocument &d) {
             TWordDocument other;
             other.Paste(0, d.Copy(0, d.Length()));
             return other.Text();
         }},
        {"a copy pasted into itself", [](TWordDocument &d) { return QString::number(d.Paste(3, d.Copy(5, 12))); }},
        {"deleted, formats and paragraphs changed", [&](TWordDocument &d) {
             d.DeleteText(0, 2);
             d.ApplyCharFormat(0, 20, bold);
             d.ModifyParagraphs(0, 5, [](TParagraphFormat &p) { p.LeftIndent = 360; });
             return d.Text();
         }},
        {"a typed paragraph made a table, a row appended", [](TWordDocument &d) {
             d.InsertText(0, "a\tb\r", Font("Arial"));
             QTextTable *t = d.ConvertToTable(0, 2);
             d.AppendRows(t, 1);
             d.InsertText(d.CellRange(t, 1, 0).Start, "c", Font("Arial"));
             return QString::number(d.Tables().size()) + d.Text();
         }},
        {"bookmarks and fields", [](TWordDocument &d) {
             d.AddBookmark("name", 0, 4);
             d.AddField(8, 8, "REF name");
             return QString::number(d.UpdateFields(0, d.Length())) + d.Text();
         }},
        {"a document with a table appended", [](TWordDocument &d) {
             TWordDocument other;
             other.InsertText(0, "x\ty\rz", Font("Arial"));
             other.ConvertToTable(0, 2);
             d.AppendDocument(other);
             return QString::number(d.Tables().size()) + d.Text();
         }},
        {"saved", [](TWordDocument &d) { return QString::fromLatin1(d.ToRtf()); }},
        {"handed out", [](TWordDocument &d) { return QString::number(d.TextDocument()->characterCount()); }},
    };
    for (const TStep &step : between) {
        SCOPED_TRACE(step.Name);
        TWordDocument quick, reference;
        reference.TextDocument()->setUndoRedoEnabled(true);
        for (TWordDocument *d : {&quick, &reference})
            d->InsertText(0, "Dear ####1 of ##2\rline ###3\rlast", Font("Times New Roman"));
        for (int round = 0; round < 2; ++round) {
            for (TWordDocument *d : {&quick, &reference}) {
                QList<quint64> stamps{d->PlacesStamp()};
                for (const char *placeholder : {"####1", "##2", "###3"}) {
                    const TRange at = d->Find(0, placeholder);
                    ASSERT_TRUE(at.IsValid());
                    d->ApplyCharFormat(at.Start, at.End, bold);
                    d->ReplaceText(at.Start, at.End, QString("v%1").arg(round), d->CharFormatAt(at.Start));
                    EXPECT_FALSE(stamps.contains(d->PlacesStamp()));
                    stamps.append(d->PlacesStamp());
                    d->InsertText(at.Start, "", Font("Arial")); // nothing
                    d->InsertText(d->Length() - 1, "\x0C" "####1 ##2 ###3", Font("Arial"));
                    EXPECT_FALSE(stamps.contains(d->PlacesStamp()));
                    stamps.append(d->PlacesStamp());
                }
            }
            EXPECT_EQ(step.Do(quick), step.Do(reference));
            EXPECT_EQ(quick.Length(), reference.Length());
        }
        EXPECT_EQ(quick.Tables().size(), reference.Tables().size());
        EXPECT_EQ(DescribeDocument(quick), DescribeDocument(reference));
        EXPECT_EQ(quick.ToRtf(), reference.ToRtf());
    }
}

TEST(DocumentFormats, ApplyChangesOnlyWhatIsSet)
{
    TWordDocument d;
    d.InsertText(0, "abc\rdef", Font("Arial", 10, true));
    TCharFormatChange change;
    change.FontName = "WingDings";
    change.Color = QColor(255, 0, 0);
    d.ApplyCharFormat(1, 5, change);
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(0)), "Arial/10/b");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(1)), "WingDings/10/b/#ff0000");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(3)), "WingDings/10/b/#ff0000"); // the mark
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(4)), "WingDings/10/b/#ff0000");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(5)), "Arial/10/b");
    TCharFormatChange automatic;
    automatic.Color = QColor();
    automatic.Bold = false;
    d.ApplyCharFormat(0, 7, automatic);
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(1)), "WingDings/10");
}

// Each character reads the format of its own run, as a Qt cursor placed behind it reads it:
// runs of one character and longer ones, a line break, the first and last of a paragraph,
// text in table cells.
TEST(DocumentFormats, EveryCharacterReadsItsOwnRun)
{
    TWordDocument d;
    d.InsertText(0, "ab\tc", Font("Times New Roman"));
    d.InsertText(1, "X", Font("Arial", 10, true));
    d.InsertText(5, "\x0B" "de", Font("Verdana", 14));
    d.InsertText(d.Length() - 1, "\rf\tgh", Font("Courier New"));
    const TRange row = d.Find(0, "f");
    d.ConvertToTable(row.Start, 2);
    d.InsertText(d.Length() - 1, "\rtail", Font("Arial"));
    QTextDocument *qt = d.TextDocument();
    int compared = 0;
    for (int p = 0; p < d.Length() - 1; ++p) {
        const TCharKind kind = d.KindAt(p);
        if (kind != TCharKind::Text && kind != TCharKind::LineBreak)
            continue;
        SCOPED_TRACE(p);
        QTextCursor behind(qt);
        behind.setPosition(p + 1);
        EXPECT_EQ(DescribeFormat(d.CharFormatAt(p)), DescribeFormat(TCharFormat::FromQt(behind.charFormat())));
        ++compared;
    }
    EXPECT_GE(compared, 12);
}

TEST(DocumentFormats, InsertionFormatFollowsWord)
{
    TWordDocument d;
    d.InsertText(0, "ab", Font("Arial"));
    d.InsertText(2, "cd", Font("Verdana"));
    EXPECT_EQ(d.InsertionFormatAt(2).FontName, "Arial");   // the character before
    EXPECT_EQ(d.InsertionFormatAt(0).FontName, "Arial");   // at a paragraph start: the one after
    EXPECT_EQ(d.InsertionFormatAt(4).FontName, "Verdana");
    d.InsertText(4, "\r", Font("Courier New"));
    EXPECT_EQ(d.InsertionFormatAt(5).FontName, "Times New Roman"); // empty paragraph: its mark
}

// A format change in a document no window shows may be made only when something looks at the
// text or edits it (and not at all when typing replaces the changed text): whatever follows it,
// the document reads, saves and stamps as if the change had been made at once.
TEST(DocumentFormats, AChangeLooksMadeAtOnceWhateverFollows)
{
    struct TCase {
        const char *What;
        int Start, End;         // the changed range
        int TypedStart, TypedEnd; // then typed over (none when TypedStart < 0)
        const char *Typed;
        bool Twice = false; // changed again before it is typed over
    };
    const TCase cases[] = {
        {"typed over exactly", 5, 8, 5, 8, "value"},
        {"typed over with nothing", 5, 8, 5, 8, ""},
        {"over two runs, typed over", 3, 8, 3, 8, "x"},
        {"typed over in part", 5, 8, 6, 8, "v"},
        {"typed elsewhere", 5, 8, 0, 1, "Z"},
        {"typed over across a mark", 9, 13, 9, 13, "w"},
        {"not typed over", 5, 8, -1, -1, ""},
        {"changed twice, typed over", 5, 8, 5, 8, "value", true},
        {"changed twice, not typed over", 3, 8, -1, -1, "", true},
    };
    TCharFormatChange again;
    again.FontName = "WingDings";
    again.Size = 9;
    TCharFormatChange Italic;
    Italic.Italic = true;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TCharFormatChange change;
        change.FontName = "Courier New";
        change.Bold = true;
        const auto make = [&] {
            auto d = std::make_unique<TWordDocument>();
            d->InsertText(0, "Dear ####1 ok\rnext", Font("Arial"));
            d->ApplyCharFormat(3, 4, Italic);
            const quint64 before = d->ChangeStamp();
            d->ApplyCharFormat(c.Start, c.End, change); // the italic one is made now
            EXPECT_NE(d->ChangeStamp(), before);
            if (c.Twice) {
                const quint64 once = d->ChangeStamp();
                const quint64 places = d->PlacesStamp();
                d->ApplyCharFormat(c.Start, c.End, again);
                EXPECT_NE(d->ChangeStamp(), once);
                EXPECT_EQ(d->PlacesStamp(), places); // nothing moved
            }
            return d;
        };
        const auto waiting = make(), atOnce = make();
        atOnce->Settle(); // made now
        // inside the changed text the waiting change answers for itself; anywhere else it is made
        for (int p = c.Start; p < c.End; ++p)
            EXPECT_EQ(DescribeFormat(waiting->CharFormatAt(p)), DescribeFormat(atOnce->CharFormatAt(p))) << p;
        for (int p = 0; p < waiting->Length(); ++p)
            EXPECT_EQ(DescribeFormat(waiting->CharFormatAt(p)), DescribeFormat(atOnce->CharFormatAt(p))) << p;
        // typed over with nothing looked at before: the change may never be made
        const auto typed = make();
        if (c.TypedStart >= 0)
            for (TWordDocument *d : {typed.get(), atOnce.get()}) {
                const quint64 places = d->PlacesStamp();
                d->ReplaceText(c.TypedStart, c.TypedEnd, c.Typed, d->CharFormatAt(c.TypedStart));
                EXPECT_NE(d->PlacesStamp(), places);
            }
        EXPECT_EQ(typed->Text(), atOnce->Text());
        EXPECT_EQ(typed->ToRtf(), atOnce->ToRtf());
    }
    // a change waiting when a file is read into the document goes with the old text
    TWordDocument d, fresh;
    d.InsertText(0, "abcdef", Font("Arial"));
    d.ApplyCharFormat(1, 3, Italic);
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain text\\par}";
    d.LoadRtf(rtf, "read");
    fresh.LoadRtf(rtf, "read");
    for (TWordDocument *r : {&d, &fresh})
        r->AddBookmark("b", 0, 2); // looks at the text
    EXPECT_EQ(QString::fromLatin1(d.ToRtf()), QString::fromLatin1(fresh.ToRtf()));
}

TEST(DocumentFormats, ParagraphsAreChangedOneByOne)
{
    TWordDocument d;
    d.InsertText(0, "a\rb\rc", TCharFormat());
    d.ModifyParagraphs(0, 3, [](TParagraphFormat &p) {
        p.Alignment = TAlignment::Center;
        p.LeftIndent += 100;
    });
    EXPECT_EQ(d.ParagraphFormatAt(0).Alignment, TAlignment::Center);
    EXPECT_EQ(d.ParagraphFormatAt(2).LeftIndent, 100);
    EXPECT_EQ(d.ParagraphFormatAt(4).Alignment, TAlignment::Left);
    d.ModifyParagraphs(4, 4, [](TParagraphFormat &p) { p.RightIndent = 50; });
    EXPECT_EQ(d.ParagraphFormatAt(4).RightIndent, 50);
}

struct TFindCase {
    const char *Text;
    const char *What;
    int From;
    TRange Found;
};

void PrintTo(const TFindCase &c, std::ostream *os) { *os << '"' << c.What << "\" in \"" << c.Text << '"'; }

class DocumentFind : public ::testing::TestWithParam<TFindCase> {};

TEST_P(DocumentFind, FindsForwardWithoutWrapping)
{
    const TFindCase &c = GetParam();
    TWordDocument d;
    d.InsertText(0, c.Text, TCharFormat());
    EXPECT_EQ(d.Find(c.From, c.What), c.Found) << c.Text << " / " << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentFind,
    ::testing::Values(TFindCase{"x #12 y", "#^#", 0, {2, 4}},
                      TFindCase{"x #12 y", "#^#^#^#", 0, {}},
                      TFindCase{"##1 #2", "#^#", 0, {1, 3}},
                      TFindCase{"##1 #2", "#^#", 2, {4, 6}},
                      TFindCase{"#1 #2", "#", 3, {3, 4}},
                      TFindCase{"#1 #2", "#1", 1, {}},  // no wrapping
                      TFindCase{"Ab aB", "ab", 1, {3, 5}}, // case does not matter
                      TFindCase{"a^b", "^b", 0, {1, 3}},
                      TFindCase{"ab\rcd", "bc", 0, {}},  // never across a paragraph mark
                      TFindCase{"", "x", 0, {}}));

TEST(DocumentFind, FindsInsideTablesAndBehindThem)
{
    TWordDocument d;
    d.InsertText(0, "x\r@1\t@2\r@3", TCharFormat());
    d.ConvertToTable(2, 2);
    // "x" 0, its mark 1, the cells "@1" 2..4 and "@2" 5..7 (each with its end-of-cell mark behind
    // it), the end of the row 7, "@3" 8..10.
    EXPECT_EQ(d.Find(0, "@^#"), (TRange{2, 4}));
    EXPECT_EQ(d.Find(4, "@^#"), (TRange{5, 7}));
    const TRange last = d.Find(7, "@^#");
    EXPECT_EQ(last, (TRange{8, 10}));
    EXPECT_EQ(d.Text(last.Start, last.End), "@3");
    EXPECT_EQ(d.TableAt(last.Start), nullptr);
    EXPECT_TRUE(d.Find(0, "@3", true).IsValid());
    EXPECT_FALSE(d.Find(0, "X", true).IsValid());
}
