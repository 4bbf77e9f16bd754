// RTF: any bytes either load or give an ERtfError; what loaded is written back and must read
// again with the same text.
#include "FuzzSupport.h"
#include "WordDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInit(true);
    TWordDocument d;
    try {
        d.LoadRtf(FuzzBytes(data, size), "fuzz.rtf");
    } catch (const Exception &) {
        return 0;
    }
    const QByteArray back = d.ToRtf();
    TWordDocument again;
    try {
        again.LoadRtf(back, "back.rtf");
    } catch (const Exception &) {
        FuzzFail("the written RTF does not read back");
    }
    if (again.Text() != d.Text())
        FuzzFail("the written RTF reads back with another text");
    return 0;
}
