// Paradox tables through pxlib: each record is put together in a buffer with pxlib's encoders
// and appended; blob values longer than their leaders go to the .mb file that pxlib writes.
#include "TableWriter.h"

#include "CodePage.h"
#include "DataError.h"
#include "FieldValue.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstring>
// pxlib's header declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}
#include <vector>

namespace {

// Subtracted from a Julian day to get the day number stored in Paradox dates and timestamps.
constexpr qint64 SdnOfDayZero = 1721425;

// Fixed-width types ignore the requested size; alpha, bytes and blob fields keep it.
int FixedSize(char type, int size)
{
    switch (type) {
    case pxfDate: case pxfLong: case pxfTime: case pxfAutoInc: return 4;
    case pxfShort: return 2;
    case pxfCurrency: case pxfNumber: case pxfTimestamp: return 8;
    case pxfLogical: return 1;
    case pxfBCD: return 17;
    default: return size;
    }
}

// An unknown letter maps to 0, which makes the writer throw before creating the file.
char PxType(char letter)
{
    switch (letter) {
    case 'A': return pxfAlpha;   case 'N': return pxfNumber;   case '$': return pxfCurrency;
    case 'S': return pxfShort;   case 'I': return pxfLong;     case 'D': return pxfDate;
    case 'T': return pxfTime;    case '@': return pxfTimestamp; case 'L': return pxfLogical;
    case 'M': return pxfMemoBLOb; case 'F': return pxfFmtMemoBLOb; case 'G': return pxfGraphic;
    case 'O': return pxfOLE;     case 'B': return pxfBLOb;     case 'Y': return pxfBytes;
    case '#': return pxfBCD;     case '+': return pxfAutoInc;
    default: return 0;
    }
}

// Error handler given to pxlib that discards its messages; failures are caught through return
// values instead.
void Ignore(pxdoc_t *, int, const char *, void *) {}

QString CodePageName(int number)
{
    // 1250 to 1258 become "windows-N" and any other number "IBMN", e.g. 850 gives "IBM850".
    return number >= 1250 && number <= 1258 ? QString("windows-%1").arg(number) : QString("IBM%1").arg(number);
}

} // namespace

void WriteParadoxTable(const QString &path, const QList<TWriteField> &fields,
                       const QList<TWriteRecord> &records, int codePage)
{
    // The static initializer runs PX_boot only once, on the first call in the process.
    static const int booted = (PX_boot(), 0);
    (void)booted;
    const TCodePage page(CodePageName(codePage));
    QFile::remove(path);
    const QString blobPath = QFileInfo(path).path() + '/' + QFileInfo(path).completeBaseName() + ".mb";
    QFile::remove(blobPath);

    pxdoc_t *px = PX_new2(Ignore, nullptr, nullptr, nullptr);
    // pxlib takes the field list over and frees it with the document.
    auto *list = static_cast<pxfield_t *>(px->malloc(px, sizeof(pxfield_t) * size_t(fields.size()), "fields"));
    std::vector<int> offsets;
    int recordSize = 0;
    bool hasBlobs = false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const TWriteField &f = fields[i];
        const char type = PxType(f.Type);
        if (!type)
            throw EDatabaseError(QString("Unknown Paradox field type '%1'").arg(f.Type));
        const QByteArray name = page.Encode(f.Name);
        list[i].px_fname = static_cast<char *>(px->malloc(px, size_t(name.size()) + 1, "name"));
        memcpy(list[i].px_fname, name.constData(), size_t(name.size()) + 1);
        list[i].px_ftype = type;
        list[i].px_flen = FixedSize(type, f.Size);
        list[i].px_fdc = f.Decimals;
        offsets.push_back(recordSize);
        recordSize += list[i].px_flen;
        hasBlobs = hasBlobs || type == pxfMemoBLOb || type == pxfFmtMemoBLOb || type == pxfGraphic
                   || type == pxfOLE || type == pxfBLOb;
    }
    if (PX_create_file(px, list, int(fields.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0) {
        // pxlib owns the field list, so deleting the document also frees it.
        PX_delete(px);
        throw EDatabaseError(QString("Cannot write table %1").arg(path));
    }
    PX_set_value(px, "codepage", float(codePage));
    // The .mb file is created only when at least one field is a blob type.
    if (hasBlobs) {
        pxblob_t *blob = PX_new_blob(px);
        if (PX_create_blob_file(blob, QFile::encodeName(blobPath).constData()) < 0) {
            PX_close(px);
            PX_delete(px);
            throw EDatabaseError(QString("Cannot write blob file %1").arg(blobPath));
        }
        px->px_blob = blob;
    }
    std::vector<char> buffer(static_cast<size_t>(recordSize));
    for (const TWriteRecord &record : records) {
        // The buffer is zeroed for every record, so a null or missing value stays blank.
        std::fill(buffer.begin(), buffer.end(), 0);
        // Values beyond the field list are ignored, and fields beyond a short record stay blank.
        for (qsizetype i = 0; i < fields.size() && i < record.size(); ++i) {
            const QVariant &v = record[i];
            if (v.isNull())
                continue;
            char *data = buffer.data() + offsets[size_t(i)];
            const int len = list[i].px_flen;
            switch (list[i].px_ftype) {
            case pxfAlpha: {
                QByteArray text = page.Encode(v.toString()).left(len);
                PX_put_data_alpha(px, data, len, text.data());
                break;
            }
            case pxfShort: PX_put_data_short(px, data, len, short(v.toInt())); break;
            case pxfLong:
            case pxfAutoInc: PX_put_data_long(px, data, len, v.toInt()); break;
            case pxfNumber:
            case pxfCurrency: PX_put_data_double(px, data, len, v.toDouble()); break;
            case pxfLogical: PX_put_data_byte(px, data, len, v.toBool() ? 1 : 0); break;
            // Date: the Julian day minus SdnOfDayZero, e.g. Julian day 1721426 is stored as 1.
            case pxfDate: PX_put_data_long(px, data, len, int(v.toDate().toJulianDay() - SdnOfDayZero)); break;
            case pxfTime: PX_put_data_long(px, data, len, v.toTime().msecsSinceStartOfDay()); break;
            case pxfTimestamp: {
                const QDateTime t = v.toDateTime();
                // Timestamp: milliseconds since day zero, written as a double.
                const qint64 ms = (t.date().toJulianDay() - SdnOfDayZero) * MsPerDay + t.time().msecsSinceStartOfDay();
                PX_put_data_double(px, data, len, double(ms));
                break;
            }
            case pxfBCD: {
                // BCD is encoded from fixed-point text with the field's decimals.
                QByteArray text = QByteArray::number(v.toDouble(), 'f', list[i].px_fdc);
                PX_put_data_bcd(px, data, list[i].px_fdc, text.data());
                break;
            }
            case pxfBytes: {
                // Bytes are cut or zero-padded to exactly the field length.
                QByteArray bytes = v.toByteArray().left(len);
                bytes.resize(len, '\0');
                PX_put_data_bytes(px, data, len, bytes.data());
                break;
            }
            default: {
                // Byte arrays are written as they are and anything else as encoded text; an empty
                // value leaves the zeroed leader.
                QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : page.Encode(v.toString());
                if (!bytes.isEmpty())
                    PX_put_data_blob(px, data, len, bytes.data(), int(bytes.size()));
                break;
            }
            }
        }
        // On failure the file is closed and the document deleted before throwing, so nothing of
        // pxlib stays open.
        if (PX_put_record(px, buffer.data()) < 0) {
            PX_close(px);
            PX_delete(px);
            throw EDatabaseError(QString("Cannot write a record to table %1").arg(path));
        }
    }
    PX_close(px);
    PX_delete(px);
}
