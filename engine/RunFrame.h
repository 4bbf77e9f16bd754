// What the report runs share before the word processor is touched: the checks that refuse a run
// whose blank is missing, so that nothing is opened, written or saved for it.
#pragma once

#include <QString>

class TQuery;

// Throws Exception "The blank file "<path>" does not exist" when Blank is not an existing file.
void CheckBlankExists(const QString &Blank);
// Throws Exception "The <what> is not open" when the run has no open query.
void CheckQueryOpen(const TQuery *Query, const QString &What);
