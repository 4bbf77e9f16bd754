// The macro texts that the tests compile and run: the fill engine's generators' output under the
// names of the reference texts (EngineMacroTexts.cpp), so that what runs in a test is what the
// engine sends, and the reference itself for a text no engine generator makes (the designer's
// table insertion). Paths are the reference's tokens ({TableData} ...), the font lines are
// filled for Arial 10 pt, red, bold and underlined, and the field count is 10.
#pragma once

#include "EngineMacroTexts.h"

#include <QString>
#include <vector>

struct TMacroTextToRun {
    QString Name;
    TMacroDialect Dialect;
    QString Text;
};

// The generators' text for a reference name, CR LF after each line; empty when no engine
// generator makes it.
QString GeneratedMacroText(const QString &name, TMacroDialect dialect);

// Every reference name in both dialects, with the text to run.
const std::vector<TMacroTextToRun> &MacroTextsToRun();
