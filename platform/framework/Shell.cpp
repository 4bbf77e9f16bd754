// The program is found first, so that "not found" is a plain false; QProcess then starts it
// detached, with the argument list as it is (no shell in between).
#include "Shell.h"
#include "UsualCpus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool IsExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString FindProgram(const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (name.contains('/'))
        return IsExecutableFile(name) ? QFileInfo(name).absoluteFilePath() : QString();
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (IsExecutableFile(beside))
        return beside;
    return QStandardPaths::findExecutable(name);
}

bool ShellExecute(const QString &program, const QStringList &arguments)
{
    const QString path = FindProgram(program);
    if (path.isEmpty())
        return false;
    qint64 pid = 0;
    if (!QProcess::startDetached(path, arguments, QString(), &pid))
        return false;
    GiveUsualCpus(pid);
    return true;
}
