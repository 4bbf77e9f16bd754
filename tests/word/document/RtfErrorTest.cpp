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

// An empty folder of its own for one test, so that what it finds there is what it left.
QString FreshFolder(const QString &name)
{
    QDir dir(TestWorkDir() + "/" + name);
    dir.removeRecursively();
    QDir().mkpath(dir.path());
    return dir.path();
}

// Every file in the folder, hidden ones (a temporary file left behind) too.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class RtfBadFile : public ::testing::TestWithParam<TBadFile> {};

TEST_P(RtfBadFile, IsRefusedWithAClearError)
{
    const TBadFile &c = GetParam();
    const QString folder = FreshFolder(QString("bad-") + c.Name);
    const QString path = folder + "/" + c.Name;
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
    EXPECT_EQ(FilesIn(folder), QStringList{c.Name});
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
    const QString folder = FreshFolder("failed-save");
    const QString good = folder + "/good.doc";
    WriteBytes(good, "{\\rtf1 old}");
    TWordDocument d;
    d.InsertText(0, "new", TCharFormat());
    // A folder where the file should be, and a file in a folder that does not exist.
    QDir(folder).mkdir("folder.doc");
    EXPECT_THROW(d.SaveFile(folder + "/folder.doc"), ERtfError);
    EXPECT_THROW(d.SaveFile(folder + "/missing/result.doc"), ERtfError);
    EXPECT_EQ(ReadBytes(good), "{\\rtf1 old}");
    d.SaveFile(good);
    TWordDocument e;
    e.LoadFile(good);
    EXPECT_EQ(e.Text(), "new\r");
    EXPECT_EQ(FilesIn(folder), QStringList{"good.doc"});
}

// A result saved on a full disk: an existing one stays byte for byte, a new one leaves nothing
// under its name, and the error names the file and the cause.
TEST(RtfErrors, AFullDiskLeavesTheOldResult)
{
    TSmallDisk disk(256);
    SKIP_WITHOUT_SMALL_DISK(disk);
    TWordDocument small, big;
    small.InsertText(0, QString("old result ").repeated(1000), TCharFormat());
    big.InsertText(0, QString("a much longer new result ").repeated(20000), TCharFormat());
    const QString old = disk.Path() + "/old.doc", fresh = disk.Path() + "/new.doc";
    small.SaveFile(old);
    const QByteArray before = ReadBytes(old);
    ASSERT_GT(before.size(), 10000);
    for (const QString &path : {old, fresh}) {
        const ERtfError e = ErrorOf<ERtfError>([&] { big.SaveFile(path); });
        EXPECT_EQ(e.Message(), "Unable to write to " + path + ": No space left on device");
    }
    EXPECT_EQ(ReadBytes(old), before);
    QStringList files = FilesIn(disk.Path());
    EXPECT_EQ(files, QStringList{"old.doc"});
}

// Groups nested deeper than the reader tracks are read flat: their text and formatting are
// there, and what follows them has the formatting from before them again.
TEST(RtfErrors, GroupsBeyondTheTrackedDepthAreReadFlat)
{
    for (const int depth : {1200, 2000000}) {
        SCOPED_TRACE(depth);
        const QByteArray rtf = "{\\rtf1 {\\i before " + QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}')
                               + " after} plain}";
        TWordDocument d;
        d.LoadRtf(rtf, "deep.rtf");
        const QString text = d.Text();
        ASSERT_EQ(text, "before deep after plain\r");
        const TCharFormat deep = d.CharFormatAt(int(text.indexOf("deep"))),
                          after = d.CharFormatAt(int(text.indexOf("after"))),
                          plain = d.CharFormatAt(int(text.indexOf("plain")));
        EXPECT_TRUE(deep.Bold && deep.Italic);
        EXPECT_TRUE(!after.Bold && after.Italic);
        EXPECT_TRUE(!plain.Bold && !plain.Italic);
    }
}

// Table edges far beyond any page (up to the largest number a file can spell) still load, save
// and load again.
TEST(RtfErrors, HostileTableEdgesAreBounded)
{
    QByteArray rtf = "{\\rtf1\\ansi\\trowd\\trleft-2147483647\\trgaph2147483647";
    for (int i = 0; i < 40; ++i)
        rtf += i % 2 ? "\\cellx-2147483647" : "\\cellx2147483647";
    rtf += "\\pard\\intbl" + QByteArray("x\\cell ").repeated(40) + "\\row\\pard end\\par}";
    TWordDocument d;
    d.LoadRtf(rtf, "edges.rtf");
    TWordDocument again;
    again.LoadRtf(d.ToRtf(), "again.rtf");
    EXPECT_EQ(again.Text(), d.Text());
    EXPECT_TRUE(d.Text().contains("end"));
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
