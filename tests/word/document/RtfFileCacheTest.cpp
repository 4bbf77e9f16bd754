// The cache of RTF files that new documents are made from: an unchanged file is parsed once, a
// file written again (even to the same size at once) or replaced by another is parsed anew, and
// a file that cannot be read is an error every time.
#include "DocumentErrors.h"
#include "RtfFileCache.h"
#include "TestSupport.h"
#include "WordDocument.h"

#include <QFile>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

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

timespec ModifiedTime(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mtim;
}

void SetModifiedTime(const QString &path, const timespec &modified)
{
    const timespec times[2] = {modified, modified};
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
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

// A file that has stood unchanged for a while is looked at by its stat alone; a rewrite to the
// same size with the old modification time, in place or renamed over it, is still seen.
TEST(RtfFileCache, AFileRewrittenToTheSameSizeAndTimeIsReadAgain)
{
    const QString path = TestWorkDir() + "/blank.rtf";
    WriteBytes(path, Rtf("Dear #0"));
    const timespec modified = ModifiedTime(path);
    TRtfFileCache cache;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto before = cache.Content(path);
        EXPECT_EQ(TextOf(*before), QString("Dear #%1\r").arg(i - 1));
        EXPECT_EQ(cache.Content(path), before);
        const QByteArray text = Rtf(qPrintable(QString("Dear #%1").arg(i)));
        if (i % 2) {
            WriteBytes(path, text);
            SetModifiedTime(path, modified);
        } else {
            WriteBytes(path + ".new", text);
            SetModifiedTime(path + ".new", modified);
            ASSERT_EQ(std::rename(qPrintable(path + ".new"), qPrintable(path)), 0);
        }
        EXPECT_EQ(TextOf(*cache.Content(path)), QString("Dear #%1\r").arg(i));
    }
}
