#include "RunFrame.h"

#include "Exception.h"

#include <QFileInfo>

void CheckBlankExists(const QString &Blank)
{
    if (!QFileInfo(Blank).isFile())
        throw Exception("The blank file \"" + Blank + "\" does not exist");
}
