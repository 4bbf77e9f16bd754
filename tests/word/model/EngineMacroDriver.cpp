/*
 * Runs the engine's macro texts in a wordhost through a single automation root object, chosen by
 * dialect. The constructor maps each file token to a path in the test's folder. Text picks the
 * macro for a key and the driver's dialect, then substitutes the tokens. Run stores that text and
 * starts it. Tokens are read only at Run time, so SetToken must be called before Run. The document
 * helpers make the dialect's own calls on the same root object.
 */
#include "EngineMacroDriver.h"

#include "GeneratedMacroTexts.h"
#include "MacroErrorLog.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "WordHostFixture.h"

#include <QDir>
#include <gtest/gtest.h>

QString WorkPath(const QString &name)
{
    return QDir(TestWorkDir()).absoluteFilePath(name);
}

TEngineMacroDriver::TEngineMacroDriver(TMacroDialect dialect)
    : FDialect(dialect), FRoot(Word(dialect == TMacroDialect::WordBasic ? "Word.Basic" : "Word.Application"))
{
    // Each path token maps to a fixed file name in the test's folder; SetToken can overwrite any
    // of them.
    FTokens["{LoaderRequest}"] = WorkPath("mervoltd.mdt");
    FTokens["{MacroText}"] = WorkPath("mervolt.txt");
    FTokens["{FormScan}"] = WorkPath("tmp.tmp");
    FTokens["{FormData}"] = WorkPath("mervolt.mdt");
    FTokens["{TableScan}"] = WorkPath("tmpt.tmp");
    FTokens["{TableData}"] = WorkPath("mervoltt.mdt");
    FTokens["{Blank}"] = WorkPath("blank.rtf");
    FTokens["{Out}"] = WorkPath("out.rtf");
}

QString TEngineMacroDriver::Text(const QString &key) const
{
    for (const TMacroTextToRun &t : MacroTextsToRun()) {
        if (key != t.Name || t.Dialect != FDialect)
            continue;
        QString text = t.Text;
        // Every occurrence of each token is replaced, visiting tokens in the QMap's sorted key
        // order.
        for (auto it = FTokens.cbegin(); it != FTokens.cend(); ++it)
            text.replace(it.key(), it.value());
        return text;
    }
    // An unknown key, or one with no text in this dialect, records a non-fatal failure and yields
    // an empty text.
    ADD_FAILURE() << "no engine macro \"" << key.toStdString() << "\"";
    return QString();
}

void TEngineMacroDriver::Run(const QString &key)
{
    const QString text = Text(key);
    if (IsWordBasic()) {
        // The macro name drops spaces and commas, so "scan form" becomes "mscanform".
        const QString name = "m" + QString(key).remove(' ').remove(',');
        FRoot->Call("ToolsMacro", Named({{"Name", name}, {"Run", false}, {"Edit", true}, {"Show", 3}}));
        FRoot->Call("EditSelectAll");
        FRoot->Call("EditClear");
        // Empty lines, including the one after a trailing CRLF, are skipped; each other line is
        // typed ending in a bare CR.
        for (const QString &line : text.split("\r\n")) {
            if (!line.isEmpty())
                FRoot->Call("Insert", {line + "\r"});
        }
        FRoot->Call("FileClose", {1});
        FRoot->Call("ToolsMacro", Named({{"Name", name}, {"Run", true}, {"Edit", false}, {"Show", 3}}));
        return;
    }
    // The procedure is the second space-separated word of the first line, so "Sub ScanForm" gives
    // "ScanForm".
    const QString procedure = text.section("\r\n", 0, 0).section(' ', 1, 1);
    // The counter gives each run a new module name (Test1Module, Test2Module), so repeated runs
    // never reuse a name.
    const QString module = QString("Test%1Module").arg(++FModules);
    const QString file = WorkPath("module.txt");
    WriteTextLines(file, text.split("\r\n"));
    const TAutoObjectPtr components =
        FRoot->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()->Get("VBComponents").ToObject();
    const TAutoObjectPtr component = components->Call("Add", Named({{"ComponentType", 1}})).ToObject();
    component->Set("Name", module);
    component->Get("CodeModule").ToObject()->Call("AddFromFile", {file});
    FRoot->Call("Run", Named({{"MacroName", module + "." + procedure}}));
}

void TEngineMacroDriver::Open(const QString &path)
{
    if (IsWordBasic())
        FRoot->Call("FileOpen", Named({{"Name", path}}));
    else
        FRoot->Get("Documents").ToObject()->Call("Open", Named({{"FileName", path}}));
}

void TEngineMacroDriver::NewDocument()
{
    if (IsWordBasic())
        FRoot->Call("FileNewDefault");
    else
        FRoot->Get("Documents").ToObject()->Call("Add");
}

void TEngineMacroDriver::SaveAs(const QString &path)
{
    if (IsWordBasic())
        FRoot->Call("FileSaveAs", {path, 0});
    else
        FRoot->Get("ActiveDocument").ToObject()->Call("SaveAs", Named({{"FileName", path}}));
}

void TEngineMacroDriver::CloseWithoutSaving()
{
    if (IsWordBasic())
        FRoot->Call("FileClose", {2});
    else
        FRoot->Get("ActiveDocument").ToObject()->Call("Close", Named({{"SaveChanges", 0}}));
}

// The file is overwritten if it exists, then loaded into a new, separate TWordDocument.
std::unique_ptr<TWordDocument> TEngineMacroDriver::Result(const QString &name)
{
    SaveAs(WorkPath(name));
    auto document = std::make_unique<TWordDocument>();
    document->LoadFile(WorkPath(name));
    return document;
}

QStringList TakeLoggedErrors()
{
    const TMacroErrorLog log;
    QStringList lines;
    for (const TMacroErrorEntry &e : log.Read())
        lines << TMacroErrorLog::FormatLine(e);
    // Clearing the log after reading means the next call reports only errors logged later.
    log.Clear();
    return lines;
}
