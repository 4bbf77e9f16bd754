// A whole document pasted into an empty one by handing its Qt document over (PasteTakingOver)
// must give what copying and pasting it gives: same description, RTF bytes, fields, page setup
// and modified state, the same copy taken of it again, and the same document after further
// edits. Where it would not, the paste is refused and nothing changes.
#include "DocumentDescription.h"
#include "WordDocument.h"

#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shared RTF header: two fonts and a colour table whose entry 1 is the colour that `\cf1` in the
// bodies uses. `FromRtf` adds the body and the closing brace after it.
const QByteArray Head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                        "{\\colortbl;\\red255\\green0\\blue0;}\r\n";
// Page size and margins, given both for the document and for the section, plus a centred header.
// Some sources put it in front of their body, and one target is loaded from it so that it has its
// own page setup.
const QByteArray Setup = "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134 "
                         "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134"
                         "{\\header \\pard\\qc Head\\par}";

// The body must not have its own outer braces, because the header opens the outer group and this
// function closes it.
std::unique_ptr<TWordDocument> FromRtf(const QByteArray &body)
{
    auto d = std::make_unique<TWordDocument>();
    d->LoadRtf(Head + body + "}", "source.doc");
    return d;
}

// A centred bold heading in font 1, a two-row table with kept rows (header row, then `@1`/`@2`),
// and a right-aligned tail paragraph in colour 1 with space before it.
const QByteArray TableBody = "\\pard\\qc {\\b\\f1 Customers}\\par"
                             "\\trowd\\trkeep\\cellx2000\\cellx4000\\pard\\intbl {\\i Name}\\cell City\\cell\\row"
                             "\\trowd\\trkeep\\cellx2000\\cellx4000\\pard\\intbl @1\\cell @2\\cell\\row"
                             "\\pard\\qr\\sb120 {\\cf1 Tail}\\par";

// `Make` is called twice for each run, so the document handed over and the document copied from
// are built separately but have the same content.
struct TSourceCase {
    // Name shown in the trace line of each failing run.
    const char *Name;
    std::function<std::unique_ptr<TWordDocument>()> Make;
    // Whether the whole-range paste of this source is expected to be taken over when the target
    // allows it.
    bool TakenOver;
};

// Built once and kept as a function-local static.
const std::vector<TSourceCase> &Sources()
{
    static const std::vector<TSourceCase> sources = {
        {"table with formats", [] { return FromRtf(TableBody); }, true},
        {"table with page setup and headers", [] { return FromRtf(Setup + TableBody); }, true},
        {"table grown row by row, typed into",
         [] {
             auto d = FromRtf(TableBody);
             QTextTable *table = d->Tables().front();
             // The table starts with 2 rows, so after three passes it has 5. Each pass types into
             // column 0 of the newest row.
             for (int i = 0; i < 3; ++i) {
                 d->AppendRows(table, 1);
                 // `RowCount - 1` is the row just appended, so its first cell is where the text
                 // goes.
                 const TRange cell = d->CellRange(table, d->RowCount(table) - 1, 0);
                 d->InsertText(cell.Start, QString("row %1").arg(i), TCharFormat());
             }
             return d; // spare rows left behind the last one
         },
         true},
        {"bookmarks and fields",
         [] {
             auto d = FromRtf("\\pard {\\*\\bkmkstart Name}#1##{\\*\\bkmkend Name} and "
                              "{\\field{\\*\\fldinst REF Name \\\\h}{\\fldrslt old}}\\par"
                              "\\trowd\\cellx2000\\pard\\intbl {\\field{\\*\\fldinst REF Name}{\\fldrslt in}}\\cell\\row"
                              "\\pard {\\b tail}\\par");
             // Updates every field over the whole length before the copy is taken, so the `REF`
             // results in the text and in the cell are current when the source is copied.
             d->UpdateFields(0, d->Length());
             return d;
         },
         true},
        {"plain paragraphs, typing and a format waiting",
         [] {
             auto d = FromRtf("\\pard\\qc {\\b Bold} text\\par\\pard\\li720 Next\\par\\pard\\qr Last\\par");
             d->InsertText(2, "typed", TCharFormat());
             TCharFormatChange italic;
             italic.Italic = true;
             // The italic change over 0 to 3 covers part of the bold word at the start.
             d->ApplyCharFormat(0, 3, italic);
             return d;
         },
         true},
        {"empty paragraphs",
         [] { return FromRtf("\\pard\\qc\\par\\pard\\li360\\par\\pard x\\par\\pard\\qr\\par"); }, true},
        {"one paragraph", [] { return FromRtf("\\pard\\qc\\sb240 {\\b One} paragraph\\par"); }, true},
        {"a formatted last mark", [] { return FromRtf("\\pard x\\par\\pard\\f1\\fs28\\b Tail\\par"); }, true},
        {"a formatted empty last paragraph", [] { return FromRtf("\\pard x\\par\\pard\\qc\\f1\\fs28\\i\\par"); }, true},
        {"section break inside",
         [] { return FromRtf(Setup + "\\pard First\\par\\sect\\sectd\\landscape\\pard Second\\par"); }, true},
        {"a table first", [] { return FromRtf("\\trowd\\cellx2000\\pard\\intbl A\\cell\\row\\pard After\\par"); }, false},
        {"empty", [] { return std::make_unique<TWordDocument>(); }, false},
    };
    return sources;
}

// `Prepare` runs on both target documents alike, so they start from the same state.
struct TTargetCase {
    const char *Name;
    std::function<void(TWordDocument &)> Prepare;
    bool Empty; // the copy may take it over
};

const std::vector<TTargetCase> Targets = {
    {"new document", [](TWordDocument &) {}, true},
    {"formatted empty paragraph",
     [](TWordDocument &d) {
         // Only the one empty paragraph of a new document is reformatted. It stays empty, and the
         // copy may still take it over.
         d.ModifyParagraphs(0, 0, [](TParagraphFormat &p) {
             p.Alignment = TAlignment::Center;
             p.LeftIndent = 360;
         });
     },
     true},
    {"typed and deleted",
     [](TWordDocument &d) {
         d.InsertText(0, "gone", TCharFormat());
         // Deleting the four characters just typed leaves no text, so this target still counts as
         // empty.
         d.DeleteText(0, 4);
     },
     true},
    {"with text", [](TWordDocument &d) { d.InsertText(0, "Head", TCharFormat()); }, false},
    {"with its own page setup", [](TWordDocument &d) { d.LoadRtf(Head + Setup + "\\pard\\par}", "setup.doc"); }, false},
};

// What two documents must share for them to count as the same, beside the checks made directly in
// `ExpectSame`.
struct TState {
    QString Description;
    QByteArray Rtf;
    bool Modified;
};

TState State(const TWordDocument &d)
{
    return {DescribeDocument(d), d.ToRtf(), d.TextDocument().isModified()};
}

// Compares description, RTF bytes, modified state, length, field count, final section, whether
// something is kept, and the last block's character format.
void ExpectSame(const TWordDocument &a, const TWordDocument &b)
{
    const TState x = State(a), y = State(b);
    EXPECT_EQ(x.Description, y.Description);
    EXPECT_EQ(x.Rtf, y.Rtf);
    EXPECT_EQ(x.Modified, y.Modified);
    EXPECT_EQ(a.Length(), b.Length());
    EXPECT_EQ(a.Fields().size(), b.Fields().size());
    EXPECT_EQ(a.FinalSection(), b.FinalSection());
    EXPECT_EQ(a.Kept() != nullptr, b.Kept() != nullptr);
    // the last mark's own look, which typing at the end takes
    EXPECT_EQ(a.TextDocument().lastBlock().charFormat(), b.TextDocument().lastBlock().charFormat());
}

} // namespace

TEST(TakingOver, GivesWhatCopyingAndPastingGives)
{
    // `whole` and `backwards` both cover the full length. `part` stops three short, clamped at 0.
    // For a length of 10 the ranges are {0,10}, {10,0} and {0,7}.
    const std::vector<std::pair<const char *, bool>> ranges = {{"whole", true}, {"backwards", true}, {"part", false}};
    for (const TSourceCase &source : Sources()) {
        for (const TTargetCase &target : Targets) {
            for (const auto &[rangeName, whole] : ranges) {
                SCOPED_TRACE(std::string(source.Name) + " / " + target.Name + " / " + rangeName);
                // `kept` is the one handed over. `copied` is dropped right after copying, so the
                // fragment must stand on its own.
                std::unique_ptr<TWordDocument> kept = source.Make(), copied = source.Make();
                const int length = copied->Length();
                const auto range = std::string(rangeName) == "whole" ? std::pair{0, length}
                    : std::string(rangeName) == "backwards"          ? std::pair{length, 0}
                                                                     : std::pair{0, std::max(0, length - 3)};
                const TWordFragment copy = copied->Copy(range.first, range.second);
                copied.reset();

                TWordDocument byTaking, byPasting;
                target.Prepare(byTaking);
                target.Prepare(byPasting);
                const QString before = DescribeDocument(byTaking);
                // Expected to succeed only when the source, the target and the range all allow it.
                // Any other run must leave the target described as before.
                const bool taken = byTaking.PasteTakingOver(*kept, range.first, range.second);
                EXPECT_EQ(taken, source.TakenOver && target.Empty && whole);
                if (!taken) {
                    EXPECT_EQ(DescribeDocument(byTaking), before); // nothing done
                    continue;
                }
                // Pasting the fragment at 0 in the twin target gives the result that taking over
                // must match.
                byPasting.Paste(0, copy);
                ExpectSame(byTaking, byPasting);
                // After the hand-over only the final paragraph mark is left in the source.
                EXPECT_EQ(kept->Length(), 1); // the source is left empty

                // the pasted text stands for the copy: a copy of it pastes as the copy does
                const TWordFragment again = byTaking.Copy(0, byTaking.Length() - 1);
                TWordDocument intoTaking, intoPasting;
                // `Before\r` makes a first paragraph, so pasting at `Length - 1` goes into the
                // empty last paragraph after it.
                intoTaking.InsertText(0, "Before\r", TCharFormat());
                intoPasting.InsertText(0, "Before\r", TCharFormat());
                intoTaking.Paste(intoTaking.Length() - 1, again);
                intoPasting.Paste(intoPasting.Length() - 1, copy);
                ExpectSame(intoTaking, intoPasting);

                // and the document goes on as the pasted one does
                for (TWordDocument *d : {&byTaking, &byPasting}) {
                    // The same edits on both documents: a form feed before the final mark, the
                    // original copy pasted after it, text typed at 1, then all fields updated.
                    d->InsertText(d->Length() - 1, "\x0C", TCharFormat());
                    d->Paste(d->Length() - 1, copy);
                    d->InsertText(1, "typed", TCharFormat());
                    d->UpdateFields(0, d->Length());
                }
                ExpectSame(byTaking, byPasting);
            }
        }
    }
}
