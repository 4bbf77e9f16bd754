// INI files in a code page: the first byte picks the code page, the rest is the file. Every
// section and key reads; a key written reads back as written and leaves the other keys alone.
#include "CodePage.h"
#include "FuzzSupport.h"
#include "IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInit();
    if (size == 0)
        return 0;
    static const TCodePage pages[] = {TCodePage("windows-1252"), TCodePage("windows-1251"),
                                      TCodePage("windows-1250"), TCodePage("IBM850")};
    const TCodePage &page = pages[data[0] % 4];
    const QByteArray bytes = FuzzBytes(data + 1, size - 1);
    if (page.Encode(page.Decode(bytes).remove(QChar::ReplacementCharacter)).size() > bytes.size())
        FuzzFail("the code page grows text on a round trip");
    const QString path = FuzzFolder() + "/fuzz.ini";
    FuzzWriteFile(path, bytes);
    TIniFile ini(path, &page);
    const QStringList sections = ini.ReadSections();
    for (const QString &section : sections) {
        for (const QString &key : ini.ReadSection(section)) {
            ini.ReadString(section, key, "");
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    const QString section = sections.isEmpty() ? QString("Fuzz") : sections.first().trimmed();
    // Without quotes: a value in quotes reads back without them, as the profile rules have it.
    const QString value =
        page.Decode(bytes.left(40)).remove('"').remove('\'').remove(QChar::ReplacementCharacter).simplified();
    if (section.isEmpty() || section.contains(']') || !page.CanEncode(value) || !page.CanEncode(section))
        return 0;
    const QStringList before = ini.ReadSection(section);
    try {
        ini.WriteString(section, "FuzzKey", value);
    } catch (const Exception &) {
        return 0;
    }
    if (TIniFile(path, &page).ReadString(section, "FuzzKey", "-missing-") != value.trimmed().left(TIniFile::MaxValueLength))
        FuzzFail("a key written does not read back");
    for (const QString &key : before)
        if (!TIniFile(path, &page).ValueExists(section, key))
            FuzzFail("a write lost another key");
    return 0;
}
