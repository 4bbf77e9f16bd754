// The file statements: Print # zones and number blanks, Input # delimiters, Line Input #, Eof,
// Append, the code page, and the errors of file numbers and missing files.
#include "MacroErrorLog.h"
#include "MacroFiles.h"
#include "MacroTestSupport.h"
#include "MacroValue.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

constexpr TMacroDialect WB = TMacroDialect::WordBasic;
constexpr TMacroDialect VBA = TMacroDialect::Vba;

QString Path(const QString &name)
{
    return TestWorkDir() + "/" + name;
}

// The body with {path} replaced by the file's path, run in the dialect.
void RunWith(TMacroFixture &fixture, TMacroDialect dialect, const QString &path, QString body)
{
    // The body is taken by value, so replace edits the copy; every {path} in it is replaced.
    fixture.Run(dialect, body.replace("{path}", path));
}

TEST(MacroFiles, PrintWritesZonesAndNumberBlanks)
{
    // Both dialects must write the same bytes.
    for (const TMacroDialect dialect : {WB, VBA}) {
        TMacroFixture fixture;
        const QString path = Path("print.txt");
        RunWith(fixture, dialect, path,
                "Open \"{path}\" For Output As #1\n"
                "Print #1, 12, -3, \"ab\"\n"
                "Print #1, 1; 2\n"
                "Print #1, \"x\",\n"
                "Print #1, \"y\"\n"
                "Print #1,\n"
                "Print #1, 2.5; \"abcdefghijklmnop\", 7\n"
                "Close #1");
        // Zones are 14 columns wide. A comma pads to the next multiple of 14, and a positive
        // number has a leading blank, so " 12" gets 11 spaces and "-3" starts at column 14. A
        // semicolon joins with no space. A trailing comma carries the zone over to the next Print,
        // so "y" starts at 14. " 2.5" plus 16 letters ends at column 20, and the comma pads to 28
        // before " 7".
        EXPECT_EQ(ReadBytes(path), QByteArray(" 12           -3            ab\r\n"
                                              " 1 2\r\n"
                                              "x             y\r\n"
                                              "\r\n"
                                              " 2.5abcdefghijklmnop         7\r\n"));
    }
}

// A value read into a number variable is a whole number exactly where Qt's own reading of
// the text finds one, and the same number; anything else is a decimal or stays text.
TEST(MacroFiles, WholeNumbersReadAsQtReadsThem)
{
    const char *const texts[] = {"0", "-0", "7", "007", "-42", "+5", "123456789012345678", "-123456789012345678",
                                 "1234567890123456789", "9223372036854775807", "9223372036854775808", "-", "--1",
                                 "1-2", "12a", " 12", "12 ", "1.5", "1e3", ""};
    for (const char *text : texts) {
        bool whole = false;
        // Qt's result on the trimmed text sets the expectation, so " 12" and "12 " count as whole,
        // while "9223372036854775808" is one past qint64's range and does not.
        const qint64 expected = QString(text).trimmed().toLongLong(&whole);
        Variant value;
        // Text that is not whole may still parse as a decimal, as "1.5" does, or not at all; only
        // the Integer type is compared.
        const bool number = MacroValue::ParseNumber(QString(text), &value);
        EXPECT_EQ(number && value.type() == Variant::Type::Integer, whole) << text;
        if (whole) {
            EXPECT_EQ(value.ToInteger(), expected) << text;
        }
    }
    const QString arabic = QString::fromUtf8("\u0661\u0662");
    Variant value;
    bool whole = false;
    const qint64 expected = arabic.toLongLong(&whole);
    // Non-Latin digits are checked against Qt's own answer, whatever it is.
    EXPECT_EQ(MacroValue::ParseNumber(arabic, &value) && value.type() == Variant::Type::Integer, whole);
    if (whole) {
        EXPECT_EQ(value.ToInteger(), expected);
    }
}

TEST(MacroFiles, InputReadsValuesAndConsumesTheirDelimiters)
{
    const QString path = Path("input.txt");
    // The data holds three numbers, a line with a comma, a quoted field then a number after a
    // blank, two numbers split by a blank, leading blanks before a decimal, and a last line with
    // no line end.
    WriteBytes(path, "5, 7, 0\r\nhello, world\r\n\"quoted, text\" 3\r\n12 13\r\n  -4.5,x\r\nlast");
    for (const TMacroDialect dialect : {WB, VBA}) {
        TMacroFixture fixture;
        RunWith(fixture, dialect, path,
                "Open \"{path}\" For Input As #1\n"
                "Input #1, a, b, c\n"
                "Out a + b + c\n"
                "Line Input #1, s$\n"
                "Out s$\n"
                "Input #1, q$, n\n"
                "Out q$\nOut n\n"
                "Input #1, x\nInput #1, y\nOut x + y\n"
                "Input #1, d, t$\nOut d\nOut t$\n"
                "Out Eof(1)\n"
                "Line Input #1, l$\nOut l$\n"
                "Out Eof(1)\n"
                "Close #1");
        const QString yes = dialect == WB ? "-1" : "True";
        const QString no = dialect == WB ? "0" : "False";
        // Trace: 5 + 7 + 0 = 12. Line Input takes "hello, world" whole, comma and all. The quotes
        // keep "quoted, text" together, and the blank ends it before 3. The blank between 12 and
        // 13 splits two Input # reads, giving 25. Blanks before -4.5 are skipped. Eof is false
        // before "last" and true after it: 0 or -1 in WordBasic, False or True in VBA.
        EXPECT_EQ(fixture.CallsText(), QString("Out(12)\nOut(\"hello, world\")\nOut(\"quoted, text\")\nOut(3)\n"
                                               "Out(25)\nOut(-4.5)\nOut(\"x\")\nOut(%1)\nOut(\"last\")\nOut(%2)")
                                           .arg(no, yes));
        EXPECT_EQ(fixture.LogText(), QStringList());
    }
}

TEST(MacroFiles, LineInputLoopsUntilEofWhateverTheLineEnds)
{
    // CR LF, LF and CR line ends, with and without a final one, all give lines a and b and then
    // Eof.
    for (const QByteArray &bytes : {QByteArray("a\r\nb\r\n"), QByteArray("a\nb"), QByteArray("a\rb\r")}) {
        const QString path = Path("lines.txt");
        WriteBytes(path, bytes);
        TMacroFixture fixture;
        RunWith(fixture, WB, path,
                "Open \"{path}\" For Input As #1\nWhile Not Eof(1)\nLine Input #1, s$\nOut s$\nWend\nClose #1");
        EXPECT_EQ(fixture.CallsText(), "Out(\"a\")\nOut(\"b\")") << bytes.toStdString();
    }
}

TEST(MacroFiles, OutputReplacesAndAppendAdds)
{
    const QString path = Path("append.txt");
    WriteBytes(path, "old\r\n");
    TMacroFixture fixture;
    RunWith(fixture, WB, path,
            "Open \"{path}\" For Output As #1\nPrint #1, \"one\"\nClose #1\n"
            "Open \"{path}\" For Append As #2\nPrint #2, \"two\"\nClose #2");
    // Output discards "old", and Append adds after "one".
    EXPECT_EQ(ReadBytes(path), QByteArray("one\r\ntwo\r\n"));
}

TEST(MacroFiles, TextGoesThroughTheCodePage)
{
    const QString path = Path("bytes.txt");
    TMacroFixture fixture;
    RunWith(fixture, WB, path,
            "Open \"{path}\" For Output As #1\nPrint #1, Chr$(254) + Chr$(233)\nClose #1\n"
            "Open \"{path}\" For Input As #1\nLine Input #1, s$\nClose #1\nOut Asc(s$)\nOut Asc(Mid$(s$, 2, 1))");
    // Each character is one byte, 0xFE and 0xE9, and reading gives back codes 254 and 233.
    EXPECT_EQ(ReadBytes(path), QByteArray("\xfe\xe9\r\n"));
    EXPECT_EQ(fixture.CallsText(), "Out(254)\nOut(233)");
}

TEST(MacroFiles, ACharacterTheCodePageCannotHoldIsAnError)
{
    const QString path = Path("cyrillic.txt");
    TMacroFixture fixture;
    fixture.Application->On("Text", [](TInvokeKind, const TCallArgs &) { return Variant(QString("\u0416")); });
    RunWith(fixture, VBA, path,
            "On Error Resume Next\nOpen \"{path}\" For Output As #1\nPrint #1, \"a\"\nPrint #1, Text\nClose #1");
    EXPECT_EQ(fixture.LogText(), QStringList({"5 Runtime"}));
    const QList<TMacroErrorEntry> log = TMacroErrorLog().Read();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].Message.contains("windows-1252")) << log[0].Message.toStdString();
    EXPECT_EQ(ReadBytes(path), QByteArray("a\r\n"));
}

TEST(MacroFiles, FileNumberErrors)
{
    const QString path = Path("numbers.txt");
    WriteBytes(path, "1\r\n");
    TMacroFixture fixture;
    RunWith(fixture, WB, path,
            "On Error Resume Next\n"
            "Open \"{path}\" For Input As #0\n"           // 3: bad number
            "Open \"{path}\" For Input As #1\n"
            "Open \"{path}\" For Input As #1\n"           // 5: already open
            "Input #2, x\n"                               // 6: not open
            "Print #1, 1\n"                               // 7: opened for input
            "Input #1, x\n"
            "Input #1, y\n"                               // 9: past the end
            "Close #1\nClose #1\n"                        // closing twice is no error
            "Open \"/no/such/folder/out.txt\" For Output As #3\n" // 12: no such folder
            "Print #3, 1\nClose #3");                     // 13: not open
    EXPECT_EQ(fixture.LogText(),
              QStringList({"3 Runtime", "5 Runtime", "6 Runtime", "7 Runtime", "9 Runtime", "12 Runtime",
                           "13 Runtime"}));
}

TEST(MacroFiles, FilesLeftOpenAreWrittenWhenTheRunEnds)
{
    const QString path = Path("unclosed.txt");
    TMacroFixture fixture;
    RunWith(fixture, WB, path, "Open \"{path}\" For Output As #1\nPrint #1, 1, 2");
    // Without a Close, the file is still written when the run ends, with a comma's zone padding.
    EXPECT_EQ(ReadBytes(path), QByteArray(" 1             2\r\n"));
}

TEST(MacroFiles, AnOutputFileAppearsWholeWhenClosed)
{
    const QString path = Path("whole.txt");
    TMacroFixture fixture;
    fixture.WordBasic->On("Check", [&](TInvokeKind, const TCallArgs &) {
        // While the file is open for Output, nothing exists under its name yet; the text appears
        // at Close.
        EXPECT_FALSE(QFileInfo::exists(path));
        return Variant();
    });
    RunWith(fixture, WB, path, "Open \"{path}\" For Output As #1\nPrint #1, \"a\"\nCheck\nClose #1");
    EXPECT_EQ(ReadBytes(path), QByteArray("a\r\n"));
}

// On a full disk Close # fails with the file's name and the cause; the file written for Output
// keeps its old text, and an Append that did not fit is taken back.
TEST(MacroFiles, AFullDiskKeepsTheOldTextAndIsAnError)
{
    TSmallDisk disk;
    // The test is skipped where no small disk can be set up.
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString output = disk.Path() + "/out.txt", append = disk.Path() + "/log.txt";
    WriteBytes(output, "old output\r\n");
    WriteBytes(append, "old log\r\n");
    disk.Fill();
    TMacroFixture fixture;
    const QString body = QString("On Error Resume Next\n"
                                 "Open \"%1\" For Output As #1\nFor i = 1 To 2000\nPrint #1, \"xxxxxxxxxx\"\nNext\n"
                                 "Close #1\n" // 7
                                 "Open \"%2\" For Append As #2\nFor i = 1 To 2000\nPrint #2, \"yyyyyyyyyy\"\nNext\n"
                                 "Close #2") // 12
                             .arg(output, append);
    fixture.Run(WB, body);
    EXPECT_EQ(fixture.LogText(), QStringList({"7 Runtime", "12 Runtime"}));
    const QList<TMacroErrorEntry> log = TMacroErrorLog().Read();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].Message.contains(output + ": No space left on device")) << log[0].Message.toStdString();
    EXPECT_TRUE(log[1].Message.contains(append + ": No space left on device")) << log[1].Message.toStdString();
    // Both files keep their old text, the appended one included.
    EXPECT_EQ(ReadBytes(output), QByteArray("old output\r\n"));
    EXPECT_EQ(ReadBytes(append), QByteArray("old log\r\n"));
}

} // namespace
