// Files that are not RTF, or damaged RTF: a clear error naming the file, no crash, the document
// as it was and nothing written. A save that cannot complete leaves the old file alone.
#include "RtfPieces.h"
#include "TestSupport.h"
#include "WordDocument.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct TBadFile {
    const char *Name;
    QByteArray Bytes;
    const char *Says; // part of the error text
};

void PrintTo(const TBadFile &c, std::ostream *os) { *os << c.Name; }

} // namespace

class RtfBadFile : public ::testing::TestWithParam<TBadFile> {};

TEST_P(RtfBadFile, IsRefusedWithAClearError)
{
    const TBadFile &c = GetParam();
    const QString path = TestWorkDir() + "/" + c.Name;
    WriteBytes(path, c.Bytes);
    TWordDocument d;
    d.InsertText(0, "kept", TCharFormat());
    try {
        d.LoadFile(path);
        FAIL() << "no error for " << c.Name;
    } catch (const ERtfError &e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(c.Says)) << e.Message().toStdString();
    }
    EXPECT_EQ(d.Text(), "kept\r");
    EXPECT_EQ(ReadBytes(path), c.Bytes);
    EXPECT_EQ(QDir(TestWorkDir()).entryList(QDir::Files), QStringList{c.Name});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfBadFile,
    ::testing::Values(
        TBadFile{"binary.doc", BinaryWordDocument(), "is not an RTF document"},
        TBadFile{"binary-word.doc", BinaryWordDocument(), "binary Word document (Word 97 and later): save it as RTF"},
        TBadFile{"garbage.doc", QByteArray("PK\x03\x04 not a document at all", 28), "is not an RTF document"},
        TBadFile{"empty.doc", QByteArray(), "is not an RTF document"},
        TBadFile{"truncated.rtf", QByteArray("{\\rtf1\\ansi {\\b bold} and then the file ends"),
                 "truncated"},
        TBadFile{"truncated-word.rtf", QByteArray("{\\rtf1\\ansi text\\"), "truncated"},
        TBadFile{"truncated-binary.rtf", QByteArray("{\\rtf1 {\\pict\\bin200 abc}}"), "truncated"},
        TBadFile{"unbalanced.rtf", QByteArray("{\\rtf1 closed} early}"), "unbalanced groups"},
        TBadFile{"unbalanced-text.rtf", QByteArray("{\\rtf1 a}b"), "unbalanced groups"}),
    [](const ::testing::TestParamInfo<TBadFile> &info) {
        std::string n = info.param.Name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(RtfErrors, DamageIsReportedWithLineAndColumn)
{
    TWordDocument d;
    try {
        d.LoadRtf("{\\rtf1\r\n{\\b x}}\r\n}", "blank.doc");
        FAIL();
    } catch (const ERtfError &e) {
        EXPECT_TRUE(e.Message().contains("line 3, column 1")) << e.Message().toStdString();
    }
}

TEST(RtfErrors, MissingFileIsAClearError)
{
    TWordDocument d;
    EXPECT_THROW(d.LoadFile(TestWorkDir() + "/none.doc"), ERtfError);
}

TEST(RtfErrors, FailedSaveLeavesTheOldFile)
{
    const QString good = TestWorkDir() + "/good.doc";
    WriteBytes(good, "{\\rtf1 old}");
    TWordDocument d;
    d.InsertText(0, "new", TCharFormat());
    // A folder where the file should be, and a file in a folder that does not exist.
    QDir(TestWorkDir()).mkdir("folder.doc");
    EXPECT_THROW(d.SaveFile(TestWorkDir() + "/folder.doc"), ERtfError);
    EXPECT_THROW(d.SaveFile(TestWorkDir() + "/missing/result.doc"), ERtfError);
    EXPECT_EQ(ReadBytes(good), "{\\rtf1 old}");
    d.SaveFile(good);
    TWordDocument e;
    e.LoadFile(good);
    EXPECT_EQ(e.Text(), "new\r");
    EXPECT_EQ(QDir(TestWorkDir()).entryList(QDir::Files), QStringList{"good.doc"});
}

TEST(RtfErrors, HostileNestingIsBounded)
{
    QByteArray rtf = "{\\rtf1 ";
    rtf += "\\pard\\intbl\\itap100000 deep\\nestcell{\\*\\nesttableprops\\trowd\\cellx100\\nestrow}";
    rtf += QByteArray(20000, '{') + "x" + QByteArray(20000, '}');
    rtf += "}";
    TWordDocument d;
    d.LoadRtf(rtf, "deep.rtf");
    EXPECT_TRUE(d.Text().contains("deep"));
    EXPECT_TRUE(d.Text().contains("x"));
}
