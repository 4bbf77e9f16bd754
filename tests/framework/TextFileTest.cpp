#include "TextFile.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(CodePage, Windows1252RoundTripsEveryDefinedByte)
{
    const TCodePage page("windows-1252");
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        if (!QByteArray("\x81\x8d\x8f\x90\x9d").contains(char(b)))
            all += char(b);
    const QString text = page.Decode(all);
    EXPECT_EQ(text.size(), all.size());
    EXPECT_EQ(page.Encode(text), all);
    EXPECT_EQ(page.Encode("\u20ac\u00e9\u2014"), QByteArray("\x80\xe9\x97"));
}

TEST(CodePage, UnknownCharacterNamesTheCodePageAndTheValue)
{
    const TCodePage page("windows-1252");
    EXPECT_FALSE(page.CanEncode("\u0416"));
    try {
        page.Encode("ab\u0416", "CUSTOMER.NAME");
        FAIL() << "no error";
    } catch (const ECodePageError &e) {
        EXPECT_TRUE(e.Message().contains("windows-1252"));
        EXPECT_TRUE(e.Message().contains("CUSTOMER.NAME"));
        EXPECT_TRUE(e.Message().contains("U+0416"));
    }
}

TEST(CodePage, OtherCodePagesAndUnknownNames)
{
    const TCodePage cyrillic("windows-1251");
    EXPECT_EQ(cyrillic.Encode("\u0416"), QByteArray("\xc6"));
    EXPECT_EQ(cyrillic.Decode("\xc6"), "\u0416");
    EXPECT_THROW(TCodePage("no-such-page"), ECodePageError);
}

TEST(TextFile, WritesCrLfAndReadsAnyLineEnd)
{
    const QString path = TestWorkDir() + "/lines.txt";
    WriteTextLines(path, {"first", "", "caf\u00e9"});
    EXPECT_EQ(ReadBytes(path), QByteArray("first\r\n\r\ncaf\xe9\r\n"));
    EXPECT_EQ(ReadTextLines(path), QStringList({"first", "", "caf\u00e9"}));
    WriteBytes(path, "a\nb\rc\r\n\r\nd");
    EXPECT_EQ(ReadTextLines(path), QStringList({"a", "b", "c", "", "d"}));
}

TEST(TextFile, FailedWriteLeavesTheOldFile)
{
    const QString path = TestWorkDir() + "/old.txt";
    WriteTextLines(path, {"good"});
    EXPECT_THROW(WriteTextLines(path, {"bad \u6f22"}), ECodePageError);
    {
        TTextFileWriter writer(path);
        writer.WriteLine("half");
        // destroyed without Commit: the write is abandoned
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("good\r\n"));
    TTextFileWriter writer(path);
    writer.WriteLine("new");
    writer.Commit();
    EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
    EXPECT_THROW(ReadTextLines(TestWorkDir() + "/missing.txt"), ETextFileError);
}

// A scratch file replaces the old text in place; a text the code page cannot hold, or a writer
// abandoned before its Commit, leaves the old file as it was; a read-only file is refused.
TEST(TextFile, ScratchFilesReplaceInPlaceAndKeepTheOldTextOnError)
{
    const QString path = TestWorkDir() + "/scratch.txt";
    WriteScratchTextLines(path, {"a longer first text"});
    WriteScratchTextLines(path, {"good"});
    EXPECT_EQ(ReadBytes(path), QByteArray("good\r\n"));
    EXPECT_THROW(WriteScratchTextLines(path, {"bad \u6f22"}), ECodePageError);
    {
        TTextFileWriter writer(path, TCodePage::Current(), TTextFileKind::Scratch);
        writer.WriteLine("half");
        EXPECT_THROW(writer.WriteLine("bad \u6f22", "NOTE"), ECodePageError);
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("good\r\n"));
    TTextFileWriter writer(path, TCodePage::Current(), TTextFileKind::Scratch);
    writer.WriteLine("caf\u00e9");
    writer.Commit();
    EXPECT_EQ(ReadBytes(path), QByteArray("caf\xe9\r\n"));

    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_THROW(WriteScratchTextLines(path, {"new"}), ETextFileError);
    EXPECT_THROW(TTextFileWriter(path, TCodePage::Current(), TTextFileKind::Scratch), ETextFileError);
    EXPECT_EQ(ReadBytes(path), QByteArray("caf\xe9\r\n"));
}
