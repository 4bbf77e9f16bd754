#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

QString TestBinDir()
{
    return QString(MERVOLT_BIN_DIR);
}

QString TestHome()
{
    return qEnvironmentVariable("MERVOLT_HOME");
}

QString TestWorkDir()
{
    return QDir::currentPath();
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}
