// A document's page as its file describes it (the paper, the margins, the header and footer of
// its last section), read from what the document keeps, for a view that shows pages.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTextDocument;
struct TEmittedField;
class TWordDocument;

struct TPageSetup {
    // twips; a document without a page of its own has Word's default page (US Letter)
    int Width = 12240;
    int Height = 15840;
    int Left = 1800;
    int Right = 1800;
    int Top = 1440;
    int Bottom = 1440;
    int HeaderTop = 720; // from the paper's edge to the header's and the footer's text
    int FooterBottom = 720;
    // The header and the footer each as an RTF text of its own (with the document's fonts and
    // colours), empty when there is none, and as plain text, fields showing their last result;
    // those of the first page (when the section gives it its own) and of left-hand pages (when
    // the document has facing pages) where the file has them.
    QByteArray HeaderRtf;
    QByteArray FooterRtf;
    QByteArray FirstHeaderRtf;
    QByteArray FirstFooterRtf;
    QByteArray LeftHeaderRtf;
    QByteArray LeftFooterRtf;
    bool FirstPageOwn = false; // the first page has its own header and footer (maybe none)
    bool LeftPagesOwn = false; // left-hand pages have their own
    QString Header;
    QString Footer;
    QString CodePage;
    int TextWidth() const { return Width - Left - Right; }
};

TPageSetup PageSetupOf(const TWordDocument &document);

// Puts a header's or footer's RTF text (TPageSetup) into `text`, pictures included, and gives
// where its fields are; false when it cannot be read.
bool ShowPageText(const QByteArray &rtf, const QString &codePage, QTextDocument &text,
                  QList<TEmittedField> *fields = nullptr);

// Makes the PAGE, NUMPAGES and SECTIONPAGES fields among `fields` of a page text show `page`
// (counted from 1) and `pages`; the fields' ranges follow.
void NumberPageText(QTextDocument &text, QList<TEmittedField> &fields, int page, int pages);
