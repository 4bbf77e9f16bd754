// The document lines of a report run in a real wordhost, in both dialects: the intro opening a
// result to append to, the top macro's copy of the blank, the fill, and the batch that appends
// the filled copy after a page break, updates the REF fields, sets the options' fixed values,
// saves the result and closes it. A macro line the word processor does not know logs one error
// and the macro runs on.
#include "EngineMacroDriver.h"
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

#include "MacroError.h"
#include "MacroErrorLog.h"

namespace {

class DocumentMacrosTest : public TWordHostTest, public ::testing::WithParamInterface<TMacroDialect> {};

// "Dear #1, see " + a REF field to the bookmark around "#1".
QByteArray LetterBlank()
{
    return Rtf(Paragraph("Dear " + Bookmarked("Name", "#1") + ", see " + RefField("Name", "old") + "."));
}

// One record: the copy of the blank, "#1" (5..7) replaced, appended to the result.
void AppendRecord(TEngineMacroDriver &word, const QByteArray &value)
{
    word.Run("intro appending to a result");
    word.Run("top");
    WriteBytes(WorkPath("mervolt.mdt"), "5, 7, 0\r\n" + value + "\r\n");
    word.Run("fill form");
    word.Run("record with append, restore and save");
}

} // namespace

TEST_P(DocumentMacrosTest, FilledCopiesAreAppendedAfterAPageBreakAndTheirRefFieldsUpdated)
{
    TEngineMacroDriver word(GetParam());
    WriteBytes(WorkPath("blank.rtf"), LetterBlank());
    WriteBytes(WorkPath("out.rtf"), Rtf(Paragraph("Earlier")));
    AppendRecord(word, "Alice");
    EXPECT_EQ(TakeLoggedErrors(), QStringList());

    TWordDocument result;
    result.LoadFile(WorkPath("out.rtf"));
    EXPECT_EQ(result.Text(), "Earlier\x0C" "Dear Alice, see Alice.\r");
    ASSERT_EQ(result.Fields().size(), 1);
    EXPECT_EQ(result.Fields()[0].Instruction, "REF Name");
    EXPECT_EQ(result.Fields()[0].Result, (TRange{24, 29}));
    EXPECT_EQ(result.BookmarkRange("Name"), (TRange{13, 18}));
    EXPECT_FALSE(result.HasBookmark("temp")); // the update's own bookmark went again

    // A second record: the bookmark stays with the first copy, as in Word, so the second copy's
    // field shows its text too.
    AppendRecord(word, "Bob  ");
    EXPECT_EQ(TakeLoggedErrors(), QStringList());
    result.LoadFile(WorkPath("out.rtf"));
    EXPECT_EQ(result.Text(), "Earlier\x0C" "Dear Alice, see Alice.\x0C" "Dear Bob  , see Alice.\r");
}

TEST_P(DocumentMacrosTest, TheTableIntroMakesTheResultAndTheCopyOfTheBlank)
{
    TEngineMacroDriver word(GetParam());
    WriteBytes(WorkPath("blank.rtf"), Rtf(Paragraph("the blank")));
    word.Run("table intro"); // a new result, the copy of the blank, the options off
    EXPECT_EQ(TakeLoggedErrors(), QStringList());
    if (word.IsWordBasic()) {
        EXPECT_EQ(word.Result("copy.rtf")->Text(), "the blank\r");
        word.CloseWithoutSaving();
        EXPECT_EQ(word.Result("new.rtf")->Text(), "\r");
        return;
    }
    // By number, in the order they were made.
    const TAutoObjectPtr documents = word.Root()->Get("Documents").ToObject();
    ASSERT_EQ(documents->Get("Count").ToInteger(), 2);
    const auto text = [&](int i) {
        return documents->Call("Item", {i}).ToObject()->Get("Content").ToObject()->Get("Text").ToString();
    };
    EXPECT_EQ(text(1), "\r");
    EXPECT_EQ(text(2), "the blank\r");
}

TEST_P(DocumentMacrosTest, AnUnknownCommandLogsOneErrorAndTheMacroRunsOn)
{
    TEngineMacroDriver word(GetParam());
    word.NewDocument();
    const TAutoObjectPtr root = word.Root();
    if (word.IsWordBasic()) {
        root->Call("ToolsMacro", Named({{"Name", "odd"}, {"Edit", true}, {"Show", 3}}));
        for (const char *line : {"On Error Resume Next\r", "FormatBogus .Points=3\r", "Insert \"after\"\r"})
            root->Call("Insert", {line});
        root->Call("FileClose", {1});
        root->Call("ToolsMacro", Named({{"Name", "odd"}, {"Run", true}, {"Show", 3}}));
    } else {
        WriteBytes(WorkPath("odd.txt"), "Sub odd\r\nOn Error Resume Next\r\nSelection.Bogus 3\r\nSelection.TypeText "
                                        "Text:=\"after\"\r\nEnd Sub\r\n");
        const TAutoObjectPtr c =
            root->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()->Get("VBComponents").ToObject();
        const TAutoObjectPtr module = c->Call("Add", {1}).ToObject();
        module->Get("CodeModule").ToObject()->Call("AddFromFile", {WorkPath("odd.txt")});
        root->Call("Run", Named({{"MacroName", module->Get("Name").ToString() + ".odd"}}));
    }
    const QList<TMacroErrorEntry> errors = TMacroErrorLog().Read();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].Line, 3);
    EXPECT_EQ(errors[0].Kind, word.IsWordBasic() ? TMacroErrorKind::UnknownCommand : TMacroErrorKind::UnknownMember);
    TMacroErrorLog().Clear();
    EXPECT_EQ(word.Result()->Text(), "after\r");
}

INSTANTIATE_TEST_SUITE_P(Dialects, DocumentMacrosTest, ::testing::Values(TMacroDialect::WordBasic, TMacroDialect::Vba),
                         [](const auto &info) { return std::string(DialectName(info.param)); });
