#include "DocumentPageSetup.h"

#include "CodePage.h"
#include "DocumentContent.h"
#include "RtfReader.h"
#include "RtfShownWords.h"
#include "WordDocument.h"

#include <QTextDocument>
#include <cctype>

namespace {

// The plain text of the first of the section's groups named by `names`.
QString GroupText(const QByteArray &section, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QByteArray opening = QByteArray("{\\") + name;
        qsizetype at = -1;
        for (qsizetype from = 0; (at = section.indexOf(opening, from)) >= 0; from = at + 1) {
            const qsizetype after = at + opening.size();
            if (after < section.size() && !std::isalpha(static_cast<unsigned char>(section[after])))
                break;
        }
        if (at < 0)
            continue;
        int depth = 0;
        qsizetype end = at;
        for (; end < section.size(); ++end) {
            if (section[end] == '\\') {
                ++end;
                continue;
            }
            if (section[end] == '{')
                ++depth;
            else if (section[end] == '}' && --depth == 0)
                break;
        }
        const QByteArray inner = section.mid(at + opening.size(), end - at - opening.size());
        try {
            const TDocumentContent content = ReadRtf("{\\rtf1 " + inner + "}", "header", TCodePage::Current());
            QTextDocument text;
            EmitContent(content, text);
            return text.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed();
        } catch (const ERtfError &) {
            return QString();
        }
    }
    return QString();
}

} // namespace

TPageSetup PageSetupOf(const TWordDocument &document)
{
    TPageSetup page;
    const auto read = [&](const QByteArray &rtf) {
        ForEachRtfWord(rtf, [&](QByteArrayView word, bool has, int value) {
            if (!has || value <= 0)
                return;
            if (word == "paperw" || word == "pgwsxn") page.Width = value;
            else if (word == "paperh" || word == "pghsxn") page.Height = value;
            else if (word == "margl" || word == "marglsxn") page.Left = value;
            else if (word == "margr" || word == "margrsxn") page.Right = value;
            else if (word == "margt" || word == "margtsxn") page.Top = value;
            else if (word == "margb" || word == "margbsxn") page.Bottom = value;
            else if (word == "headery") page.HeaderTop = value;
            else if (word == "footery") page.FooterBottom = value;
        });
    };
    if (const TKeptRtf *kept = document.Kept())
        read(kept->Properties);
    read(document.FinalSection());
    if (page.TextWidth() < 720)
        page.Left = page.Right = std::max(0, (page.Width - 720) / 2);
    page.Header = GroupText(document.FinalSection(), {"header", "headerr", "headerf"});
    page.Footer = GroupText(document.FinalSection(), {"footer", "footerr", "footerf"});
    return page;
}
