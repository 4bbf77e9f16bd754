// The detail filter of a master-detail report: the relation's operator mirrored for the detail
// field, and names and values that are not plain quoted, so that the filter, set on a detail
// query, selects exactly the records the relation names whatever the master's value holds.
#include "FixtureQuery.h"
#include "QelFill.h"

#include <gtest/gtest.h>

namespace {

struct TFilterCase {
    const char *Field;
    TRelation Relation;
    const char *Value;
    const char *Filter;
};

} // namespace

TEST(DetailFilter, TheOperatorMirrorsTheRelationAndOnlyPlainTextStaysUnquoted)
{
    const TFilterCase cases[] = {
        {"CUSTNO", EQ, "1221", "CUSTNO=1221"},
        {"CUSTNO", LT, "1221", "CUSTNO>1221"},
        {"CUSTNO", LE, "1221", "CUSTNO>=1221"},
        {"CUSTNO", GT, "1221", "CUSTNO<1221"},
        {"QTY", GE, "10", "QTY<=10"},
        {"CUSTNO", NE, "-7.5", "CUSTNO<>-7.5"},
        {"CUSTNO", TRelation(6), "1221", "CUSTNO=1221"},
        {"CUSTNO", TRelation(255), "1221", "CUSTNO=1221"},
        {"Customer No", EQ, "1221", "\"Customer No\"=1221"},
        {"Say \"hi\"", EQ, "1", "\"Say \"\"hi\"\"\"=1"},
        {"OR", EQ, "1", "\"OR\"=1"},
        {"NAME", EQ, "O'Neil", "NAME='O''Neil'"},
        {"NAME", EQ, "Ann Lee", "NAME='Ann Lee'"},
        {"NAME", EQ, "1 OR 1=1", "NAME='1 OR 1=1'"},
        {"NAME", EQ, "", "NAME=''"},
        {"SINCE", LT, "12.03.1998", "SINCE>'12.03.1998'"},
    };
    for (const TFilterCase &c : cases)
        EXPECT_EQ(TQelFillMasterDetailForm::BuildDetailFilter(c.Field, c.Relation, c.Value), c.Filter)
            << c.Field << " " << int(c.Relation) << " " << c.Value;
}

// Each master value that could break out of a plain filter selects the detail records equal to
// it and no others.
TEST(DetailFilter, AValueWithQuotesBlanksOperatorsOrOrSelectsExactlyItsEquals)
{
    const QStringList values{"O'Neil", "A OR 1=1", "x' OR 'a'='a", "a<>b", "\"q\"", "two words", "OR", "1221", ""};
    std::vector<std::vector<TFieldValue>> records;
    for (const QString &v : values)
        records.push_back({TFieldValue::Text(v)});
    records.push_back({TFieldValue::Text("A")});
    records.push_back({TFieldValue::Text("x")});
    TFixtureQuery detail({{"Customer No", ftString, 20}}, records);
    for (const QString &v : values) {
        detail.SetFilter(TQelFillMasterDetailForm::BuildDetailFilter("Customer No", EQ, v));
        detail.SetFiltered(true);
        ASSERT_EQ(detail.RecordCount(), 1) << v.toStdString() << " " << detail.Filter().toStdString();
        EXPECT_EQ(detail.Fields(0).AsString(), v);
    }
}
