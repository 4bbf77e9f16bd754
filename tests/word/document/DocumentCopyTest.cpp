// Copies of plain paragraphs are taken piece by piece rather than as Qt fragments: for every
// kind of content and every place a copy can go, the paste must give what a Qt fragment of the
// same range gives (same description, same RTF bytes), also when the source is edited and
// closed before the paste; tables, sized pictures and the like keep going through a fragment.
#include "DocumentDescription.h"
#include "WordDocument.h"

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
