// The form macros in a real wordhost, in both dialects: the scan-form macro finds the field
// placeholders of a blank (##7, #007, a placeholder that opens the document, one in a table
// cell; not #0 or #11 with 10 fields) and writes their positions; the fill-form macro replaces
// them from a form data file written from those positions, in the table font (WingDings for a
// boolean). Both dialects give the same document.
#include "EngineMacroDriver.h"
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

#include <QFile>
#include <functional>

namespace {

struct TScanEntry {
    int Pos, FieldIndex, Len;
    bool operator==(const TScanEntry &) const = default;
};

void PrintTo(const TScanEntry &e, std::ostream *os)
{
    *os << "(" << e.Pos << "," << e.FieldIndex << "," << e.Len << ")";
}

std::vector<TScanEntry> ReadScanFile(const QString &path)
{
    std::vector<TScanEntry> entries;
    const QStringList numbers = QString::fromLatin1(ReadBytes(path)).simplified().split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 2 < numbers.size(); i += 3)
        entries.push_back({numbers[i].toInt(), numbers[i + 1].toInt(), numbers[i + 2].toInt()});
    return entries;
}

// 0         1         2         3         4
// 01234567890123456789012345678901234567890123456
// #1 owes ##7 for #007; #0 and #11 stay, #3 and #4.
const QString FormText = "#1 owes ##7 for #007; #0 and #11 stay, #3 and #4.";

QByteArray FormBlank()
{
    return Rtf(Paragraph(FormText) + TableRow({"##2", "x #5"}) + Paragraph("end"));
}

// Makes a fresh copy of the blank (the top macro, options off) and scans it.
std::vector<TScanEntry> Scan(TEngineMacroDriver &word, const QByteArray &blank)
{
    WriteBytes(WorkPath("blank.rtf"), blank);
    QFile::remove(WorkPath("tmp.tmp"));
    word.Run("top");
    word.Run("scan form");
    EXPECT_EQ(TakeLoggedErrors(), QStringList());
    EXPECT_TRUE(QFile::exists(WorkPath("tmp.tmp")));
    return ReadScanFile(WorkPath("tmp.tmp"));
}

// The form data file as the engine writes it for the scanned placeholders: each value padded
// with blanks to the placeholder's width (booleans not), positions shifted by the replacements
// before them.
void WriteFormData(const std::vector<TScanEntry> &entries, const std::function<QByteArray(int)> &value,
                   const std::function<bool(int)> &boolean)
{
    QByteArray data;
    int shift = 0;
    for (const TScanEntry &e : entries) {
        const bool isBoolean = boolean(e.FieldIndex);
        QByteArray text = value(e.FieldIndex);
        if (!isBoolean && text.size() < e.Len)
            text += QByteArray(e.Len - int(text.size()), ' ');
        const int begin = e.Pos + shift;
        data += QByteArray::number(begin) + ", " + QByteArray::number(begin + e.Len) + ", " + (isBoolean ? "1" : "0")
            + "\r\n" + text + "\r\n";
        shift += int(text.size()) - e.Len;
    }
    WriteBytes(WorkPath("mervolt.mdt"), data);
}

class FormMacrosTest : public TWordHostTest, public ::testing::WithParamInterface<TMacroDialect> {};
class FormDialectsTest : public TWordHostTest {};

} // namespace

TEST_P(FormMacrosTest, TheScanFindsThePlaceholdersOfTheFieldsAndWritesTheirPositions)
{
    TEngineMacroDriver word(GetParam());
    // The table's "##2" stands at 50: behind the paragraph (0..48) and its mark, the table's start.
    EXPECT_EQ(Scan(word, FormBlank()),
              (std::vector<TScanEntry>{{0, 0, 2}, {8, 6, 3}, {16, 6, 4}, {39, 2, 2}, {46, 3, 2}, {50, 1, 3}, {56, 4, 2}}));
    word.CloseWithoutSaving();

    EXPECT_EQ(Scan(word, Rtf(Paragraph("No placeholders, # 1 nor ## here."))), std::vector<TScanEntry>());
}

TEST_P(FormMacrosTest, APlaceholderRightBehindAnotherIsFoundByTheVbaScanOnly)
{
    TEngineMacroDriver word(GetParam());
    const std::vector<TScanEntry> found = Scan(word, Rtf(Paragraph("#1#2 and #3")));
    if (word.IsWordBasic()) // it goes on one character behind the placeholder
        EXPECT_EQ(found, (std::vector<TScanEntry>{{0, 0, 2}, {9, 2, 2}}));
    else // right behind it
        EXPECT_EQ(found, (std::vector<TScanEntry>{{0, 0, 2}, {2, 1, 2}, {9, 2, 2}}));
}

TEST_P(FormMacrosTest, TheFillReplacesEachPlaceholderInTheFieldsFont)
{
    TEngineMacroDriver word(GetParam());
    const std::vector<TScanEntry> entries = Scan(word, FormBlank());
    ASSERT_EQ(entries.size(), 7u);

    const QMap<int, QByteArray> values{{0, "Alice"}, {1, "B"}, {2, "x"}, {3, "\xFE"}, {4, "Five"}, {6, "Tea"}};
    WriteFormData(entries, [&](int field) { return values.value(field); }, [](int field) { return field == 3; });
    word.Run("fill form");
    EXPECT_EQ(TakeLoggedErrors(), QStringList());

    const auto result = word.Result();
    const QString filled = "Alice owes Tea for Tea ; #0 and #11 stay, x  and " + QString(QChar(0xFE)) + ".";
    EXPECT_EQ(result->Text(), filled + "\rB  \r\x07" "x Five\r\x07" "end\r");
    const TCharFormat value = result->CharFormatAt(0);
    EXPECT_EQ(value.FontName, "Arial");
    EXPECT_EQ(value.Size, 10);
    EXPECT_TRUE(value.Bold);
    EXPECT_TRUE(value.Underline);
    EXPECT_FALSE(value.Italic);
    EXPECT_EQ(value.Color, QColor(255, 0, 0));
    EXPECT_EQ(result->CharFormatAt(5).FontName, "Times New Roman"); // the blank's own text
    EXPECT_EQ(result->CharFormatAt(int(filled.size()) - 2).FontName, "WingDings");
    EXPECT_TRUE(result->CharFormatAt(int(filled.size()) - 2).Bold);
}

TEST_F(FormDialectsTest, BothDialectsFillTheSameDocument)
{
    QByteArray documents[2];
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        TEngineMacroDriver word(dialect);
        WriteFormData(Scan(word, FormBlank()), [](int field) { return "value" + QByteArray::number(field); },
                      [](int field) { return field == 3; });
        word.Run("fill form");
        EXPECT_EQ(TakeLoggedErrors(), QStringList());
        documents[dialect == TMacroDialect::Vba] = word.Result()->ToRtf();
    }
    EXPECT_EQ(documents[0], documents[1]);
}

INSTANTIATE_TEST_SUITE_P(Dialects, FormMacrosTest, ::testing::Values(TMacroDialect::WordBasic, TMacroDialect::Vba),
                         [](const auto &info) { return std::string(DialectName(info.param)); });
