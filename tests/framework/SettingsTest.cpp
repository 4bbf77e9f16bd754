#include "IniFile.h"
#include "Settings.h"
#include "TestSupport.h"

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
