// What a blank holds beyond what the document reads: page setup, headers and footers with their
// fields, pictures, footnotes, fields of every kind, lists, the stylesheet, spacing and tab stops,
// run properties, row and cell properties, sections. Each is read, written and read again
// intact, and goes along with copies, pastes, clones and appends.
#include "DocumentDescription.h"
#include "DocumentFormats.h"
#include "TestSupport.h"
#include "WordDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <gtest/gtest.h>

namespace {

const char *const Head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                         "{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\r\n";

// A one-pixel PNG.
const char *const PngHex = "89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                           "53de0000000c4944415408d763f8cfc000000301010018dd8db00000000049454e44ae426082";

// The body's last paragraph without its mark, which the document's own last mark stands for.
QByteArray Blank(QByteArray body)
{
    if (body.endsWith("\\par"))
        body.chop(4);
    return Head + body + "}";
}

struct TKeptCase {
    const char *Name;
    QByteArray Body;
    QString Text;                // the main text that must read
    std::vector<QByteArray> Kept; // what the written file must hold
};

std::vector<TKeptCase> KeptCases()
{
    return {
        {"PageSetup",
         "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\\gutter0 "
         "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\headery567\\footery567 "
         "\\pard Text\\par",
         "Text\r",
         {"\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134",
          "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\headery567\\footery567"}},
        {"HeadersAndFootersWithFields",
         "\\sectd\\titlepg{\\header \\pard\\qc\\plain Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of "
         "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 2}}\\par}"
         "{\\footerf \\pard {\\field{\\*\\fldinst DATE \\\\@ \"dd.MM.yyyy\"}{\\fldrslt 01.01.2024}}\\par}"
         "\\pard Body\\par",
         "Body\r",
         {"{\\header\\pard\\qc\\plain Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of "
          "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 2}}\\par}",
          "{\\footerf\\pard{\\field{\\*\\fldinst DATE \\\\@ \"dd.MM.yyyy\"}{\\fldrslt 01.01.2024}}\\par}",
          "\\titlepg"}},
        {"Picture",
         QByteArray("\\pard A{\\*\\shppict{\\pict\\pngblip\\picw1\\pich1\\picwgoal600\\pichgoal300 ") + PngHex
             + "}}{\\nonshppict{\\pict\\wmetafile8\\picw10\\pich10 0100}}B\\par",
         QString("A") + QChar(QChar::ObjectReplacementCharacter) + "B\r",
         {QByteArray("{\\*\\shppict{\\pict\\pngblip\\picw1\\pich1\\picwgoal600\\pichgoal300 ") + PngHex + "}}"
              "{\\nonshppict{\\pict\\wmetafile8\\picw10\\pich10 0100}}"}},
        {"Footnote",
         "\\pard Said{\\super\\chftn}{\\footnote \\pard\\plain {\\super\\chftn} The source.}. Next\\par",
         QString("Said") + QChar(QChar::ObjectReplacementCharacter) + ". Next\r",
         {"\\super \\chftn {\\footnote\\pard\\plain{\\super\\chftn} The source.}"}},
        {"ListsAndStyles",
         "{\\stylesheet{\\s0 Normal;}{\\s1\\sb240\\keepn Heading 1;}}"
         "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}"
         "{\\levelnumbers;}\\fi-360\\li720}\\listid7}}"
         "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
         "\\pard\\s1 Title\\par\\pard\\ls1\\ilvl0\\fi-360\\li720 {\\listtext\\'b7\\tab}Item\\par",
         "Title\rItem\r",
         {"{\\stylesheet{\\s0 Normal;}{\\s1\\sb240\\keepn Heading 1;}}", "{\\*\\listtable{\\list",
          "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}",
          "\\pard\\s1 ", "\\li720\\fi-360\\ls1\\ilvl0 {\\listtext\\'b7\\tab}"}},
        {"SpacingAndTabStops",
         "\\pard\\sb240\\sa120\\sl360\\slmult1\\keepn\\tqr\\tldot\\tx5000 Name\\tab Value\\par",
         "Name\tValue\r",
         {"\\pard\\sb240\\sa120\\sl360\\slmult1\\keepn\\tqr\\tldot\\tx5000 "}},
        {"RunProperties",
         "\\pard x{\\super 2}{\\sub 3}{\\caps c}{\\scaps s}{\\v hidden}{\\highlight1 h}\\par",
         "x23cshiddenh\r",
         {"\\fs24\\super 2", "\\fs24\\sub 3", "\\fs24\\caps c", "\\fs24\\scaps s", "\\fs24\\v hidden",
          "\\fs24\\highlight1 h"}},
        {"RowsAndCells",
         "\\trowd\\trgaph108\\trleft-108\\trrh567\\trpaddl57\\trpaddfl3\\clvertalc\\clcbpat1\\cellx2000"
         "\\clvmgf\\cellx4000\\pard\\intbl A\\cell B\\cell\\row\\pard End\\par",
         "A\r\x07" "B\r\x07" "End\r",
         {"\\trleft-108\\trrh567\\trpaddl57\\trpaddfl3", "\\clvertalc\\clcbpat1\\cellx2000",
          "\\clvmgf\\cellx4000"}},
        {"Sections",
         "\\sectd\\pgwsxn11906\\pghsxn16838 \\pard First\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 "
         "\\pard Second\\par",
         "First\rSecond\r",
         {"\\sectd\\pgwsxn11906\\pghsxn16838\r\n", "First\\sect\r\n\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906"}},
        {"OtherDestinationsAndFields",
         "{\\*\\mystery kept {\\inner}}\\pard {\\field{\\*\\fldinst TOC \\\\o \"1-3\"}{\\fldrslt Contents}}"
         "{\\*\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn fFilled}{\\sv 0}}}} after\\par",
         "Contents after\r",
         {"{\\*\\mystery kept {\\inner}}", "{\\field{\\*\\fldinst TOC \\\\o \"1-3\"}{\\fldrslt ",
          "{\\*\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn fFilled}{\\sv 0}}}}"}},
    };
}

// What a form report of two records into one document does with the blank: its whole copy
// pasted into the new result, a page break, the copy again.
void AppendTwice(const TWordDocument &blank, TWordDocument &result)
{
    const TWordFragment copy = blank.Copy(0, blank.Length());
    result.Paste(0, copy);
    int end = result.Length() - 1;
    end = result.InsertText(end, "\x0C", result.InsertionFormatAt(end));
    result.Paste(end, copy);
}

class RtfKept : public ::testing::TestWithParam<TKeptCase> {};

} // namespace

TEST_P(RtfKept, IsReadWrittenAndReadAgain)
{
    const TKeptCase &c = GetParam();
    TWordDocument first;
    first.LoadRtf(Blank(c.Body), "blank.doc");
    EXPECT_EQ(first.Text(), c.Text);
    const QByteArray written = first.ToRtf();
    for (const QByteArray &kept : c.Kept)
        EXPECT_TRUE(written.contains(kept)) << kept.toStdString() << "\nnot in\n" << written.toStdString();
    EXPECT_FALSE(written.contains("\\generator")) << "the blank names no program that wrote it";

    TWordDocument second;
    second.LoadRtf(written, "written.doc");
    EXPECT_EQ(second.Text(), c.Text);
    EXPECT_EQ(DescribeDocument(second), DescribeDocument(first));
    EXPECT_EQ(second.ToRtf(), written);

    // a whole copy pasted into a new document, a clone and an append carry it along
    TWordDocument pasted;
    pasted.Paste(0, first.Copy(0, first.Length()));
    const std::unique_ptr<TWordDocument> clone = first.Clone();
    TWordDocument appended;
    appended.AppendDocument(first);
    for (const QByteArray &kept : c.Kept) {
        EXPECT_TRUE(pasted.ToRtf().contains(kept)) << "pasted: " << kept.toStdString();
        EXPECT_TRUE(clone->ToRtf().contains(kept)) << "clone: " << kept.toStdString();
        EXPECT_TRUE(appended.ToRtf().contains(kept)) << "appended: " << kept.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfKept, ::testing::ValuesIn(KeptCases()),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(RtfKeptDetails, PicturesAreOneCharacterAndShowTheirSize)
{
    TWordDocument d;
    d.LoadRtf(Blank(QByteArray("\\pard A{\\pict\\pngblip\\picw1\\pich1\\picwgoal600\\pichgoal300 ") + PngHex
                    + "}{\\pict\\wmetafile8\\picw2540\\pich1270 0100}B\\par"),
              "blank.doc");
    EXPECT_EQ(d.Length(), 5); // A, two pictures, B, the mark
    EXPECT_EQ(d.Find(0, "B").Start, 3);
    QTextCursor cursor(d.TextDocument());
    cursor.setPosition(2);
    const QTextImageFormat png = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(png.isValid());
    EXPECT_DOUBLE_EQ(png.width(), 40);  // 600 twips at 96 dpi
    EXPECT_DOUBLE_EQ(png.height(), 20);
    cursor.setPosition(3);
    const QTextImageFormat wmf = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(wmf.isValid());
    EXPECT_DOUBLE_EQ(wmf.width(), 96); // an inch: its extent is in hundredths of a millimetre

    // formatting a picture keeps it a picture
    TCharFormatChange bold;
    bold.Bold = true;
    d.ApplyCharFormat(0, 4, bold);
    EXPECT_TRUE(d.ToRtf().contains("\\b A{\\pict\\pngblip"));
    cursor.setPosition(2);
    EXPECT_TRUE(cursor.charFormat().isImageFormat());
    // typing behind a picture types text
    d.InsertText(3, "x", d.InsertionFormatAt(3));
    EXPECT_EQ(d.Text().mid(3, 1), "x");
}

TEST(RtfKeptDetails, SpacingTabsAndScriptsShowInTheView)
{
    TWordDocument d;
    d.LoadRtf(Blank("\\pard\\sb240\\sa120\\tqr\\tx5000 a\\tab{\\super 2}\\par"), "blank.doc");
    const QTextBlock block = d.TextDocument()->firstBlock();
    EXPECT_DOUBLE_EQ(block.blockFormat().topMargin(), 12);
    EXPECT_DOUBLE_EQ(block.blockFormat().bottomMargin(), 6);
    ASSERT_EQ(block.blockFormat().tabPositions().size(), 1);
    EXPECT_EQ(block.blockFormat().tabPositions()[0].type, QTextOption::RightTab);
    QTextCursor cursor(d.TextDocument());
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

TEST(RtfKeptDetails, FieldsOfEveryKindKeepTheirInstructions)
{
    TWordDocument d;
    d.LoadRtf(Blank("\\pard {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} {\\field{\\*\\fldinst REF Name}{\\fldrslt x}}"
                    " {\\field{\\*\\fldinst FILENAME}{\\fldrslt a.doc}}\\par"),
              "blank.doc");
    const QList<TField> fields = d.Fields();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].Instruction, "PAGE");
    EXPECT_EQ(fields[0].Result, (TRange{0, 1}));
    EXPECT_EQ(fields[1].Instruction, "REF Name");
    EXPECT_EQ(fields[2].Instruction, "FILENAME");
    EXPECT_EQ(d.Text(), "3 x a.doc\r");
    // only REF fields are updated
    EXPECT_EQ(d.UpdateFields(0, d.Length()), 1);
    EXPECT_EQ(d.Text().left(2), "3 ");
}

TEST(RtfKeptDetails, AWesternFontOfAJapaneseDocumentDecodesInItsOwnCodePage)
{
    TWordDocument d;
    d.LoadRtf("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}"
              "{\\f1\\froman\\fcharset0 Times New Roman;}}\\pard {\\f1 a\\'85b}{\\f0 \\'82\\'a0}}",
              "blank.doc");
    EXPECT_EQ(d.Text(), QString("a") + QChar(0x2026) + "b" + QChar(0x3042) + "\r");
    // written back so that each font's text reads the same again
    TWordDocument again;
    again.LoadRtf(d.ToRtf(), "written.doc");
    EXPECT_EQ(again.Text(), d.Text());
}

// Word names the font of a run's double-byte text after \dbch, and the font of its other text
// after \loch: both stay with the run.
TEST(RtfKeptDetails, ARunKeepsTheFontOfItsDoubleByteText)
{
    TWordDocument d;
    d.LoadRtf("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
              "{\\f17\\froman\\fcharset128 MS Mincho;}}\\pard\\plain\\fs20\\loch\\af0\\hich\\af0\\dbch\\f17 "
              "{\\hich\\af0\\dbch\\af17\\loch\\f0 Mode }{\\loch\\af0\\hich\\af0\\dbch\\f17 \\'82\\'a0}}",
              "blank.doc");
    EXPECT_EQ(d.Text(), QString("Mode ") + QChar(0x3042) + "\r");
    EXPECT_EQ(d.CharFormatAt(0).FontName, "Times New Roman");
    EXPECT_EQ(d.CharFormatAt(5).FontName, "MS Mincho");
    const QByteArray rtf = d.ToRtf();
    const qsizetype mode = rtf.indexOf("Mode");
    ASSERT_GT(mode, 0);
    EXPECT_TRUE(rtf.left(mode).mid(rtf.left(mode).lastIndexOf("\\plain")).contains("\\dbch\\f17")) << rtf.constData();
    TWordDocument again;
    again.LoadRtf(rtf, "written.doc");
    EXPECT_EQ(again.Text(), d.Text());
    EXPECT_EQ(again.CharFormatAt(0).FontName, "Times New Roman");
    EXPECT_EQ(again.CharFormatAt(5).FontName, "MS Mincho");
    EXPECT_EQ(again.ToRtf(), rtf);
}

// A paragraph style whose entry gives no size: a run of the default size in it is written
// without one, as Word writes it (a reader gives it the style's size); other runs keep theirs.
TEST(RtfKeptDetails, ARunLeavesTheDefaultSizeToAStyleThatGivesNone)
{
    TWordDocument d;
    d.LoadRtf(Blank("{\\stylesheet{\\fs20 Normal;}{\\s1\\b\\sbasedon0 heading 1;}{\\s2\\b\\fs28\\sbasedon0 heading 2;}}"
                    "\\pard\\plain\\fs20 Body\\par\\pard\\plain\\s1\\b Heading\\par"
                    "\\pard\\plain\\s1\\b\\fs32 Big\\par\\pard\\plain\\s2\\b Second\\par\\pard\\plain Plain\\par"),
              "blank.doc");
    const QByteArray rtf = d.ToRtf();
    const auto runBefore = [&](const char *text) {
        const QByteArray before = rtf.left(rtf.indexOf(text));
        return before.mid(before.lastIndexOf("\\plain"));
    };
    EXPECT_TRUE(runBefore("Body").contains("\\fs20"));
    EXPECT_FALSE(runBefore("Heading").contains("\\fs")) << rtf.constData();
    EXPECT_TRUE(runBefore("Big").contains("\\fs32"));
    EXPECT_TRUE(runBefore("Second").contains("\\fs24"));
    EXPECT_TRUE(runBefore("Plain").contains("\\fs24"));
    TWordDocument again;
    again.LoadRtf(rtf, "written.doc");
    EXPECT_EQ(again.CharFormatAt(int(again.Text().indexOf("Heading"))).Size, 12);
    EXPECT_EQ(again.ToRtf(), rtf);
}

TEST(RtfKeptDetails, APasteBehindAPageBreakKeepsItsFirstParagraphsFormat)
{
    TWordDocument blank;
    blank.LoadRtf(Blank("\\paperw11906\\paperh16838 \\sectd{\\header \\pard Head\\par}"
                        "\\pard\\qc Title\\par\\pard Body\\par\\pard\\qr End"),
                  "blank.doc");
    TWordDocument result;
    AppendTwice(blank, result);
    EXPECT_EQ(result.Text(), "Title\rBody\rEnd\x0CTitle\rBody\rEnd\r");
    EXPECT_EQ(result.ParagraphFormatAt(0).Alignment, TAlignment::Center);
    EXPECT_EQ(result.ParagraphFormatAt(int(result.Text().indexOf("\x0C")) + 1).Alignment, TAlignment::Center);
    EXPECT_EQ(result.ParagraphFormatAt(int(result.Text().lastIndexOf("Body"))).Alignment, TAlignment::Left);
    EXPECT_EQ(result.ParagraphFormatAt(result.Length() - 1).Alignment, TAlignment::Right);
    const QByteArray rtf = result.ToRtf();
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838"));
    EXPECT_TRUE(rtf.contains("{\\header\\pard Head\\par}"));
    EXPECT_FALSE(rtf.contains("Head\\par}\r\n\\pard \\plain")) << "the header is not in the main text";
    // the text before the break keeps its own format where a reader ends the paragraph there
    EXPECT_TRUE(rtf.contains("\\pard\\qr End\\page \\pard\\qc Title\\par"));
    TWordDocument again;
    again.LoadRtf(rtf, "result.doc");
    EXPECT_EQ(again.Text(), result.Text());
    EXPECT_EQ(again.ToRtf(), rtf);
}

// The mark of a copy's first paragraph sets that line's height: it keeps its own font and size
// when the copy is pasted into a new document and behind a page break, as every other mark does.
TEST(RtfKeptDetails, APastedCopysFirstParagraphMarkKeepsItsFont)
{
    TWordDocument blank;
    blank.LoadRtf(Blank("\\pard\\qc\\f1\\fs40 Title\\fs28\\par\\pard\\f0 Body\\par"), "blank.doc");
    const int titleMark = int(blank.Text().indexOf('\r'));
    ASSERT_EQ(blank.CharFormatAt(titleMark).FontName, "Arial");
    TWordDocument result;
    AppendTwice(blank, result);
    const QString text = result.Text();
    ASSERT_EQ(text, "Title\rBody\x0CTitle\rBody\r");
    for (const int mark : {int(text.indexOf('\r')), int(text.lastIndexOf("Title\r")) + 5}) {
        SCOPED_TRACE(mark);
        EXPECT_EQ(result.CharFormatAt(mark).FontName, "Arial");
        EXPECT_EQ(result.CharFormatAt(mark).Size, 14);
    }
    TWordDocument again;
    again.LoadRtf(result.ToRtf(), "result.doc");
    EXPECT_EQ(again.CharFormatAt(int(text.lastIndexOf("Title\r")) + 5).FontName, "Arial");
}

// A reader lays a file out by the habits of the program that wrote it, as its generator group
// names it (LibreOffice lays out a file that names no program or Word as Word would): a result
// names what its blank named, or nothing where the blank named nothing; a document made here
// from nothing names this program.
TEST(RtfKeptDetails, TheBlanksGeneratorIsWrittenBack)
{
    TWordDocument blank;
    blank.LoadRtf(Blank("{\\*\\generator Microsoft Word 10.0.2627;}\\pard Text"), "blank.doc");
    TWordDocument result;
    result.Paste(0, blank.Copy(0, blank.Length()));
    for (const TWordDocument *d : {&blank, &result}) {
        const QByteArray rtf = d->ToRtf();
        EXPECT_EQ(rtf.count("\\generator"), 1) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains("{\\*\\generator Microsoft Word 10.0.2627;}"));
    }
    TWordDocument own;
    own.InsertText(0, "Text", TCharFormat());
    EXPECT_TRUE(own.ToRtf().contains("{\\*\\generator Mervolt;}"));
}

TEST(RtfKeptDetails, ANewParagraphAtASectionsEndLeavesTheBreakBehindIt)
{
    TWordDocument d;
    d.LoadRtf(Blank("\\sectd\\pgwsxn11906 \\pard First\\sect\\sectd\\lndscpsxn \\pard Second\\par"), "blank.doc");
    d.InsertText(2, "\r", d.InsertionFormatAt(2));
    EXPECT_EQ(d.Text(), "Fi\rrst\rSecond\r");
    const QByteArray rtf = d.ToRtf();
    EXPECT_EQ(rtf.count("\\sect\r\n"), 1);
    EXPECT_TRUE(rtf.contains("rst\\sect\r\n"));
}

TEST(RtfKeptDetails, WingDingsBoxesAreWrittenSoThatAReaderWithoutTheFontTellsThemApart)
{
    TWordDocument d;
    d.LoadRtf("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 WingDings;}}"
              "\\pard {\\f1 \\'fe} {\\f1 o}}",
              "blank.doc");
    const QByteArray rtf = d.ToRtf();
    EXPECT_TRUE(rtf.contains("{\\upr{\\'fe}{\\*\\ud{\\u9745?}}}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\upr{o}{\\*\\ud{\\u9633?}}}"));
    TWordDocument again;
    again.LoadRtf(rtf, "written.doc");
    EXPECT_EQ(again.Text(), QString(QChar(0xFE)) + " o\r");
    EXPECT_EQ(again.CharFormatAt(0).FontName, "WingDings");
    EXPECT_EQ(again.ToRtf(), rtf);
}
