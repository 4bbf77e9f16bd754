/*
 * Builds RTF text for test blanks. Paragraph, TableRow, Bookmarked and RefField give fragments,
 * which Rtf wraps in a one-font document. BinaryWordDocument gives the opening bytes of a binary
 * document.
 */
#include "RtfPieces.h"

namespace {

QString Escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // Backslashes and braces get a backslash before them, and a tab becomes the \tab word, so
        // the text stays literal.
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        if (c == '\t')
            out += "\\tab ";
        else
            out += c;
    }
    return out;
}

} // namespace

QByteArray Rtf(QString body)
{
    // The six characters ending the last paragraph are dropped, so the closing brace follows its
    // text.
    if (body.endsWith("\\par\r\n"))
        body.chop(6);
    return ("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n" + body + "}").toLatin1();
}

QString Paragraph(const QString &rtf)
{
    return "\\pard\\plain " + rtf + "\\par\r\n";
}

QString TableRow(const QStringList &cells)
{
    QString row = "\\trowd\\trgaph108\\trleft-108";
    for (int i = 0; i < cells.size(); ++i)
        row += QString("\\cellx%1").arg(2000 * (i + 1));
    row += "\\pard\\plain\\intbl ";
    for (const QString &cell : cells)
        row += Escaped(cell) + "\\cell ";
    return row + "\\row\r\n";
}

QString Bookmarked(const QString &name, const QString &text)
{
    return QString("{\\*\\bkmkstart %1}%2{\\*\\bkmkend %1}").arg(name, Escaped(text));
}

QString RefField(const QString &bookmark, const QString &shown)
{
    return QString("{\\field{\\*\\fldinst REF %1}{\\fldrslt %2}}").arg(bookmark, Escaped(shown));
}


QByteArray BinaryWordDocument()
{
    QByteArray b = QByteArray::fromHex("d0cf11e0a1b11ae1");
    // With these zeros the first 512 bytes are filled, so the next four bytes start at offset 512.
    b.append(QByteArray(504, '\0'));
    b.append(QByteArray("\xec\xa5\xc1\x00", 4));
    b.append(" Word.Document.8 {\\rtf1 inside}");
    return b;
}
