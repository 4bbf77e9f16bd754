// Memo and blob files read on their own: the first byte picks the kind (dBASE .dbt, FoxPro .fpt,
// Paradox .mb), the next eight the block or the blob field's pointer, the rest is the file.
#include "DbaseMemo.h"
#include "Exception.h"
#include "FuzzSupport.h"
#include "ParadoxBlob.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInit();
    if (size < 9)
        return 0;
    const int kind = data[0] % 3;
    qint64 block = 0;
    std::memcpy(&block, data + 1, 8);
    const QByteArray file = FuzzBytes(data + 9, size - 9);
    try {
        if (kind < 2) {
            const QString path = FuzzFolder() + (kind == 0 ? "/fuzz.dbt" : "/fuzz.fpt");
            FuzzWriteFile(path, file);
            TDbaseMemoFile memo(path, "fuzz.dbf");
            memo.Read(block & 0xFFFFFFFF, "NOTES", 1);
            memo.Read(block >> 32, "NOTES", 2);
        } else {
            const QString path = FuzzFolder() + "/fuzz.mb";
            FuzzWriteFile(path, file);
            TParadoxBlobFile blob(path, "fuzz.db");
            // A field of a 10-byte leader and the pointer: the pointer from the input, the
            // leader from the file's start.
            char field[20] = {};
            std::memcpy(field, file.constData(), size_t(qMin<qsizetype>(10, file.size())));
            std::memcpy(field + 10, data + 1, 8);
            field[18] = char(data[0]);
            bool isNull = false;
            TParadoxBlobFile::IsNull(field, 20);
            blob.Read(field, 20, isNull, "NOTES", 1);
        }
    } catch (const Exception &) {
    }
    return 0;
}
