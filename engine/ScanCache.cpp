/*
 * Keeps the scan cache file in step with the global scan results. The load routines parse the text
 * with TIntegerReader, append to FormPosList or TableHeaderList and set the table globals. The
 * save routines turn the same globals into lines and write the whole file through WriteTextLines.
 * ReadScanCache and WriteScanCache pick the form or table routine by section number.
 * TPendingScanCache builds the same sections during a run but writes them only in Store.
 */
#include "ScanCache.h"

#include "FieldPlaceholders.h"
#include "IntegerReader.h"
#include "TableScanResults.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Starts at -1. GetFileDate also gives -1 for a file it cannot open, so a cache whose date cannot
// be read is never later than BlankDate, and ReadScanCache deletes it.
qint64 BlankDate = -1;

namespace {

QString NumberLine(std::initializer_list<int> numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(' ');
}

QString TableHeaderLine(int n)
{
    return "@" + QString::number(n);
}

} // namespace

qint64 GetFileDate(const QString &FileName)
{
    // The file is opened instead of stat'ed by name, so a file that exists but cannot be opened
    // for reading reports -1, just as a missing one does.
    const int fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok)
        return -1;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

QString ScanCacheName(const QString &Blank)
{
    // A dot counts only after the last slash: "/a/blank.doc" gives "/a/blank.rps", while
    // "/a/b.c/blank" has its last dot in a folder name and gives "/a/b.c/blank.rps".
    const qsizetype slash = Blank.lastIndexOf('/');
    const qsizetype dot = Blank.lastIndexOf('.');
    return (dot > slash ? Blank.left(dot) : Blank) + ".rps";
}

bool ReadScanCache(const QString &Blank, int n)
{
    const QString cache = ScanCacheName(Blank);
    if (!QFileInfo::exists(cache))
        return false;
    // Equal dates count as stale, so a cache is used only when it is strictly newer than the
    // blank.
    if (GetFileDate(cache) <= BlankDate) {
        QFile::remove(cache);
        return false;
    }
    return n == 0 ? LoadFormPosCache(cache) : LoadTableCache(cache, n);
}

void WriteScanCache(const QString &Blank, int n)
{
    const QString cache = ScanCacheName(Blank);
    if (n == 0)
        SaveFormPosCache(cache);
    else
        SaveTableCache(cache, n);
}

bool LoadFormPosCache(const QString &CacheFile)
{
    const QStringList lines = ReadTextLines(CacheFile);
    // A cache that starts with a table header has no form section, so the form positions are
    // reported as not cached; entries are appended to whatever FormPosList already holds.
    if (!lines.isEmpty() && lines.first().startsWith('@'))
        return false;
    TIntegerReader reader(lines, CacheFile);
    const int count = reader.ReadInt();
    reader.SkipLine();
    for (int i = 0; i < count; ++i) {
        int pos, fieldIndex, len;
        reader.ReadThree(pos, fieldIndex, len);
        FormPosList.emplace_back(pos, fieldIndex, len);
    }
    return true;
}

bool LoadTableCache(const QString &CacheFile, int n)
{
    TIntegerReader reader(ReadTextLines(CacheFile), CacheFile);
    const QString header = TableHeaderLine(n);
    // Lines are read one at a time until the exact line "@n": for n = 3 only "@3" matches, not
    // "@30". Reaching the end first means table n is not cached.
    for (;;) {
        if (reader.AtEnd())
            return false;
        if (reader.ReadLine() == header)
            break;
    }
    if (reader.AtEnd())
        return false;
    reader.ReadInt(); // the table number again
    TableExists = reader.ReadInt() == 1;
    reader.SkipLine();
    if (!TableExists)
        return true;
    reader.ReadThree(TemplateCellCount, TableColCount, TableRowCount);
    TemplateLine = reader.ReadInt();
    reader.SkipLine();
    HasPlaceholders = false;
    // HasPlaceholders is derived from the listed cells. It turns true as soon as one of them has a
    // field index of 0 or more, and it stays false when none does or when none is listed.
    if (TemplateLine > 0) {
        const int count = reader.ReadInt();
        reader.SkipLine();
        for (int i = 0; i < count; ++i) {
            int tableNum, fieldIndex, len;
            reader.ReadThree(tableNum, fieldIndex, len);
            if (fieldIndex >= 0)
                HasPlaceholders = true;
            TableHeaderList.emplace_back(tableNum, fieldIndex, len);
        }
    }
    return true;
}

static QStringList FormCacheSection()
{
    QStringList lines{QString::number(FormPosList.size())};
    for (const TFormPosItem &item : FormPosList)
        lines << NumberLine({item.Pos, item.FieldIndex, item.Len});
    return lines;
}

void SaveFormPosCache(const QString &CacheFile)
{
    WriteTextLines(CacheFile, FormCacheSection());
}

static QStringList TableCacheSection(int n, const QString &CacheFile)
{
    QStringList lines{TableHeaderLine(n), NumberLine({n, TableExists ? 1 : 0})};
    if (TableExists) {
        lines << NumberLine({TemplateCellCount, TableColCount, TableRowCount}) << QString::number(TemplateLine);
        if (HasPlaceholders) {
            if (qsizetype(TableHeaderList.size()) < TemplateCellCount)
                throw ETextFileError(QString("The scan of table %1 lists %2 template cells of %3; \"%4\" is not written")
                                         .arg(n)
                                         .arg(TableHeaderList.size())
                                         .arg(TemplateCellCount)
                                         .arg(CacheFile));
            lines << QString::number(TemplateCellCount);
            for (int i = 0; i < TemplateCellCount; ++i) {
                const TTableHeaderItem &item = TableHeaderList[i];
                lines << NumberLine({item.TableNum, item.FieldIndex, item.Len});
            }
        }
    }
    return lines;
}

void SaveTableCache(const QString &CacheFile, int n)
{
    // Appending means writing the old sections and the new one together: the file is replaced
    // only when complete, so a failed write leaves the old cache as it was.
    QStringList lines = QFileInfo::exists(CacheFile) ? ReadTextLines(CacheFile) : QStringList();
    lines << TableCacheSection(n, CacheFile);
    WriteTextLines(CacheFile, lines);
}

void TPendingScanCache::KeepFormSection(const QString &Blank)
{
    FFormLines = FormCacheSection();
    FTableLines.clear();
    FHasForm = true;
    FBlank = Blank;
}

void TPendingScanCache::KeepTableSection(const QString &Blank, int n)
{
    FTableLines << TableCacheSection(n, ScanCacheName(Blank));
    FBlank = Blank;
}

void TPendingScanCache::Store()
{
    if (FHasForm || !FTableLines.isEmpty()) {
        const QString cache = ScanCacheName(FBlank);
        QStringList lines = FFormLines;
        // Without a kept form section, the kept tables are appended to the lines of the cache
        // already on disk. With one, the file is rebuilt from the form section and the kept tables
        // only.
        if (!FHasForm && QFileInfo::exists(cache))
            lines = ReadTextLines(cache);
        lines << FTableLines;
        WriteTextLines(cache, lines);
    }
    Clear();
}

void TPendingScanCache::Clear()
{
    FHasForm = false;
    FFormLines.clear();
    FTableLines.clear();
    FBlank.clear();
}
