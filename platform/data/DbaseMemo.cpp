/*
 * Reads memo text for a dBASE or FoxPro table out of its memo file, which is opened on the first
 * Read. Load takes the format from the .fpt extension, maps or copies the file and reads the block
 * size. Read turns a block number into a byte offset and extracts the memo by that format's
 * layout, throwing EDatabaseError on any offset or length that falls outside the file.
 */
#include "DbaseMemo.h"

#include "Bytes.h"
#include "DataError.h"
#include "TableFile.h"

#include <cstring>

namespace {

constexpr qint64 DbaseIIIBlock = 512;
constexpr char EndOfText = 0x1A;

} // namespace

TDbaseMemoFile::TDbaseMemoFile(const QString &path, const QString &table) : FPath(path), FTable(table)
{
    FFoxPro = path.endsWith(".fpt", Qt::CaseInsensitive);
}

void TDbaseMemoFile::Fail(const QString &fieldName, int record, const QString &what) const
{
    throw EDatabaseError(QString("Table %1, field \"%2\", record %3: %4")
                             .arg(FTable, fieldName).arg(record).arg(what));
}

void TDbaseMemoFile::Load()
{
    // Set first, so Load runs at most once for this object.
    FLoaded = true;
    FFile = std::make_unique<QFile>(FPath);
    if (!FFile->open(QIODevice::ReadOnly))
        throw EDatabaseError(QString("Cannot open memo file %1: %2").arg(FPath, FFile->errorString()));
    // An empty file or one that cannot be mapped is copied instead; FFile stays open because FData
    // points into its mapping.
    if (uchar *mapped = FFile->size() > 0 ? FFile->map(0, FFile->size()) : nullptr)
        FData = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), FFile->size());
    else
        FData = ReadWholeFile(FPath, "memo file");
    const TBytes b(FData);
    uint32_t size = 0;
    // Only 16 bits are read in either format. A FoxPro size of zero, or a dBASE size that is zero
    // or not a multiple of 512, becomes 512: a dBASE header giving 1024 keeps it, one giving 300
    // gets 512.
    if (FFoxPro)
        b.U16BE(6, size);
    else
        b.U16LE(20, size);
    // dBASE III leaves the block size at 0 (its blocks are always 512 bytes); dBASE IV block
    // sizes are multiples of 512.
    if (FFoxPro)
        FBlockSize = size ? size : DbaseIIIBlock;
    else
        FBlockSize = size && size % DbaseIIIBlock == 0 ? size : DbaseIIIBlock;
}

QByteArray TDbaseMemoFile::Read(qint64 block, const QString &fieldName, int record)
{
    if (FPath.isEmpty())
        Fail(fieldName, record, "the table has memos but its memo file (.DBT or .FPT) is missing");
    if (!FLoaded)
        Load();
    const TBytes b(FData);
    // With 512-byte blocks, block 3 starts at byte 1536; blocks 0 and below are refused.
    const qint64 at = block * FBlockSize;
    if (block <= 0 || !b.Has(at, 1))
        Fail(fieldName, record, QString("memo block %1 lies outside memo file %2").arg(block).arg(FPath));
    if (FFoxPro) {
        uint32_t length = 0;
        if (!b.U32BE(at + 4, length) || !b.Has(at + 8, length))
            Fail(fieldName, record, QString("the memo in block %1 runs past the end of memo file %2").arg(block).arg(FPath));
        return QByteArray(b.At(at + 8), int(length));
    }
    uint32_t length = 0;
    if (b.Has(at, 8) && b.U8(at) == 0xFF && b.U8(at + 1) == 0xFF && b.U8(at + 2) == 0x08 && b.U8(at + 3) == 0x00) {
        b.U32LE(at + 4, length);
        // The length counts the 8 header bytes, so a length of 20 yields 12 bytes of text.
        if (length < 8 || !b.Has(at + 8, length - 8))
            Fail(fieldName, record, QString("the memo in block %1 runs past the end of memo file %2").arg(block).arg(FPath));
        return QByteArray(b.At(at + 8), int(length - 8));
    }
    // With no 1A byte the text runs to the end of the file.
    const void *stop = memchr(b.At(at), EndOfText, size_t(b.Size() - at));
    const qint64 end = stop ? static_cast<const char *>(stop) - b.At(0) : b.Size();
    return QByteArray(b.At(at), int(end - at));
}
