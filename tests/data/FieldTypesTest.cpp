// Every field type of both table formats reads back with its type and its text, through a
// table (read straight from the file) and through a query (copied into SQLite and back).
#include "Fixtures.h"
#include "Query.h"
#include "Table.h"
#include "TestSupport.h"
#include "ValueText.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct TExpected {
    const char *Field;
    TFieldType Type;
    QString Text; // of record 1; record 2 is null unless `Second` says otherwise
    QString Second = QString();
};

const QList<TExpected> ParadoxExpected = {
    {"Alpha", ftString, "Say \"hi\"", "Blank"},
    {"Number", ftFloat, "1.5"},
    {"Money", ftCurrency, "12.25"},
    {"Short", ftSmallint, "-3"},
    {"Long", ftInteger, "100000"},
    {"Date", ftDate, "02/29/2024"},
    {"Time", ftTime, "13:05:07"},
    {"Stamp", ftDateTime, "02/29/2024 13:05:07"},
    {"Logical", ftBoolean, "True"},
    {"Memo", ftMemo, "Line one\r\nLine two, longer than the leader"},
    {"FmtMemo", ftFmtMemo, "(Formatted Memo)"},
    {"Graphic", ftGraphic, "(Graphic)"},
    {"Ole", ftParadoxOle, "(Paradox Ole)"},
    {"Binary", ftBlob, "(Blob)"},
    {"Bytes", ftBytes, "(Bytes)"},
    {"Bcd", ftBCD, "123.45"},
    {"Auto", ftAutoInc, "1", "2"},
};

const QList<TExpected> DbaseExpected = {
    {"NAME", ftString, QString::fromUtf8("Zoë \"Z\"")},
    {"SHORTN", ftSmallint, "-12"},
    {"LONGN", ftInteger, "123456789"},
    {"BIGN", ftFloat, "12345678901"},
    {"PRICE", ftFloat, "7.5"},
    {"RATIO", ftFloat, "0.125"},
    {"BORN", ftDate, "12/31/1999"},
    {"ACTIVE", ftBoolean, "False"},
    {"NOTES", ftMemo, "First line\r\nSecond line"},
};

void CheckAllTypes(TDataSet &data, const QList<TExpected> &expected)
{
    ASSERT_EQ(data.FieldCount(), expected.size());
    ASSERT_EQ(data.RecordCount(), 2);
    for (int i = 0; i < expected.size(); ++i) {
        const TField &f = data.Fields(i);
        EXPECT_EQ(f.FieldName(), QString(expected[i].Field));
        EXPECT_EQ(FieldTypeName(f.DataType()), FieldTypeName(expected[i].Type)) << expected[i].Field;
        EXPECT_FALSE(f.IsNull()) << expected[i].Field;
        EXPECT_EQ(f.AsString(), expected[i].Text) << expected[i].Field;
    }
    data.Next();
    ASSERT_FALSE(data.Eof());
    for (int i = 0; i < expected.size(); ++i) {
        const TField &f = data.Fields(i);
        EXPECT_EQ(f.IsNull(), expected[i].Second.isNull()) << expected[i].Field;
        EXPECT_EQ(f.AsString(), expected[i].Second.isNull() ? QString("") : expected[i].Second) << expected[i].Field;
    }
    data.Next();
    EXPECT_TRUE(data.Eof());
}

void CheckThroughTableAndQuery(const QString &path, const QList<TExpected> &expected)
{
    TTable table;
    table.SetDatabaseName(QFileInfo(path).path());
    table.SetTableName(QFileInfo(path).fileName());
    table.Open();
    CheckAllTypes(table, expected);

    TQuery query;
    query.SetDatabaseName(QFileInfo(path).path());
    query.SQL() << "SELECT * FROM \"" + QFileInfo(path).fileName() + "\"";
    query.Open();
    CheckAllTypes(query, expected);
}

} // namespace

TEST(FieldTypes, ParadoxTypesReadBack)
{
    CheckThroughTableAndQuery(WriteParadoxAllTypes(), ParadoxExpected);
}

TEST(FieldTypes, DbaseTypesReadBack)
{
    CheckThroughTableAndQuery(WriteDbaseAllTypes(), DbaseExpected);
}

TEST(FieldTypes, AsBooleanFollowsTheValue)
{
    WriteParadoxAllTypes();
    TTable table;
    table.SetDatabaseName(FixtureFolder());
    table.SetTableName("AllTypes.db");
    table.Open();
    EXPECT_TRUE(table.FieldByName("logical").AsBoolean());
    EXPECT_TRUE(table.FieldByName("Short").AsBoolean()); // -3 is not zero
    table.Next();
    EXPECT_FALSE(table.FieldByName("Logical").AsBoolean()); // null
}

TEST(FieldTypes, TextIsDecodedFromTheTablesCodePage)
{
    const QString text = QString::fromUtf8("Blåbærsyltetøy");
    WriteParadoxTable(FixtureFolder() + "/nordic.db", {{"Name", 'A', 20}, {"Note", 'M', 11}},
                      {{text, text + "\r\n" + text}}, 865);
    WriteDbaseTable(FixtureFolder() + "/nordic.dbf", {{"NAME", 'C', 20}}, {{text}}, 0x66, "IBM865");
    for (const char *name : {"nordic.db", "nordic.dbf"}) {
        TTable table;
        table.SetDatabaseName(FixtureFolder());
        table.SetTableName(name);
        table.Open();
        EXPECT_EQ(table.Fields(0).AsString(), text) << name;
        if (table.FieldCount() > 1) {
            EXPECT_EQ(table.Fields(1).AsString(), text + "\r\n" + text);
        }
    }
}

TEST(FieldTypes, FloatTextIsShortestAndPlain)
{
    const struct {
        double Value;
        const char *Text;
    } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"}, {1e20, "100000000000000000000"}, {-0.0, "0"},
        {2.5, "2.5"}, {1e-7, "0.0000001"}, {-1221, "-1221"}, {7.49, "7.49"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatText(c.Value), QString(c.Text)) << c.Text;
}

// A date's text is the one Qt's date formatting gives, in every format the settings may hold:
// the day, month and year numbers written straight, and names, quoted text, time letters and
// years outside four digits left to Qt.
TEST(FieldTypes, DateTextIsQtsInEveryFormat)
{
    const char *formats[] = {
        "MM/dd/yyyy", "dd.MM.yyyy", "d.M.yy", "yyyy-MM-dd", "M/d/yyyy", "dd/MM/yy", "yyyyMMdd", "d-M-yyyy",
        "dd MMM yyyy", "dddd, d MMMM yyyy", "ddd M", "yyy", "y.M.d", "yyyyy", "ddddd", "MMMMM", "'day' d",
        "d 'of' M", "d'/'M", "dd''MM", "dd.MM.yyyy hh:mm", "d\\M", "d\u00b7M\u00b7yyyy", "x d y", "", " ", "dd//MM//yyyy",
    };
    const QDate dates[] = {
        {1, 1, 1},       {9, 9, 9},       {99, 12, 31},   {999, 5, 7},    {1000, 1, 1},  {1899, 12, 30},
        {1900, 2, 28},   {1999, 12, 31},  {2000, 2, 29},  {2024, 10, 5},  {9999, 12, 31}, {10000, 1, 1},
        {-1, 3, 4},      {-44, 3, 15},
    };
    for (const char *format : formats) {
        const QString f = QString::fromUtf8(format);
        for (const QDate &date : dates) {
            const qint64 day = date.toJulianDay();
            EXPECT_EQ(ValueText(TFieldValue::Integer(day), ftDate, f), date.toString(f))
                << format << " " << qPrintable(date.toString(Qt::ISODate));
            EXPECT_EQ(ValueText(TFieldValue::Integer(day * MsPerDay + 3723000), ftDateTime, f),
                      date.toString(f) + " 01:02:03")
                << format << " " << qPrintable(date.toString(Qt::ISODate));
        }
    }
}

// The writer and the reader of dBASE tables both go through shapelib, so a fault they share
// would pass the tests above: the bytes of a small table checked against the format's layout.
TEST(FieldTypes, ADbaseTableHasTheFormatsLayout)
{
    const QString path = FixtureFolder() + "/layout.dbf";
    WriteDbaseTable(path, {{"ITEM", 'C', 5}, {"QTY", 'N', 4}, {"PAID", 'L'}},
                    {{QString("Fins"), 2, true}, {QString("Mask"), 10, false}});
    const QByteArray bytes = ReadBytes(path);
    const auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    ASSERT_GE(bytes.size(), 129 + 2 * 11);
    EXPECT_EQ(uchar(bytes[0]), 0x03);             // dBASE III, no memo file
    EXPECT_EQ(u16(4) | u16(6) << 16, 2);         // records
    EXPECT_EQ(u16(8), 32 + 3 * 32 + 1);          // header: the descriptors and their terminator
    EXPECT_EQ(u16(10), 1 + 5 + 4 + 1);           // record: the deletion flag and the fields
    const struct {
        const char *Name;
        char Type;
        int Length;
    } fields[] = {{"ITEM", 'C', 5}, {"QTY", 'N', 4}, {"PAID", 'L', 1}};
    for (int i = 0; i < 3; ++i) {
        const QByteArray descriptor = bytes.mid(32 + 32 * i, 32);
        EXPECT_EQ(descriptor.left(11), QByteArray(fields[i].Name).leftJustified(11, '\0')) << i;
        EXPECT_EQ(descriptor[11], fields[i].Type) << i;
        EXPECT_EQ(int(uchar(descriptor[16])), fields[i].Length) << i;
        EXPECT_EQ(int(uchar(descriptor[17])), 0) << i;
    }
    EXPECT_EQ(uchar(bytes[128]), 0x0D);
    EXPECT_EQ(bytes.mid(129, 22), QByteArray(" Fins    2T Mask   10F"));
}

// The same for the header of a Paradox table, whose writer is pxlib's and whose records our own
// reader takes from the blocks.
TEST(FieldTypes, AParadoxTableHasTheFormatsLayout)
{
    WriteCustomersAndOrders();
    const QByteArray bytes = ReadBytes(FixtureFolder() + "/cust.db");
    const auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    ASSERT_GE(bytes.size(), 0x80);
    EXPECT_EQ(u16(0), 4 + 30 + 20 + 4);   // record: long, two alphas, date
    EXPECT_EQ(u16(2) % 0x800, 0);         // the header fills whole 2K blocks
    EXPECT_EQ(u16(6) | u16(8) << 16, 5);  // records
    EXPECT_EQ(u16(0x21), 4);              // fields
    EXPECT_EQ(bytes.size() % 0x400, 0);   // whole blocks
}

// BCD numbers as the Paradox writer stores them read back with their sign and decimals.
TEST(FieldTypes, ParadoxBcdNumbersReadBackWithSignAndDecimals)
{
    QDir().mkpath(TestWorkDir() + "/bcd");
    const QString path = TestWorkDir() + "/bcd/Bcd.db";
    const QList<double> values = {123.45, -123.45, 0, -0.01, 0.5, 9999999999.99, -42};
    QList<TWriteRecord> records;
    for (double v : values)
        records.append(TWriteRecord{v});
    records.append(TWriteRecord{QVariant()});
    WriteParadoxTable(path, {{"Bcd", '#', 0, 2}}, records);
    TTable table;
    table.SetDatabaseName(QFileInfo(path).path());
    table.SetTableName("Bcd.db");
    table.Open();
    QStringList texts;
    for (table.First(); !table.Eof(); table.Next())
        texts << (table.Fields(0).IsNull() ? QString("null") : table.Fields(0).AsString());
    EXPECT_EQ(texts, QStringList({"123.45", "-123.45", "0", "-0.01", "0.5", "9999999999.99", "-42", "null"}));
}
