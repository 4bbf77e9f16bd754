// A stand-in for the word processor behind a real automation server in the test process. It
// does no document work: it keeps what the engine hands over (each stored macro's text, each
// batch, the data files at each fill), plays the scan macros by writing the scan files the test
// gives, writes a small document for each save line of a batch, and lets a test act when a batch
// runs (press Stop, for instance).
#pragma once

#include "AutoObject.h"
#include "AutoServer.h"
#include "MacroText.h"
#include "TestSupport.h"
#include "QelMessg.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

struct TScriptedWordState {
    QStringList Calls;                 // every call's member name, in order
    QMap<QString, QString> Stored;     // macro name -> the macro text the loader got
    QStringList StoredOrder;           // macro names in the order they were stored
    QStringList Batches;               // the text of every batch the go macro ran
    QList<QByteArray> DataFiles;       // the form data file at each batch that runs the fill
    QByteArray ScanFile;               // what the scan-form macro writes
    QByteArray TableScanFile;          // what the scan-table macro writes
    QList<QByteArray> TableDataFiles;  // the table data file at each batch that fills or deletes a table
    bool HoldScanFile = false;         // the scan-form macro writes nothing
    bool WordBasic = false;
    std::function<void(int batch, const QString &text)> OnBatch;
};

class TScriptedWord : public TAutoObject {
public:
    explicit TScriptedWord(std::shared_ptr<TScriptedWordState> state) : FState(std::move(state)) {}

    QString ClassName() const override { return "ScriptedWord"; }

    Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) override
    {
        FState->Calls << name;
        QString macro;
        if (name.compare("Run", Qt::CaseInsensitive) == 0)
            macro = args.Get("Macroname").ToString().section('.', -1);
        else if (name.compare("ToolsMacro", Qt::CaseInsensitive) == 0 && args.Get("Run").ToBool())
            macro = args.Get("Name").ToString();
        if (!macro.isEmpty())
            RunMacro(macro);
        if (name.compare("Count", Qt::CaseInsensitive) == 0)
            return Variant(1);
        static const QStringList objects{"NormalTemplate", "VBProject", "VBComponents", "Item", "CodeModule", "Documents"};
        for (const QString &o : objects)
            if (name.compare(o, Qt::CaseInsensitive) == 0 && kind != TInvokeKind::PropertyPut)
                return Variant(TAutoObjectPtr(std::make_shared<TScriptedWord>(FState)));
        return Variant();
    }

private:
    std::shared_ptr<TScriptedWordState> FState;

    static QString Here(const QString &name) { return QDir::current().filePath(name); }
    static QByteArray ReadIfThere(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    bool Runs(const QString &batch, const TMacroIdentity &id) const
    {
        return batch.split("\r\n").contains(RunMacroLine(FState->WordBasic, id.MacroName, id.ModuleName));
    }

    void RunMacro(const QString &macro)
    {
        const QString text = QString::fromLatin1(ReadIfThere(Here("mervolt.txt")));
        if (macro == EngineMacros::Load.MacroName) {
            const QString name = QString::fromLatin1(ReadIfThere(Here("mervoltd.mdt"))).section("\r\n", 0, 0);
            FState->Stored[name] = text;
            FState->StoredOrder << name;
            return;
        }
        if (macro != EngineMacros::Go.MacroName)
            return;
        FState->Batches << text;
        if (Runs(text, EngineMacros::FillForm))
            FState->DataFiles << ReadIfThere(Here("mervolt.mdt"));
        if (Runs(text, EngineMacros::FillTable) || Runs(text, EngineMacros::DeleteTable))
            FState->TableDataFiles << ReadIfThere(Here("mervoltt.mdt"));
        if (Runs(text, EngineMacros::ScanForm) && !FState->HoldScanFile)
            WriteBytes(Here("tmp.tmp"), FState->ScanFile);
        if (Runs(text, EngineMacros::ScanTable))
            WriteBytes(Here("tmpt.tmp"), FState->TableScanFile);
        static const QRegularExpression save("(?:FileSaveAs\\(|SaveAs FileName:=)\"([^\"]+)\"");
        for (const QString &line : text.split("\r\n")) {
            const QRegularExpressionMatch m = save.match(line);
            if (m.hasMatch())
                WriteBytes(m.captured(1), "{\\rtf1 saved\\par}");
        }
        if (FState->OnBatch)
            FState->OnBatch(int(FState->Batches.size()), text);
    }
};

// Sets the file's modification time, so that a blank is older than any scan cache a run writes.
inline void SetModified(const QString &path, qint64 seconds)
{
    const timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A batch's own lines, without the wrapping the machinery adds.
inline QStringList BodyOf(const QString &batch)
{
    QStringList lines = batch.split("\r\n");
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(2, lines.size() - 3);
}

// Serves a scripted word processor of the state's dialect under its ProgID, the other switched
// off in the test's registry, so that the engine's connect finds it and starts nothing.
inline std::unique_ptr<TAutoServer> ServeScriptedWord(const std::shared_ptr<TScriptedWordState> &state)
{
    const bool wb = state->WordBasic;
    WriteTextLines(QDir(TestHome()).filePath("registry.ini"),
                   {"[Word.Application]", QString("Enabled=%1").arg(wb ? 0 : 1), "Command=/nonexistent/wordhost",
                    "[Word.Basic]", QString("Enabled=%1").arg(wb ? 1 : 0), "Command=/nonexistent/wordhost"});
    auto server = std::make_unique<TAutoServer>(QStringList{wb ? "Word.Basic" : "Word.Application"},
                                                [state](const QString &) { return std::make_shared<TScriptedWord>(state); });
    EXPECT_EQ(server->Listen().size(), 1);
    return server;
}

// The first batch (the one that ends with the scan) is followed by "Stop" a moment later, while
// the engine waits for the scan file that a held scan never writes.
inline void PressStopWhileTheFirstScanIsAwaited(TScriptedWordState &State)
{
    State.OnBatch = [](int batch, const QString &) {
        if (batch == 1 && MessgForm)
            MessgForm->CancelBitBtnClick();
    };
}
