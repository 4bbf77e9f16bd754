/*
 * Checks TIniFile against raw bytes: lines end in CRLF, text is stored one byte per character in
 * its code page, and names match case-insensitively after trimming. A changed value keeps the
 * file's key spelling, and a new key goes to the end of its section's first block. Fresh removes
 * each file before use, and WriteBytes and ReadBytes set and inspect it around TIniFile. Outside a
 * TBatch every write reaches the file at once; a batch holds its writes until Commit, and a failed
 * write leaves file and object as they were.
 */
#include "IniFile.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Removes name from the current folder but returns its path in TestWorkDir(); the tests take the
// two folders to be one.
QString Fresh(const QString &name)
{
    QFile::remove(name);
    return TestWorkDir() + "/" + name;
}

} // namespace

TEST(IniFile, NewFileIsWrittenByteForByte)
{
    const QString path = Fresh("new.rep");
    TIniFile ini(path);
    ini.WriteInteger("Report parameters", "Report Type", 1);
    ini.WriteInteger("Report parameters", "Number Of Tables", 2);
    // é is stored as the single byte 0xE9.
    ini.WriteString("1", "Database Name", "caf\u00e9");
    ini.WriteString("1", "Table Name", "");
    // The key joins the existing [Report parameters] block, so it is written before [1]; true
    // becomes 1.
    ini.WriteBool("Report parameters", "Show Winword", true);
    ini.WriteInteger("Fields Font", "Color", -2147483640);
    EXPECT_EQ(ReadBytes(path),
              QByteArray("[Report parameters]\r\nReport Type=1\r\nNumber Of Tables=2\r\n"
                         "Show Winword=1\r\n[1]\r\nDatabase Name=caf\xe9\r\nTable Name=\r\n"
                         "[Fields Font]\r\nColor=-2147483640\r\n"));
}

TEST(IniFile, RewriteReplacesTheValueInPlaceAndKeepsEveryOtherKey)
{
    const QString path = Fresh("keep.ini");
    WriteBytes(path, "; comment\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"
                     "[Report parameters]\r\nreport type=1\r\n Show Report = 0\r\n");
    TIniFile ini(path);
    ini.WriteString("a", "X", "10");       // other case: the same section and key
    ini.WriteString("A", "w", "new");      // appended after the section's last line, not the blank
    ini.WriteString(" b ", "Z", "4");      // names are trimmed too
    // A section not yet in the file is appended at the end.
    ini.WriteString("C", "k", "v");
    // The key keeps the file's spelling; only the value changes.
    ini.WriteInteger("Report parameters", "Report Type", 2);
    // The spaces around the key are kept, but those around the old value go: " Show Report = 0"
    // becomes " Show Report =1".
    ini.WriteBool("Report parameters", "Show Report", true);
    EXPECT_EQ(ReadBytes(path),
              QByteArray("; comment\r\n[A]\r\nx=10\r\ny=2\r\nw=new\r\n\r\n[B]\r\nz=4\r\n"
                         "[Report parameters]\r\nreport type=2\r\n Show Report =1\r\n"
                         "[C]\r\nk=v\r\n"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "B", "Report parameters", "C"}));
    // Keys come in file order and spelling, including the one this object appended.
    EXPECT_EQ(ini.ReadSection("a"), QStringList({"x", "y", "w"}));
}

TEST(IniFile, ASectionOrKeyGivenTwiceCountsFromItsFirstPlace)
{
    const QString path = Fresh("doubled.ini");
    // [S] and [s] name one section. Only its first block counts, and within that block K is the
    // same key as the earlier k.
    WriteBytes(path, "[S]\r\nk=1\r\nK=2\r\n[T]\r\nk=t\r\n[s]\r\nk=3\r\nj=4\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "1");
    // j is only in the later [s] block, so it reads as missing.
    EXPECT_EQ(ini.ReadString("S", "j", "none"), "none");
    EXPECT_EQ(ini.ReadSections(), QStringList({"S", "T"}));
    ini.WriteString("s", "K", "one");
    // Both writes go to the first block: the value of k is replaced while K=2 stays, and the new j
    // lands before [T].
    ini.WriteString("S", "j", "5");
    EXPECT_EQ(ReadBytes(path),
              QByteArray("[S]\r\nk=one\r\nK=2\r\nj=5\r\n[T]\r\nk=t\r\n[s]\r\nk=3\r\nj=4\r\n"));
}

TEST(IniFile, SectionWrittenTwiceStaysOneSection)
{
    const QString path = Fresh("twice.ini");
    TIniFile ini(path);
    ini.WriteString("REOPEN", "COUNT", "10");
    ini.WriteString("reopen", "0", "/a.rep");
    ini.WriteString("Reopen", "count", "3");
    // Every spelling reaches the first section and key, so 3 replaces 10 and only one header is
    // written.
    EXPECT_EQ(ReadBytes(path), QByteArray("[REOPEN]\r\nCOUNT=3\r\n0=/a.rep\r\n"));
}

TEST(IniFile, ReadValueRules)
{
    const QString path = Fresh("values.ini");
    const QByteArray longValue(3000, 'x');
    WriteBytes(path, "[S]\r\n"
                     "plain =  indented value  \r\n"
                     "dq=\"quoted\"\r\n"
                     "sq='single'\r\n"
                     "mixed=\"left only'\r\n"
                     "inner=a \"b\" c\r\n"
                     "empty=\r\n"
                     "pair=\"\"\r\n"
                     "one=\"\r\n"
                     "kept=\"  spaced  \"\r\n"
                     "long=" + longValue + "\r\n"
                     "quotedlong=\"" + longValue + "\"\r\n"
                     "eq=a=b\r\n");
    const TIniFile ini(path);
    // A value is trimmed, then one pair of matching double or single quotes is removed, keeping
    // the spaces inside; a lone or unmatched quote stays. The 2047-character cap applies after
    // unquoting, so both long keys read 2047 'x', and only the first '=' splits key from value.
    const struct {
        const char *key;
        QString value;
    } cases[] = {
        {"PLAIN", "indented value"}, {"dq", "quoted"}, {"sq", "single"},
        {"mixed", "\"left only'"}, {"inner", "a \"b\" c"}, {"empty", ""}, {"pair", ""},
        {"one", "\""}, {"kept", "  spaced  "}, {"long", QString(2047, 'x')},
        {"quotedlong", QString(2047, 'x')}, {"eq", "a=b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini.ReadString("s", c.key, "default"), c.value) << c.key;
    EXPECT_EQ(ini.ReadString("S", "missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("No Such Section", "plain", "default"), "default");
    EXPECT_TRUE(ini.ValueExists("s", "empty"));
    EXPECT_FALSE(ini.ValueExists("s", "missing"));
}

TEST(IniFile, IntegerAndBooleanRules)
{
    // ReadInteger takes a whole decimal number or 0x/0X hex. Empty text, fractions, inner spaces,
    // a bare or signed hex prefix and decimals beyond int all give the default. Hex is read as 32
    // bits, so 0xFFFFFFFF is -1.
    const struct {
        const char *text;
        int asInteger; // with default 7
        // Only "0" and "0x0" read false; text that is not a number gives the default, true.
        bool asBool;   // with default true
    } cases[] = {
        {"12", 12, true},       {"0", 0, false},          {"-5", -5, true},
        {"0x3", 3, true},       {"0X1f", 31, true},       {"0x", 7, true},
        {"0x-3", 7, true},      {"three", 7, true},       {"3.5", 7, true},
        {"", 7, true},          {"2", 2, true},           {"0x0", 0, false},
        {"99999999999", 7, true}, {"0xFFFFFFFF", -1, true}, {"1 2", 7, true},
    };
    const QString path = Fresh("numbers.ini");
    TIniFile ini(path);
    for (const auto &c : cases)
        ini.WriteString("N", QString("k") + c.text, c.text);
    for (const auto &c : cases) {
        EXPECT_EQ(ini.ReadInteger("N", QString("k") + c.text, 7), c.asInteger) << c.text;
        EXPECT_EQ(ini.ReadBool("N", QString("k") + c.text, true), c.asBool) << c.text;
    }
    EXPECT_FALSE(ini.ReadBool("N", "missing", false));
    EXPECT_EQ(ini.ReadInteger("Missing", "k12", 10), 10);
}

TEST(IniFile, ReadOnlyFileRaisesAndStaysUnchanged)
{
    const QString path = Fresh("readonly.rep");
    const QByteArray before("[Report parameters]\r\nReport Type=0\r\n");
    WriteBytes(path, before);
    // The file is read-only for everyone, so the write must fail.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TIniFile ini(path);
    try {
        ini.WriteInteger("Report parameters", "Report Type", 2);
        FAIL() << "no error";
    } catch (const EIniFileError &e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path);
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(ini.ReadInteger("Report parameters", "Report Type", 9), 0);
}

TEST(IniFile, CharacterOutsideTheCodePageIsRefused)
{
    const QString path = Fresh("cp.ini");
    TIniFile ini(path);
    ini.WriteString("S", "a", "1");
    try {
        // A character with no byte in the code page is refused before anything is written; the
        // message names the code page.
        ini.WriteString("S", "b", "\u6f22");
        FAIL() << "no error";
    } catch (const ECodePageError &e) {
        EXPECT_TRUE(e.Message().contains("windows-1252")) << e.Message().toStdString();
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\r\na=1\r\n"));
}

TEST(IniFile, LineEndsOfAnyKindReadTheSame)
{
    // CRLF, LF and a lone CR all end lines, and the last line needs no line end.
    for (const char *eol : {"\r\n", "\n", "\r"}) {
        const QString path = Fresh("eol.ini");
        WriteBytes(path, QByteArray("[A]") + eol + "k=v" + eol + "[B]" + eol + "k=w");
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("A", "k", ""), "v");
        EXPECT_EQ(ini.ReadString("B", "k", ""), "w");
    }
}

TEST(IniFile, SeesChangesMadeByOthers)
{
    const QString path = Fresh("shared.ini");
    TIniFile first(path);
    first.WriteString("S", "k", "1");
    TIniFile second(path);
    second.WriteString("S", "j", "2");
    // first's write keeps the j that second added, so a write works from the file as it now is,
    // not from what the object saw earlier.
    first.WriteString("S", "k", "3");
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\r\nk=3\r\nj=2\r\n"));
}

// The reopen list's file: the capacity, numbered keys, empty entries kept as keys.
TEST(IniFile, ReopenListKeys)
{
    const QString path = Fresh("Reopen.txt");
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("REOPEN", "COUNT", 10), 10);
        ini.WriteInteger("REOPEN", "COUNT", 3);
        const QStringList paths{"/r/b.rep", "/r/a b.rep"};
        for (int n = 0; n < 3; ++n)
            ini.WriteString("REOPEN", QString::number(n), n < paths.size() ? paths[n] : QString());
    }
    EXPECT_EQ(ReadBytes(path),
              QByteArray("[REOPEN]\r\nCOUNT=3\r\n0=/r/b.rep\r\n1=/r/a b.rep\r\n2=\r\n"));
    WriteBytes(path, "[reopen]\r\ncount=abc\r\n0=  /x.rep  \r\n1=\r\n2=/y.rep\r\n");
    const TIniFile ini(path);
    // count=abc is not a number, so the default comes back though the key exists; the value of key
    // 0 is trimmed.
    EXPECT_EQ(ini.ReadInteger("REOPEN", "COUNT", 10), 10);
    EXPECT_EQ(ini.ReadString("REOPEN", "0", ""), "/x.rep");
    EXPECT_EQ(ini.ReadString("REOPEN", "1", "d"), "");
    EXPECT_EQ(ini.ReadString("REOPEN", "2", ""), "/y.rep");
}

// Each write outside a batch is in the file at once: a reader that holds the file open sees a
// value written over the old one and a key appended at the end; a key that lands inside the
// file is there too, the file being replaced whole.
TEST(IniFile, EveryWriteReachesTheFileAtOnce)
{
    const QString path = Fresh("through.ini");
    TIniFile ini(path);
    ini.WriteString("S", "k", "111");
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_EQ(reader.readAll(), QByteArray("[S]\r\nk=111\r\n"));
    // 222 has the old length and overwrites 111 in place; j and the new [T] go to the end, so the
    // open reader sees all three.
    ini.WriteString("S", "k", "222");
    ini.WriteString("S", "j", "3");
    ini.WriteString("T", "x", "");
    reader.seek(0);
    EXPECT_EQ(reader.readAll(), QByteArray("[S]\r\nk=222\r\nj=3\r\n[T]\r\nx=\r\n"));
    // i lands inside the file and the new value is longer, so the file is replaced and must be
    // read through a new handle.
    ini.WriteString("S", "i", "4");
    ini.WriteString("S", "k", "a longer value");
    EXPECT_EQ(ReadBytes(path),
              QByteArray("[S]\r\nk=a longer value\r\nj=3\r\ni=4\r\n[T]\r\nx=\r\n"));
    // A new object finds i through other spellings of section and key.
    EXPECT_EQ(TIniFile(path).ReadString("s", "I", ""), "4");
}

// A batch: its writes are read back at once but reach the file only on Commit, in one piece;
// a batch that ends without Commit, or whose Commit fails, leaves the file byte for byte.
TEST(IniFile, ABatchWritesTheFileOnceOnCommit)
{
    const QString path = Fresh("batch.rep");
    const QByteArray before("[Report parameters]\r\nReport Type=0\r\n[1]\r\nSQL count=1\r\n");
    WriteBytes(path, before);
    TIniFile ini(path);
    {
        TIniFile::TBatch batch(ini);
        // The key is matched case-insensitively and keeps the file's spelling "Report Type" in
        // after.
        ini.WriteInteger("Report parameters", "report type", 1);
        for (int i = 0; i < 3; ++i)
            ini.WriteString("1", QString("SQL[%1]").arg(i), QString("line %1").arg(i));
        // A new key in [Report parameters] goes before [1], while the SQL[i] keys follow SQL
        // count.
        ini.WriteString("Report parameters", "Output File Name", "out.doc");
        EXPECT_EQ(ini.ReadInteger("Report parameters", "Report Type", 9), 1);
        EXPECT_EQ(ReadBytes(path), before);
        batch.Commit();
    }
    const QByteArray after("[Report parameters]\r\nReport Type=1\r\nOutput File Name=out.doc\r\n"
                           "[1]\r\nSQL count=1\r\nSQL[0]=line 0\r\nSQL[1]=line 1\r\n"
                           "SQL[2]=line 2\r\n");
    EXPECT_EQ(ReadBytes(path), after);

    // An error on the way: nothing of the batch is kept, in the file or in the object.
    try {
        // The batch ends without Commit as the exception unwinds, so the change to SQL[0] is
        // dropped from the object too.
        TIniFile::TBatch batch(ini);
        ini.WriteString("1", "SQL[0]", "changed");
        ini.WriteString("1", "SQL[1]", "\u6f22");
        FAIL() << "no error";
    } catch (const ECodePageError &) {
    }
    EXPECT_EQ(ReadBytes(path), after);
    EXPECT_EQ(ini.ReadString("1", "SQL[0]", ""), "line 0");

    // A file that cannot be written: Commit raises the writer's error.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        TIniFile::TBatch batch(ini);
        ini.WriteString("1", "SQL[0]", "changed");
        batch.Commit();
        FAIL() << "no error";
    } catch (const EIniFileError &e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path);
    }
    // Owner write permission comes back before the bytes are checked; the failed Commit left both
    // file and object as they were.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadBytes(path), after);
    EXPECT_EQ(ini.ReadString("1", "SQL[0]", ""), "line 0");
}
