/*
 * Reads one memo value from its record pointer. Short values come from the field's leader; longer
 * ones come from the .MB file, which is read whole on the first such value and then kept. Each
 * offset from the pointer or the file is compared with the file size and the block layout before
 * any byte is copied. Any mismatch throws an error that names the table, the field and the record.
 */
#include "ParadoxBlob.h"

#include "Bytes.h"
#include "DataError.h"
#include "TableFile.h"

namespace {

constexpr int PointerSize = 10;
constexpr qint64 ChunkSize = 4096;     // .MB files are built of 4 KB chunks
constexpr int SlotTable = 12;          // the slot table of a shared block starts here
constexpr int SlotCount = 64;          // a shared block has at most 64 slots
constexpr int SingleDataOffset = 9;    // data of a block holding one value starts here
constexpr uint8_t SingleBlock = 2, SharedBlock = 3;

} // namespace

TParadoxBlobFile::TParadoxBlobFile(const QString &path, const QString &table)
    : FPath(path), FTable(table)
{
}

bool TParadoxBlobFile::IsNull(const char *field, int size)
{
    // The length sits 4 bytes into the 10-byte pointer; a field too short to hold a pointer counts
    // as null.
    return size < PointerSize || LE32(field + size - PointerSize + 4) == 0;
}

void TParadoxBlobFile::Fail(const QString &fieldName, int record, const QString &what) const
{
    throw EDatabaseError(QString("Table %1, field \"%2\", record %3: %4")
                             .arg(FTable, fieldName).arg(record).arg(what));
}

QByteArray TParadoxBlobFile::Read(const char *field, int size, bool &isNull, const QString &fieldName, int record)
{
    isNull = IsNull(field, size);
    if (isNull)
        return QByteArray();
    const int leader = size - PointerSize;
    const char *pointer = field + leader;
    const uint32_t offset = LE32(pointer);
    const qint64 length = LE32(pointer + 4);
    // A value that fits the leader is copied from the record itself, and the .MB file is not read.
    if (length <= leader)
        return QByteArray(field, int(length));
    if (FPath.isEmpty())
        Fail(fieldName, record, "the value is kept in a blob file (.MB) that is missing");
    if (!FLoaded) {
        FData = ReadWholeFile(FPath, "blob file");
        FLoaded = true;
    }
    const TBytes mb(FData);
    // The offset's high bits give a 256-byte-aligned block and its low byte the slot. Blocks
    // inside the first 4 KB chunk are rejected, and the whole slot table must lie inside the file
    // before any entry is read.
    const qint64 block = offset & ~uint32_t(0xFF);
    const int slot = int(offset & 0xFF);
    if (block < ChunkSize || !mb.Has(block, SlotTable + SlotCount * 5))
        Fail(fieldName, record, QString("the value's block at %1 lies outside blob file %2").arg(block).arg(FPath));
    const uint8_t type = mb.U8(block);
    qint64 start = 0;
    if (slot == 0xFF) {
        uint32_t stored = 0;
        if (type != SingleBlock || !mb.U32LE(block + 3, stored) || stored != length)
            Fail(fieldName, record, QString("blob file %1 has no value of %2 bytes at %3").arg(FPath).arg(length).arg(block));
        start = block + SingleDataOffset;
    } else {
        if (type != SharedBlock || slot >= SlotCount)
            Fail(fieldName, record, QString("blob file %1 has no value slot %2 at %3").arg(FPath).arg(slot).arg(block));
        const qint64 entry = block + SlotTable + slot * 5;
        const qint64 dataOffset = qint64(mb.U8(entry)) * 16;
        // Example: a length/16 byte of 3 and a mod byte of 5 give (3 - 1) * 16 + 5 = 37 bytes.
        // That must equal the pointer's length, and the data must start past the slot table and
        // end inside the 4 KB chunk.
        const qint64 stored = (qint64(mb.U8(entry + 1)) - 1) * 16 + mb.U8(entry + 4);
        if (stored != length || dataOffset < SlotTable + SlotCount * 5 || dataOffset + length > ChunkSize)
            Fail(fieldName, record, QString("blob file %1 has no value of %2 bytes in slot %3 at %4")
                                        .arg(FPath).arg(length).arg(slot).arg(block));
        start = block + dataOffset;
    }
    if (!mb.Has(start, length))
        Fail(fieldName, record, QString("the value's %1 bytes run past the end of blob file %2").arg(length).arg(FPath));
    return QByteArray(mb.At(start), int(length));
}
