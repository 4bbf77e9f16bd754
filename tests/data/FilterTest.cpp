// Record filters on open queries: what each filter selects, switching filters without
// reopening, the filter builder's quoting, and the errors of bad filters.
#include "Filter.h"
#include "FilterText.h"
#include "Fixtures.h"
#include "Query.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh query over the customers, with the fixture tables rewritten beforehand so
// changes from earlier tests do not carry over.
class FilterTest : public ::testing::Test {
protected:
    TQuery Customers;

    void SetUp() override
    {
        WriteCustomersAndOrders();
        Customers.SetDatabaseName(FixtureFolder());
        // ORDER BY CUSTNO makes the visible records come in ascending number order, which is the
        // order the expected lists are written in.
        Customers.SQL() << "SELECT * FROM cust ORDER BY CUSTNO";
        Customers.Open();
    }

    // Sets the filter, then turns filtering on, then walks from First to Eof collecting CUSTNO as
    // text; after the first call filtering is already on, so each later filter applies as soon as
    // it is set.
    QStringList Selected(const QString &filter)
    {
        Customers.SetFilter(filter);
        Customers.SetFiltered(true);
        QStringList numbers;
        for (Customers.First(); !Customers.Eof(); Customers.Next())
            numbers << Customers.FieldByName("CUSTNO").AsString();
        // RecordCount must count only the records the filter lets through, not all five.
        EXPECT_EQ(Customers.RecordCount(), numbers.size()) << filter.toStdString();
        return numbers;
    }
};

} // namespace

TEST_F(FilterTest, FiltersSelectExactlyTheirRecords)
{
    const struct {
        QString Filter;
        QStringList Numbers;
    } cases[] = {
        {"CUSTNO=1221", {"1221"}},
        {"CUSTNO>1231", {"1351", "1354", "1356"}},
        {"CUSTNO<>1351", {"1221", "1231", "1354", "1356"}},
        {"CUSTNO <= 1231 OR CUSTNO >= 1356", {"1221", "1231", "1356"}},
        {"1231<CUSTNO AND NOT (CUSTNO = 1354)", {"1351", "1356"}},
        {"1351<=CUSTNO", {"1351", "1354", "1356"}}, // the constant on the left
        {"1231>=CUSTNO", {"1221", "1231"}},
        {"city = 'Kestrel Bay'", {"1221"}},
        {"CITY='Kingsmouth'", {"1351"}},                            // a blank in the value
        {"\"Customer Name\"='Northreef Divers O''Neil'", {"1354"}},     // a quote in the value
        {"\"Customer Name\"='Tom Sawyer = Diving AND more'", {"1356"}}, // an operator and a keyword
        {"CITY=''", {"1356"}},                                       // null text is empty
        {"CITY<>''", {"1221", "1231", "1351", "1354"}},
        {"SINCE='04/03/1988'", {"1221"}},                            // the settings' date format
        {"SINCE>'1989-12-31'", {"1231", "1354"}},                    // or ISO
        {"SINCE=''", {"1356"}},                                      // blank date
        {"CUSTNO='1231'", {"1231"}},                                 // a quoted number
        {"CITY>'K' AND CITY<'L'", {"1221", "1351"}},
        {"(CUSTNO=1221 OR CUSTNO=1231) AND CITY='Marrow Bay'", {"1231"}},
        {"CUSTNO=-5", {}},
    };
    // All cases run on one open query, and each replaces the filter before it.
    for (const auto &c : cases)
        EXPECT_EQ(Selected(c.Filter), c.Numbers) << c.Filter.toStdString();
}

TEST_F(FilterTest, FilterGoesOnAndOffWithoutReopening)
{
    // Moving off the first record shows that turning the filter on moves the cursor to the first
    // visible record (1351).
    Customers.Next();
    Customers.SetFilter("CUSTNO>1300");
    // A filter set while filtering is off leaves all five records visible.
    EXPECT_EQ(Customers.RecordCount(), 5); // not filtered yet
    Customers.SetFiltered(true);
    EXPECT_EQ(Customers.RecordCount(), 3);
    EXPECT_EQ(Customers.FieldByName("CUSTNO").AsString(), "1351"); // on the first visible record
    // No customer matches, so the query is at Eof and its fields read as null.
    Customers.SetFilter("CUSTNO=1");
    EXPECT_EQ(Customers.RecordCount(), 0);
    EXPECT_TRUE(Customers.Eof());
    EXPECT_TRUE(Customers.FieldByName("CUSTNO").IsNull());
    // Turning filtering off keeps the filter text, so it can be turned on again later.
    Customers.SetFiltered(false);
    EXPECT_EQ(Customers.RecordCount(), 5);
    EXPECT_EQ(Customers.Filter(), "CUSTNO=1");
    // A filter left set applies when the query is opened again.
    Customers.SetFilter("CUSTNO=1221");
    Customers.SetFiltered(true);
    Customers.Close();
    Customers.Open();
    EXPECT_EQ(Customers.RecordCount(), 1);
}

TEST_F(FilterTest, BadFiltersAreErrorsAndKeepTheOldFilter)
{
    // The starting filter shows three records (1351, 1354 and 1356), which each failed change must
    // leave in place.
    Customers.SetFilter("CUSTNO>1300");
    Customers.SetFiltered(true);
    const struct {
        const char *Filter;
        const char *Says;
    } cases[] = {
        {"NOSUCH=1", "field \"NOSUCH\" not found"},
        {"\"Customer\"='x'", "field \"Customer\" not found"},
        {"CUSTNO=", "a field or a value expected"},
        {"CUSTNO 1221", "comparison operator expected"},
        {"(CUSTNO=1221", "\")\" expected"},
        {"CITY='Kestrel Bay", "not closed"},
        {"CUSTNO=1 CITY='x'", "unexpected"},
        {"CUSTNO='abc'", "not a number for field \"CUSTNO\""},
        {"SINCE='tomorrow'", "not a date"},
        {"CUSTNO=1 # 2", "unexpected character"},
    };
    // Each bad filter must throw EDatabaseError whose message names both the problem and the
    // filter text.
    for (const auto &c : cases) {
        try {
            Customers.SetFilter(c.Filter);
            ADD_FAILURE() << "no error for " << c.Filter;
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(c.Says)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.Filter)) << e.Message().toStdString();
        }
        EXPECT_EQ(Customers.Filter(), "CUSTNO>1300");
        EXPECT_EQ(Customers.RecordCount(), 3);
    }
    Customers.SetFiltered(false);
    // While filtering is off the filter is only stored; the check happens when filtering is turned
    // on, which throws and leaves filtering off with all five records visible.
    Customers.SetFilter("NOSUCH=1"); // not checked while filtering is off
    EXPECT_THROW(Customers.SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(Customers.Filtered());
    EXPECT_EQ(Customers.RecordCount(), 5);
}

// Names are double-quoted when they hold a blank, a quote or a keyword, with inner quotes doubled;
// values are single-quoted unless they are plain numbers, so O'Neil becomes 'O''Neil' and "1 OR
// 1=1" stays one text value.
TEST(FilterText, NamesAndValuesCannotChangeTheFiltersMeaning)
{
    const struct {
        const char *Name, *Op, *Value, *Filter;
    } cases[] = {
        {"CUSTNO", ">", "1221", "CUSTNO>1221"},
        {"QTY", "<=", "10", "QTY<=10"},
        {"QTY", "=", "-7.25", "QTY=-7.25"},
        {"Customer No", "=", "1221", "\"Customer No\"=1221"},
        {"Say \"x\"", "=", "1", "\"Say \"\"x\"\"\"=1"},
        {"AND", "=", "1", "\"AND\"=1"},
        {"CITY", "=", "O'Neil", "CITY='O''Neil'"},
        {"CITY", "=", "1 OR 1=1", "CITY='1 OR 1=1'"},
        {"SINCE", "=", "04/03/1988", "SINCE='04/03/1988'"},
        {"CITY", "=", "", "CITY=''"},
        {"CODE", "=", "1e5", "CODE='1e5'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComparisonFilter(c.Name, c.Op, c.Value), QString(c.Filter));
}

// Raw values go through ComparisonFilter and the result is run through Selected, so quoting and
// matching are checked together.
TEST_F(FilterTest, BuiltFiltersSelectWhatTheyName)
{
    // Master values as the layer gives them, run through the builder, select the detail rows.
    const struct {
        const char *Field, *Op;
        QString Value;
        QStringList Numbers;
    } cases[] = {
        {"Customer Name", "=", "Northreef Divers O'Neil", {"1354"}},
        {"Customer Name", "=", "Tom Sawyer = Diving AND more", {"1356"}},
        {"CITY", "=", "Kingsmouth", {"1351"}},
        {"SINCE", "=", "04/12/1988", {"1351"}},
        {"CUSTNO", "<", "1351", {"1221", "1231"}},
        {"CITY", "=", "", {"1356"}},
        {"SINCE", "=", "", {"1356"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Selected(ComparisonFilter(c.Field, c.Op, c.Value)), c.Numbers) << c.Field;
}
