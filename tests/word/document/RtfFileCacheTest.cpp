// The cache of RTF files that new documents are made from: an unchanged file is parsed once, a
// file written again (even to the same size at once) or replaced by another is parsed anew, and
// a file that cannot be read is an error every time.
#include "DocumentErrors.h"
#include "RtfFileCache.h"
#include "TestSupport.h"
#include "WordDocument.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString TextOf(const TDocumentContent &content)
{
    TWordDocument d;
    d.LoadContent(content);
    return d.Text();
}

QByteArray Rtf(const char *text)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ") + text + "}";
}

} // namespace

TEST(RtfFileCache, ReadsAnUnchangedFileOnceAndAChangedOneAgain)
{
    const QString path = TestWorkDir() + "/blank.rtf";
    WriteBytes(path, Rtf("Dear #1"));
    TRtfFileCache cache;
    const auto first = cache.Content(path);
    EXPECT_EQ(TextOf(*first), "Dear #1\r");
    EXPECT_EQ(cache.Content(path), first);

    WriteBytes(path, Rtf("Dear #2")); // the same size, at once
    const auto rewritten = cache.Content(path);
    EXPECT_NE(rewritten, first);
    EXPECT_EQ(TextOf(*rewritten), "Dear #2\r");

    const QString other = TestWorkDir() + "/other.rtf";
    WriteBytes(other, Rtf("Hello #3"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_EQ(TextOf(*cache.Content(path)), "Hello #3\r");

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_THROW(cache.Content(path), ERtfError);
    WriteBytes(path, "not rtf");
    EXPECT_THROW(cache.Content(path), ERtfError);
}

TEST(RtfFileCache, KeepsTheFilesUsedLast)
{
    TRtfFileCache cache;
    std::vector<std::shared_ptr<const TDocumentContent>> first;
    for (int i = 0; i <= TRtfFileCache::MaxFiles; ++i) {
        const QString path = TestWorkDir() + QString("/blank%1.rtf").arg(i);
        WriteBytes(path, Rtf("text"));
        first.push_back(cache.Content(path));
        // the first file stays in use, so the second is the one to go
        EXPECT_EQ(cache.Content(TestWorkDir() + "/blank0.rtf"), first[0]);
    }
    EXPECT_EQ(cache.Content(TestWorkDir() + "/blank0.rtf"), first[0]);
    EXPECT_NE(cache.Content(TestWorkDir() + "/blank1.rtf"), first[1]);
    EXPECT_EQ(cache.Content(TestWorkDir() + QString("/blank%1.rtf").arg(TRtfFileCache::MaxFiles)),
              first.back());
}
