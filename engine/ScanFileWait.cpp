/*
 * Checks the scan's result file once, without polling. A Stop seen after pending events are
 * handled wins over a missing file, and the probe opens the file only to show that it can be read.
 */
#include "ScanFileWait.h"

#include "Exception.h"
#include "MacroMachinery.h"
#include "QelMessg.h"

#include <QFile>
#include <QFileInfo>

bool WaitForScanFile(const QString &Path)
{
    ProcessMessages();
    if (StopFlag)
        return false;
    if (!QFileInfo(Path).isFile())
        throw Exception("The scan of the blank wrote no result file \"" + Path + "\"");
    QFile probe(Path);
    if (!probe.open(QIODevice::ReadOnly))
        throw Exception("The scan's result file \"" + Path + "\" cannot be read: " + probe.errorString());
    return true;
}
