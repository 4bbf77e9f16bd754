// Filters answered through field indexes select exactly what evaluating the filter record by
// record selects, in record order: for each field type, over values with duplicates, nulls,
// letters in two cases, numbers held as text and values that are not what their field's type
// holds; and an index goes with the records it was built from.
#include "DataSet.h"
#include "FieldIndex.h"
#include "Filter.h"
#include "FilterText.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A dataset whose records are the ones the test gives it.
class TFixtureDataSet : public TDataSet {
public:
    TRecordSet Records;

protected:
    TRecordSet Load() override { return Records; }
    QString Describe() const override { return "the fixture"; }
};

TFieldValue Int(qint64 v) { return TFieldValue::Integer(v); }
TFieldValue Real(double v) { return TFieldValue::Real(v); }
TFieldValue Text(const char *v) { return TFieldValue::Text(QString::fromUtf8(v)); }
TFieldValue Day(int y, int m, int d) { return TFieldValue::Integer(QDate(y, m, d).toJulianDay()); }
TFieldValue Ms(int h, int m) { return TFieldValue::Integer((h * 60 + m) * 60000); }
TFieldValue Stamp(int y, int m, int d, int h) { return TFieldValue::Integer(QDate(y, m, d).toJulianDay() * MsPerDay + h * 3600000); }
const TFieldValue Null;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Record r has ID r. Every other field holds duplicates, nulls and, where a source can give
// them, values of another kind than its type (a number as text, a date that was not read).
TRecordSet Fixture()
{
    TRecordSet s;
    s.Fields = {{"ID", ftInteger},   {"NAME", ftString},  {"QTY", ftSmallint}, {"AMOUNT", ftFloat},
                {"SINCE", ftDate},   {"AT", ftTime},      {"STAMP", ftDateTime}, {"ACTIVE", ftBoolean},
                {"Note Text", ftMemo}, {"PRICE", ftCurrency}};
    const std::vector<std::vector<TFieldValue>> rows = {
        {Int(0), Text("abc"), Int(5), Real(1.5), Day(2024, 2, 29), Ms(9, 30), Stamp(2024, 2, 29, 9), Int(1), Text("x"), Real(1)},
        {Int(1), Text("ABC"), Int(-3), Real(-0.0), Day(1988, 4, 3), Ms(0, 0), Stamp(1988, 4, 3, 0), Int(0), Text(""), Real(NaN)},
        {Int(2), Null, Null, Null, Null, Null, Null, Null, Null, Null},
        {Int(3), Text("abc"), Int(5), Real(0.0), Day(2024, 2, 29), Ms(9, 30), Stamp(2024, 2, 29, 9), Int(1), Text("x"), Real(2)},
        {Int(4), Text(""), Text(" 7 "), Real(1e300), Text("31.02.2024"), Text("25:00"), Text("soon"), Text("T"), Text("O'Neil"), Real(2)},
        {Int(5), Text("Abc"), Int(0), Real(-Inf), Day(2000, 1, 1), Ms(23, 59), Stamp(2000, 1, 1, 23), Int(1), Text("10"), Real(3)},
        {Int(6), Text(" abc"), Text("abc"), Real(Inf), Day(1988, 4, 3), Ms(0, 0), Stamp(1988, 4, 3, 0), Int(0), Text("9"), Null},
        {Int(7), Text("é"), Int(5), Real(1.5), Day(2024, 2, 29), Ms(12, 0), Stamp(2024, 2, 29, 12), Real(0.5), Text("x y"), Real(1)},
        {Int(8), Text("e"), Int(10), Text("2.5"), Day(1999, 12, 31), Ms(9, 30), Stamp(1999, 12, 31, 9), Int(0), Text("X"), Real(-1)},
        {Int(9), Text("z"), Int(9), Real(2.5), Null, Ms(9, 30), Null, Int(1), Null, Real(1)},
        {Int(10), Text("10"), Int(-3), Real(-0.0), Day(2024, 2, 29), Null, Stamp(2024, 2, 29, 9), Null, Text("x"), Real(0)},
        {Int(11), Text("9"), Int(5), Real(1.5), Day(1988, 4, 3), Ms(0, 0), Stamp(1988, 4, 3, 0), Int(1), Text("é"), Real(3)},
        {Int(12), Text("abc"), Text("12x"), Real(7), Day(2024, 3, 1), Ms(9, 31), Stamp(2024, 3, 1, 0), Int(0), Text("x"), Text("nan")},
    };
    for (const auto &row : rows)
        s.Cells.insert(s.Cells.end(), row.begin(), row.end());
    return s;
}

const char *const Ops[] = {"=", "<>", "<", ">", "<=", ">="};

// The values each field is compared with, as a filter's constants: values the records hold,
// values between them and beyond them, and the blank.
const struct {
    const char *Field;
    QStringList Values;
} Constants[] = {
    {"NAME", {"abc", "ABC", "Abc", " abc", "ab", "abcd", "", "e", "é", "10", "9", "z", "zz", "A"}},
    {"QTY", {"5", "-3", "0", "7", "10", "9", "4.5", "-100", "100", "", "0.0"}},
    {"AMOUNT", {"1.5", "0", "-0", "2.5", "1e300", "-1e308", "7", "3", ""}},
    {"SINCE", {"2024-02-29", "1988-04-03", "03/04/1988", "2000-01-01", "1970-01-01", "2100-01-01", ""}},
    {"AT", {"09:30:00", "00:00:00", "12:00:00", "09:30:01", "23:59:59", ""}},
    {"STAMP", {"2024-02-29 09:00:00", "1988-04-03", "2024-02-29 09:00:01", "2030-01-01", ""}},
    {"ACTIVE", {"TRUE", "FALSE", "T", "no", "1", "0", ""}},
    {"Note Text", {"x", "X", "", "x y", "O'Neil", "10", "9", "é", "y"}},
    {"PRICE", {"1", "2", "0", ""}},
};

QList<int> Evaluated(const TRecordSet &records, const TFilter &filter)
{
    QList<int> ids;
    for (int r = 0; r < records.RecordCount(); ++r)
        if (filter.Matches(records.Record(r)))
            ids << r;
    return ids;
}

QList<int> Ids(TDataSet &set)
{
    QList<int> ids;
    for (set.First(); !set.Eof(); set.Next())
        ids << int(set.FieldByName("ID").AsString().toInt());
    EXPECT_EQ(set.RecordCount(), ids.size());
    return ids;
}

class FieldIndexTest : public ::testing::Test {
protected:
    TFixtureDataSet Set;

    void SetUp() override
    {
        Set.Records = Fixture();
        Set.Open();
    }

    // Every comparison of every field with every constant, as the filter builder writes it.
    template <typename Fn> void ForEachComparison(Fn fn)
    {
        for (const auto &c : Constants)
            for (const char *op : Ops)
                for (const QString &value : c.Values)
                    fn(c.Field, ComparisonFilter(c.Field, op, value));
    }
};

} // namespace

TEST_F(FieldIndexTest, IndexesSelectWhatTheEvaluationSelects)
{
    const TRecordSet records = Fixture();
    int answered = 0, declined = 0;
    ForEachComparison([&](const QString &field, const QString &text) {
        const TFilter filter(text, records.Fields, Set.DateFormat());
        const TFilterComparison *c = filter.FieldComparison();
        ASSERT_NE(c, nullptr) << text.toStdString();
        const TFieldIndex index(records, c->L);
        std::vector<int> selected{-1};
        if (!index.Select(*c, selected)) {
            // Only a field holding NaN, and a blank that would select all but the nulls.
            EXPECT_TRUE(field == "PRICE" || (c->Blank && c->Op == TFilterOp::Ne))
                << text.toStdString();
            EXPECT_EQ(selected, std::vector<int>{-1}) << text.toStdString();
            ++declined;
            return;
        }
        ++answered;
        EXPECT_EQ(QList<int>(selected.begin(), selected.end()), Evaluated(records, filter)) << text.toStdString();
    });
    EXPECT_GT(answered, 5 * declined);
}

// Enough records with each value that sorting them could put equal values out of record order.
TEST(FieldIndex, ManyEqualValuesStayInRecordOrder)
{
    TRecordSet records;
    records.Fields = {{"QTY", ftInteger}, {"NAME", ftString}};
    for (int r = 0; r < 600; ++r) {
        records.Cells.push_back(r % 17 == 0 ? Null : Int(r * 37 % 11));
        records.Cells.push_back(TFieldValue::Text(QString("n%1").arg(r * 13 % 7)));
    }
    for (int field = 0; field < 2; ++field) {
        const TFieldIndex index(records, field);
        for (const char *op : Ops)
            for (int v = -1; v <= 11; ++v) {
                const QString text = field == 0 ? QString("QTY%1%2").arg(op).arg(v) : QString("NAME%1'n%2'").arg(op).arg(v);
                const TFilter filter(text, records.Fields, QString());
                std::vector<int> selected;
                ASSERT_TRUE(index.Select(*filter.FieldComparison(), selected)) << text.toStdString();
                EXPECT_EQ(QList<int>(selected.begin(), selected.end()), Evaluated(records, filter)) << text.toStdString();
            }
    }
}

TEST_F(FieldIndexTest, FilteredDataSetsSelectWhatTheEvaluationSelects)
{
    const TRecordSet records = Fixture();
    Set.SetFiltered(true);
    // Twice over: the first filter on a field is evaluated, later ones go through its index.
    for (int round = 0; round < 2; ++round)
        ForEachComparison([&](const QString &, const QString &text) {
            Set.SetFilter(text);
            EXPECT_EQ(Ids(Set), Evaluated(records, TFilter(text, records.Fields, Set.DateFormat())))
                << text.toStdString() << " round " << round;
        });
}

TEST_F(FieldIndexTest, TextComparesByCharacterCodesAndBlanksSelectNulls)
{
    const struct {
        QString Filter;
        QList<int> Ids;
    } cases[] = {
        {"NAME='abc'", {0, 3, 12}},         // case counts
        {"NAME>='a' AND NAME<'b'", {0, 3, 12}},
        {"NAME<'a'", {1, 2, 4, 5, 6, 10, 11}}, // capitals, blank, digits before small letters; null is empty
        {"NAME>'z'", {7}},                  // é after every ASCII letter
        {"NAME=''", {2, 4}},
        {"QTY=5", {0, 3, 7, 11}},
        {"QTY>=7", {4, 8, 9}},              // " 7 " held as text is 7
        {"5<QTY", {4, 8, 9}},
        {"QTY=''", {2}},
        {"AMOUNT=0", {1, 3, 10}},           // -0 is 0
        {"AMOUNT>2", {4, 6, 8, 9, 12}},
        {"SINCE='1988-04-03'", {1, 6, 11}},
        {"SINCE<'1990-01-01'", {1, 6, 11}}, // not the null, not the date that was not read
        {"SINCE=''", {2, 9}},
        {"AT>'09:30:00'", {5, 7, 12}},
        {"STAMP>='2024-02-29'", {0, 3, 7, 10, 12}},
        {"ACTIVE=TRUE", {0, 3, 5, 7, 9, 11}}, // 0.5 is true, the text "T" is not
        {"ACTIVE<>TRUE", {1, 4, 6, 8, 12}},
        {"\"Note Text\"='x'", {0, 3, 10, 12}},
        {"\"Note Text\">'O''Neil'", {0, 3, 7, 8, 10, 11, 12}},
    };
    Set.SetFiltered(true);
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases) {
            Set.SetFilter(c.Filter);
            EXPECT_EQ(Ids(Set), c.Ids) << c.Filter.toStdString() << " round " << round;
        }
}

TEST_F(FieldIndexTest, OtherFiltersAreEvaluated)
{
    Set.SetFiltered(true);
    const struct {
        QString Filter;
        QList<int> Ids;
    } cases[] = {
        {"QTY=5 AND NAME='abc'", {0, 3}},
        {"NOT QTY=5", {1, 2, 4, 5, 6, 8, 9, 10, 12}}, // a null is not 5
        {"QTY=ID", {9}},
        {"(QTY=-3)", {1, 10}},
        {"1=1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases) {
            Set.SetFilter(c.Filter);
            EXPECT_EQ(Ids(Set), c.Ids) << c.Filter.toStdString();
        }
}

TEST_F(FieldIndexTest, IndexesGoWithTheRecordsTheyWereBuiltFrom)
{
    Set.SetFilter("QTY=5");
    Set.SetFiltered(true);
    Set.SetFilter("QTY=10");
    Set.SetFilter("QTY=5"); // through the index by now
    EXPECT_EQ(Ids(Set), QList<int>({0, 3, 7, 11}));
    Set.Close();
    Set.Records.Cells[size_t(0 * Set.Records.FieldCount() + 2)] = Int(10); // record 0's QTY
    Set.Records.Cells[size_t(8 * Set.Records.FieldCount() + 2)] = Int(5);  // record 8's
    Set.Open();
    EXPECT_EQ(Ids(Set), QList<int>({3, 7, 8, 11}));
    Set.SetFilter("QTY=10");
    EXPECT_EQ(Ids(Set), QList<int>({0}));
    Set.SetFilter("QTY=5");
    EXPECT_EQ(Ids(Set), QList<int>({3, 7, 8, 11}));
}
