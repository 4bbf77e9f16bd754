/*
 * Tests TCodePage's conversion between bytes and text for single-byte code pages, and the text
 * file routines built on it. The code page tests check round trips, that decoding a whole buffer
 * matches decoding byte by byte, errors that name the code page, value and character, and that a
 * failed append leaves its buffer untouched. The file tests check that lines are written with CRLF
 * and read with any line end. A writer replaces the file only at Commit, so a failed or abandoned
 * write keeps the old text. A failed whole-file read gives false and empties the buffer.
 */
#include "FileRead.h"
#include "TextFile.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(CodePage, Windows1252RoundTripsEveryDefinedByte)
{
    const TCodePage page("windows-1252");
    QByteArray all;
    // Bytes 1 to 255, leaving out byte 0 and the five listed bytes.
    for (int b = 1; b < 256; ++b)
        if (!QByteArray("\x81\x8d\x8f\x90\x9d").contains(char(b)))
            all += char(b);
    const QString text = page.Decode(all);
    // Equal sizes mean every byte became exactly one character, with none dropped or merged.
    EXPECT_EQ(text.size(), all.size());
    EXPECT_EQ(page.Encode(text), all);
    // The bytes of the upper half whose characters differ from Latin-1, each with its own.
    const struct {
        char Byte;
        char16_t Character;
    } bytes[] = {{'\x80', u'\u20ac'}, {'\x82', u'\u201a'}, {'\x85', u'\u2026'}, {'\x8a', u'\u0160'},
                 {'\x91', u'\u2018'}, {'\x92', u'\u2019'}, {'\x93', u'\u201c'}, {'\x94', u'\u201d'},
                 {'\x96', u'\u2013'}, {'\x97', u'\u2014'}, {'\x99', u'\u2122'}, {'\x9f', u'\u0178'},
                 {'\xe9', u'\u00e9'}, {'\xfe', u'\u00fe'}};
    for (const auto &b : bytes) {
        // The byte is printed as a number so that a failure names it.
        EXPECT_EQ(page.Decode(QByteArray(1, b.Byte)), QString(QChar(b.Character))) << int(uchar(b.Byte));
        EXPECT_EQ(page.Encode(QString(QChar(b.Character))), QByteArray(1, b.Byte)) << int(uchar(b.Byte));
    }
}

TEST(CodePage, DecodesEveryByteWhereverItStands)
{
    // Runs of ASCII of every length around the word steps, each followed by a byte of the upper
    // half (defined, undefined, NUL), decoded as a whole and byte by byte.
    for (const char *name : {"windows-1252", "windows-1251"}) {
        const TCodePage page(name);
        // The reference decoder: DecodeByte gives a null QChar for a byte without a character,
        // which becomes U+FFFD, but byte 0 keeps its null QChar as NUL. Decode of the whole buffer
        // must agree with this.
        const auto byteByByte = [&page](const QByteArray &bytes) {
            QString out;
            for (char c : bytes) {
                const QChar u = page.DecodeByte(static_cast<unsigned char>(c));
                out += (u.isNull() && c != 0) ? QChar(QChar::ReplacementCharacter) : u;
            }
            return out;
        };
        // Each run length puts the high byte at a different offset; for example, run 8 places it
        // at index 8, after eight ASCII bytes.
        for (int run = 0; run < 20; ++run) {
            for (char high : {'\x80', '\x81', '\xc6', '\xff', '\0'}) {
                QByteArray bytes(run, 'a');
                bytes += high;
                bytes += "tail of ASCII\xe9";
                EXPECT_EQ(page.Decode(bytes), byteByByte(bytes)) << name << " " << run << " " << int(uchar(high));
                // The ASCII prefix alone decodes to itself; run 0 gives an empty string.
                EXPECT_EQ(page.Decode(bytes.left(run)), QString(run, 'a'));
            }
        }
        // Empty input gives a string that is empty but not null.
        EXPECT_FALSE(page.Decode(QByteArray()).isNull());
        EXPECT_TRUE(page.Decode(QByteArray()).isEmpty());
    }
}

TEST(CodePage, UnknownCharacterNamesTheCodePageAndTheValue)
{
    const TCodePage page("windows-1252");
    // CanEncode answers without throwing, while Encode with a value name throws.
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

TEST(CodePage, AppendingLeavesTheBufferAsItWasAtAnUnknownCharacter)
{
    const TCodePage page("windows-1252");
    QByteArray out("kept");
    // The return value is the index of the first character that cannot be encoded (U+0416 at index
    // 2); "ab" is not appended either.
    EXPECT_EQ(page.TryAppendEncoded(out, u"ab\u0416c"), 2);
    EXPECT_EQ(out, QByteArray("kept"));
    // -1 means every character was encoded and appended.
    EXPECT_EQ(page.TryAppendEncoded(out, u"\u20ac!"), -1);
    EXPECT_EQ(out, QByteArray("kept\x80!"));
    try {
        // fromUcs4 stores the character as a surrogate pair, yet the message reports one code
        // point in lowercase hex, followed by the value name in parentheses.
        page.AppendEncoded(out, QString::fromUcs4(U"x\U0001F600"), "NOTE");
        FAIL() << "no error";
    } catch (const ECodePageError &e) {
        EXPECT_TRUE(e.Message().contains("U+1f600")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith("(NOTE)")) << e.Message().toStdString();
    }
    // The "x" before the failing character was not appended.
    EXPECT_EQ(out, QByteArray("kept\x80!"));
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
    // The last line also ends with CRLF, and é is written as the single byte E9.
    EXPECT_EQ(ReadBytes(path), QByteArray("first\r\n\r\ncaf\xe9\r\n"));
    EXPECT_EQ(ReadTextLines(path), QStringList({"first", "", "caf\u00e9"}));
    WriteBytes(path, "a\nb\rc\r\n\r\nd");
    // A lone LF, a lone CR and CRLF each end one line; the empty line is kept, and a last line
    // without an end is still read.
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
    // Only Commit replaces the file's contents.
    writer.Commit();
    EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
    EXPECT_THROW(ReadTextLines(TestWorkDir() + "/missing.txt"), ETextFileError);
}

// A scratch file replaces the old text in place; a text the code page cannot hold, or a writer
// abandoned before its Commit, leaves the old file as it was; a read-only file is refused.
TEST(TextFile, ScratchFilesReplaceInPlaceAndKeepTheOldTextOnError)
{
    const QString path = TestWorkDir() + "/scratch.txt";
    // The longer text goes first, so "good" alone afterwards shows the old contents were replaced,
    // not overwritten at the front.
    WriteScratchTextLines(path, {"a longer first text"});
    WriteScratchTextLines(path, {"good"});
    EXPECT_EQ(ReadBytes(path), QByteArray("good\r\n"));
    EXPECT_THROW(WriteScratchTextLines(path, {"bad \u6f22"}), ECodePageError);
    {
        TTextFileWriter writer(path, TCodePage::Current(), TTextFileKind::Scratch);
        writer.WriteLine("half");
        // The failure comes after a line was already written; destroying the writer then keeps the
        // old file.
        EXPECT_THROW(writer.WriteLine("bad \u6f22", "NOTE"), ECodePageError);
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("good\r\n"));
    TTextFileWriter writer(path, TCodePage::Current(), TTextFileKind::Scratch);
    writer.WriteLine("caf\u00e9");
    writer.Commit();
    EXPECT_EQ(ReadBytes(path), QByteArray("caf\xe9\r\n"));

    // Owner read-only: the helper and the writer's constructor both throw, and the contents stay
    // as they were.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_THROW(WriteScratchTextLines(path, {"new"}), ETextFileError);
    EXPECT_THROW(TTextFileWriter(path, TCodePage::Current(), TTextFileKind::Scratch), ETextFileError);
    EXPECT_EQ(ReadBytes(path), QByteArray("caf\xe9\r\n"));
}

// A whole file comes in as it is, whatever its size; what cannot be read gives false and no
// bytes.
TEST(TextFile, WholeFilesAreReadAsTheyAre)
{
    QByteArray large;
    // Numbered CRLF lines until the data reaches 100000 bytes.
    for (int i = 0; large.size() < 100000; ++i)
        large += QByteArray::number(i) + "\r\n";
    const struct {
        const char *Name;
        QByteArray Bytes;
    } files[] = {{"empty.txt", {}}, {"small.txt", "one line\r\n"}, {"large.txt", large}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.Name);
        const QString path = TestWorkDir() + "/" + f.Name;
        WriteBytes(path, f.Bytes);
        // The buffer starts filled, so a successful read must replace it, not append to it.
        QByteArray read = "left over";
        EXPECT_TRUE(ReadWholeFile(path, read));
        EXPECT_TRUE(read == f.Bytes);
    }
    // A missing file and a folder both fail, and both clear the buffer.
    for (const QString &path : {TestWorkDir() + "/missing.txt", TestWorkDir()}) {
        SCOPED_TRACE(path.toStdString());
        QByteArray read = "left over";
        EXPECT_FALSE(ReadWholeFile(path, read));
        EXPECT_TRUE(read.isEmpty());
    }
}
