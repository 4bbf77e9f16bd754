// Copies of plain paragraphs are taken piece by piece rather than as Qt fragments: for every
// kind of content and every place a copy can go, the paste must give what a Qt fragment of the
// same range gives (same description, same RTF bytes), also when the source is edited and
// closed before the paste; tables, sized pictures and the like keep going through a fragment.
#include "CopiedText.h"
#include "DocumentDescription.h"
#include "WordDocument.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray Head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                        "{\\colortbl;\\red255\\green0\\blue0;}\r\n";

std::unique_ptr<TWordDocument> FromRtf(const QByteArray &body)
{
    auto d = std::make_unique<TWordDocument>();
    d->LoadRtf(Head + body + "}", "source.doc");
    return d;
}

// The same range copied the way Qt copies: as a document fragment.
TWordFragment FragmentCopy(TWordDocument &d, int start, int end)
{
    TWordFragment copy = d.Copy(start, end);
    copy.Text.reset();
    QTextCursor cursor(d.TextDocument());
    cursor.setPosition(std::min(start, end));
    cursor.setPosition(std::min(start, end) + copy.Length, QTextCursor::KeepAnchor);
    copy.Content = cursor.selection();
    return copy;
}

struct TSourceCase {
    const char *Name;
    std::function<std::unique_ptr<TWordDocument>()> Make;
    bool Pieces; // copied piece by piece (else through a fragment)
};

const std::vector<TSourceCase> &Sources()
{
    static const std::vector<TSourceCase> sources = {
        {"plain run", [] { return FromRtf("\\pard Plain text\\par"); }, true},
        {"several formats and paragraph formats",
         [] {
             return FromRtf("\\pard\\qc {\\b\\f1\\fs28 Bold} {\\i it} {\\ul u}{\\cf1 red}\\par"
                            "\\pard\\li720\\fi-360 Next {\\strike gone}\\par\\pard\\qr\\sb120 Last\\par");
         },
         true},
        {"empty paragraphs", [] { return FromRtf("\\pard\\qc\\par\\pard\\par\\pard x\\par\\pard\\qr\\par\\pard\\par"); },
         true},
        {"page and line breaks",
         [] { return FromRtf("\\pard Before\\page After\\line line\\par\\pard\\qc Mid\\page\\pard\\qr Tail\\par"); },
         true},
        {"footnote", [] { return FromRtf("\\pard Note{\\footnote a note} after\\par\\pard x\\par"); }, true},
        {"bookmarks and fields",
         [] {
             return FromRtf("\\pard {\\*\\bkmkstart Name}#1##{\\*\\bkmkend Name} and "
                            "{\\field{\\*\\fldinst REF Name \\\\h}{\\fldrslt old}}\\par\\pard {\\b tail}\\par");
         },
         true},
        {"runs split in the document's own text",
         [] {
             auto d = std::make_unique<TWordDocument>();
             d->InsertText(0, "abcd\rnext", TCharFormat());
             d->InsertText(2, "XY", TCharFormat()); // same format, apart in Qt's text buffer
             d->InsertText(1, "\r", TCharFormat());
             return d;
         },
         true},
        {"a form record",
         [] {
             return FromRtf("\\pard Dear {\\f1\\fs16 Customer 1   } of {\\f1\\fs16 City} ,\\par"
                            "\\pard your balance is {\\f1\\fs16 0  } since {\\f1\\fs16 01/01/1990}"
                            " (active {\\f1\\b\\fs16 x}).\\par\\pard Note: {\\f1\\fs16 Note 0}\\par\\pard\\par");
         },
         true},
        {"marks unlike their text",
         [] {
             return FromRtf("\\pard Text{\\b\\par}\\pard {\\f1 arial}\\f1\\fs32\\par\\pard\\plain {\\i it}\\i\\par"
                            "\\pard\\plain\\qc\\b\\par\\pard\\plain end\\par");
         },
         true},
        {"bold runs split in the document's own text",
         [] {
             auto d = std::make_unique<TWordDocument>();
             TCharFormat bold;
             bold.Bold = true;
             d->InsertText(0, "abcd\rnext one\rlast", TCharFormat());
             d->InsertText(8, "BO", bold);
             d->InsertText(10, "LD", bold);
             d->InsertText(1, "\r", TCharFormat());
             return d;
         },
         true},
        // every range below holds the table or the picture
        {"table", [] {
             return FromRtf("\\pard A\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl A\\cell B\\cell\\row"
                            "\\pard After\\par");
         },
         false},
        {"table made from text",
         [] {
             auto d = std::make_unique<TWordDocument>();
             d->InsertText(0, "A\r@1\t@2\rEnd", TCharFormat());
             d->ConvertToTable(2, 2, 0, 1500);
             return d;
         },
         false},
        {"list made in Qt",
         [] {
             auto d = FromRtf("\\pard A\\par\\pard item\\par\\pard After\\par");
             QTextCursor cursor(d->TextDocument());
             cursor.setPosition(2);
             cursor.createList(QTextListFormat::ListDecimal);
             return d;
         },
         false},
        {"picture", [] { return FromRtf("\\pard A{\\pict\\wmetafile8 0102}fter\\par\\pard x\\par"); }, false},
        {"picture with a size",
         [] { return FromRtf("\\pard A{\\pict\\wmetafile8\\picwgoal720\\pichgoal360 0102}fter\\par"); }, false},
    };
    return sources;
}

struct TRangeCase {
    const char *Name;
    std::function<std::pair<int, int>(const TWordDocument &)> Range;
};

const std::vector<TRangeCase> Ranges = {
    {"whole", [](const TWordDocument &d) { return std::pair{0, d.Length()}; }},
    {"from the start into a paragraph", [](const TWordDocument &d) { return std::pair{0, std::min(3, d.Length())}; }},
    {"from inside to the end", [](const TWordDocument &d) { return std::pair{std::min(1, d.Length() - 1), d.Length()}; }},
    {"inside", [](const TWordDocument &d) { return std::pair{std::min(1, d.Length() - 1), std::max(1, d.Length() - 2)}; }},
    {"backwards", [](const TWordDocument &d) { return std::pair{d.Length() - 1, 0}; }},
};

struct TTargetCase {
    const char *Name;
    std::function<int(TWordDocument &)> Prepare; // returns where the copy goes
};

const std::vector<TTargetCase> Targets = {
    {"new document", [](TWordDocument &) { return 0; }},
    {"end of a document", [](TWordDocument &d) { d.InsertText(0, "Head\r", TCharFormat()); return d.Length() - 1; }},
    {"start of a formatted document",
     [](TWordDocument &d) {
         TCharFormat f;
         f.Bold = true;
         d.InsertText(0, "Centered\rsecond", f);
         d.ModifyParagraphs(0, 0, [](TParagraphFormat &p) { p.Alignment = TAlignment::Center; });
         return 0;
     }},
    {"behind a page break", [](TWordDocument &d) { return d.InsertText(0, "Head\x0C", TCharFormat()); }},
    {"inside a paragraph", [](TWordDocument &d) { d.InsertText(0, "left right", TCharFormat()); return 4; }},
};

struct TPasted {
    QString Description;
    QByteArray Rtf;
};

TPasted Result(const TWordDocument &d) { return {DescribeDocument(d), d.ToRtf()}; }

} // namespace

TEST(PieceCopies, PasteWhatAFragmentPastes)
{
    for (const TSourceCase &source : Sources()) {
        for (const TRangeCase &range : Ranges) {
            for (const TTargetCase &target : Targets) {
                SCOPED_TRACE(std::string(source.Name) + " / " + range.Name + " / " + target.Name);
                std::unique_ptr<TWordDocument> from = source.Make();
                const auto [start, end] = range.Range(*from);
                const TWordFragment pieces = from->Copy(start, end);
                const TWordFragment fragment = FragmentCopy(*from, start, end);
                EXPECT_EQ(pieces.Text != nullptr, source.Pieces && pieces.Length > 0);
                // the source changes and goes before anything is pasted
                from->InsertText(0, "changed ", TCharFormat());
                from->ApplyCharFormat(0, from->Length(), [] { TCharFormatChange c; c.Italic = true; return c; }());
                from.reset();

                TWordDocument byPieces, byFragment;
                const int at = target.Prepare(byPieces);
                target.Prepare(byFragment);
                EXPECT_EQ(byPieces.Paste(at, pieces), byFragment.Paste(at, fragment));
                const TPasted a = Result(byPieces), b = Result(byFragment);
                EXPECT_EQ(a.Description, b.Description);
                EXPECT_EQ(a.Rtf, b.Rtf);
            }
        }
    }
}

// Copies from inside a table (one paragraph of a cell, two, across two cells) go by fragment.
TEST(PieceCopies, CopiesFromInsideACell)
{
    const struct {
        int Start, End;
        bool Pieces;
    } cases[] = {{8, 10, false}, {3, 6, false}, {3, 9, false}, {8, 13, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << ".." << c.End);
        std::unique_ptr<TWordDocument> from = FromRtf("\\pard A\\par\\trowd\\cellx2000\\cellx4000"
                                                      "\\pard\\intbl {\\b Bo}ld\\par Two\\cell B\\cell\\row\\pard After\\par");
        const TWordFragment pieces = from->Copy(c.Start, c.End);
        const TWordFragment fragment = FragmentCopy(*from, c.Start, c.End);
        EXPECT_EQ(pieces.Text != nullptr, c.Pieces);
        from.reset();
        TWordDocument byPieces, byFragment;
        byPieces.InsertText(0, "Head\r", TCharFormat());
        byFragment.InsertText(0, "Head\r", TCharFormat());
        byPieces.Paste(byPieces.Length() - 1, pieces);
        byFragment.Paste(byFragment.Length() - 1, fragment);
        EXPECT_EQ(DescribeDocument(byPieces), DescribeDocument(byFragment));
        EXPECT_EQ(byPieces.ToRtf(), byFragment.ToRtf());
    }
}

// A copy pasted into its own document, and one pasted twice.
TEST(PieceCopies, PasteIntoTheSourceAndTwice)
{
    for (const TSourceCase &source : Sources()) {
        SCOPED_TRACE(source.Name);
        std::unique_ptr<TWordDocument> a = source.Make(), b = source.Make();
        const TWordFragment pieces = a->Copy(0, a->Length());
        const TWordFragment fragment = FragmentCopy(*b, 0, b->Length());
        for (int i = 0; i < 2; ++i) {
            a->Paste(a->Length() - 1, pieces);
            b->Paste(b->Length() - 1, fragment);
            a->Paste(1, pieces);
            b->Paste(1, fragment);
        }
        EXPECT_EQ(DescribeDocument(*a), DescribeDocument(*b));
        EXPECT_EQ(a->ToRtf(), b->ToRtf());
    }
}

// A piece copy goes into a document in as few Qt inserts as give the same document: runs of
// pieces as one text with their paragraph marks as separators, the other formats set on their
// parts afterwards. Every copy below, pasted into every kind of document, must leave exactly
// what inserting it piece by piece (as the paste did before) leaves: the same paragraphs,
// fragments and format indices, the same list of formats in the same order, the same RTF.
namespace {

// Qt's own view of a document: every paragraph and fragment with its format's index.
QString QtFragments(const QTextDocument &d)
{
    QStringList out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        out << QString("block@%1 format %2 mark %3").arg(b.position()).arg(b.blockFormatIndex()).arg(b.charFormatIndex());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            out << QString("  %1+%2 format %3 '%4'").arg(f.position()).arg(f.length()).arg(f.charFormatIndex()).arg(f.text());
        }
    }
    return out.join('\n');
}

// Copies of every piece source: besides the ranges above, ones that begin with a paragraph
// mark and ones that end a paragraph into the next.
const std::vector<TRangeCase> InsertRanges = {
    Ranges[0],
    Ranges[3],
    {"from the start into the second paragraph",
     [](const TWordDocument &d) { return std::pair{0, std::min(d.TextDocument().firstBlock().length() + 2, d.Length())}; }},
    {"from the first mark on", [](const TWordDocument &d) { return std::pair{d.TextDocument().firstBlock().length() - 1, d.Length()}; }},
};

struct TInsertTarget {
    const char *Name;
    std::function<int(TWordDocument &)> Prepare; // returns where the copy goes
    bool RootFrame = true; // made before the paste, as a report's result has it
};

const std::vector<TInsertTarget> InsertTargets = {
    {"empty", [](TWordDocument &) { return 0; }},
    {"empty, with no root frame yet", [](TWordDocument &) { return 0; }, false},
    {"ending in text, with no root frame yet",
     [](TWordDocument &d) { d.InsertText(0, "Head\rtext", TCharFormat()); return d.Length() - 1; }, false},
    {"ending in text", [](TWordDocument &d) { d.InsertText(0, "Head\rtext", TCharFormat()); return d.Length() - 1; }},
    {"ending with a page break", [](TWordDocument &d) { return d.InsertText(0, "Head\x0C", TCharFormat()); }},
    {"ending with a table before its last paragraph",
     [](TWordDocument &d) {
         d.InsertText(0, "A\r@1\t@2\r", TCharFormat());
         d.ConvertToTable(2, 2, 0, 1500);
         return d.Length() - 1;
     }},
    {"inside a table's cell",
     [](TWordDocument &d) {
         d.InsertText(0, "A\r@1\t@2\r", TCharFormat());
         d.ConvertToTable(2, 2, 0, 1500);
         return d.TextDocument()->find("@2").selectionStart() + 1;
     }},
    {"shown, ending in text",
     [](TWordDocument &d) {
         d.InsertText(0, "Head\rtext", TCharFormat());
         d.TextDocument()->setUndoRedoEnabled(true); // as a window showing it has it
         return d.Length() - 1;
     }},
    {"inside a centred paragraph in bold",
     [](TWordDocument &d) {
         TCharFormat bold;
         bold.Bold = true;
         d.InsertText(0, "left right\rnext", bold);
         d.ModifyParagraphs(0, 0, [](TParagraphFormat &p) { p.Alignment = TAlignment::Center; });
         return 4;
     }},
};

struct TInserted {
    int Behind;
    QString Fragments;
    QList<QTextFormat> Formats;
    QString Description;
    QByteArray Rtf;
    // a shown document's, after the paste is undone and then done again
    QString Undone, Redone;
};

TInserted PasteInto(const TInsertTarget &target, const TCopiedText &copy,
                  const std::function<void(QTextCursor &, const TCopiedText &)> &paste)
{
    TWordDocument d;
    const int at = target.Prepare(d);
    QTextDocument *q = d.TextDocument();
    if (target.RootFrame)
        q->rootFrame();
    QTextCursor step(q);
    step.beginEditBlock();
    QTextCursor cursor(q);
    cursor.setPosition(at);
    const QString unpasted = DescribeDocument(d);
    paste(cursor, copy);
    step.endEditBlock();
    TInserted pasted{cursor.position(), QtFragments(*q), q->allFormats(), DescribeDocument(d), d.ToRtf(), {}, {}};
    if (q->isUndoRedoEnabled()) {
        q->undo();
        pasted.Undone = DescribeDocument(d);
        EXPECT_EQ(pasted.Undone.toStdString(), unpasted.toStdString()); // one step to undo
        q->redo();
        pasted.Redone = DescribeDocument(d);
    }
    return pasted;
}

} // namespace

TEST(PieceInserts, LeaveWhatInsertingPieceByPieceLeaves)
{
    int foldedMarks = 0, formattedMarks = 0;
    for (const TSourceCase &source : Sources()) {
        if (!source.Pieces)
            continue;
        for (const TRangeCase &range : InsertRanges) {
            std::unique_ptr<TWordDocument> from = source.Make();
            const auto [start, end] = range.Range(*from);
            const std::shared_ptr<const TCopiedText> copy = from->Copy(start, end).Text;
            ASSERT_TRUE(copy) << source.Name << " / " << range.Name;
            // the cases hold marks of their paragraph's text format and marks of another one
            const std::vector<TCopiedText::TPiece> &pieces = copy->Pieces;
            for (size_t i = 1; i < pieces.size(); ++i) {
                if (pieces[i].ParagraphMark && !pieces[i - 1].ParagraphMark)
                    ++(pieces[i].CharFormat == pieces[i - 1].CharFormat ? foldedMarks : formattedMarks);
            }
            from.reset();
            for (const TInsertTarget &target : InsertTargets) {
                SCOPED_TRACE(std::string(source.Name) + " / " + range.Name + " / " + target.Name);
                const TInserted before = PasteInto(target, *copy, PasteTextPieceByPiece);
                const TInserted now = PasteInto(target, *copy, PasteText);
                EXPECT_EQ(now.Behind, before.Behind);
                EXPECT_EQ(now.Fragments.toStdString(), before.Fragments.toStdString());
                EXPECT_TRUE(now.Formats == before.Formats);
                EXPECT_EQ(now.Description.toStdString(), before.Description.toStdString());
                EXPECT_EQ(now.Rtf, before.Rtf);
                EXPECT_EQ(now.Undone.toStdString(), before.Undone.toStdString());
                EXPECT_EQ(now.Redone.toStdString(), before.Redone.toStdString());
            }
        }
    }
    EXPECT_GT(foldedMarks, 0);
    EXPECT_GT(formattedMarks, 0);
}
