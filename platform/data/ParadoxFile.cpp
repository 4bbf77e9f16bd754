// Paradox tables (.db). The header and the chain of data blocks are checked here first, byte
// by byte, because pxlib trusts them; then pxlib reads the header and field list, and its
// decoders turn each field's bytes into a value. Records are taken from the checked blocks in
// chain order, so reading costs the same for every record, however long the table.
//
// Header: record size (0), header size (2), file type (4: 0 or 2 for tables), block size in KB
// (5), record count (6), file blocks (12), first block (14), field count (33), encryption (37),
// version (57); from version 5 on the extended header has a second encryption word at 92, the
// code page at 106 and the field descriptors at 120 (else 88): one type byte and one size byte
// per field. A data block starts with the next
// block's number, the previous one's and (records - 1) * record size.
#include "ParadoxFile.h"

#include "Bytes.h"
#include "DataError.h"
#include "ParadoxBlob.h"
#include "TableCodePage.h"
#include "TableFile.h"

#include <QFileInfo>
#include <cmath>
// pxlib's header declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

namespace {

constexpr int BlockHeader = 6;
constexpr qint64 SdnOfDayZero = 1721425; // Julian day of 31 Dec 1 BC: Paradox counts days from there
constexpr qint64 LastJulianDay = 5373484; // 31 Dec 9999

struct TPxType {
    char Type;
    TFieldType FieldType;
    int MinSize, MaxSize;
};
constexpr TPxType PxTypes[] = {
    {pxfAlpha, ftString, 1, 255},     {pxfDate, ftDate, 4, 4},
    {pxfShort, ftSmallint, 2, 2},     {pxfLong, ftInteger, 4, 4},
    {pxfCurrency, ftCurrency, 8, 8},  {pxfNumber, ftFloat, 8, 8},
    {pxfLogical, ftBoolean, 1, 1},    {pxfMemoBLOb, ftMemo, 10, 250},
    {pxfBLOb, ftBlob, 10, 250},       {pxfFmtMemoBLOb, ftFmtMemo, 10, 250},
    {pxfOLE, ftParadoxOle, 10, 250},  {pxfGraphic, ftGraphic, 10, 250},
    {pxfTime, ftTime, 4, 4},          {pxfTimestamp, ftDateTime, 8, 8},
    {pxfAutoInc, ftAutoInc, 4, 4},    {pxfBCD, ftBCD, 17, 17},
    {pxfBytes, ftBytes, 1, 255},
};

const TPxType *PxType(char type)
{
    for (const TPxType &t : PxTypes)
        if (t.Type == type)
            return &t;
    return nullptr;
}

struct TBlock {
    qint64 Offset; // first record
    int Records;
};

// The checked layout of a table file.
struct TLayout {
    int RecordSize = 0;
    int FieldCount = 0;
    int CodePage = 0;
    std::vector<char> Types;
    std::vector<int> Sizes;
    std::vector<TBlock> Blocks;
};

[[noreturn]] void Corrupt(const QString &path, const QString &what)
{
    throw EDatabaseError(QString("Table %1 is corrupt: %2").arg(path, what));
}

TLayout CheckLayout(const QString &path, const QByteArray &data)
{
    const TBytes b(data);
    TLayout l;
    uint32_t recordSize, headerSize, records, fileBlocks, firstBlock, fieldCount;
    if (!b.U16LE(0, recordSize) || !b.U16LE(2, headerSize) || !b.U32LE(6, records)
        || !b.U16LE(12, fileBlocks) || !b.U16LE(14, firstBlock) || !b.U16LE(33, fieldCount) || !b.Has(57, 1))
        Corrupt(path, QString("the file is only %1 bytes long").arg(b.Size()));
    const int fileType = b.U8(4), blockKb = b.U8(5), version = b.U8(57);
    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
        Corrupt(path, QString("file type %1 is not a table").arg(fileType));
    if (version < 3 || version > 12)
        Corrupt(path, QString("unknown file version %1").arg(version));
    if (blockKb < 1 || blockKb > 32)
        Corrupt(path, QString("block size %1 KB").arg(blockKb));
    const qint64 blockSize = qint64(blockKb) * 1024;
    if (fieldCount < 1 || fieldCount > 255)
        Corrupt(path, QString("%1 fields").arg(fieldCount));
    if (recordSize < 1 || recordSize + BlockHeader > blockSize)
        Corrupt(path, QString("record size %1 with blocks of %2 bytes").arg(recordSize).arg(blockSize));
    if (headerSize > b.Size())
        Corrupt(path, QString("the header of %1 bytes is longer than the file (%2 bytes)").arg(headerSize).arg(b.Size()));
    const bool extended = version >= 5;
    // Password-protected tables have their blocks encrypted; they cannot be read here.
    // The encryption words at 37 (FF00FF00 or 0 when there is none) and, in extended headers,
    // at 92 (0 when there is none).
    uint32_t encryption = 0, encryption2 = 0;
    b.U32LE(0x25, encryption);
    if (extended)
        b.U32LE(0x5C, encryption2);
    if ((encryption != 0 && encryption != 0xFF00FF00) || encryption2 != 0)
        throw EDatabaseError(QString("Table %1 is password-protected; it cannot be read").arg(path));
    const qint64 descriptors = extended ? 0x78 : 0x58;
    // Descriptors, then the table name pointer and one name pointer per field, then the table
    // name (261 bytes from version 12, else 79), then the field names, each ending in a 0 byte.
    qint64 names = descriptors + 2 * qint64(fieldCount) + 4 + 4 * qint64(fieldCount) + (version >= 12 ? 261 : 79);
    if (names > headerSize)
        Corrupt(path, QString("%1 fields do not fit in a header of %2 bytes").arg(fieldCount).arg(headerSize));
    int sum = 0;
    for (uint32_t i = 0; i < fieldCount; ++i) {
        const char type = char(b.U8(descriptors + 2 * i));
        // A BCD field's descriptor holds its number of decimals; its size is always 17.
        const int size = type == pxfBCD ? 17 : b.U8(descriptors + 2 * i + 1);
        const TPxType *t = PxType(type);
        if (!t)
            Corrupt(path, QString("field %1 has the unknown type %2").arg(i + 1).arg(int(uint8_t(type))));
        if (size < t->MinSize || size > t->MaxSize)
            Corrupt(path, QString("field %1 has the size %2").arg(i + 1).arg(size));
        l.Types.push_back(type);
        l.Sizes.push_back(size);
        sum += size;
    }
    if (sum != int(recordSize))
        Corrupt(path, QString("the fields take %1 bytes, the records %2").arg(sum).arg(recordSize));
    for (uint32_t i = 0; i < fieldCount; ++i) {
        while (names < headerSize && b.U8(names) != 0)
            ++names;
        if (names >= headerSize)
            Corrupt(path, QString("the name of field %1 runs past the header").arg(i + 1));
        ++names;
    }
    if (qint64(headerSize) + qint64(fileBlocks) * blockSize > b.Size())
        Corrupt(path, QString("%1 blocks of %2 bytes do not fit in the file (%3 bytes): it is truncated")
                          .arg(fileBlocks).arg(blockSize).arg(b.Size()));
    std::vector<bool> seen(fileBlocks + 1, false);
    qint64 total = 0;
    for (uint32_t block = firstBlock; block != 0;) {
        if (block > fileBlocks || seen[block])
            Corrupt(path, QString("the chain of data blocks leads to block %1 of %2").arg(block).arg(fileBlocks));
        seen[block] = true;
        const qint64 at = headerSize + (qint64(block) - 1) * blockSize;
        uint32_t next, added;
        b.U16LE(at, next);
        b.U16LE(at + 4, added);
        const int addedSize = int16_t(added);
        const int count = addedSize < 0 ? 0 : addedSize / int(recordSize) + 1;
        if (addedSize < -int(recordSize) || BlockHeader + qint64(count) * recordSize > blockSize)
            Corrupt(path, QString("data block %1 claims %2 bytes of records").arg(block).arg(addedSize + int(recordSize)));
        if (count > 0)
            l.Blocks.push_back({at + BlockHeader, count});
        total += count;
        block = next;
    }
    if (total != qint64(records))
        Corrupt(path, QString("the header counts %1 records, the data blocks hold %2").arg(records).arg(total));
    l.RecordSize = int(recordSize);
    l.FieldCount = int(fieldCount);
    uint32_t codePage = 0;
    if (extended)
        b.U16LE(0x6A, codePage);
    l.CodePage = int(codePage);
    return l;
}

struct TPxErrors {
    QString Text;
};

void CollectError(pxdoc_t *, int type, const char *msg, void *data)
{
    if (type == PX_Warning)
        return;
    auto *errors = static_cast<TPxErrors *>(data);
    if (errors->Text.isEmpty())
        errors->Text = QString::fromLocal8Bit(msg).trimmed();
}

// A BCD value (17 bytes): byte 0 holds the sign (bit 7 set: positive) and the number of digits
// after the point (bits 0-5), then come 32 digits, one a nibble, of which byte 0's two nibbles
// are not digits; a negative number has every digit nibble inverted. Zero in byte 0 is null.
// A value whose decimals differ from the field's, or with a nibble that is no digit, is null
// too (as pxlib reads it, which leaks its buffer on such values; hence read by hand).
bool DecodeBcd(const unsigned char *data, int decimals, double &value)
{
    if (data[0] == 0 || (data[0] & 0x3F) != decimals || decimals > 32)
        return false;
    const bool negative = !(data[0] & 0x80);
    QByteArray text = negative ? "-" : "";
    constexpr int Nibbles = 34;
    for (int i = 2; i < Nibbles; ++i) {
        if (i == Nibbles - decimals)
            text += '.';
        int nibble = (i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2]) & 0x0F;
        if (negative)
            nibble ^= 0x0F;
        if (nibble > 9)
            return false;
        text += char('0' + nibble);
    }
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

// pxlib's document, closed and freed when the reader goes.
struct TPxDoc {
    pxdoc_t *Doc = nullptr;
    TPxErrors Errors;
    TPxDoc() { Doc = PX_new3(CollectError, nullptr, nullptr, nullptr, &Errors); }
    ~TPxDoc()
    {
        if (Doc) {
            PX_close(Doc);
            PX_delete(Doc);
        }
    }
    TPxDoc(const TPxDoc &) = delete;
    TPxDoc &operator=(const TPxDoc &) = delete;
};

class TParadoxReader : public TTableFileReader {
public:
    explicit TParadoxReader(const QString &path);
    void Read(const std::function<void(std::vector<TFieldValue> &)> &record) override;

private:
    QString FPath;
    QByteArray FData;
    TLayout FLayout;
    TPxDoc FPx;
    std::shared_ptr<const TCodePage> FPage;
    TParadoxBlobFile FBlobs;
    std::vector<char> FRecord;
    std::vector<int> FDecimals; // BCD fields' digits after the point

    TFieldValue Decode(int field, char *data, int recordNo);
    QString Text(const char *data, int size) const;
};

TParadoxReader::TParadoxReader(const QString &path)
    : FPath(path), FData(ReadWholeFile(path, "table")), FLayout(CheckLayout(path, FData)),
      FBlobs(FindCompanionFile(path, "mb"), path)
{
    if (!FPx.Doc)
        throw EDatabaseError(QString("Cannot read table %1: out of memory").arg(path));
    if (PX_open_file(FPx.Doc, QFile::encodeName(path).constData()) < 0)
        throw EDatabaseError(QString("Cannot read table %1: %2")
                                 .arg(path, FPx.Errors.Text.isEmpty() ? QString("not a Paradox table") : FPx.Errors.Text));
    FPage = CodePageByNumber(FLayout.CodePage);
    if (PX_get_num_fields(FPx.Doc) != FLayout.FieldCount || PX_get_recordsize(FPx.Doc) != FLayout.RecordSize)
        Corrupt(path, "its header reads differently in two places");
    for (int i = 0; i < FLayout.FieldCount; ++i) {
        const pxfield_t *f = PX_get_field(FPx.Doc, i);
        if (!f || f->px_ftype != FLayout.Types[size_t(i)] || f->px_flen != FLayout.Sizes[size_t(i)] || !f->px_fname)
            Corrupt(path, QString("field %1 reads differently in two places").arg(i + 1));
        FFields.push_back({FPage->Decode(QByteArray(f->px_fname)), PxType(f->px_ftype)->FieldType, f->px_flen});
        FDecimals.push_back(qBound(0, f->px_fdc, 32));
    }
    FRecord.resize(size_t(FLayout.RecordSize));
    for (const TBlock &block : FLayout.Blocks)
        FRecordCountHint += block.Records;
}

QString TParadoxReader::Text(const char *data, int size) const
{
    int n = 0;
    while (n < size && data[n] != 0)
        ++n;
    return FPage->Decode(QByteArray::fromRawData(data, n));
}

bool AllZero(const char *data, int size)
{
    for (int i = 0; i < size; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

TFieldValue TParadoxReader::Decode(int field, char *data, int recordNo)
{
    pxdoc_t *px = FPx.Doc;
    const int size = FLayout.Sizes[size_t(field)];
    const char type = FLayout.Types[size_t(field)];
    // A field of all zero bytes is blank, whatever its type (pxlib misses this for longs).
    if (type != pxfMemoBLOb && AllZero(data, size))
        return TFieldValue();
    switch (type) {
    case pxfAlpha: {
        if (data[0] == 0)
            return TFieldValue();
        return TFieldValue::Text(Text(data, size));
    }
    case pxfShort: {
        short v;
        return PX_get_data_short(px, data, size, &v) > 0 ? TFieldValue::Integer(v) : TFieldValue();
    }
    case pxfLong:
    case pxfAutoInc: {
        long v;
        return PX_get_data_long(px, data, size, &v) > 0 ? TFieldValue::Integer(v) : TFieldValue();
    }
    case pxfNumber:
    case pxfCurrency: {
        double v;
        return PX_get_data_double(px, data, size, &v) > 0 && std::isfinite(v) ? TFieldValue::Real(v) : TFieldValue();
    }
    case pxfLogical: {
        char v;
        return PX_get_data_byte(px, data, size, &v) > 0 ? TFieldValue::Integer(v ? 1 : 0) : TFieldValue();
    }
    case pxfDate: {
        long v;
        if (PX_get_data_long(px, data, size, &v) <= 0)
            return TFieldValue();
        const qint64 jd = SdnOfDayZero + v;
        // Day numbers before 1 Jan 1 or after 9999 are no dates: they read as blank.
        return v >= 1 && jd <= LastJulianDay ? TFieldValue::Integer(jd) : TFieldValue();
    }
    case pxfTime: {
        long v;
        if (PX_get_data_long(px, data, size, &v) <= 0)
            return TFieldValue();
        return v >= 0 && v < MsPerDay ? TFieldValue::Integer(v) : TFieldValue();
    }
    case pxfTimestamp: {
        double v;
        if (PX_get_data_double(px, data, size, &v) <= 0 || !std::isfinite(v))
            return TFieldValue();
        const double day = std::floor(v / MsPerDay);
        if (day < 1 || day + SdnOfDayZero > LastJulianDay)
            return TFieldValue();
        return TFieldValue::Integer((qint64(day) + SdnOfDayZero) * MsPerDay + qint64(v - day * MsPerDay));
    }
    case pxfBCD: {
        double v;
        return DecodeBcd(reinterpret_cast<const unsigned char *>(data), FDecimals[size_t(field)], v)
                   ? TFieldValue::Real(v) : TFieldValue();
    }
    case pxfBytes: return TFieldValue::Binary(QByteArray());
    case pxfMemoBLOb: {
        bool isNull;
        QByteArray bytes = FBlobs.Read(data, size, isNull, FFields[size_t(field)].Name, recordNo);
        if (isNull)
            return TFieldValue();
        while (!bytes.isEmpty() && bytes.back() == 0)
            bytes.chop(1);
        return TFieldValue::Text(FPage->Decode(bytes));
    }
    default: // the other blob kinds: only whether there is a value
        return TParadoxBlobFile::IsNull(data, size) ? TFieldValue() : TFieldValue::Binary(QByteArray());
    }
}

void TParadoxReader::Read(const std::function<void(std::vector<TFieldValue> &)> &record)
{
    std::vector<TFieldValue> values(size_t(FLayout.FieldCount));
    std::vector<int> offsets;
    int at = 0;
    for (int size : FLayout.Sizes) {
        offsets.push_back(at);
        at += size;
    }
    int recordNo = 0;
    for (const TBlock &block : FLayout.Blocks) {
        for (int r = 0; r < block.Records; ++r) {
            ++recordNo;
            // pxlib's decoders want a writable buffer.
            memcpy(FRecord.data(), FData.constData() + block.Offset + qint64(r) * FLayout.RecordSize,
                   size_t(FLayout.RecordSize));
            for (int f = 0; f < FLayout.FieldCount; ++f)
                values[size_t(f)] = Decode(f, FRecord.data() + offsets[size_t(f)], recordNo);
            record(values);
        }
    }
}

} // namespace

std::unique_ptr<TTableFileReader> OpenParadoxTable(const QString &path)
{
    static const int booted = (PX_boot(), 0);
    (void)booted;
    return std::make_unique<TParadoxReader>(path);
}
