#include "IniFile.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Settings, FolderFollowsMervoltHomeAndGetsDefaults)
{
    EXPECT_EQ(SettingsFolder(), TestHome());
    const TSettings settings;
    EXPECT_TRUE(QFileInfo::exists(TestHome() + "/settings.ini"));
    EXPECT_EQ(settings.CodePage(), "windows-1252");
    EXPECT_EQ(settings.MacroErrorLog(), TestHome() + "/macro-errors.log");
    EXPECT_EQ(settings.DateFormat(), TSettings::DefaultDateFormat);

    TIniFile(TestHome() + "/settings.ini").WriteString("Data", "DateFormat", "dd.MM.yyyy");
    EXPECT_EQ(TSettings().DateFormat(), "dd.MM.yyyy");
}

// A code page that is not read a byte at a time (UTF-8 and the like) cannot be the code page of
// the files: settings.ini naming one is an error that names the setting.
TEST(Settings, AMultiByteCodePageIsRefusedNamingTheSetting)
{
    const QString path = TestHome() + "/settings.ini";
    const QByteArray before = QFileInfo::exists(path) ? ReadBytes(path) : QByteArray();
    for (const char *name : {"UTF-8", "utf8", "Shift_JIS", "GBK", "UTF-16LE"}) {
        SCOPED_TRACE(name);
        WriteBytes(path, QByteArray("[Text]\r\nCodePage=") + name + "\r\n");
        const ECodePageError e = ErrorOf<ECodePageError>([] { TSettings(); });
        EXPECT_EQ(e.Message(), QString("%1, [Text] CodePage=%2: Code page \"%2\" is not a single-byte code page")
                                   .arg(path, name));
    }
    WriteBytes(path, "[Text]\r\nCodePage=windows-1251\r\n");
    EXPECT_EQ(TSettings().CodePage(), "windows-1251");
    WriteBytes(path, "[Text]\r\nCodePage=no-such-page\r\n");
    EXPECT_TRUE(ErrorOf<ECodePageError>([] { TSettings(); }).Message().contains("[Text] CodePage=no-such-page"));
    if (before.isEmpty())
        QFile::remove(path);
    else
        WriteBytes(path, before);
}
