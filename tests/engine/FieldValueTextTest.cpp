// Value texts (display text by type, quotes, line breaks, padding) and the form data file that
// WriteFieldRecord writes, with the shift of positions by the values' lengths.
#include "CodePage.h"
#include "FieldPlaceholders.h"
#include "FieldValueText.h"
#include "FixtureQuery.h"
#include "FormDataFile.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QDir>
#include <gtest/gtest.h>

// Centring puts half the blanks, rounded down, before the text: width 7 with "ab" leaves 5 blanks,
// 2 before and 3 after. A width at or below the text's length, zero or negative, returns the text
// unchanged.
TEST(FieldValueText, PadRule)
{
    const struct {
        int width;
        TFieldAlign align;
        const char *value, *padded;
    } cases[] = {
        {7, flLeft, "ab", "ab     "},
        {7, flCenter, "ab", "  ab   "}, // the odd blank goes after the text
        {7, flRight, "ab", "     ab"},
        {6, flCenter, "ab", "  ab  "},
        {7, flRight, "abcdefghi", "abcdefghi"}, // never cut
        {2, flCenter, "ab", "ab"},
        {3, flCenter, "", " " "  "},
        {0, flLeft, "", ""},
        {-4, flRight, "x", "x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadFieldText(c.width, c.align, c.value), c.padded) << c.width << " " << int(c.align) << " " << c.value;
}

TEST(FieldValueText, QuotesAndLineBreaks)
{
    // Every double quote becomes one single quote, so the text keeps its length.
    QString s = "\"a\" b \"\"c\"";
    ReplaceDoubleQuotes(s);
    EXPECT_EQ(s, "'a' b ''c'");
    // Each line end, whether CR LF, a lone CR or a lone LF, becomes one vertical tab; a CR is
    // paired only with an LF that follows it.
    const struct {
        const char *text, *joined;
    } cases[] = {
        {"a\r\nb\rc\nd", "a\vb\vc\vd"},
        {"\r\n\r\n", "\v\v"},
        {"x\n\ry", "x\v\vy"}, // LF then CR are two line ends
        {"one\ntwo\nthree", "one\vtwo\vthree"}, // line feeds alone
        {"plain", "plain"},
        {"end\r\n", "end\v"},
    };
    for (const auto &c : cases) {
        QString t = c.text;
        JoinTextLines(t);
        EXPECT_EQ(t, c.joined);
    }
}

// A boolean shows the character 0xFE when nonzero and "o" for zero or null; binary types show
// fixed labels; string and memo texts get both replacements.
TEST(FieldValueText, DisplayTextByType)
{
    const struct {
        TFieldType type;
        TFieldValue value;
        QString text;
    } cases[] = {
        {ftUnknown, TFieldValue::Text("x"), "(Unknown type)"},
        {ftBoolean, TFieldValue::Integer(1), QString(QChar(0xFE))},
        {ftBoolean, TFieldValue::Integer(0), "o"},
        {ftBoolean, TFieldValue(), "o"},
        {ftFmtMemo, TFieldValue::Binary("x"), "(Formatted Memo)"},
        {ftParadoxOle, TFieldValue::Binary("x"), "(Paradox Ole)"},
        {ftDBaseOle, TFieldValue::Binary("x"), "(DBase Ole)"},
        {ftTypedBinary, TFieldValue::Binary("x"), "(Binary)"},
        {ftString, TFieldValue::Text("say \"hi\""), "say 'hi'"},
        {ftMemo, TFieldValue::Text("one\r\ntwo \"2\"\nthree"), "one\vtwo '2'\vthree"},
        {ftMemo, TFieldValue::Text("cr\ronly"), "cr\vonly"},
        {ftMemo, TFieldValue::Text("lf\nonly"), "lf\vonly"},
        {ftString, TFieldValue::Text("\""), "'"},
        {ftInteger, TFieldValue::Integer(42), "42"},
        {ftString, TFieldValue(), ""},
    };
    for (const auto &c : cases) {
        TFixtureQuery query({{"F", c.type, 0}}, {{c.value}});
        EXPECT_EQ(FieldDisplayText(query.Fields(0)), c.text) << FieldTypeName(c.type).toStdString();
        EXPECT_EQ(IsBooleanField(query.Fields(0)), c.type == ftBoolean);
    }
}

namespace {

// The fields, by index 0 to 3, are a string, a boolean set to 1, a memo with mixed line ends and a
// ten-character string.
TFixtureQuery MakeRecordQuery(const QString &name)
{
    return TFixtureQuery({{"NAME", ftString, 20}, {"FLAG", ftBoolean, 0}, {"NOTES", ftMemo, 0}, {"CODE", ftString, 20}},
                         {{TFieldValue::Text(name), TFieldValue::Integer(1), TFieldValue::Text("l1\r\nl2\nl3"),
                           TFieldValue::Text("abcdefghij")}});
}

} // namespace

TEST(FieldValueText, FormDataFileShiftsEachPositionByTheChangesBeforeIt)
{
    const TFixtureQuery query = MakeRecordQuery("Jo \"Al\"");
    const QString path = QDir::current().filePath("mervolt.mdt");
    // Entries are position, field index and placeholder width, written as shifted start, shifted
    // start plus width, and 1 for a boolean else 0. NAME pads to 10, shift 0; FLAG gives 1
    // character for 4, shift -3; NOTES moves to 27, 8 characters for 3, shift +5; CODE moves to
    // 42, 10 characters for 4, shift +6.
    const TFormPosList list{{2, 0, 10}, {20, 1, 4}, {30, 2, 3}, {40, 3, 4}};
    // The old value is not carried over: the write starts its running shift afresh, as the final 8
    // shows.
    PosShift = 99;
    WriteFormDataFile(path, list, query, flLeft);
    EXPECT_EQ(ReadBytes(path), QByteArray("2, 12, 0\r\nJo 'Al'   \r\n"  // padded to its width: no shift
                                          "20, 24, 1\r\n\xFE\r\n"       // a boolean is one character, never padded
                                          "27, 30, 0\r\nl1\x0bl2\x0bl3\r\n" // each line break one character
                                          "42, 46, 0\r\nabcdefghij\r\n")); // longer than its placeholder: whole
    EXPECT_EQ(PosShift, -3 + 5 + 6);

    // Two text fields whose padded texts have 6 and 3 characters.
    const TFixtureQuery two({{"A", ftString, 0}, {"B", ftString, 0}}, {{TFieldValue::Text("abcdef"), TFieldValue::Text("x")}});
    // "abcdef" is not cut, so it replaces 2 characters with 6 and moves B from 20 to 24; "x" pads
    // to its width 3.
    WriteFormDataFile(path, {{5, 0, 2}, {20, 1, 3}}, two, flRight);
    EXPECT_EQ(ReadBytes(path), QByteArray("5, 7, 0\r\nabcdef\r\n24, 27, 0\r\n  x\r\n"));
    EXPECT_EQ(PosShift, 4);

    WriteFormDataFile(path, {}, two, flRight);
    EXPECT_EQ(ReadBytes(path), QByteArray());
}

TEST(FieldValueText, ValueOutsideTheCodePageOrAMissingFieldStopsTheRecord)
{
    const QString path = QDir::current().filePath("mervolt.mdt");
    // Neither failure below may leave a partly written file, so the earlier content must survive
    // both.
    WriteBytes(path, "old");
    const TFixtureQuery query = MakeRecordQuery(QString::fromUtf8("Жанна"));
    try {
        WriteFormDataFile(path, {{0, 1, 1}, {5, 0, 3}}, query, flLeft);
        FAIL() << "no error";
    } catch (const ECodePageError &e) {
        EXPECT_TRUE(e.Message().contains("field \"NAME\"")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(TCodePage::Current().Name())) << e.Message().toStdString();
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("old"));

    const TFixtureQuery plain = MakeRecordQuery("ok");
    // Field index 9 does not exist in the four-field query.
    EXPECT_THROW(WriteFormDataFile(path, {{0, 9, 1}}, plain, flLeft), EDatabaseError);
    EXPECT_EQ(ReadBytes(path), QByteArray("old"));
}
