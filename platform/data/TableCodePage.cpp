/*
 * Maps a code page number, or a dBASE language driver id, to a TCodePage. It falls back to the
 * settings code page when the number is unknown or TCodePage cannot build the page. The fallback
 * is wrapped in a shared_ptr with an empty deleter, so callers hold both kinds the same way and
 * the settings page is never deleted.
 */
#include "TableCodePage.h"

namespace {

std::shared_ptr<const TCodePage> SettingsPage()
{
    // The deleter does nothing because TCodePage::Current() is not owned here.
    return std::shared_ptr<const TCodePage>(&TCodePage::Current(), [](const TCodePage *) {});
}

QString NameOf(int number)
{
    // 1250 to 1258 become names like windows-1251, the listed DOS pages become names like IBM866,
    // and any other number gives an empty name.
    if (number >= 1250 && number <= 1258)
        return QString("windows-%1").arg(number);
    switch (number) {
    case 437: case 737: case 775: case 850: case 852: case 855: case 857: case 860:
    case 861: case 862: case 863: case 864: case 865: case 866: case 869:
        return QString("IBM%1").arg(number);
    case 874: return QStringLiteral("windows-874");
    default: return QString();
    }
}

// dBASE and FoxPro language driver ids and their code pages.
struct TDriver {
    int Id;
    int CodePage;
};
constexpr TDriver Drivers[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x08, 865},  {0x09, 437},  {0x0A, 850},
    {0x0B, 437},  {0x0D, 437},  {0x0E, 850},  {0x0F, 437},  {0x10, 850},  {0x11, 437},
    {0x12, 850},  {0x14, 850},  {0x15, 437},  {0x16, 850},  {0x17, 865},  {0x18, 437},
    {0x19, 437},  {0x1A, 850},  {0x1B, 437},  {0x1C, 863},  {0x1D, 850},  {0x1F, 852},
    {0x22, 852},  {0x23, 852},  {0x24, 860},  {0x25, 850},  {0x26, 866},  {0x37, 850},
    {0x40, 852},  {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852},  {0x65, 866},
    {0x66, 865},  {0x67, 861},  {0x6A, 737},  {0x6B, 857},  {0x7C, 874},  {0x7D, 1255},
    {0x7E, 1256}, {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
};

} // namespace

std::shared_ptr<const TCodePage> CodePageByNumber(int number)
{
    const QString name = NameOf(number);
    if (name.isEmpty())
        return SettingsPage();
    // When TCodePage rejects the name with ECodePageError, the table is read in the settings page
    // instead of failing.
    try {
        return std::make_shared<const TCodePage>(name);
    } catch (const ECodePageError &) {
        return SettingsPage();
    }
}

std::shared_ptr<const TCodePage> CodePageByDbaseDriver(int languageDriver)
{
    // A driver id that is not in the table also falls back to the settings page.
    for (const TDriver &d : Drivers)
        if (d.Id == languageDriver)
            return CodePageByNumber(d.CodePage);
    return SettingsPage();
}
