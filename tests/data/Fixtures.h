// Small tables written by the tests into their own working folder: one of every field type in
// each format, and customers with orders for queries and filters.
#pragma once

#include "TableWriter.h"

#include <QString>

// The folder the fixtures go to (a subfolder of the test's working folder), created on use.
QString FixtureFolder();

// AllTypes.db: one field of every Paradox type; record 1 holds a value in each, record 2
// only its alpha and autoinc values. Returns the file's path.
QString WriteParadoxAllTypes();
// AllTypes.dbf with AllTypes.dbt: the dBASE types; record 1 holds values, record 2 blanks.
QString WriteDbaseAllTypes();

// cust.db (Paradox) and orders.dbf (dBASE) in FixtureFolder():
//   cust:   CUSTNO long, "Customer Name" alpha, CITY alpha, SINCE date
//   orders: ORDERNO N, CUSTNO N, ITEM C, QTY N, PAID L
void WriteCustomersAndOrders();

// The same customers as a table "cust" of an SQLite file; returns its path.
QString WriteSqliteCustomers();

// Writes [Aliases] NAME=path lines into aliases.ini of the test's settings folder.
void WriteAliases(const QList<QPair<QString, QString>> &aliases);
