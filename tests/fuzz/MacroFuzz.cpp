// The macro compiler: the first byte picks WordBasic or VBA, the rest is the module's text.
// It compiles or gives an EMacroError.
#include "FuzzSupport.h"
#include "MacroEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInit();
    if (size == 0)
        return 0;
    const TMacroDialect dialect = data[0] & 1 ? TMacroDialect::Vba : TMacroDialect::WordBasic;
    const QString text = QString::fromLatin1(FuzzBytes(data + 1, size - 1));
    try {
        TMacroEngine::Compile(dialect, "fuzz", text);
    } catch (const Exception &) {
    }
    return 0;
}
