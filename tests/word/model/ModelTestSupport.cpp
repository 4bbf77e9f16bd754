/*
 * Implements the TModelTest fixture: SetUp points the macro engine's error log at a file in the
 * test's work folder, and TearDown reads that file and adds one failure per entry still in it, so
 * a test that expects errors has to empty the log first with TakeErrors. Open writes an RTF blank
 * to disk and opens it through TWordApp, and Sel and Text read whichever document is active. WB
 * sends a command to the WordBasic object, and RunBody wraps lines into a macro of either dialect
 * and runs it from the normal template.
 */
#include "ModelTestSupport.h"

#include "MacroEngine.h"
#include "MacroStore.h"
#include "TestSupport.h"

#include <QDir>

const char *DialectName(TMacroDialect dialect)
{
    return dialect == TMacroDialect::WordBasic ? "WordBasic" : "VBA";
}

void TModelTest::SetUp()
{
    App.MacroEngine().SetErrorLogPath(LogPath());
}

void TModelTest::TearDown()
{
    for (const TMacroErrorEntry &e : TMacroErrorLog(LogPath()).Read())
        ADD_FAILURE() << "logged: " << qPrintable(TMacroErrorLog::FormatLine(e));
}

QString TModelTest::LogPath() const
{
    return QDir(TestWorkDir()).absoluteFilePath("model-errors.log");
}

THostDocument &TModelTest::Open(const QByteArray &rtf, const QString &name)
{
    const QString path = QDir(TestWorkDir()).absoluteFilePath(name);
    WriteBytes(path, rtf);
    return *App.OpenDocument(path);
}

THostDocument &TModelTest::Active()
{
    return *App.RequireActiveDocument();
}

TAutoObjectPtr TModelTest::Selection() const
{
    return App.ApplicationObject()->Get("Selection").ToObject();
}

Variant TModelTest::WB(const QString &command, const TCallArgs &args) const
{
    return Basic()->Call(command, args);
}

TRange TModelTest::Sel()
{
    return Active().Selection();
}

void TModelTest::Select(int start, int end)
{
    // Selecting goes through WordBasic's SetSelRange, so start and end are the same character
    // positions that Sel reports.
    WB("SetSelRange", {start, end});
}

QString TModelTest::Text()
{
    return Active().Model().Text();
}

void TModelTest::RunBody(TMacroDialect dialect, const QStringList &lines)
{
    const QString head = dialect == TMacroDialect::WordBasic ? "Sub MAIN" : "Sub body";
    // "On Error Resume Next" comes right after the Sub line so that a failing line does not stop
    // the lines behind it; lines are joined with CR LF.
    const QString text = (QStringList{head, "On Error Resume Next"} + lines + QStringList{"End Sub"}).join("\r\n");
    if (dialect == TMacroDialect::WordBasic) {
        App.NormalTemplate().SetMacro("body", text);
        App.RunWordBasicMacro("body");
        return;
    }
    TMacroStore &store = App.NormalTemplate();
    // Any BodyModule left by an earlier call is removed first, so only one module of that name
    // exists and BodyModule.body runs this call's lines.
    if (const TVbaComponentPtr old = store.FindComponent(u"BodyModule"))
        store.RemoveComponent(old);
    const TVbaComponentPtr component = store.AddComponent();
    store.RenameComponent(component, "BodyModule");
    store.AppendCode(component, text);
    App.RunMacro("BodyModule.body");
}

QList<TMacroErrorEntry> TModelTest::TakeErrors()
{
    const TMacroErrorLog log(LogPath());
    const QList<TMacroErrorEntry> entries = log.Read();
    // Clearing after reading means TearDown sees only errors logged after this call.
    log.Clear();
    return entries;
}
