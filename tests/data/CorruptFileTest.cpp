// Truncated and garbled table files: opening them gives an EDatabaseError naming the file,
// never a crash and never a wrong record count. Each case starts from a good fixture.
#include "Fixtures.h"
#include "Table.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TDamage = std::function<void(QByteArray &)>;

// Writes the value little-endian: 0x1234 at 10 gives b[10] = 0x34 and b[11] = 0x12. Offsets past
// the end are not checked, so cases must stay inside the fixture.
void Put16(QByteArray &b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// Writes the four bytes lowest first, so 1000000 (0x000F4240) becomes 40 42 0F 00.
void Put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Opens the table after `damage` was done to `file` (the table or one of its companions)
// and reads it whole. Returns the error text, or an empty text when it opened.
QString OpenDamaged(const QString &table, const QString &file, const QByteArray &good, const TDamage &damage)
{
    // The damage is done to a copy, so the good bytes stay intact for restoring the file and for
    // later cases.
    QByteArray bytes = good;
    damage(bytes);
    WriteBytes(file, bytes);
    TTable t;
    // The table is opened as a folder plus a file name, which is how TTable finds it and its
    // companion files.
    t.SetDatabaseName(QFileInfo(table).path());
    t.SetTableName(QFileInfo(table).fileName());
    QString error;
    try {
        t.Open();
        // Every field of every record is read, so damage that shows only when records are read is
        // caught as well as damage seen at Open.
        for (t.First(); !t.Eof(); t.Next())
            for (int i = 0; i < t.FieldCount(); ++i)
                t.Fields(i).AsString();
    } catch (const EDatabaseError &e) {
        // Only EDatabaseError is caught here; any other exception escapes and fails the test.
        error = e.Message();
    }
    // The good bytes are written back whatever happened, so each case starts from the intact
    // fixture.
    WriteBytes(file, good);
    return error;
}

struct TCase {
    const char *What;
    TDamage Damage;
};

void ExpectErrors(const QString &table, const QString &file, const QList<TCase> &cases)
{
    // The good bytes are read once per file, before any damage is done.
    const QByteArray good = ReadBytes(file);
    for (const TCase &c : cases) {
        const QString error = OpenDamaged(table, file, good, c.Damage);
        EXPECT_FALSE(error.isEmpty()) << c.What;
        // Even when the damaged file is a companion (.MB or .dbt), the error must name the table's
        // own file.
        EXPECT_TRUE(error.contains(QFileInfo(table).fileName())) << c.What << ": " << error.toStdString();
    }
}

// Random damage must never crash: each try either opens or fails with EDatabaseError.
void SurvivesRandomDamage(const QString &table, const QString &file, int span)
{
    const QByteArray good = ReadBytes(file);
    // A fixed seed makes every run damage the same bytes, so a failing round can be repeated.
    QRandomGenerator random(20240229);
    for (int round = 0; round < 300; ++round) {
        OpenDamaged(table, file, good, [&](QByteArray &b) {
            // Each round overwrites between 1 and 8 bytes with random values.
            const int flips = 1 + int(random.bounded(8));
            for (int i = 0; i < flips; ++i)
                b[int(random.bounded(qMin(span, int(b.size()))))] = char(random.bounded(256));
        });
    }
}

} // namespace

TEST(CorruptFiles, ParadoxHeadersAndBlocks)
{
    const QString table = WriteParadoxAllTypes();
    const QByteArray good = ReadBytes(table);
    // The header size is read little-endian from bytes 2 and 3; for example, 00 08 gives 0x0800,
    // which is 2048.
    const int headerSize = uint8_t(good[2]) | uint8_t(good[3]) << 8;
    ExpectErrors(table, table, {
        {"empty file", [](QByteArray &b) { b.clear(); }},
        {"cut in the header", [](QByteArray &b) { b.truncate(40); }},
        {"cut before the field names", [](QByteArray &b) { b.truncate(0x80); }},
        {"cut after the header", [=](QByteArray &b) { b.truncate(headerSize + 10); }},
        {"last byte missing", [](QByteArray &b) { b.chop(1); }},
        {"record size 0", [](QByteArray &b) { Put16(b, 0, 0); }},
        {"record size too big", [](QByteArray &b) { Put16(b, 0, 0xFFFF); }},
        {"header size past the end", [](QByteArray &b) { Put16(b, 2, 0xFFF0); }},
        {"header size too small", [](QByteArray &b) { Put16(b, 2, 0x60); }},
        {"index file type", [](QByteArray &b) { b[4] = 1; }},
        {"block size 0", [](QByteArray &b) { b[5] = 0; }},
        {"block size 99 KB", [](QByteArray &b) { b[5] = 99; }},
        {"record count too high", [](QByteArray &b) { Put32(b, 6, 1000000); }},
        {"many file blocks", [](QByteArray &b) { Put16(b, 12, 5000); }},
        {"first block beyond the file", [](QByteArray &b) { Put16(b, 14, 300); }},
        {"no fields", [](QByteArray &b) { Put16(b, 33, 0); }},
        {"too many fields", [](QByteArray &b) { Put16(b, 33, 250); }},
        {"unknown version", [](QByteArray &b) { b[57] = 99; }},
        {"unknown field type", [](QByteArray &b) { b[0x78] = char(0x55); }},
        {"field size 0", [](QByteArray &b) { b[0x79] = 0; }},
        {"field names without ends", [=](QByteArray &b) {
             // The offset works out to 120 + 102 + 4 + 261 = 487.
             const int names = 0x78 + 17 * 6 + 4 + 261; // descriptors, pointers, table name
             // Every byte from 487 up to the header's end becomes 'A', so no name in that range
             // has an ending byte.
             b.replace(names, headerSize - names, QByteArray(headerSize - names, 'A'));
         }},
        {"block chain loops", [=](QByteArray &b) { Put16(b, headerSize, 1); }},
        {"block claims too many records", [=](QByteArray &b) { Put16(b, headerSize + 4, 0x7FFF); }},
        {"block claims fewer records", [=](QByteArray &b) { Put16(b, headerSize + 4, 0xFFFF); }},
    });
    // Random damage is kept to the header and the first 64 bytes after it.
    SurvivesRandomDamage(table, table, headerSize + 64);
}

TEST(CorruptFiles, ParadoxBlobPointersAndFile)
{
    const QString table = WriteParadoxAllTypes();
    const QString blobs = FixtureFolder() + "/AllTypes.mb";
    const QByteArray good = ReadBytes(table);
    const int headerSize = uint8_t(good[2]) | uint8_t(good[3]) << 8;
    // The memo's pointer: behind its 5-byte leader, after the fields before it.
    const int memo = headerSize + 6 + 20 + 8 + 8 + 2 + 4 + 4 + 4 + 8 + 1 + 5;
    ExpectErrors(table, table, {
        {"memo block beyond the file", [=](QByteArray &b) { Put32(b, memo, 0x00100000); }},
        {"memo in the header block", [=](QByteArray &b) { Put32(b, memo, 0x00000001); }},
        {"memo slot out of range", [=](QByteArray &b) { b[memo] = char(0x70); }},
        {"memo longer than stored", [=](QByteArray &b) { Put32(b, memo + 4, 5000); }},
    });
    // These cases damage the blob file rather than the table; offset 4096 is the start of its
    // second block.
    ExpectErrors(table, blobs, {
        {"blob file cut", [](QByteArray &b) { b.truncate(4096 + 100); }},
        {"blob block of wrong kind", [](QByteArray &b) { b[4096] = 7; }},
        {"slots with wrong lengths", [](QByteArray &b) { b.replace(4096 + 12, 320, QByteArray(320, char(0xFF))); }},
    });
    QFile::remove(blobs);
    // With the blob file removed, a table opened with no damage must fail with an error that
    // mentions .MB.
    const QString error = OpenDamaged(table, table, good, [](QByteArray &) {});
    EXPECT_TRUE(error.contains(".MB")) << error.toStdString();
    // Here the random damage may fall anywhere in the table file.
    SurvivesRandomDamage(table, table, int(good.size()));
}

TEST(CorruptFiles, DbaseHeadersRecordsAndMemos)
{
    const QString table = WriteDbaseAllTypes();
    const QString memos = FixtureFolder() + "/AllTypes.dbt";
    const QByteArray good = ReadBytes(table);
    // The dBase header size is read little-endian from bytes 8 and 9.
    const int headerSize = uint8_t(good[8]) | uint8_t(good[9]) << 8;
    ExpectErrors(table, table, {
        {"empty file", [](QByteArray &b) { b.clear(); }},
        {"cut in the header", [](QByteArray &b) { b.truncate(20); }},
        {"cut in the field list", [](QByteArray &b) { b.truncate(70); }},
        {"cut in the records", [=](QByteArray &b) { b.truncate(headerSize + 30); }},
        {"unknown version", [](QByteArray &b) { b[0] = char(0x47); }},
        {"record count too high", [](QByteArray &b) { Put32(b, 4, 0x7FFFFFFF); }},
        {"header size past the end", [](QByteArray &b) { Put16(b, 8, 0xFFFF); }},
        {"header size too small", [](QByteArray &b) { Put16(b, 8, 33); }},
        {"record size wrong", [](QByteArray &b) { Put16(b, 10, 3); }},
        {"no end of the field list", [=](QByteArray &b) { b[headerSize - 1] = 'X'; }},
        {"field size 0", [](QByteArray &b) { b[32 + 16] = 0; }},
        {"memo block beyond the file", [=](QByteArray &b) {
             // The record size comes from bytes 10 and 11; the last 10 bytes of the first record,
             // where the label puts the memo's block number, become 99999999.
             const int recordSize = uint8_t(b[10]) | uint8_t(b[11]) << 8;
             b.replace(headerSize + recordSize - 10, 10, "  99999999");
         }},
    });
    // The empty memo file is .dbt, yet the error must still name AllTypes.dbf.
    ExpectErrors(table, memos, {{"memo file empty", [](QByteArray &b) { b.clear(); }}});
    SurvivesRandomDamage(table, table, int(good.size()));
}

// A numeric field spelling a number its field cannot hold (9e99 in a whole-number field, inf or
// nan anywhere) is an error naming the table, the field and the record; never another number.
TEST(CorruptFiles, DbaseNumbersBeyondTheirFieldAreErrors)
{
    const QString table = WriteDbaseAllTypes();
    const QByteArray good = ReadBytes(table);
    const int headerSize = uint8_t(good[8]) | uint8_t(good[9]) << 8;
    // Fields start after the one-byte flag that begins each dBase record. The text widths (9 for
    // LONGN, 12 for BIGN, 10 for PRICE) match the gaps between these offsets, so each case fills
    // one field exactly.
    const int longn = headerSize + 1 + 20 + 4, bign = longn + 9, price = bign + 12;
    const struct {
        int At;
        const char *Text;
        const char *Field;
    } cases[] = {
        {longn, "     9e99", "LONGN"}, {longn, "   9.3e18", "LONGN"}, {longn, "      inf", "LONGN"},
        {bign, "        -nan", "BIGN"}, {price, "      -inf", "PRICE"}, {price, "       nan", "PRICE"},
    };
    // Each text goes into record 1 only, and the expected message quotes it without its padding.
    for (const auto &c : cases) {
        const QString error = OpenDamaged(table, table, good, [&](QByteArray &b) {
            b.replace(c.At, int(strlen(c.Text)), c.Text);
        });
        EXPECT_TRUE(error.contains(QString("Value \"%1\" out of range in field %2 of record 1 of table ")
                                       .arg(QString(c.Text).trimmed(), c.Field)))
            << c.Text << ": " << error.toStdString();
        EXPECT_TRUE(error.contains("AllTypes.dbf")) << error.toStdString();
    }
    // A float field holds a large finite number as it stands.
    WriteBytes(table, QByteArray(good).replace(price, 10, "    9e+99 "));
    TTable t;
    t.SetDatabaseName(QFileInfo(table).path());
    t.SetTableName("AllTypes.dbf");
    t.Open();
    // An exact comparison: the field's text must parse to the same double as the literal 9e99.
    EXPECT_EQ(t.FieldByName("PRICE").Value().ToReal(), 9e99);
    t.Close();
    // The good bytes go back so that later tests using the fixture find it whole.
    WriteBytes(table, good);
}
