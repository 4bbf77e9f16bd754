// Table names written as file names in the SQL of a folder database.
//
// SQL reads cust.db without quotes as table "db" of a database "cust"; a query over a folder
// means the file. So every bare name.db or name.dbf (outside quotes, strings and comments)
// that names a file of the folder is put in double quotes before the SQL runs. Nothing else in
// the text changes.
#pragma once

#include <QString>

QString QuoteTableFileNames(const QString &sql, const QString &folder);
