/*
 * Reads page size, margins, headers and footers out of the RTF a document keeps. It turns each
 * header and footer group into a standalone RTF text that a QTextDocument can show. PageSetupOf
 * reads the kept document properties first and the final section second, so the section's words
 * win. Header and footer groups are cut out by GroupInside and wrapped with the kept font and
 * colour tables. ShowPageText reads such a text through ReadRtf and EmitContent, and
 * NumberPageText then rewrites the page-number fields that emission reported.
 */
#include "DocumentPageSetup.h"

#include "CodePage.h"
#include "DocumentContent.h"
#include "RtfPictures.h"
#include "RtfReader.h"
#include "RtfShownWords.h"
#include "WordDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cctype>
#include <optional>

namespace {

// The inside of the first of the section's groups named by `names`.
QByteArray GroupInside(const QByteArray &section, std::initializer_list<const char *> names)
{
    // The names are tried in order, and the first group found wins. For {"header", "headerr"}, a
    // section holding both gives the \header group.
    for (const char *name : names) {
        const QByteArray opening = QByteArray("{\\") + name;
        qsizetype at = -1;
        // A match followed by a letter is skipped, so a search for "header" passes over
        // "{\headerf" and finds the next "{\header". A match at the very end of the text is also
        // passed over.
        for (qsizetype from = 0; (at = section.indexOf(opening, from)) >= 0; from = at + 1) {
            const qsizetype after = at + opening.size();
            if (after < section.size() && !std::isalpha(static_cast<unsigned char>(section[after])))
                break;
        }
        if (at < 0)
            continue;
        // Braces are counted from the group's opening brace. The character after a backslash is
        // skipped, so \{ and \} do not count. If the braces never balance, the rest of the section
        // is taken.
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
        // Returns what follows the control word, up to the closing brace: "{\header \pard Hi}"
        // gives " \pard Hi".
        return section.mid(at + opening.size(), end - at - opening.size());
    }
    return QByteArray();
}

// The font and colour tables of the document, for a text that names its fonts and colours.
QByteArray Tables(const TKeptRtf *kept)
{
    // Without kept RTF, standalone texts carry no font or colour table.
    if (!kept)
        return QByteArray();
    // A font read without its own group is rebuilt from its number and its name in Latin-1.
    QByteArray tables = "\\deff" + QByteArray::number(kept->DefaultFont) + "{\\fonttbl";
    for (const TKeptFont &font : kept->Fonts)
        tables += font.Entry.isEmpty()
            ? "{\\f" + QByteArray::number(font.Number) + " " + font.Name.toLatin1() + ";}"
            : font.Entry;
    tables += "}";
    if (kept->HasColorTable) {
        tables += "{\\colortbl";
        for (qsizetype i = 0; i < kept->Colors.size(); ++i) {
            const QColor &c = kept->Colors[i];
            // An invalid first entry is written as a bare ";", which RTF reads as the automatic
            // colour. Every entry ends with ";", so each colour keeps its number.
            if (i > 0 || c.isValid())
                tables += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                    + QByteArray::number(c.blue());
            tables += ";";
        }
        tables += "}";
    }
    return tables;
}

// Object characters are removed and the text is trimmed. The result is empty when the RTF cannot
// be shown.
QString PlainText(const QByteArray &rtf, const QString &codePage)
{
    QTextDocument text;
    if (!ShowPageText(rtf, codePage, text))
        return QString();
    return text.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed();
}

} // namespace

bool ShowPageText(const QByteArray &rtf, const QString &codePage, QTextDocument &text,
                  QList<TEmittedField> *fields)
{
    if (rtf.isEmpty())
        return false;
    // A code page that TCodePage rejects is ignored, and the text is read in TCodePage::Current()
    // instead.
    std::optional<TCodePage> own;
    try {
        if (!codePage.isEmpty())
            own.emplace(codePage);
    } catch (const ECodePageError &) {
    }
    try {
        const TEmittedMarks marks = EmitContent(ReadRtf(rtf, "header", own ? *own : TCodePage::Current()), text);
        if (fields)
            *fields = marks.Fields;
    } catch (const ERtfError &) {
        return false;
    }
    // The mark of a header's last paragraph ends it: no empty line follows.
    const QTextBlock last = text.lastBlock();
    // Only a final block holding nothing but its separator is removed, and only when it is not the
    // sole block and not inside a table.
    if (text.blockCount() > 1 && last.length() == 1 && !QTextCursor(last).currentTable()) {
        QTextCursor cursor(last);
        cursor.deletePreviousChar();
    }
    // Pictures are added once the text is final.
    AddPictureImages(text);
    return true;
}

TPageSetup PageSetupOf(const TWordDocument &document)
{
    TPageSetup page;
    const auto read = [&](const QByteArray &rtf) {
        ForEachRtfWord(rtf, [&](QByteArrayView word, bool has, int value) {
            // Words without a value, or with 0 or less, are ignored, so those measures keep
            // TPageSetup's defaults.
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
    // Read second, so a section's \pgwsxn overrides the document's \paperw.
    read(document.FinalSection());
    // When TextWidth gives less than 720 twips, both margins become (Width − 720) / 2, never below
    // 0. For a Width of 12240, each margin is 5760.
    if (page.TextWidth() < 720)
        page.Left = page.Right = std::max(0, (page.Width - 720) / 2);
    page.CodePage = document.CodePage();
    const QByteArray tables = Tables(document.Kept());
    const auto standalone = [&](std::initializer_list<const char *> names) {
        QByteArray inside = GroupInside(document.FinalSection(), names);
        if (inside.startsWith(' '))
            inside.remove(0, 1); // the space that ends the group's control word
        // A missing group, or one holding only spaces, gives an empty text, which means no header
        // or footer.
        return inside.trimmed().isEmpty() ? QByteArray() : "{\\rtf1\\ansi" + tables + "\n" + inside + "}";
    };
    page.HeaderRtf = standalone({"header", "headerr"});
    page.FooterRtf = standalone({"footer", "footerr"});
    bool firstPage = false;
    bool facing = false;
    // \titlepg in the section gives the first page its own header and footer. \facingp in the
    // document properties does the same for left pages. Each pair of groups is read only when its
    // word is there.
    ForEachRtfWord(document.FinalSection(), [&](QByteArrayView word, bool, int) { firstPage |= word == "titlepg"; });
    if (const TKeptRtf *kept = document.Kept())
        ForEachRtfWord(kept->Properties, [&](QByteArrayView word, bool, int) { facing |= word == "facingp"; });
    page.FirstPageOwn = firstPage;
    page.LeftPagesOwn = facing;
    if (firstPage) {
        page.FirstHeaderRtf = standalone({"headerf"});
        page.FirstFooterRtf = standalone({"footerf"});
    }
    if (facing) {
        page.LeftHeaderRtf = standalone({"headerl"});
        page.LeftFooterRtf = standalone({"footerl"});
    }
    page.Header = PlainText(page.HeaderRtf, page.CodePage);
    page.Footer = PlainText(page.FooterRtf, page.CodePage);
    return page;
}

void NumberPageText(QTextDocument &text, QList<TEmittedField> &fields, int page, int pages)
{
    // From the last field to the first, so that a change moves only the fields behind it.
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        TEmittedField &field = fields[i];
        // The field's kind is its instruction's first word, compared in upper case. Fields of any
        // kind other than these three are left as they are.
        const QString kind = field.Instruction.simplified().section(' ', 0, 0).toUpper();
        QString shown;
        if (kind == "PAGE")
            shown = QString::number(page);
        else if (kind == "NUMPAGES" || kind == "SECTIONPAGES")
            shown = QString::number(pages);
        else
            continue;
        // Results that are empty or reversed are skipped. End must be below characterCount, whose
        // last position is the document's closing separator.
        if (field.End <= field.Start || field.End >= text.characterCount())
            continue;
        QTextCursor cursor(&text);
        cursor.setPosition(field.Start);
        cursor.setPosition(field.End, QTextCursor::KeepAnchor);
        // Text that already shows the number is left alone, so calling this again with the same
        // numbers makes no edit.
        if (cursor.selectedText() == shown)
            continue;
        cursor.insertText(shown); // in the format of the result's first character
        // Replacing a result of "10" with "9" gives moved = -1.
        const int moved = int(shown.size()) - (field.End - field.Start);
        // Only the fields after this one in the list are shifted: a start or end at or beyond the
        // changed field's end moves by `moved`.
        for (qsizetype j = i + 1; j < fields.size(); ++j) {
            if (fields[j].Start >= field.End)
                fields[j].Start += moved;
            if (fields[j].End >= field.End)
                fields[j].End += moved;
        }
        field.End += moved;
    }
}
