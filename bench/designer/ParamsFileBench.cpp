// How long the designer takes to write its INI files: "&Save" of a report parameters file
// (a master-detail report without SQL, columnar reports of three tables with 100 and with 1,000
// SQL lines each, written new and again over the file they left with the blank's name changed), and the close of the main window
// with the reopen list's capacity COUNT at 10 and at 8,000.
//
//     bench_params_file [--rounds N]
//
// Everything runs in a fresh temporary folder that is both the settings folder (MERVOLT_HOME)
// and the current folder ("Reopen.txt" lives there). Each figure is the best of N rounds
// (default 3).
#include "Application.h"
#include "IniFile.h"
#include "StringGrid.h"
#include "main.h"
#include "uFp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QStringList SqlText(int lines)
{
    QStringList sql;
    for (int i = 0; i < lines; ++i)
        sql << QString("  SELECT ORDERNO, CUSTNO, SALEDATE, AMOUNT_%1 FROM ORDERS WHERE ID > %1").arg(i);
    return sql;
}

double Best(int rounds, const std::function<void()> &prepare, const std::function<void()> &measured)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

void Flush()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A titled window holding a report of `kind` whose data rows carry `sqlLines` lines each.
TFp &ReportWindow(const QString &path, int kind, int tables, int sqlLines)
{
    NewParamsWindow();
    TFp &window = *Fp;
    window.SetTitle(path);
    window.SetIsNew(false);
    if (kind == rtColumnar) {
        window.rbT1->click();
        window.SetTableCount(tables);
    } else if (kind == rtMasterDetail) {
        window.rbT2->click();
    }
    const int rows = kind == rtMasterDetail ? 2 : tables;
    for (int r = 1; r <= rows; ++r) {
        window.sg1->SetCells(0, r, QString::number(r));
        window.sg1->SetCells(1, r, "DBDEMOS");
        window.sg1->SetCells(2, r, QString("table%1.db").arg(r));
        window.sg1->SetCells(4, r, "1");
        window.sg1->SetCells(5, r, "0");
        if (sqlLines > 0) {
            const QStringList sql = SqlText(sqlLines);
            window.sg1->SetRowLines(r, std::make_unique<QStringList>(sql));
            window.sg1->SetCells(3, r, sql.front());
        }
    }
    if (kind == rtMasterDetail) {
        window.sg1->SetCells(1, 4, "CUSTNO");
        window.sg1->SetCells(2, 4, "=");
        window.sg1->SetCells(3, 4, "CUSTNO");
    }
    window.PattNameEdit->setText("blank.doc");
    window.FileOutNameEdit->setText("result.doc");
    window.rb5->click();
    return window;
}

void SaveFigures(int rounds, const QString &folder)
{
    const struct {
        const char *name;
        int kind, tables, sqlLines;
    } reports[] = {
        {"master-detail, no SQL", rtMasterDetail, 2, 0},
        {"columnar, 3 tables x 100 SQL lines", rtColumnar, 3, 100},
        {"columnar, 3 tables x 1,000 SQL lines", rtColumnar, 3, 1000},
    };
    for (const auto &report : reports) {
        const QString path = folder + "/bench.rep";
        TFp &window = ReportWindow(path, report.kind, report.tables, report.sqlLines);
        const double fresh = Best(rounds, [&] { QFile::remove(path); }, [&] { window.SaveParams(); });
        int round = 0;
        const double over = Best(
            rounds, [&] { window.PattNameEdit->setText(QString("blank%1.doc").arg(++round)); },
            [&] { window.SaveParams(); });
        std::printf("save %-40s new file %8.3f s   over itself, one name changed %8.3f s   (%lld bytes)\n", report.name,
                    fresh, over, static_cast<long long>(QFileInfo(path).size()));
        window.SetModified(false);
        window.close();
        Flush();
    }
}

void CloseFigures(int rounds, const QString &folder)
{
    for (int count : {10, 8000}) {
        const QString reopen = folder + "/Reopen.txt";
        std::unique_ptr<TMainForm> main;
        const double seconds = Best(
            rounds,
            [&] {
                QFile::remove(reopen);
                TIniFile(reopen).WriteInteger("REOPEN", "COUNT", count);
                main = std::make_unique<TMainForm>(QStringList());
                main->show();
                Flush();
                for (int i = 0; i < 5; ++i)
                    main->AddToReopenList(folder + QString("/report%1.rep").arg(i));
            },
            [&] { main->close(); });
        main.reset();
        Flush();
        std::printf("close with COUNT=%-5d %8.3f s   (Reopen.txt %lld bytes)\n", count, seconds,
                    static_cast<long long>(QFileInfo(reopen).size()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    qputenv("MERVOLT_HOME", QFile::encodeName(folder.path()));
    QApplication qt(argc, argv);
    int rounds = 3;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());
    QDir::setCurrent(folder.path());
    TApplication app;
    app.SetTitle("Mervolt");
    {
        TMainForm main{QStringList()};
        main.show();
        Flush();
        SaveFigures(rounds, folder.path());
        main.hide();
    }
    Flush();
    CloseFigures(rounds, folder.path());
    return 0;
}
