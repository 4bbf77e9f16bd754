// Writers meeting a full disk: every kept file (text files, INI files, settings) keeps its old
// bytes, the error names the file and the cause, and no temporary file is left behind.
#include "IniFile.h"
#include "Settings.h"
#include "TextFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Files the writers left on the disk besides the filler.
QStringList Leftovers(const TSmallDisk &disk, const QStringList &expected)
{
    QStringList files = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(".filler");
    for (const QString &name : expected)
        files.removeAll(name);
    return files;
}

template <class E>
void ExpectFullDiskError(const QString &path, const std::function<void()> &write)
{
    const E e = ErrorOf<E>(write);
    EXPECT_TRUE(e.Message().startsWith("Unable to write to " + path)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("No space left on device")) << e.Message().toStdString();
}

} // namespace

TEST(FullDisk, KeptFilesKeepTheirOldBytesAndTheErrorNamesTheFile)
{
    TSmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString text = disk.Path() + "/result.txt", rep = disk.Path() + "/report.rep";
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QString("line %1 of the old text").arg(i);
    WriteTextLines(text, lines);
    TIniFile ini(rep);
    ini.WriteString("Report parameters", "Table Name", "old.db");
    const QByteArray oldText = ReadBytes(text), oldRep = ReadBytes(rep);
    disk.Fill();

    ExpectFullDiskError<ETextFileError>(text, [&] { WriteTextLines(text, lines + lines); });
    ExpectFullDiskError<ETextFileError>(text, [&] {
        TTextFileWriter writer(text);
        for (int i = 0; i < 20000; ++i)
            writer.WriteLine("a line of a long text that does not fit");
        writer.Commit();
    });
    // A value of another length needs the file written anew, a long new key more room at its end.
    ExpectFullDiskError<EIniFileError>(rep, [&] { ini.WriteString("Report parameters", "Table Name", "longer.db"); });
    ExpectFullDiskError<EIniFileError>(rep, [&] { ini.WriteString("Other", "Key", QString(8000, 'v')); });
    EXPECT_EQ(ReadBytes(text), oldText);
    EXPECT_EQ(ReadBytes(rep), oldRep);
    EXPECT_EQ(ini.ReadString("Report parameters", "Table Name", ""), "old.db");
    EXPECT_EQ(TIniFile(rep).ReadString("Other", "Key", "none"), "none");
    EXPECT_EQ(Leftovers(disk, {"result.txt", "report.rep"}), QStringList());
    // A value of the same length is written over the old one and needs no room.
    ini.WriteString("Report parameters", "Table Name", "mid.db");
    EXPECT_EQ(TIniFile(rep).ReadString("Report parameters", "Table Name", ""), "mid.db");

    // A scratch file is written in place; its failure is an error all the same.
    ExpectFullDiskError<ETextFileError>(disk.Path() + "/mervolt.txt",
                                        [&] { WriteScratchTextLines(disk.Path() + "/mervolt.txt", lines); });

    disk.Free();
    ini.WriteString("Report parameters", "Table Name", "new.db");
    EXPECT_EQ(TIniFile(rep).ReadString("Report parameters", "Table Name", ""), "new.db");
}

// settings.ini written with its defaults on a full disk: the program gets an error naming the
// file instead of an empty or half-written settings file; an existing one is left as it was.
TEST(FullDisk, SettingsAreNeverLeftHalfWritten)
{
    TSmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QByteArray home = qgetenv("MERVOLT_HOME");
    qputenv("MERVOLT_HOME", QFile::encodeName(disk.Path()));
    const QString settings = disk.Path() + "/settings.ini";
    disk.Fill();
    ExpectFullDiskError<EIniFileError>(settings, [] { TSettings(); });
    EXPECT_FALSE(QFileInfo::exists(settings));

    disk.Free();
    TSettings();
    const QByteArray before = ReadBytes(settings);
    disk.Fill();
    ExpectFullDiskError<EIniFileError>(settings, [&] { TIniFile(settings).WriteString("Data", "DateFormat", "dddd, d MMMM yyyy"); });
    EXPECT_EQ(ReadBytes(settings), before);
    EXPECT_EQ(TSettings().DateFormat(), TSettings::DefaultDateFormat);
    EXPECT_EQ(Leftovers(disk, {"settings.ini"}), QStringList());
    qputenv("MERVOLT_HOME", home);
}
