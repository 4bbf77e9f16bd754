// Help: the program's help text is an HTML file among its resources (":/help/<name>.html" for
// the help file "<name>.hlp"), shown in a help window. A help context number n is the anchor
// "context-n" of that text; a topic string is the anchor of that name.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The anchor of a help context number: "context-10" for 10.
QString HelpContextAnchor(int context);
// The help text of a help file name, or an empty URL when the program ships none for it.
QUrl HelpSource(const QString &helpFile);

class THelpWindow : public QWidget {
public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // Shows the window with `source` scrolled to `anchor`. When the text has no such anchor it
    // shows the start of the text and returns false.
    bool ShowTopic(const QUrl &source, const QString &anchor);
    bool HasAnchor(const QString &anchor) const;
    // The anchor shown last, empty when the start of the text is shown.
    QString CurrentAnchor() const;
    QTextBrowser *Browser() const { return FBrowser; }

private:
    QTextBrowser *FBrowser;
};
