// A document's whole model as text, for tests that compare two documents: every paragraph with
// its container, formats and runs, every table with its cells' formats, the bookmarks, fields
// and code page. Two documents that look the same give the same description.
#pragma once

#include <QString>

class TWordDocument;
struct TCharFormat;

QString DescribeDocument(const TWordDocument &document);
QString DescribeFormat(const TCharFormat &format);
