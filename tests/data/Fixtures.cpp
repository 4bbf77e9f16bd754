/*
 * Writes the table files that the data tests read into a work folder: a Paradox and a dBASE table
 * holding every field type, a Paradox customers table with a dBASE orders table, an SQLite
 * customers database, and an aliases file. Each writer rebuilds its file from constant rows, so a
 * test can call it again before each use without seeing another test's changes. Rows list their
 * values in field order, and an empty `{}` entry is a value the tests read back as null.
 */
#include "Fixtures.h"

#include "TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <sqlite3.h>
#include <stdexcept>

QString FixtureFolder()
{
    // mkpath succeeds when the folder already exists, so every caller can go through here instead
    // of creating the folder first.
    const QString folder = TestWorkDir() + "/tables";
    QDir().mkpath(folder);
    return folder;
}

QString WriteParadoxAllTypes()
{
    const QString path = FixtureFolder() + "/AllTypes.db";
    // Each field gives a name, a type letter and, where the type needs them, a size and decimals;
    // Bcd's trailing 2 gives the two places that read back as "123.45".
    const QList<TWriteField> fields = {
        {"Alpha", 'A', 20},    {"Number", 'N'},       {"Money", '$'},     {"Short", 'S'},
        {"Long", 'I'},         {"Date", 'D'},         {"Time", 'T'},      {"Stamp", '@'},
        {"Logical", 'L'},      {"Memo", 'M', 15},     {"FmtMemo", 'F', 15}, {"Graphic", 'G', 20},
        {"Ole", 'O', 20},      {"Binary", 'B', 20},   {"Bytes", 'Y', 8},  {"Bcd", '#', 0, 2},
        {"Auto", '+'},
    };
    const QDate day(2024, 2, 29);
    const QTime time(13, 5, 7);
    // The second record sets only Alpha ("Blank") and Auto (2); every other entry is empty, which
    // is the null record 2 that the type tests expect.
    const QList<TWriteRecord> records = {
        {QString("Say \"hi\""), 1.5, 12.25, -3, 100000, day, time, QDateTime(day, time), true,
         QString("Line one\r\nLine two, longer than the leader"), QString("fmt"), QByteArray("GIF89a"),
         QByteArray("OLE"), QByteArray("\x01\x02\x03"), QByteArray("ABCDEFGH"), 123.45, 1},
        {QString("Blank"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 2},
    };
    WriteParadoxTable(path, fields, records);
    return path;
}

QString WriteDbaseAllTypes()
{
    const QString path = FixtureFolder() + "/AllTypes.dbf";
    const QList<TWriteField> fields = {
        {"NAME", 'C', 20},  {"SHORTN", 'N', 4}, {"LONGN", 'N', 9}, {"BIGN", 'N', 12},
        {"PRICE", 'N', 10, 2}, {"RATIO", 'F', 12, 4}, {"BORN", 'D'}, {"ACTIVE", 'L'},
        {"NOTES", 'M'},
    };
    // An all-empty second record gives a null in every dBASE column, so the type tests can check
    // null reading for each field.
    const QList<TWriteRecord> records = {
        {QString("Zoë \"Z\""), -12, 123456789, 12345678901.0, 7.5, 0.125, QDate(1999, 12, 31), false,
         QString("First line\r\nSecond line")},
        {{}, {}, {}, {}, {}, {}, {}, {}, {}},
    };
    WriteDbaseTable(path, fields, records);
    return path;
}

void WriteCustomersAndOrders()
{
    // Customer 1356 has no city and no date, which the filter tests select with CITY='' and
    // SINCE=''; the names holding a quote, an "=" and AND check the filter quoting.
    WriteParadoxTable(FixtureFolder() + "/cust.db",
                      {{"CUSTNO", 'I'}, {"Customer Name", 'A', 30}, {"CITY", 'A', 20}, {"SINCE", 'D'}},
                      {
                          {1221, QString("Coral Lantern Divers"), QString("Kestrel Bay"), QDate(1988, 4, 3)},
                          {1231, QString("Harbour Fin"), QString("Marrow Bay"), QDate(1990, 1, 15)},
                          {1351, QString("Saltmarsh Divers"), QString("Kingsmouth"), QDate(1988, 4, 12)},
                          {1354, QString("Northreef Divers O'Neil"), QString("Greyhaven"), QDate(1995, 7, 1)},
                          {1356, QString("Tom Sawyer = Diving AND more"), {}, {}},
                      });
    // Orders refer to customer numbers from cust.db, and order 1006 leaves PAID empty, so a
    // logical field holds a null.
    WriteDbaseTable(FixtureFolder() + "/orders.dbf",
                    {{"ORDERNO", 'N', 6}, {"CUSTNO", 'N', 6}, {"ITEM", 'C', 20}, {"QTY", 'N', 4}, {"PAID", 'L'}},
                    {
                        {1001, 1221, QString("Fins"), 2, true},
                        {1002, 1231, QString("Mask"), 1, false},
                        {1003, 1221, QString("Tank"), 10, true},
                        {1004, 1351, QString("Fins"), 4, false},
                        {1005, 1221, QString("Regulator"), 1, true},
                        {1006, 1354, QString("Mask"), 3, {}},
                    });
}

QString WriteSqliteCustomers()
{
    const QString path = TestWorkDir() + "/customers.sqlite";
    // The old file is removed first because CREATE TABLE would fail on a table that already
    // exists.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the SQLite fixture");
    const char *sql =
        "CREATE TABLE cust (CUSTNO INTEGER, \"Customer Name\" VARCHAR(30), CITY TEXT, SINCE DATE, RATE REAL, VIP BOOLEAN);"
        "INSERT INTO cust VALUES (1221, 'Coral Lantern Divers', 'Kestrel Bay', '1988-04-03', 0.5, 1);"
        "INSERT INTO cust VALUES (1231, 'Harbour Fin', 'Marrow Bay', '1990-01-15', 2, 0);"
        "INSERT INTO cust VALUES (1351, 'Saltmarsh Divers', NULL, NULL, NULL, NULL);"
        "CREATE TABLE empty_one (X INTEGER);";
    // sqlite3_exec runs the statements in order and stops at the first error; the handle is closed
    // before rc is checked, so it is released on both paths.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot fill the SQLite fixture");
    return path;
}

void WriteAliases(const QList<QPair<QString, QString>> &aliases)
{
    // An INI section whose lines are name=value pairs ending in CRLF, written into TestHome.
    QByteArray text = "[Aliases]\r\n";
    for (const auto &a : aliases)
        text += (a.first + '=' + a.second).toUtf8() + "\r\n";
    WriteBytes(TestHome() + "/aliases.ini", text);
}
