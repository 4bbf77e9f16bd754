/*
 * Builds the test fixture that scripts run in. Both fake roots share one Calls list, so every
 * recorded call lands in CallsText in the order it was made. Run wraps, compiles and runs a body
 * each time. The constructor clears the engine's error log so LogText starts empty.
 */
#include "MacroTestSupport.h"

#include "MacroErrorLog.h"

TMacroFixture::TMacroFixture(bool lenient)
    : Calls(std::make_shared<QStringList>()),
      WordBasic(std::make_shared<TFakeObject>("", Calls, lenient)),
      Application(std::make_shared<TFakeObject>("", Calls, lenient))
{
    // Both roots answer Out with an empty value, so a script's Out line in either dialect is
    // recorded.
    WordBasic->Answer("Out", Variant());
    Application->Answer("Out", Variant());
    Engine.SetWordBasicRoot(WordBasic);
    Engine.SetApplicationRoot(Application);
    TMacroErrorLog(Engine.ErrorLogPath()).Clear();
}

QString TMacroFixture::Wrap(TMacroDialect dialect, const QString &body)
{
    return QString(dialect == TMacroDialect::WordBasic ? "Sub MAIN" : "Sub Test") + "\r\n" + body
        + "\r\nEnd Sub\r\n";
}

void TMacroFixture::Run(TMacroDialect dialect, const QString &body, const QString &name)
{
    Engine.Run(TMacroEngine::Compile(dialect, name, Wrap(dialect, body)));
}

QStringList TMacroFixture::LogText() const
{
    QStringList lines;
    for (const TMacroErrorEntry &e : TMacroErrorLog(Engine.ErrorLogPath()).Read())
        lines << QString("%1 %2").arg(e.Line).arg(MacroErrorKindName(e.Kind));
    return lines;
}

std::string GTestCaseName(const std::string &words)
{
    std::string name = words;
    for (char &c : name)
        if (!isalnum((unsigned char)c))
            c = '_';
    return name;
}
