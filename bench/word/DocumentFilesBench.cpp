// How long loading and saving a document takes: for every RTF file named, the median over five
// runs of reading it into a document and of saving that document, with its size and length.
//
//     bench_document_files FILE...
#include "WordDocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    constexpr int Runs = 5;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        std::vector<double> loads, saves;
        int length = 0;
        for (int run = 0; run < Runs; ++run) {
            TWordDocument document;
            QElapsedTimer timer;
            timer.start();
            document.LoadFile(path);
            loads.push_back(timer.nsecsElapsed() / 1e9);
            length = document.Length();
            const QString out = QDir(folder.path()).filePath(QString("out%1.rtf").arg(run));
            timer.restart();
            document.SaveFile(out);
            saves.push_back(timer.nsecsElapsed() / 1e9);
        }
        std::printf("%s: %lld bytes, %d characters, load %.3f s, save %.3f s\n",
                    qPrintable(QFileInfo(path).fileName()), QFileInfo(path).size(), length,
                    Median(loads), Median(saves));
    }
    return 0;
}
