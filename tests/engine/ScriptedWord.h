// A stand-in for the word processor behind a real automation server in the test process. It
// does no document work: it keeps what the engine hands over (each stored macro's text, each
// batch, the form data file at each fill), plays the scan-form macro by writing the form scan
// file the test gives, writes a small document for each save line of a batch, and lets a test
// act when a batch runs (press Stop, for instance).
#pragma once

#include "AutoObject.h"
#include "MacroText.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <memory>

struct TScriptedWordState {
    QStringList Calls;                 // every call's member name, in order
    QMap<QString, QString> Stored;     // macro name -> the macro text the loader got
    QStringList StoredOrder;           // macro names in the order they were stored
    QStringList Batches;               // the text of every batch the go macro ran
    QList<QByteArray> DataFiles;       // the form data file at each batch that runs the fill
    QByteArray ScanFile;               // what the scan-form macro writes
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
        if (Runs(text, EngineMacros::ScanForm) && !FState->HoldScanFile)
            WriteBytes(Here("tmp.tmp"), FState->ScanFile);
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
