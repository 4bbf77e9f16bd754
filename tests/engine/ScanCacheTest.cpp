// The scan cache file: its name, its exact format, the validity rule against the blank's date,
// and both kinds of section written and read back, with the edge cases the runs depend on.
#include "FieldPlaceholders.h"
#include "ScanCache.h"
#include "TableScanResults.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Sets a file's modification time to `seconds` since the epoch plus `nanoseconds`.
void SetModified(const QString &path, qint64 seconds, long nanoseconds = 0)
{
    const timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

void ClearTableResults()
{
    TableExists = false;
    TemplateCellCount = TableColCount = TableRowCount = 0;
    TemplateLine = 0;
    HasPlaceholders = false;
    TableHeaderList.clear();
}

void SetTableResults(bool exists, int cells, int cols, int rows, int line, TTableHeaderList items)
{
    TableExists = exists;
    TemplateCellCount = cells;
    TableColCount = cols;
    TableRowCount = rows;
    TemplateLine = line;
    TableHeaderList = std::move(items);
    HasPlaceholders = false;
    for (const TTableHeaderItem &item : TableHeaderList)
        HasPlaceholders = HasPlaceholders || item.FieldIndex >= 0;
}

class ScanCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormPosList.clear();
        ClearTableResults();
        QFile::remove(Cache);
        WriteBytes(Blank, "{\\rtf1 blank}");
        SetModified(Blank, 1000000);
        BlankDate = GetFileDate(Blank);
    }
    void TearDown() override
    {
        FormPosList.clear();
        ClearTableResults();
    }
    const QString Blank = QDir::current().filePath("Letter.doc");
    const QString Cache = QDir::current().filePath("Letter.rps");
};

} // namespace

TEST_F(ScanCache, FileNames)
{
    const struct {
        const char *blank, *cache;
    } cases[] = {
        {"/a/b/Letter.doc", "/a/b/Letter.rps"},
        {"/a/b.c/Letter", "/a/b.c/Letter.rps"},
        {"/a/x.y.doc", "/a/x.y.rps"},
        {"/a/Letter.", "/a/Letter.rps"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScanCacheName(c.blank), c.cache);
}

TEST_F(ScanCache, FileDate)
{
    EXPECT_EQ(GetFileDate(QDir::current().filePath("missing.doc")), -1);
    SetModified(Blank, 1700000000, 123456789);
    EXPECT_EQ(GetFileDate(Blank), 1700000000LL * 1000000000 + 123456789);
}

TEST_F(ScanCache, FormSectionFormatAndRoundTrip)
{
    FormPosList = {{5, 0, 3}, {20, 11, 2}, {-1, 2, 7}};
    WriteScanCache(Blank, 0);
    EXPECT_EQ(ReadBytes(Cache), QByteArray("3\r\n5 0 3\r\n20 11 2\r\n-1 2 7\r\n"));
    SetModified(Cache, 1000001);
    FormPosList.clear();
    ASSERT_TRUE(ReadScanCache(Blank, 0));
    EXPECT_EQ(FormPosList, TFormPosList({{5, 0, 3}, {20, 11, 2}, {-1, 2, 7}}));

    // No placeholders is a valid answer too.
    FormPosList.clear();
    WriteScanCache(Blank, 0);
    EXPECT_EQ(ReadBytes(Cache), QByteArray("0\r\n"));
    SetModified(Cache, 1000001);
    FormPosList = {};
    EXPECT_TRUE(ReadScanCache(Blank, 0));
    EXPECT_TRUE(FormPosList.empty());
}

TEST_F(ScanCache, ValidOnlyWhileLaterThanTheBlank)
{
    EXPECT_FALSE(ReadScanCache(Blank, 0)); // none there
    EXPECT_FALSE(QFile::exists(Cache));

    const struct {
        qint64 seconds;
        long nanoseconds;
        bool valid;
    } cases[] = {
        {1000000, 1, true},    // a nanosecond later
        {1000000, 0, false},   // as old as the blank
        {999999, 999999999, false},
        {1000005, 0, true},
    };
    for (const auto &c : cases) {
        WriteBytes(Cache, "1\r\n4 0 2\r\n");
        SetModified(Cache, c.seconds, c.nanoseconds);
        FormPosList.clear();
        EXPECT_EQ(ReadScanCache(Blank, 0), c.valid) << c.seconds << "." << c.nanoseconds;
        EXPECT_EQ(QFile::exists(Cache), c.valid);
        EXPECT_EQ(FormPosList.size(), c.valid ? 1u : 0u);
    }

    // A blank that could not be read at the start of the run makes any readable cache valid.
    BlankDate = -1;
    WriteBytes(Cache, "1\r\n4 0 2\r\n");
    SetModified(Cache, 10);
    FormPosList.clear();
    EXPECT_TRUE(ReadScanCache(Blank, 0));

    // Blanks that differ only in their extensions share one cache file.
    BlankDate = GetFileDate(Blank);
    SetModified(Cache, 1000001);
    FormPosList.clear();
    EXPECT_TRUE(ReadScanCache(QDir::current().filePath("Letter.rtf"), 0));
}

TEST_F(ScanCache, TableSectionsRoundTrip)
{
    const struct {
        int n;
        bool exists;
        int cells, cols, rows, line;
        TTableHeaderList items;
        QByteArray text;
    } cases[] = {
        {3, false, 0, 0, 0, 0, {}, "@3\r\n3 0\r\n"},
        {1, true, 2, 2, 4, -1, {}, "@1\r\n1 1\r\n2 2 4\r\n-1\r\n"},
        {2, true, 3, 3, 2, 2, {{2, -1, 0}, {2, 0, 5}, {2, -1, 0}},
         "@2\r\n2 1\r\n3 3 2\r\n2\r\n3\r\n2 -1 0\r\n2 0 5\r\n2 -1 0\r\n"},
        {12, true, 1, 1, 1, 1, {{12, 4, 3}}, "@12\r\n12 1\r\n1 1 1\r\n1\r\n1\r\n12 4 3\r\n"},
    };
    QByteArray all;
    for (const auto &c : cases) {
        SetTableResults(c.exists, c.cells, c.cols, c.rows, c.line, c.items);
        WriteScanCache(Blank, c.n);
        all += c.text;
        EXPECT_EQ(ReadBytes(Cache), all);
    }
    SetModified(Cache, 1000001);
    for (const auto &c : cases) {
        // What a section does not hold keeps its earlier value.
        TableExists = !c.exists;
        TemplateCellCount = TableColCount = TableRowCount = TemplateLine = 77;
        HasPlaceholders = true;
        TableHeaderList.clear();
        ASSERT_TRUE(ReadScanCache(Blank, c.n)) << c.n;
        EXPECT_EQ(TableExists, c.exists) << c.n;
        if (!c.exists) {
            EXPECT_EQ(TemplateLine, 77);
            continue;
        }
        EXPECT_EQ(TemplateCellCount, c.cells);
        EXPECT_EQ(TableColCount, c.cols);
        EXPECT_EQ(TableRowCount, c.rows);
        EXPECT_EQ(TemplateLine, c.line);
        EXPECT_EQ(HasPlaceholders, c.line > 0);
        EXPECT_EQ(TableHeaderList, c.items);
    }
    EXPECT_FALSE(ReadScanCache(Blank, 4)); // never scanned
    EXPECT_FALSE(ReadScanCache(Blank, 0)); // table sections only: no form section
    EXPECT_TRUE(QFile::exists(Cache));

    // Storing the form section writes the file anew, without the table sections.
    FormPosList = {{7, 1, 2}};
    WriteScanCache(Blank, 0);
    EXPECT_EQ(ReadBytes(Cache), QByteArray("1\r\n7 1 2\r\n"));
    SetModified(Cache, 1000001);
    EXPECT_FALSE(ReadScanCache(Blank, 2));

    // A table section appended after the form section is found behind it.
    SetTableResults(true, 1, 1, 3, 1, {{1, 0, 2}});
    WriteScanCache(Blank, 1);
    EXPECT_EQ(ReadBytes(Cache), QByteArray("1\r\n7 1 2\r\n@1\r\n1 1\r\n1 1 3\r\n1\r\n1\r\n1 0 2\r\n"));
    SetModified(Cache, 1000001);
    ClearTableResults();
    EXPECT_TRUE(ReadScanCache(Blank, 1));
    EXPECT_EQ(TableHeaderList, TTableHeaderList({{1, 0, 2}}));
    FormPosList.clear();
    EXPECT_TRUE(ReadScanCache(Blank, 0));
    EXPECT_EQ(FormPosList, TFormPosList({{7, 1, 2}}));
}

TEST_F(ScanCache, DamagedFilesAndShortLists)
{
    // A header on the last line holds no section.
    WriteBytes(Cache, "@1\r\n1 0\r\n@2\r\n");
    EXPECT_FALSE(LoadTableCache(Cache, 2));
    const struct {
        int n;
        QByteArray text;
    } bad[] = {
        {0, "2\r\n1 2 3\r\n"},        // fewer items than counted
        {0, "x\r\n"},
        {0, ""},
        {1, "@1\r\n1 1\r\n2 2\r\n"},  // a number short
        {1, "@1\r\n1 1\r\n1 1 1\r\n1\r\n1\r\n1 a 2\r\n"},
    };
    for (const auto &c : bad) {
        WriteBytes(Cache, c.text);
        FormPosList.clear();
        ClearTableResults();
        if (c.n == 0)
            EXPECT_THROW(LoadFormPosCache(Cache), ETextFileError) << c.text.toStdString();
        else
            EXPECT_THROW(LoadTableCache(Cache, c.n), ETextFileError) << c.text.toStdString();
    }

    // A list shorter than its cell count is refused and the file stays as it was.
    WriteBytes(Cache, "0\r\n");
    SetTableResults(true, 3, 3, 1, 1, {{1, 0, 2}});
    EXPECT_THROW(SaveTableCache(Cache, 1), ETextFileError);
    EXPECT_EQ(ReadBytes(Cache), QByteArray("0\r\n"));
}
