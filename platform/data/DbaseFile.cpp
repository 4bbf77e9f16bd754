// dBASE and FoxPro tables (.dbf). The header and field descriptors are checked here first;
// then shapelib opens the file (through hooks that read it from memory) and hands out each
// record's bytes and deleted flag, and the values are decoded from those bytes (numbers without
// regard to the C locale, memos through DbaseMemo.h).
//
// Header: version (0), record count (4), header size (8), record size (10), language driver
// (29), then 32-byte field descriptors up to a 0D byte: name (0, 11 bytes), type (11), size (16),
// decimals (17), and in Visual FoxPro flags (18; 1 marks a hidden system field).
#include "DbaseFile.h"

#include "Bytes.h"
#include "DataError.h"
#include "DbfHandle.h"
#include "DbaseMemo.h"
#include "TableCodePage.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int FileHeader = 32;
constexpr int Descriptor = 32;
constexpr char Terminator = 0x0D;

bool IsVisualFoxPro(int version) { return version == 0x30 || version == 0x31 || version == 0x32; }

// CheckLayout assigns offsets as running sums starting at 1. In Read, raw + Offset then points
// straight at the field's bytes.
struct TDbfField {
    char Type;
    int Offset; // within the record, after the deleted flag
    int Size;
    int Decimals;
    bool Hidden;
};

[[noreturn]] void Corrupt(const QString &path, const QString &what)
{
    throw EDatabaseError(QString("Table %1 is corrupt: %2").arg(path, what));
}

// Classic engine mapping of the xBase types onto field types.
TFieldType TypeOf(const TDbfField &f, bool vfp)
{
    // An 'N' field's type follows its width. With no decimals, size 1 to 4 gives ftSmallint and 5
    // to 9 gives ftInteger. Anything else, such as N(10,0) or N(8,2), gives ftFloat. 'B' is a
    // double in Visual FoxPro tables and a block reference otherwise.
    switch (f.Type) {
    case 'C': return ftString;
    case 'N':
        if (f.Decimals == 0 && f.Size < 5) return ftSmallint;
        if (f.Decimals == 0 && f.Size < 10) return ftInteger;
        return ftFloat;
    case 'F': return ftFloat;
    case 'D': return ftDate;
    case 'L': return ftBoolean;
    case 'M': return ftMemo;
    case 'G': return ftDBaseOle;
    case 'B': return vfp ? ftFloat : ftBlob;
    case 'T': return ftDateTime;
    case 'I': return ftInteger;
    case 'Y': return ftCurrency;
    default: return ftUnknown;
    }
}

// The validated header. Names keep the raw bytes; they are decoded later with the code page chosen
// from LanguageDriver.
struct TDbfLayout {
    int Version = 0;
    int Records = 0;
    int HeaderSize = 0;
    int RecordSize = 0;
    int LanguageDriver = 0;
    std::vector<TDbfField> Fields;
    QList<QByteArray> Names;
};

// Checks the header against the file size before any record is read. The header must fit in the
// file, and records times record size must fit after it, computed in 64 bits so it cannot
// overflow. The field sizes plus the flag byte must equal the record size. Each failure names the
// path and what disagrees.
TDbfLayout CheckLayout(const QString &path, const QByteArray &head, qint64 fileSize)
{
    const TBytes b(head);
    TDbfLayout l;
    uint32_t records, headerSize, recordSize;
    // The fixed fields are read through TBytes, so a head shorter than 30 bytes fails here rather
    // than reading past the buffer.
    if (!b.U32LE(4, records) || !b.U16LE(8, headerSize) || !b.U16LE(10, recordSize) || !b.Has(29, 1))
        Corrupt(path, QString("the file is only %1 bytes long").arg(fileSize));
    l.Version = b.U8(0);
    l.LanguageDriver = b.U8(29);
    // Only the low three bits are compared for most versions, so bytes such as 0x03 and 0x83 pass
    // alike. The Visual FoxPro bytes and 0x02 are accepted as whole values.
    if ((l.Version & 0x07) != 0x03 && (l.Version & 0x07) != 0x04 && (l.Version & 0x07) != 0x05
        && !IsVisualFoxPro(l.Version) && l.Version != 0x02)
        Corrupt(path, QString("version byte %1 is no dBASE version").arg(l.Version));
    // The header must hold the 32-byte file header, one descriptor and the end mark, which is at
    // least 65 bytes, and it cannot exceed the file.
    if (headerSize < FileHeader + Descriptor + 1 || headerSize > fileSize)
        Corrupt(path, QString("header size %1 in a file of %2 bytes").arg(headerSize).arg(fileSize));
    // A record needs its deleted flag plus at least one byte of field data.
    if (recordSize < 2)
        Corrupt(path, QString("record size %1").arg(recordSize));
    if (qint64(records) * recordSize > fileSize - headerSize)
        Corrupt(path, QString("%1 records of %2 bytes do not fit in the file (%3 bytes): it is truncated")
                          .arg(records).arg(recordSize).arg(fileSize));
    int offset = 1;
    qint64 at = FileHeader;
    for (;; at += Descriptor) {
        // The end mark is searched only within the bytes read and within headerSize. A missing
        // mark therefore ends in Corrupt, not in a read past the header.
        if (!b.Has(at, 1) || at >= headerSize)
            Corrupt(path, "the field list has no end mark");
        if (b.U8(at) == uint8_t(Terminator))
            break;
        // A descriptor must lie wholly inside the header. With headerSize 80, the descriptor at 64
        // would end at 96 and is refused.
        if (!b.Has(at, Descriptor) || at + Descriptor > headerSize)
            Corrupt(path, "the field list runs past the header");
        TDbfField f;
        f.Type = char(b.U8(at + 11));
        f.Size = b.U8(at + 16);
        f.Decimals = b.U8(at + 17);
        f.Hidden = IsVisualFoxPro(l.Version) && (b.U8(at + 18) & 0x01) != 0;
        if (f.Size < 1)
            Corrupt(path, QString("field %1 has the size 0").arg(l.Fields.size() + 1));
        // The name is up to 11 bytes and ends at the first NUL; qstrnlen keeps an unterminated
        // 11-byte name whole.
        const QByteArray name(b.At(at), 11);
        l.Names << name.left(int(qstrnlen(name.constData(), 11)));
        f.Offset = offset;
        offset += f.Size;
        l.Fields.push_back(f);
    }
    if (l.Fields.empty())
        Corrupt(path, "it has no fields");
    // Example: fields of 10 and 8 bytes end at offset 19, so a header claiming records of 20 bytes
    // is refused.
    if (offset != int(recordSize))
        Corrupt(path, QString("the fields take %1 bytes, the records %2").arg(offset).arg(recordSize));
    l.Records = int(records);
    l.HeaderSize = int(headerSize);
    l.RecordSize = int(recordSize);
    return l;
}

// shapelib reads through these hooks from a copy of the whole file in memory: a record costs a
// copy, not a seek and a read of the disk file.
struct TMemoryFile {
    // Data is the whole file, read when it is opened. MemorySeek may set Pos past its end, and
    // reads from there return 0 items.
    QByteArray Data;
    qint64 Pos = 0;
};

// Only plain read modes are served; any request to write or update gets nullptr, so such an open
// fails.
SAFile MemoryOpen(const char *name, const char *access)
{
    if (access[0] != 'r' || strchr(access, '+'))
        return nullptr;
    QFile file(QFile::decodeName(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto *f = new TMemoryFile;
    f->Data = file.readAll();
    return reinterpret_cast<SAFile>(f);
}

// Like fread, it copies only whole items. With 10 bytes left, size 4 and count 3, it copies 8
// bytes and returns 2. With Pos past the end, qMax makes the available count 0.
SAOffset MemoryRead(void *p, SAOffset size, SAOffset count, SAFile file)
{
    auto *f = reinterpret_cast<TMemoryFile *>(file);
    if (size == 0)
        return 0;
    const SAOffset available = SAOffset(qMax<qint64>(0, f->Data.size() - f->Pos)) / size;
    const SAOffset n = qMin(count, available);
    memcpy(p, f->Data.constData() + f->Pos, size_t(n * size));
    f->Pos += qint64(n * size);
    return n;
}

SAOffset MemoryWrite(void *, SAOffset, SAOffset, SAFile) { return 0; }

// Seeking beyond the end is allowed, as with stdio. Only a negative position fails: it returns -1
// and leaves Pos unchanged.
SAOffset MemorySeek(SAFile file, SAOffset offset, int whence)
{
    auto *f = reinterpret_cast<TMemoryFile *>(file);
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->Pos : f->Data.size();
    const qint64 pos = base + qint64(offset);
    if (pos < 0)
        return SAOffset(-1);
    f->Pos = pos;
    return 0;
}

SAOffset MemoryTell(SAFile file) { return SAOffset(reinterpret_cast<TMemoryFile *>(file)->Pos); }
int MemoryFlush(SAFile) { return 0; }
// Deletes the TMemoryFile allocated in MemoryOpen.
int MemoryClose(SAFile file)
{
    delete reinterpret_cast<TMemoryFile *>(file);
    return 0;
}
int MemoryRemove(const char *) { return -1; }
// Messages from shapelib are dropped. Failures still show as a null handle or a null record, which
// the reader turns into EDatabaseError.
void IgnoreError(const char *) {}

SAHooks MemoryHooks()
{
    SAHooks hooks;
    // The defaults come first, so any hook not replaced below keeps its standard value.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = MemoryOpen;
    hooks.FRead = MemoryRead;
    hooks.FWrite = MemoryWrite;
    hooks.FSeek = MemorySeek;
    hooks.FTell = MemoryTell;
    hooks.FFlush = MemoryFlush;
    hooks.FClose = MemoryClose;
    hooks.Remove = MemoryRemove;
    hooks.Error = IgnoreError;
    return hooks;
}

// yyyyMMdd as a Julian day; false for blanks and anything that is no date.
bool ParseDbaseDate(const char *d, qint64 &day)
{
    // Exactly eight digits are read. Any other byte, including the spaces of a blank date, gives
    // false. QDate then rejects impossible combinations such as month 13.
    int v[3] = {0, 0, 0};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0, at = 0; p < 3; ++p)
        for (int i = 0; i < lengths[p]; ++i, ++at) {
            if (d[at] < '0' || d[at] > '9')
                return false;
            v[p] = v[p] * 10 + (d[at] - '0');
        }
    const QDate date(v[0], v[1], v[2]);
    if (!date.isValid())
        return false;
    day = date.toJulianDay();
    return true;
}

// The constructor checks the layout, opens the file through the memory hooks and fills FFields
// from the visible descriptors. Read then decodes every record not marked deleted. Entry i of
// FFields and entry i of FVisible describe the same column.
class TDbaseReader : public TTableFileReader {
public:
    explicit TDbaseReader(const QString &path);
    void Read(const std::function<void(std::vector<TFieldValue> &)> &record) override;

private:
    QString FPath;
    TDbfLayout FLayout;
    TDbfHandle FDbf;
    std::shared_ptr<const TCodePage> FPage;
    TDbaseMemoFile FMemo;
    std::vector<int> FVisible; // indexes into FLayout.Fields of the fields shown
    bool FVfp;

    TFieldValue Decode(const TDbfField &f, TFieldType type, const char *data, const QString &name, int record);
};

// Reads the 32-byte header and then, if it declares a larger size, the rest of it, so CheckLayout
// sees every descriptor. A short file simply yields fewer bytes, which CheckLayout reports.
QByteArray ReadHead(const QString &path, qint64 &fileSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QString("Cannot open table %1: %2").arg(path, file.errorString()));
    fileSize = file.size();
    QByteArray head = file.read(FileHeader);
    uint32_t headerSize = 0;
    if (TBytes(head).U16LE(8, headerSize) && headerSize > FileHeader)
        head += file.read(headerSize - FileHeader);
    return head;
}

QString MemoPathFor(const QString &path)
{
    // The fpt companion is tried first, then the dbt one.
    QString memo = FindCompanionFile(path, "fpt");
    if (memo.isEmpty())
        memo = FindCompanionFile(path, "dbt");
    return memo;
}

TDbaseReader::TDbaseReader(const QString &path)
    : FPath(path), FMemo(MemoPathFor(path), path)
{
    qint64 fileSize = 0;
    const QByteArray head = ReadHead(path, fileSize);
    FLayout = CheckLayout(path, head, fileSize);
    FVfp = IsVisualFoxPro(FLayout.Version);
    SAHooks hooks = MemoryHooks();
    // shapelib reads the file a second time through the memory hooks. Its record count and record
    // length are then compared with CheckLayout's, so both readings agree before any record is
    // decoded.
    FDbf.Handle = DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks);
    if (!FDbf.Handle)
        throw EDatabaseError(QString("Cannot read table %1: not a dBASE table").arg(path));
    if (DBFGetRecordCount(FDbf.Handle) != FLayout.Records || FDbf.Handle->nRecordLength != FLayout.RecordSize)
        Corrupt(path, "its header reads differently in two places");
    FPage = CodePageByDbaseDriver(FLayout.LanguageDriver);
    FRecordCountHint = FLayout.Records;
    for (size_t i = 0; i < FLayout.Fields.size(); ++i) {
        const TDbfField &f = FLayout.Fields[i];
        // Hidden Visual FoxPro system fields and fields of type '0' get no column.
        if (f.Hidden || f.Type == '0')
            continue;
        FVisible.push_back(int(i));
        FFields.push_back({FPage->Decode(FLayout.Names[qsizetype(i)]), TypeOf(f, FVfp), f.Size});
    }
}

// Strips blanks and NULs from both ends, and one leading '+' that std::from_chars does not accept.
// All the rest must then be consumed: "12.5 " parses, but "12,5" and "1 2" do not. from_chars
// ignores the locale, so the decimal point is always '.'.
bool ParseNumber(const char *data, int size, double &value)
{
    const char *b = data, *e = data + size;
    while (b < e && (*b == ' ' || *b == 0))
        ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == 0))
        --e;
    if (b == e)
        return false;
    if (*b == '+')
        ++b;
    const auto r = std::from_chars(b, e, value);
    return r.ec == std::errc() && r.ptr == e;
}

// A 4-byte field in a Visual FoxPro table holds the block as a little-endian integer; otherwise
// the bytes are digits. A result of 0 means no memo, which is also what blanks, non-positive
// numbers and numbers from 1e12 up give.
qint64 MemoBlock(const char *data, int size, bool vfp)
{
    if (vfp && size == 4)
        return qint64(LE32(data));
    double block = 0;
    return ParseNumber(data, size, block) && block > 0 && block < 1e12 ? qint64(block) : 0;
}

TFieldValue TDbaseReader::Decode(const TDbfField &f, TFieldType type, const char *data, const QString &name, int record)
{
    switch (f.Type) {
    case 'C': {
        int n = f.Size;
        // Trailing blanks and NULs are padding, and a field made only of them reads as null, not
        // as an empty string.
        while (n > 0 && (data[n - 1] == ' ' || data[n - 1] == 0))
            --n;
        return n ? TFieldValue::Text(FPage->Decode(QByteArray::fromRawData(data, n))) : TFieldValue();
    }
    case 'N':
    case 'F': {
        double v;
        if (!ParseNumber(data, f.Size, v))
            return TFieldValue();
        // The text may spell a number no field of its type can hold (9e99 in a whole-number
        // field, inf or nan in any); it is refused rather than read as some other number.
        const bool whole = StorageOf(type) == TStorage::Integer;
        // The bounds are plus and minus 2^63 as doubles. The upper one is exclusive because 2^63
        // does not fit in qint64. The cast truncates toward zero, so 12.7 in a whole-number field
        // reads as 12.
        if (!std::isfinite(v) || (whole && !(v > -9223372036854775808.0 && v < 9223372036854775808.0)))
            throw EDatabaseError(QString("Value \"%1\" out of range in field %2 of record %3 of table %4")
                                     .arg(QString::fromLatin1(data, f.Size).trimmed(), name)
                                     .arg(record)
                                     .arg(FPath));
        return whole ? TFieldValue::Integer(qint64(v)) : TFieldValue::Real(v);
    }
    case 'D': {
        // A date field of any width other than 8 reads as null instead of being parsed.
        if (f.Size != 8)
            return TFieldValue();
        qint64 day;
        return ParseDbaseDate(data, day) ? TFieldValue::Integer(day) : TFieldValue();
    }
    case 'L':
        // 'T', 't', 'Y' and 'y' read as 1, and 'F', 'f', 'N' and 'n' as 0. Anything else, such as
        // a blank, is null.
        switch (data[0]) {
        case 'T': case 't': case 'Y': case 'y': return TFieldValue::Integer(1);
        case 'F': case 'f': case 'N': case 'n': return TFieldValue::Integer(0);
        default: return TFieldValue();
        }
    case 'T': {
        if (f.Size != 8)
            return TFieldValue();
        // Two little-endian 32-bit halves, a day and milliseconds within it. A day not above 0, or
        // a time outside one day, is null. Otherwise day 2 with ms 500 gives 2 * MsPerDay + 500.
        const qint64 day = qint32(LE32(data)), ms = qint32(LE32(data + 4));
        if (day <= 0 || ms < 0 || ms >= MsPerDay)
            return TFieldValue();
        return TFieldValue::Integer(day * MsPerDay + ms);
    }
    case 'I':
        return f.Size == 4 ? TFieldValue::Integer(qint32(LE32(data))) : TFieldValue();
    case 'Y': {
        if (f.Size != 8)
            return TFieldValue();
        // An 8-byte little-endian integer scaled by 10000, so a stored 125000 reads as 12.5.
        const qint64 v = qint64(uint64_t(LE32(data)) | uint64_t(LE32(data + 4)) << 32);
        return TFieldValue::Real(double(v) / 10000.0);
    }
    case 'B':
        if (FVfp) {
            if (f.Size != 8)
                return TFieldValue();
            double v;
            // The bytes are assembled little-endian and copied bit for bit into the double, so the
            // value does not depend on the host's byte order.
            const uint64_t bits = uint64_t(LE32(data)) | uint64_t(LE32(data + 4)) << 32;
            memcpy(&v, &bits, 8);
            return TFieldValue::Real(v);
        }
        [[fallthrough]];
    case 'G':
        return MemoBlock(data, f.Size, FVfp) ? TFieldValue::Binary(QByteArray()) : TFieldValue();
    case 'M': {
        const qint64 block = MemoBlock(data, f.Size, FVfp);
        if (!block)
            return TFieldValue();
        QByteArray bytes = FMemo.Read(block, name, record);
        // Trailing 00 and 1A bytes are dropped before the text is decoded.
        while (!bytes.isEmpty() && (bytes.back() == 0 || bytes.back() == 0x1A))
            bytes.chop(1);
        // dBASE marks a soft line break with 8D 0A.
        bytes.replace("\x8D\x0A", "\r\n");
        return TFieldValue::Text(FPage->Decode(bytes));
    }
    default:
        return TFieldValue();
    }
}

void TDbaseReader::Read(const std::function<void(std::vector<TFieldValue> &)> &record)
{
    // Every slot is overwritten for every record, so the callback may move values out of it.
    std::vector<TFieldValue> values(FVisible.size());
    for (int r = 0; r < FLayout.Records; ++r) {
        // The tuple is fetched before the deleted flag is checked, so an unreadable record throws
        // even if it is deleted. Record numbers in messages are 1-based.
        const char *raw = DBFReadTuple(FDbf.Handle, r);
        if (!raw)
            throw EDatabaseError(QString("Cannot read record %1 of table %2").arg(r + 1).arg(FPath));
        if (DBFIsRecordDeleted(FDbf.Handle, r))
            continue;
        for (size_t i = 0; i < FVisible.size(); ++i) {
            const TDbfField &f = FLayout.Fields[size_t(FVisible[i])];
            values[i] = Decode(f, FFields[i].Type, raw + f.Offset, FFields[i].Name, r + 1);
        }
        record(values);
    }
}

} // namespace

std::unique_ptr<TTableFileReader> OpenDbaseTable(const QString &path)
{
    // All checking happens in the constructor, which throws EDatabaseError on failure, so any
    // reader returned is ready for Read.
    return std::make_unique<TDbaseReader>(path);
}
