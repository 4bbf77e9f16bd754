#include "RunFrame.h"

#include "Exception.h"

#include "Query.h"

#include <QFileInfo>

void CheckBlankExists(const QString &Blank)
{
    if (!QFileInfo(Blank).isFile())
        throw Exception("The blank file \"" + Blank + "\" does not exist");
}

void CheckQueryOpen(const TQuery *Query, const QString &What)
{
    if (!Query || !Query->Active())
        throw Exception("The " + What + " is not open");
}
