// What the view shows of the RTF words that a run or a paragraph keeps without reading them:
// super- and subscript and caps of a run; spacing, line spacing and tab stops of a paragraph.
// The words themselves stay as they were; these only set Qt's look of them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

class QTextCharFormat;
class QTextBlockFormat;

// Calls `each` for every control word at the top level of `rtf` (groups are passed over, unless
// `allDepths`): the word, whether it has a parameter, and the parameter.
void ForEachRtfWord(QByteArrayView rtf,
                    const std::function<void(QByteArrayView, bool, int)> &each,
                    bool allDepths = false);

void ShowRunWords(const QByteArray &rtf, QTextCharFormat &format);
void ShowParagraphWords(const QByteArray &rtf, QTextBlockFormat &format);
