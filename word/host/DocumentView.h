// The view of one document in its window: a rich-text editor on the document's Qt text, where
// the user types by hand (placeholders into a blank, for instance).
//
// The view shows the document only while attached. The main window detaches views while the
// program is hidden and while a macro runs, so that the many small edits of a report run never
// pay for laying out the text on screen; attaching lays it out once. A detached view shows
// nothing and lets go of the document's layout.
//
// Selection: what the user does with keys and mouse becomes the document's selection; a
// selection set by a command is shown at the next turn of the event loop (many sets in a row
// cost one update).
//
// Page view: the text runs in a white page as wide as the text of the page the document's file
// describes, centred on a grey ground, with its pictures and bands above and below that show
// the header's and footer's text. The editing keys that the main window's menus have (copy,
// paste, undo, ...) go to those menus, so they act through the object model; Qt's undo stack
// keeps the edits made while the view is attached.
#pragma once

#include "HostDocument.h"

#include <QTextEdit>
#include <memory>

class QLabel;

class TDocumentView : public QTextEdit {
    Q_OBJECT

public:
    TDocumentView(std::shared_ptr<THostDocument> document, QWidget *parent = nullptr);
    ~TDocumentView() override;

    THostDocument &HostDocument() const { return *FDocument; }
    bool IsAttached() const { return FAttached; }
    void Attach();
    void Detach();
    // Makes the user's selection in the view the document's (a command is about to act on it).
    void TakeUserSelection();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    std::shared_ptr<THostDocument> FDocument;
    QTextDocument *FPlaceholder;
    bool FAttached = false;
    bool FShowPending = false;
    bool FTaking = false;
    int FTextPixels = 0;
    QLabel *FHeaderBand;
    QLabel *FFooterBand;

    void ScheduleShowSelection();
    void ShowPage();
    void LayOutPage();
    void ShowSelection();
};
