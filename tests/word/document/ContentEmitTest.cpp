// A blank's content goes into a new document for every record, reusing the Qt formats made the
// first time: every emission must give what emitting the content fresh gives, also when the
// content changed in between (each remembered format is checked against what it came from).
#include "CodePage.h"
#include "DocumentContent.h"
#include "DocumentDescription.h"
#include "RtfReader.h"
#include "WordDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {

// Mixes what a remembered format could get wrong: bold, another font and size, italic and a
// colour-table colour, centred, indented and right-aligned paragraphs, a page break, a two-cell
// table, and # and @ marks.
const QByteArray Blank =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\r\n"
    "\\pard\\qc {\\b\\f1\\fs28 Dear} ###1 {\\cf1 of} ##2,\\par\r\n"
    "\\pard\\li720\\sb120 your {\\i balance} is #3\\page after\\par\r\n"
    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\qr @1\\cell {\\b @2}\\cell\\row\r\n"
    "\\pard\\par\\pard\\qr Note: #4\\par}";

// Each call reads the bytes again, giving content that no emission has touched.
TDocumentContent Read() { return ReadRtf(Blank, "blank.rtf", TCodePage::Current()); }

struct TEmitted {
    QString Description;
    QByteArray Rtf;
};

// Goes through LoadContent; the description and the RTF together are the result compared.
TEmitted Emit(const TDocumentContent &content)
{
    TWordDocument d;
    d.LoadContent(content);
    return {DescribeDocument(d), d.ToRtf()};
}

// Both need the first or last item to be a paragraph, as the blank's are.
TContentParagraph &FirstParagraph(TDocumentContent &c) { return *c.Items.front().Paragraph; }
TContentParagraph &LastParagraph(TDocumentContent &c) { return *c.Items.back().Paragraph; }

} // namespace

TEST(ContentEmission, AgainGivesWhatAFreshEmissionGives)
{
    const TDocumentContent content = Read();
    // The reference comes from separate content, so its formats are made fresh; the loop then
    // emits one content three times, reusing what its first emission remembered.
    const TEmitted fresh = Emit(Read());
    for (int i = 0; i < 3; ++i) {
        const TEmitted again = Emit(content);
        EXPECT_EQ(again.Description, fresh.Description);
        EXPECT_EQ(again.Rtf, fresh.Rtf);
    }
}

TEST(ContentEmission, ChangedContentIsNotGivenTheOldFormats)
{
    // Each change touches one thing a remembered format or the paragraph list came from: run, mark
    // and paragraph formats, a lead, the count and the order of items.
    const std::vector<std::pair<const char *, std::function<void(TDocumentContent &)>>> changes = {
        {"run format", [](TDocumentContent &c) { FirstParagraph(c).Runs.front().Format.Bold = false; }},
        {"run colour", [](TDocumentContent &c) { FirstParagraph(c).Runs.front().Format.Color = QColor(0, 0, 255); }},
        {"mark format", [](TDocumentContent &c) { FirstParagraph(c).MarkFormat.Size = 20; }},
        {"paragraph format", [](TDocumentContent &c) { LastParagraph(c).Format.Alignment = TAlignment::Left; }},
        {"paragraph lead", [](TDocumentContent &c) { FirstParagraph(c).Lead = "{\\listtext 1.}"; }},
        {"a paragraph fewer", [](TDocumentContent &c) { c.Items.erase(c.Items.begin()); }},
        {"runs in another order",
         [](TDocumentContent &c) { std::swap(FirstParagraph(c).Runs.front(), FirstParagraph(c).Runs.back()); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        TDocumentContent content = Read();
        // This emission makes the content remember formats before the change; the fresh copy gets
        // the same change without being emitted, so equal results mean stale formats were not
        // reused.
        Emit(content);
        change(content);
        TDocumentContent fresh = Read();
        change(fresh);
        const TEmitted a = Emit(content), b = Emit(fresh);
        EXPECT_EQ(a.Description, b.Description);
        EXPECT_EQ(a.Rtf, b.Rtf);
    }
}

TEST(ContentEmission, ANewDocumentFromContentIsOneThatLoadedIt)
{
    const TDocumentContent content = Read();
    const TEmitted loaded = Emit(content);
    // FromContent must match a document that loaded the content, down to the default font and undo
    // setting checked below.
    const std::unique_ptr<TWordDocument> made = TWordDocument::FromContent(content);
    EXPECT_EQ(DescribeDocument(*made), loaded.Description);
    EXPECT_EQ(made->ToRtf(), loaded.Rtf);
    TWordDocument loading;
    loading.LoadContent(content);
    // std::as_const picks the const overload of TextDocument.
    const QTextDocument &a = std::as_const(*made).TextDocument(), &b = std::as_const(loading).TextDocument();
    EXPECT_EQ(a.defaultFont(), b.defaultFont());
    EXPECT_EQ(a.isUndoRedoEnabled(), b.isUndoRedoEnabled());
}

// The documents made from one content share their format conversions: typing, format changes
// and reads in one after another give what they give in documents that loaded the content
// each with its own.
TEST(ContentEmission, DocumentsFromOneContentTypeAndReadAsOnesThatLoadedIt)
{
    const TDocumentContent content = Read();
    TCharFormatChange bold, wingdings;
    bold.Bold = true;
    wingdings.FontName = "WingDings";
    wingdings.Size = 8;
    // Three records, each a new document from the same content, so later records meet conversions
    // earlier ones made.
    for (int record = 0; record < 3; ++record) {
        SCOPED_TRACE(record);
        const std::unique_ptr<TWordDocument> made = TWordDocument::FromContent(content);
        TWordDocument loaded;
        loaded.LoadContent(content);
        QStringList reads[2];
        int which = 0;
        for (TWordDocument *d : {made.get(), &loaded}) {
            // Both positions are found before any edit and used in both documents alike.
            const TRange one = d->Find(0, "###1"), three = d->Find(0, "#3");
            // Record 1 gets WingDings at size 8 and the others bold, so a format seen in one
            // record is met again or not in the next.
            d->ApplyCharFormat(one.Start, one.End, record == 1 ? wingdings : bold);
            reads[which] << DescribeFormat(d->CharFormatAt(one.Start));
            d->ReplaceText(one.Start, one.End, QString("value %1").arg(record), d->CharFormatAt(one.Start));
            // Two changes in a row on one range, then a replacement that takes the format found
            // there.
            d->ApplyCharFormat(three.Start, three.End, wingdings);
            d->ApplyCharFormat(three.Start, three.End, bold);
            d->ReplaceText(three.Start, three.End, "x", d->CharFormatAt(three.Start));
            d->ApplyCharFormat(0, 4, record == 2 ? wingdings : bold);
            // Every position's character format and the format typing there would take are read.
            for (int p = 0; p < d->Length(); ++p)
                reads[which] << DescribeFormat(d->CharFormatAt(p)) + DescribeFormat(d->InsertionFormatAt(p));
            ++which;
        }
        EXPECT_EQ(reads[0], reads[1]);
        EXPECT_EQ(DescribeDocument(*made), DescribeDocument(loaded));
        EXPECT_EQ(made->ToRtf(), loaded.ToRtf());
    }
}

// A new document's first paragraph mark is given the mark's format by setting it; what lands in
// the document (its formats, in the order Qt keeps them) must be what merging it in gave.
TEST(ContentEmission, TheFirstMarkGetsWhatMergingItGave)
{
    const QByteArray blanks[] = {
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}\r\n"
        "\\pard\\qc\\plain\\b\\f1\\fs28 Dear #1\\par\\pard\\plain\\li720 of {\\i #2}\\par}",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
        "\\pard\\plain Dear #1\\par\\pard\\plain\\par\\pard\\plain Note: #2\\par}",
    };
    for (const QByteArray &blank : blanks) {
        SCOPED_TRACE(blank.toStdString());
        const TDocumentContent content = ReadRtf(blank, "blank.rtf", TCodePage::Current());
        // The second pass repeats the emission on the same content, whose formats may now be
        // remembered.
        for (int again = 0; again < 2; ++again) {
            QTextDocument emitted;
            emitted.setUndoRedoEnabled(false);
            EmitContent(content, emitted);
            // the same formats put in as the emission did before, the first mark merged
            QTextDocument merged;
            merged.setUndoRedoEnabled(false);
            QTextCursor cursor(&merged);
            cursor.beginEditBlock();
            for (QTextBlock b = emitted.begin(); b.isValid(); b = b.next()) {
                if (b == emitted.begin()) {
                    cursor.setBlockFormat(b.blockFormat());
                    cursor.mergeBlockCharFormat(b.charFormat());
                } else
                    cursor.insertBlock(b.blockFormat(), b.charFormat());
                for (auto f = b.begin(); !f.atEnd(); ++f)
                    cursor.insertText(f.fragment().text(), f.fragment().charFormat());
            }
            cursor.endEditBlock();
            EXPECT_EQ(emitted.toRawText(), merged.toRawText());
            // allFormats lists every format the document holds, so equal lists mean the same
            // formats made in the same order.
            EXPECT_EQ(emitted.allFormats(), merged.allFormats());
            // Shows the first mark really took a format, so the equality above is not between two
            // empty ones.
            EXPECT_FALSE(emitted.begin().charFormat().properties().isEmpty());
        }
    }
}
