// Queries over folders of Paradox and dBASE files and over SQLite files; table names and
// aliases; the errors a database name, a table or SQL text can give.
#include "Fixtures.h"
#include "Query.h"
#include "Session.h"
#include "Table.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Every row of the query as "a|b|c" texts, walking it with First, Next and Eof.
QStringList Rows(TDataSet &q)
{
    // First rewinds the query, so the rows come from the start wherever the cursor was; Eof turns
    // true once Next passes the last record.
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << q.Fields(i).AsString();
        rows << values.join('|');
    }
    return rows;
}

// Runs one SQL text against the fixture folder and returns its rows, also checking that
// RecordCount equals the number of rows walked.
QStringList RunFolderQuery(const QString &sql)
{
    TQuery q;
    q.SetDatabaseName(FixtureFolder());
    q.SQL() << sql;
    q.Open();
    const QStringList rows = Rows(q);
    // A mismatch fails the case without stopping the test; the SQL text in the message names which
    // case it was.
    EXPECT_EQ(q.RecordCount(), rows.size()) << sql.toStdString();
    return rows;
}

class QueryTest : public ::testing::Test {
protected:
    // Rewrites cust.db and orders.dbf before each test, so a test that changes the working folder
    // or the aliases does not affect the next.
    void SetUp() override { WriteCustomersAndOrders(); }
};

} // namespace

TEST_F(QueryTest, SqlRunsOverFolderTables)
{
    // Tables are named quoted or bare, with or without extension and in any letter case; dates
    // print as MM/DD/YYYY but compare against ISO text; a query that matches nothing gives an
    // empty list.
    const struct {
        const char *Sql;
        QStringList Rows;
    } cases[] = {
        {"SELECT CUSTNO FROM \"cust.db\" WHERE CITY = 'Kestrel Bay'", {"1221"}},
        {"select CUSTNO from cust.db where \"Customer Name\" like '%Div%' order by CUSTNO desc",
         {"1356", "1354", "1351", "1221"}},
        {"SELECT DISTINCT ITEM FROM orders ORDER BY ITEM", {"Fins", "Mask", "Regulator", "Tank"}},
        {"SELECT c.\"Customer Name\", o.ITEM, o.QTY FROM cust c JOIN \"orders.dbf\" o ON o.CUSTNO = c.CUSTNO "
         "WHERE o.QTY >= 3 ORDER BY o.ORDERNO",
         {"Coral Lantern Divers|Tank|10", "Saltmarsh Divers|Fins|4", "Northreef Divers O'Neil|Mask|3"}},
        {"SELECT CUSTNO, SINCE FROM CUST.DB WHERE SINCE > '1989-01-01' ORDER BY SINCE",
         {"1231|01/15/1990", "1354|07/01/1995"}},
        {"SELECT COUNT(*) AS N, SUM(QTY) FROM orders WHERE PAID", {"3|13"}},
        {"SELECT CUSTNO FROM cust WHERE CUSTNO > 99999", {}},
    };
    // Each case compares the full row list, so the order of rows counts.
    for (const auto &c : cases)
        EXPECT_EQ(RunFolderQuery(c.Sql), c.Rows) << c.Sql;
}

TEST_F(QueryTest, FieldsOfAQueryKeepTheirTypesAndNames)
{
    TQuery q;
    q.SetDatabaseName(FixtureFolder());
    // Lines appended to SQL() join into one statement.
    q.SQL() << "SELECT o.CUSTNO, c.CUSTNO, c.SINCE, o.PAID, o.QTY * 2 AS TWICE" << "FROM orders o, cust c"
            << "WHERE o.CUSTNO = c.CUSTNO";
    q.Open();
    // A repeated column name gets a suffix ("CUSTNO", then "CUSTNO_1"), and a computed column
    // takes its AS name.
    EXPECT_EQ(q.FieldNames(), QStringList({"CUSTNO", "CUSTNO_1", "SINCE", "PAID", "TWICE"}));
    // Field lookup by name ignores letter case: "since" finds SINCE.
    EXPECT_EQ(q.FieldByName("since").DataType(), ftDate);
    EXPECT_EQ(q.FieldByName("PAID").DataType(), ftBoolean);
    EXPECT_EQ(q.FieldByName("PAID").AsString(), "True");
    EXPECT_EQ(q.Fields(0).DataType(), ftInteger);
    // Integer QTY times an integer constant stays ftInteger.
    EXPECT_EQ(q.FieldByName("TWICE").DataType(), ftInteger);
}

TEST_F(QueryTest, NavigationAndRecordCountAgree)
{
    TQuery q;
    q.SetDatabaseName(FixtureFolder());
    q.SQL() << "SELECT ORDERNO FROM orders ORDER BY ORDERNO";
    q.Open();
    // ASSERT, because the navigation steps below assume six records, 1001 to 1006.
    ASSERT_EQ(q.RecordCount(), 6);
    EXPECT_EQ(q.Fields(0).AsString(), "1001");
    // Five steps from the first record reach the sixth, 1006, with Eof still false.
    for (int i = 0; i < 5; ++i)
        q.Next();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString(), "1006");
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString(), "1006"); // the cursor stays on the last record
    q.First();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsString(), "1001");
    // Close clears Active, sets Eof and makes RecordCount 0; SetActive(true) reopens with the same
    // SQL and gives 6 again.
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    q.SetActive(true);
    EXPECT_EQ(q.RecordCount(), 6);
}

TEST_F(QueryTest, AliasesNameFoldersAndSqliteFiles)
{
    const QString sqlite = WriteSqliteCustomers();
    QDir().mkpath(TestHome() + "/relative");
    WriteAliases({{"Tables", FixtureFolder()}, {"CUSTDB", sqlite}, {"alpha", "relative"}});
    // Alias names come back sorted regardless of case ("alpha", "CUSTDB", "Tables"), and lookups
    // ignore case ("tables", "custdb", "TABLES").
    EXPECT_EQ(TSession::Default().AliasNames(), QStringList({"alpha", "CUSTDB", "Tables"}));
    // A folder alias lists its table files with extensions; an SQLite alias lists its table names.
    EXPECT_EQ(TSession::Default().TableNames("tables"), QStringList({"cust.db", "orders.dbf"}));
    EXPECT_EQ(TSession::Default().TableNames("CUSTDB"), QStringList({"cust", "empty_one"}));
    // A relative alias path such as "relative" resolves against TestHome().
    EXPECT_EQ(TSession::Default().FindDatabase("alpha").Path, TestHome() + "/relative");

    TQuery folder;
    folder.SetDatabaseName("TABLES");
    folder.SQL() << "SELECT \"Customer Name\" FROM cust WHERE CUSTNO = 1231";
    folder.Open();
    EXPECT_EQ(Rows(folder), QStringList({"Harbour Fin"}));

    TQuery q;
    q.SetDatabaseName("custdb");
    q.SQL() << "SELECT * FROM cust ORDER BY CUSTNO";
    q.Open();
    // NULL values in the SQLite table print as empty strings, so the third row ends in four empty
    // fields.
    EXPECT_EQ(Rows(q), QStringList({"1221|Coral Lantern Divers|Kestrel Bay|04/03/1988|0.5|True",
                                     "1231|Harbour Fin|Marrow Bay|01/15/1990|2|False", "1351|Saltmarsh Divers||||"}));
    const TFieldType types[] = {ftInteger, ftString, ftString, ftDate, ftFloat, ftBoolean};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FieldTypeName(q.Fields(i).DataType()), FieldTypeName(types[i]));

    // TTable also opens a table of an SQLite alias by its bare name.
    TTable t;
    t.SetDatabaseName("CUSTDB");
    t.SetTableName("cust");
    t.Open();
    EXPECT_EQ(t.FieldCount(), 6);
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(QueryTest, EmptyDatabaseNameIsTheCurrentFolder)
{
    // Changes the process's current folder; a table with no database name resolves against it, and
    // "orders" finds orders.dbf.
    QDir::setCurrent(FixtureFolder());
    TTable t;
    t.SetTableName("orders");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_EQ(t.FieldCount(), 5);
}

TEST_F(QueryTest, FailuresNameWhatFailed)
{
    // One alias points at a missing folder, the other at a file that is not SQLite, for the cases
    // below.
    WriteAliases({{"Gone", TestHome() + "/no-such-folder"}, {"NotSql", FixtureFolder() + "/cust.db"}});
    const struct {
        QString Database;
        QString Sql;
        QStringList Says;
    } cases[] = {
        {"Nobody", "SELECT 1", {"Unknown database \"Nobody\"", "aliases.ini"}},
        {"/no/such/folder", "SELECT 1", {"/no/such/folder", "does not exist"}},
        {"Gone", "SELECT 1", {"Alias \"Gone\"", "no-such-folder", "does not exist"}},
        {"NotSql", "SELECT 1", {"cust.db", "neither a folder nor an SQLite database"}},
        {FixtureFolder(), "SELECT * FROM missing", {"Table \"missing\" not found", FixtureFolder()}},
        {FixtureFolder(), "SELECT * FROM \"cust.dbf\"", {"Table \"cust.dbf\" not found"}},
        {FixtureFolder(), "SELEC * FROM cust", {"Error in SQL", "syntax error"}},
        {FixtureFolder(), "SELECT NOPE FROM cust", {"Error in SQL", "no such column: NOPE"}},
        {FixtureFolder(), "SELECT 1; DELETE FROM cust", {"only one statement"}},
        {FixtureFolder(), "CREATE TABLE x (a)", {"returns no records"}},
        {FixtureFolder(), "  ", {"has no SQL text"}},
    };
    // Every case must make Open throw EDatabaseError whose message contains each listed part, and
    // must leave the query inactive.
    for (const auto &c : cases) {
        TQuery q;
        q.SetDatabaseName(c.Database);
        q.SQL() << c.Sql;
        try {
            q.Open();
            // Reached only when Open raised nothing.
            ADD_FAILURE() << "no error for " << c.Sql.toStdString() << " on " << c.Database.toStdString();
        } catch (const EDatabaseError &e) {
            for (const QString &part : c.Says)
                EXPECT_TRUE(e.Message().contains(part)) << e.Message().toStdString() << " lacks " << part.toStdString();
        }
        EXPECT_FALSE(q.Active());
    }
    TTable t;
    t.SetDatabaseName(FixtureFolder());
    t.SetTableName("nothing.db");
    EXPECT_THROW(t.Open(), EDatabaseError);
}

TEST_F(QueryTest, FieldLookupErrorsNameTheField)
{
    TQuery q;
    q.SetDatabaseName(FixtureFolder());
    q.SQL() << "SELECT CUSTNO FROM cust";
    q.Open();
    // FieldByName returns the very field object that Fields(0) returns, not a copy.
    EXPECT_EQ(&q.FieldByName("custno"), &q.Fields(0));
    try {
        q.FieldByName("NAME");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("\"NAME\"")) << e.Message().toStdString();
    }
    // An index past the last field throws EDatabaseError.
    EXPECT_THROW(q.Fields(1), EDatabaseError);
    EXPECT_THROW(q.SetDatabaseName("elsewhere"), EDatabaseError); // not while open
}
