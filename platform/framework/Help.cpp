// The help window is a QTextBrowser on the resource's HTML; an anchor is looked up among the
// anchor names of the loaded document before the browser is sent there.
#include "Help.h"

#include "Resources.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// Turns help contexts and help file names into places in the resource HTML and shows them in a
// window that holds one QTextBrowser. HelpSource takes the help file's base name and returns
// ":/help/<base>.html" as a qrc URL, or an empty URL when no such resource exists. ShowTopic loads
// that text, looks the anchor up with HasAnchor, and only then points the browser at it. An
// unknown anchor falls back to the top of the text. CurrentAnchor reads the fragment back from the
// browser's source.
QString HelpContextAnchor(int context)
{
    return QString("context-%1").arg(context);
}

QUrl HelpSource(const QString &helpFile)
{
    InitMervoltResources();
    // completeBaseName drops only the last suffix, so "app.v2.hlp" looks for ":/help/app.v2.html".
    const QString base = QFileInfo(helpFile).completeBaseName();
    if (base.isEmpty())
        return QUrl();
    const QString path = ":/help/" + base + ".html";
    if (!QFileInfo::exists(path))
        return QUrl();
    return QUrl("qrc" + path);
}

THelpWindow::THelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window),
      FBrowser(new QTextBrowser(this))
{
    setObjectName("HelpWindow");
    FBrowser->setObjectName("HelpBrowser");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    resize(560, 480);
}

bool THelpWindow::ShowTopic(const QUrl &source, const QString &anchor)
{
    QUrl base = source;
    base.setFragment(QString());
    // The text is loaded first because HasAnchor searches the document the browser holds right
    // now.
    if (FBrowser->source().adjusted(QUrl::RemoveFragment) != base)
        FBrowser->setSource(base);
    const bool found = !anchor.isEmpty() && HasAnchor(anchor);
    QUrl target = base;
    if (found)
        target.setFragment(anchor);
    FBrowser->setSource(target);
    show();
    raise();
    activateWindow();
    if (found)
        FBrowser->scrollToAnchor(anchor); // again, now that the window has its size
    else
        FBrowser->verticalScrollBar()->setValue(0);
    return found;
}

bool THelpWindow::HasAnchor(const QString &anchor) const
{
    const QTextDocument *document = FBrowser->document();
    // An anchor name lives in a fragment's character format, so every fragment of every block is
    // searched, and the first match ends the search.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return true;
    return false;
}

QString THelpWindow::CurrentAnchor() const
{
    return FBrowser->source().fragment();
}
