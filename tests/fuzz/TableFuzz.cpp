// Table files, built once for Paradox (.db with its .mb blob file) and once for dBASE (.dbf with
// its .dbt memo file): the input is the table, then (after a "--8<--" line) its companion. The
// table opens and reads whole, or gives an EDatabaseError.
#include "Exception.h"
#include "FuzzSupport.h"
#include "TableFile.h"
#include "ValueText.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInit();
    const std::vector<QByteArray> parts = FuzzParts(FuzzBytes(data, size), 2);
    const QString table = FuzzFolder() + "/fuzz." FUZZ_TABLE, companion = FuzzFolder() + "/fuzz." FUZZ_COMPANION;
    FuzzWriteFile(table, parts[0]);
    if (parts[1].isEmpty())
        QFile::remove(companion);
    else
        FuzzWriteFile(companion, parts[1]);
    try {
        const auto reader = OpenTableFile(table);
        const std::vector<TFieldDef> fields = reader->Fields();
        reader->Read([&](std::vector<TFieldValue> &values) {
            for (size_t i = 0; i < values.size(); ++i)
                ValueText(values[i], fields[i].Type, "MM/dd/yyyy");
        });
    } catch (const Exception &) {
    }
    return 0;
}
