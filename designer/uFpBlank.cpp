// The blank builder: the window's parameters checked, the word processor shown with the blank
// open in it (made when there is none), and the insert window of the report kind beside it.
#include "uFp.h"

#include "Insert.h"
#include "InsertMD.h"
#include "InsertT.h"
#include "MessageBoxes.h"
#include "WordObj.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// A name given without an extension that no file has exactly: the file of that name with an
// extension, the ".doc" one first, else the first in name order; empty when there is none.
QString FileWithExtension(const QString &Path)
{
    const QFileInfo info(Path);
    const QStringList found = info.dir().entryList({info.fileName() + ".*"}, QDir::Files | QDir::CaseSensitive,
                                                   QDir::Name);
    if (found.isEmpty())
        return QString();
    QString chosen = found.front();
    for (const QString &name : found)
        if (name.compare(info.fileName() + ".doc", Qt::CaseInsensitive) == 0)
            chosen = name;
    return info.dir().filePath(chosen);
}

} // namespace

void TFp::BuildBlank()
{
    if (!CheckParams(true)) {
        MessageBeep(0);
        return;
    }
    const QString given = PattNameEdit->text();
    if (given.isEmpty()) {
        MessageBeep(0);
        return;
    }
    TBusyScope busy(*this);
    ConnectWordObj();
    ShowWordMaximized();
    QString blank = given;
    if (!blank.contains('/')) {
        blank = QDir::currentPath() + "/" + blank;
        SetEditText(PattNameEdit, blank);
    }
    // A name without an extension passes the check when a file of that name with one exists:
    // that file is the blank, never an empty document saved beside or over it.
    if (!QFileInfo(blank).isFile() && !given.contains('.')) {
        const QString withExtension = FileWithExtension(blank);
        if (!withExtension.isEmpty()) {
            blank = withExtension;
            SetEditText(PattNameEdit, blank);
        }
    }
    if (QFileInfo(blank).isFile())
        OpenWordDocument(blank);
    else
        MakeWordDocument(blank);
    switch (FKind) {
    case rtForm: ShowInsertFieldWindow(sg1); break;
    case rtColumnar: ShowInsertTableWindow(sg1); break;
    case rtMasterDetail: ShowInsertMasterDetailWindow(sg1); break;
    default: ShowMessage("Unknowen blank type"); break;
    }
}
