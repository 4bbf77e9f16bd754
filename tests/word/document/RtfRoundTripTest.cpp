// RTF reading and writing: a blank with every feature reads into the expected model, and writing
// it and reading it back gives the same model again (and the same bytes on a second write).
#include "DocumentDescription.h"
#include "TestSupport.h"
#include "WordDocument.h"

#include <QDir>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// What a report blank holds: fonts, sizes, styles, colours, alignment and indents, line and
// page breaks, tabs, the WingDings glyph, 8-bit and \u characters, a bookmark with a REF field
// on it, a table with widths, borders and rows kept together, a picture and a footnote (one
// object character each) and a destination the reader keeps without reading.
const char *const FullBlank =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n"
    "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
    "{\\f2\\fnil\\fcharset2 WingDings;}}\r\n"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b Heading;}}{\\*\\generator Test 1.0;}{\\info{\\title x}}\r\n"
    "\\pard\\qc\\li720\\ri360\\fi-360 {\\b\\f1\\fs28 Report} {\\i italic} {\\ul under} "
    "{\\strike gone} {\\cf1 red}\\par\r\n"
    "\\pard Line one\\line line two\\tab tabbed\\par\r\n"
    "\\pard {\\*\\bkmkstart Name}#1##{\\*\\bkmkend Name} and "
    "{\\field{\\*\\fldinst REF Name \\\\h}{\\fldrslt old}}\\par\r\n"
    "\\pard{\\f2\\'fe}\\'e9\\u8364?\\u20013\\'3f\\par\r\n"
    "\\pard Before break\\page After break\\par\r\n"
    "\\trowd\\trgaph108\\trleft-108\\trkeep\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
    "\\clbrdrb\\brdrdb\\brdrw15\\brdrcf2\\clbrdrr\\brdrs\\brdrw10\\cellx2000\\cellx4500\r\n"
    "\\pard\\intbl\\qr @1\\cell @2\\cell\\row\r\n"
    "\\pard\\intbl A\\par B\\cell \\cell\\row\r\n"
    "\\pard\\pagebb End{\\pict\\wmetafile8 0102}{\\*\\unknown skipped}{\\footnote note}}";

// Read, write, read again: the model must come back unchanged, and a second write must give
// the same bytes as the first.
void ExpectRoundTrip(const TWordDocument &first)
{
    const QByteArray written = first.ToRtf();
    TWordDocument second;
    second.LoadRtf(written, "written.doc");
    EXPECT_EQ(DescribeDocument(second), DescribeDocument(first)) << written.toStdString();
    EXPECT_EQ(second.Text(), first.Text());
    EXPECT_EQ(second.ToRtf(), written);
}

} // namespace

TEST(RtfRoundTrip, FullBlankReadsEveryFeature)
{
    TWordDocument d;
    d.LoadRtf(FullBlank, "blank.doc");

    const QString text = d.Text();
    const QString expected = QString("Report italic under gone red\r"
                                     "Line one\x0Bline two\ttabbed\r"
                                     "#1## and old\r")
                             + QChar(0xFE) + QChar(0xE9) + QChar(0x20AC) + QChar(0x4E2D) + "\r"
                             + "Before break\x0C" "After break\r"
                             + "@1\r\x07@2\r\x07" "A\rB\r\x07\r\x07" "End"
                             + QChar(QChar::ObjectReplacementCharacter) // the picture
                             + QChar(QChar::ObjectReplacementCharacter) // the footnote
                             + "\r";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(d.Length(), d.Text(0, d.Length()).size() - 4); // four cell marks are two chars each

    // character formats
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(0)), "Arial/14/b");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(6)), "Times New Roman/12");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(7)), "Times New Roman/12/i");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(14)), "Times New Roman/12/u");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(20)), "Times New Roman/12/s");
    EXPECT_EQ(DescribeFormat(d.CharFormatAt(25)), "Times New Roman/12/#ff0000");
    const int glyph = int(text.indexOf(QChar(0xFE)));
    EXPECT_EQ(d.CharFormatAt(glyph).FontName, "WingDings");

    // paragraphs
    const TParagraphFormat first = d.ParagraphFormatAt(0);
    EXPECT_EQ(first.Alignment, TAlignment::Center);
    EXPECT_EQ(first.LeftIndent, 720);
    EXPECT_EQ(first.RightIndent, 360);
    EXPECT_EQ(first.FirstLineIndent, -360);
    EXPECT_EQ(d.KindAt(int(text.indexOf('\x0B'))), TCharKind::LineBreak);
    EXPECT_EQ(d.KindAt(int(text.indexOf('\x0C'))), TCharKind::PageBreak);
    EXPECT_TRUE(d.ParagraphFormatAt(d.Length() - 2).PageBreakBefore);

    // bookmark and field
    const int placeholder = int(text.indexOf("#1##"));
    EXPECT_EQ(d.BookmarkRange("name"), (TRange{placeholder, placeholder + 4}));
    ASSERT_EQ(d.Fields().size(), 1);
    EXPECT_EQ(d.Fields()[0].Instruction, "REF Name \\h");
    const int old = int(text.indexOf("old"));
    EXPECT_EQ(d.Fields()[0].Result, (TRange{old, old + 3}));

    // table
    ASSERT_EQ(d.Tables().size(), 1);
    QTextTable *table = d.Tables()[0];
    EXPECT_EQ(d.RowCount(table), 2);
    EXPECT_EQ(d.ColumnCount(table), 2);
    const TCellFormat cell = d.CellFormat(table, 0, 0);
    EXPECT_EQ(cell.Width, 2108);
    EXPECT_EQ(cell.Top.Style, TBorderStyle::Single);
    EXPECT_EQ(cell.Top.Width, 10);
    EXPECT_EQ(cell.Bottom.Style, TBorderStyle::Double);
    EXPECT_EQ(cell.Bottom.Width, 15);
    EXPECT_EQ(cell.Bottom.Color, QColor(0, 0, 255));
    EXPECT_EQ(d.CellFormat(table, 1, 1).Width, 2500); // the second row keeps the definition
    EXPECT_TRUE(d.RowKeepsTogether(table, 0));
    EXPECT_TRUE(d.RowKeepsTogether(table, 1));
    EXPECT_EQ(d.ParagraphFormatAt(d.CellRange(table, 0, 0).Start).Alignment, TAlignment::Right);
    EXPECT_EQ(d.Text(d.CellRange(table, 1, 0).Start, d.CellRange(table, 1, 0).End), "A\rB");
    EXPECT_EQ(d.CodePage(), "windows-1252");

    ExpectRoundTrip(d);
}

TEST(RtfRoundTrip, UpdatedFieldAndEditsSurviveTheRoundTrip)
{
    TWordDocument d;
    d.LoadRtf(FullBlank, "blank.doc");
    EXPECT_EQ(d.UpdateFields(0, d.Length()), 1);
    const TField field = d.Fields()[0];
    EXPECT_EQ(d.Text(field.Result.Start, field.Result.End), "#1##");
    ExpectRoundTrip(d);
}

// Where tables stand matters for positions: at the start of the document, after an empty
// paragraph, between two tables, nested in a cell, with a bookmark just before the table.
struct TStructureCase {
    const char *Name;
    const char *Body;
    const char *Text;
};

void PrintTo(const TStructureCase &c, std::ostream *os) { *os << c.Name; }

class RtfStructure : public ::testing::TestWithParam<TStructureCase> {};

TEST_P(RtfStructure, ReadsAndRoundTrips)
{
    const TStructureCase &c = GetParam();
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi ") + c.Body + "}";
    TWordDocument d;
    d.LoadRtf(rtf, "case.rtf");
    EXPECT_EQ(d.Text(), QString::fromUtf8(c.Text)) << c.Name;
    ExpectRoundTrip(d);
}

#define ROW1(a) "\\trowd\\cellx1000\\pard\\intbl " a "\\cell\\row "

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfStructure,
    ::testing::Values(
        TStructureCase{"TableFirst", ROW1("A") "\\pard N", "A\r\x07N\r"},
        TStructureCase{"EmptyParagraphBeforeTable", "\\par " ROW1("A") "\\pard N", "\rA\r\x07N\r"},
        TStructureCase{"TwoEmptyParagraphsBeforeTable", "\\par\\par " ROW1("A"), "\r\rA\r\x07\r"},
        TStructureCase{"TextBeforeTable", "X\\par " ROW1("A") "\\pard N", "X\rA\r\x07N\r"},
        TStructureCase{"TablesApart", ROW1("A") "\\pard\\par " ROW1("B"), "A\r\x07\rB\r\x07\r"},
        TStructureCase{"TableLast", "X\\par " ROW1("A"), "X\rA\r\x07\r"},
        TStructureCase{"BookmarkBeforeTable",
                       "{\\*\\bkmkstart top}{\\*\\bkmkend top}" ROW1("A"), "A\r\x07\r"},
        TStructureCase{"BookmarkInFirstCell",
                       "\\trowd\\cellx1000\\pard\\intbl {\\*\\bkmkstart c}A{\\*\\bkmkend c}\\cell\\row ",
                       "A\r\x07\r"},
        TStructureCase{"NestedTable",
                       "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Outer\\par "
                       "\\pard\\intbl\\itap2 In1\\nestcell In2\\nestcell "
                       "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
                       "\\pard\\intbl\\itap1 \\cell Right\\cell\\row \\pard After",
                       "Outer\rIn1\r\x07In2\r\x07\r\x07Right\r\x07" "After\r"},
        TStructureCase{"RowsOfDifferentLength",
                       "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row "
                       "\\trowd\\cellx2000\\pard\\intbl c\\cell\\row ",
                       "a\r\x07" "b\r\x07" "c\r\x07\r"}),
    [](const ::testing::TestParamInfo<TStructureCase> &info) { return std::string(info.param.Name); });

TEST(RtfRoundTrip, BookmarkBeforeATableStaysBeforeIt)
{
    TWordDocument d;
    d.LoadRtf("{\\rtf1 {\\*\\bkmkstart top}{\\*\\bkmkend top}" ROW1("A") "}", "x.rtf");
    EXPECT_EQ(d.BookmarkRange("top"), (TRange{0, 0}));
    EXPECT_EQ(d.KindAt(0), TCharKind::TableStart);
    TWordDocument e;
    e.LoadRtf("{\\rtf1 \\trowd\\cellx1000\\pard\\intbl {\\*\\bkmkstart c}A{\\*\\bkmkend c}\\cell\\row}", "x.rtf");
    EXPECT_EQ(e.BookmarkRange("c"), (TRange{1, 2}));
}

TEST(RtfRoundTrip, NestedTableIsATableInTheCell)
{
    TWordDocument d;
    d.LoadRtf("{\\rtf1 \\trowd\\cellx3000\\pard\\intbl Outer\\par "
              "\\pard\\intbl\\itap2 In1\\nestcell In2\\nestcell "
              "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2500\\nestrow}{\\nonesttables\\par}"
              "\\pard\\intbl\\itap1 \\cell\\row}",
              "nested.rtf");
    ASSERT_EQ(d.Tables().size(), 1);
    const int inner = int(d.Text().indexOf("In2"));
    const TCellPosition at = d.CellAt(inner);
    ASSERT_NE(at.Table, nullptr);
    EXPECT_NE(at.Table, d.Tables()[0]);
    EXPECT_EQ(at.Row, 0);
    EXPECT_EQ(at.Column, 1);
    EXPECT_EQ(d.CellFormat(at.Table, 0, 1).Width, 1500);
}

// Each row is written with the definition of its own cells, whether it has the shape of the row
// before (same formats, spans and merges) or not; cells of one paragraph and cells with more
// (or a nested table) are written alike.
TEST(RtfRoundTrip, EveryRowIsWrittenWithItsOwnDefinition)
{
    TWordDocument d;
    d.InsertText(0, "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\tp\tq\tr\ts\tt\tu\tv\tw\tx\rEnd", TCharFormat());
    QTextTable *t = d.ConvertToTable(0, 3, 0, 1000);
    ASSERT_EQ(d.RowCount(t), 8);
    TCellFormat wide = d.CellFormat(t, 3, 0);
    wide.Width = 1500;
    d.SetCellFormat(t, 3, 0, wide);
    d.SetRowsKeepTogether(t, 2, 2, true);
    t->mergeCells(4, 0, 2, 1); // rows 5-6, column 1
    t->mergeCells(6, 1, 1, 2); // row 7, columns 2-3
    d.InsertText(d.CellRange(t, 7, 0).End, "\rsecond", TCharFormat());
    QTextCursor inner = t->cellAt(7, 1).lastCursorPosition();
    inner.insertTable(1, 2);

    QStringList definitions;
    const QByteArray rtf = d.ToRtf();
    for (qsizetype at = rtf.indexOf("\\trowd"); at >= 0; at = rtf.indexOf("\\trowd", at + 1))
        definitions << QString::fromLatin1(rtf.mid(at, rtf.indexOf("\r\n", at) - at).trimmed());
    const QString plain = "\\trowd\\trgaph108\\trleft-108\\cellx892\\cellx1892\\cellx2892";
    EXPECT_EQ(definitions, (QStringList{plain, plain, "\\trowd\\trgaph108\\trleft-108\\trkeep\\cellx892\\cellx1892\\cellx2892",
                                        "\\trowd\\trgaph108\\trleft-108\\cellx1392\\cellx2392\\cellx3392", plain,
                                        "\\trowd\\trgaph108\\trleft-108\\cellx2772\\cellx3772\\cellx4772",
                                        "\\trowd\\trgaph108\\trleft-108\\cellx892\\cellx1892", plain,
                                        "\\trowd\\trgaph0\\trleft0\\cellx4320\\cellx8640 \\nestrow}{\\nonesttables\\par}"}));

    TWordDocument back;
    back.LoadRtf(d.ToRtf(), "rows.doc");
    const QTextTable *b = back.Tables().value(0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(back.Text(back.CellRange(back.Tables()[0], 7, 0).Start, back.CellRange(back.Tables()[0], 7, 0).End),
              "v\rsecond");
    EXPECT_EQ(back.Text(back.CellRange(back.Tables()[0], 3, 2).Start, back.CellRange(back.Tables()[0], 3, 2).End), "l");
}

// Text in the file's own code page, and what the document's code page cannot hold.
TEST(RtfRoundTrip, CodePagesAndUnicode)
{
    TWordDocument cyrillic;
    cyrillic.LoadRtf("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8}",
                     "ru.rtf");
    EXPECT_EQ(cyrillic.Text(), QString::fromUtf8("При\r"));
    EXPECT_EQ(cyrillic.CodePage(), "windows-1251");
    const QByteArray written = cyrillic.ToRtf();
    EXPECT_TRUE(written.contains("\\ansicpg1251"));
    EXPECT_TRUE(written.contains("\\'cf\\'f0\\'e8"));
    ExpectRoundTrip(cyrillic);

    TWordDocument mixed;
    mixed.InsertText(0, QString::fromUtf8("a€中{}\\"), TCharFormat());
    const QByteArray rtf = mixed.ToRtf();
    EXPECT_TRUE(rtf.contains("\\'80"));       // the euro sign is in windows-1252
    EXPECT_TRUE(rtf.contains("\\u20013?"));   // the CJK character is not
    EXPECT_TRUE(rtf.contains("\\{\\}\\\\"));
    ExpectRoundTrip(mixed);
}

TEST(RtfRoundTrip, WingDingsGlyphIsWrittenAsItsByte)
{
    TWordDocument d;
    TCharFormat wingdings;
    wingdings.FontName = "WingDings";
    d.InsertText(0, QString(QChar(0xFE)), wingdings);
    const QByteArray rtf = d.ToRtf();
    EXPECT_TRUE(rtf.contains("\\fcharset2 WingDings;"));
    EXPECT_TRUE(rtf.contains("\\'fe"));
    ExpectRoundTrip(d);
}

// A document built through the editing calls, not read from a file.
TEST(RtfRoundTrip, EditedDocumentRoundTrips)
{
    TWordDocument d;
    TCharFormat bold;
    bold.Bold = true;
    bold.FontName = "Arial";
    d.InsertText(0, "Title\rcol\t@1\t@2\rtail", bold);
    QTextTable *table = d.ConvertToTable(d.Text().indexOf("@1"), 3);
    d.AppendRows(table, 2);
    d.InsertText(d.CellRange(table, 1, 0).Start, "x", TCharFormat());
    d.SetRowKeepsTogether(table, 0, true);
    TCellFormat f = d.CellFormat(table, 0, 0);
    f.Left = {TBorderStyle::Single, 10, QColor()};
    d.SetCellFormat(table, 0, 0, f);
    d.AddBookmark("b1", 0, 5);
    d.InsertText(d.Length() - 1, "\x0C" "end", TCharFormat());
    d.AddField(d.Length() - 4, d.Length() - 1, "REF b1");
    d.ModifyParagraphs(0, 1, [](TParagraphFormat &p) { p.Alignment = TAlignment::Justify; });
    ExpectRoundTrip(d);
}

TEST(RtfRoundTrip, FilesAreRtfWhateverTheirName)
{
    TWordDocument d;
    d.InsertText(0, "content", TCharFormat());
    const QString path = TestWorkDir() + "/result.doc";
    d.SaveFile(path);
    EXPECT_TRUE(ReadBytes(path).startsWith("{\\rtf1"));
    TWordDocument e;
    e.LoadFile(path);
    EXPECT_EQ(e.Text(), "content\r");
    WriteBytes(TestWorkDir() + "/other.txt", ReadBytes(path));
    TWordDocument f;
    f.LoadFile(TestWorkDir() + "/other.txt");
    EXPECT_EQ(f.Text(), "content\r");
}

// A result of many thousand records is written in pieces, its body waiting in a file beside it
// until the header is known: the file holds exactly the document's RTF, with fonts and colours
// first used near its end in the header, and nothing else is left in the folder.
TEST(RtfRoundTrip, ALargeDocumentIsSavedWholeAndLeavesNoSpoolBehind)
{
    TWordDocument d;
    QString record;
    for (int i = 0; i < 100; ++i)
        record += QString("Record line %1 ").arg(i) + QString(1000, 'x') + "\r";
    for (int block = 0; block < 30; ++block)
        d.InsertText(d.Length() - 1, record, TCharFormat());
    TCharFormat late;
    late.FontName = "Arial";
    late.Color = Qt::red;
    d.InsertText(d.Length() - 1, "the end", late);
    const QByteArray rtf = d.ToRtf();
    ASSERT_GT(rtf.size(), 2 << 20) << "the document must be large enough to be spooled";
    EXPECT_TRUE(rtf.left(2000).contains("Arial"));

    const QString path = TestWorkDir() + "/result.doc";
    WriteBytes(path, "old");
    d.SaveFile(path);
    EXPECT_TRUE(ReadBytes(path) == rtf);
    EXPECT_EQ(QDir(TestWorkDir()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"result.doc"});
}
