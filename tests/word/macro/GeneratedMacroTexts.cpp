/*
 * Produces the full text of each macro that the engine generates, passing path tokens in braces
 * instead of real paths so that tests can fill them in later. A map links each case name to a
 * generator call. GeneratedMacroText sets the engine globals UseWordBasic, WordVisible and
 * OutputHasContent for the chosen dialect through a guard that puts them back afterwards, then
 * joins the lines with CRLF. MacroTextsToRun builds its list once, taking the generated text where
 * a generator exists and the stored text from EngineMacroTexts otherwise.
 */
#include "GeneratedMacroTexts.h"

#include "DocumentLines.h"
#include "FieldPlaceholders.h"
#include "MacroMachinery.h"
#include "MacroText.h"
#include "TableMacros.h"

#include "Font.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <map>

namespace {

// The fill and delete generators are all given this one fixed font.
TFont ReferenceFont()
{
    TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    font.SetColor(clRed);
    font.SetStyle(fsBold | fsUnderline);
    return font;
}

// The engine's state that the generators read, set for one text and put back after it.
struct TGeneratorState {
    // The current global values are saved in the initializer list before the body overwrites them.
    // The destructor restores them, even when a generator throws.
    TGeneratorState(bool wordBasic, bool wordVisible, bool outputHasContent)
        : FWordBasic(UseWordBasic), FWordVisible(WordVisible), FOutputHasContent(OutputHasContent)
    {
        UseWordBasic = wordBasic;
        WordVisible = wordVisible;
        OutputHasContent = outputHasContent;
    }
    ~TGeneratorState()
    {
        UseWordBasic = FWordBasic;
        WordVisible = FWordVisible;
        OutputHasContent = FOutputHasContent;
    }
    TGeneratorState(const TGeneratorState &) = delete;
    TGeneratorState &operator=(const TGeneratorState &) = delete;
    bool FWordBasic, FWordVisible, FOutputHasContent;
};

// A result document that exists, so that the intro opens it for appending: a file named after
// the token in the current folder, for as long as the text is generated.
struct TExistingResult {
    TExistingResult()
    {
        // The file is literally named "{Out}" in the current working directory, matching the token
        // passed to the intro generator. It exists only for as long as the generator runs.
        QFile file("{Out}");
        (void)file.open(QIODevice::WriteOnly);
    }
    ~TExistingResult() { QFile::remove("{Out}"); }
    TExistingResult(const TExistingResult &) = delete;
    TExistingResult &operator=(const TExistingResult &) = delete;
};

QStringList Wrapped(const QStringList &body, const TMacroIdentity &macro)
{
    // The dialect comes from the global UseWordBasic, so this only gives the intended dialect
    // while a TGeneratorState is in force.
    return WrapMacroText(body, UseWordBasic, macro.MacroName);
}

using TGenerator = std::function<QStringList()>;

const std::map<QString, TGenerator> &Generators()
{
    // The map is built once. Each lambda reads the globals when it is called, not when the map is
    // built.
    static const std::map<QString, TGenerator> generators{
        {"loader", [] { return LoaderMacroText(UseWordBasic, "{LoaderRequest}", "{MacroText}"); }},
        {"go", [] { return Wrapped(GoMacroBody(UseWordBasic, "{MacroText}"), EngineMacros::Go); }},
        {"batch of run and delete lines",
         [] {
             const TMacroIdentity &scan = EngineMacros::ScanForm;
             // The batch holds the run line followed by the delete lines, both for the scan form
             // macro.
             QStringList batch{RunMacroLine(UseWordBasic, scan.MacroName, scan.ModuleName)};
             batch << DeleteMacroLines(UseWordBasic, scan.MacroName, scan.ModuleName);
             return Wrapped(batch, EngineMacros::Batch);
         }},
        {"scan form", [] { return Wrapped(ScanFormMacroBody('#', 10, "{FormScan}"), EngineMacros::ScanForm); }},
        {"fill form",
         [] { return Wrapped(FillFormMacroBody(ReferenceFont(), false, "{FormData}"), EngineMacros::FillForm); }},
        {"intro appending to a result",
         [] {
             const TExistingResult result;
             // This overrides the false set by GeneratedMacroText for this text only. The state
             // guard puts it back.
             WordVisible = true;
             return Wrapped(IntroMacroBody(OneOutFile, ofAppend, "{Out}"), EngineMacros::Intro);
         }},
        {"table intro",
         [] { return Wrapped(TableIntroMacroBody("{Blank}", ofAppend, "{Out}"), EngineMacros::TableIntro); }},
        {"top", [] { return Wrapped(TopMacroBody("{Blank}"), EngineMacros::Top); }},
        {"record with append, restore and save",
         [] {
             // With OutputHasContent set, the append step is generated for an output that already
             // holds content.
             OutputHasContent = true;
             QStringList batch;
             AddAppendToOutputLines(batch);
             AddOptionsRestoreLines(batch);
             batch << SaveDocumentLine("{Out}") << CloseDocumentLine();
             return Wrapped(batch, EngineMacros::Batch);
         }},
        {"scan table",
         [] { return Wrapped(ScanTableMacroBody('@', "{TableData}", "{TableScan}"), EngineMacros::ScanTable); }},
        {"fill table",
         [] { return Wrapped(FillTableMacroBody(ReferenceFont(), false, "{TableData}"), EngineMacros::FillTable); }},
        {"delete table",
         [] {
             return Wrapped(DeleteTableMacroBody(ReferenceFont(), false, "{TableData}"), EngineMacros::DeleteTable);
         }},
    };
    return generators;
}

} // namespace

QString GeneratedMacroText(const QString &name, TMacroDialect dialect)
{
    const auto found = Generators().find(name);
    // An unknown name yields an empty string, which MacroTextsToRun takes as a signal to use the
    // stored text.
    if (found == Generators().end())
        return QString();
    // Visible and has-content start out false for every text. Only the generators that need
    // otherwise set them.
    const TGeneratorState state(dialect == TMacroDialect::WordBasic, false, false);
    QString text;
    // Every line, the last one included, ends in CRLF.
    for (const QString &line : found->second())
        text += line + "\r\n";
    return text;
}

const std::vector<TMacroTextToRun> &MacroTextsToRun()
{
    // The lambda runs on the first call only. Every generator, including the one that creates the
    // "{Out}" file, runs at that moment.
    static const std::vector<TMacroTextToRun> texts = [] {
        std::vector<TMacroTextToRun> all;
        for (const TEngineMacroText &m : EngineMacroTexts()) {
            const QString generated = GeneratedMacroText(m.Name, m.Dialect);
            // An empty generated text, whether the name has no generator or a generator returned
            // nothing, falls back to the stored UTF-8 text.
            all.push_back({m.Name, m.Dialect, generated.isEmpty() ? QString::fromUtf8(m.Text) : generated});
        }
        return all;
    }();
    return texts;
}
