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
// Page view: the document is shown page by page, at the paper size and margins its file
// describes, one page below the other on a grey ground. Each page shows its header's text at the
// top and its footer's at the bottom. The text is laid out once as one column at the page's text
// width and cut into pages (PageFlow); the view draws each page's stretch of the column in its
// page and turns the mouse's positions back into the column's. The editing keys that the main
// window's menus have (copy, paste, undo, ...) go to those menus, so they act through the object
// model; Qt's undo stack keeps the edits made while the view is attached.
#pragma once

#include "DocumentContent.h"
#include "DocumentPageSetup.h"
#include "HostDocument.h"
#include "PageFlow.h"

#include <QTextEdit>
#include <functional>
#include <memory>

class QScrollBar;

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

    // What the page view shows, in the viewport's pixels at the current scroll position.
    const TPageSetup &PageSetup() const { return FPage; }
    int PageCount();
    QRect PageRect(int page);
    QRect PositionRect(int position);
    // The header's and the footer's text as the page shows them (page numbers included).
    QString HeaderText(int page);
    QString FooterText(int page);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    std::shared_ptr<THostDocument> FDocument;
    QTextDocument *FPlaceholder;
    bool FAttached = false;
    bool FShowPending = false;
    bool FTaking = false;
    TPageSetup FPage;
    QSize FPaper;      // pixels
    QMargins FMargins; // pixels
    QList<TPageSlice> FPages;
    bool FPagesDirty = true;
    bool FSplitting = false;
    bool FRefreshPending = false;
    // The header and footer while attached, with their fields.
    struct TPageText {
        std::unique_ptr<QTextDocument> Text;
        QList<TEmittedField> Fields;
    };
    enum TPageKind { OtherPage, FirstPage, LeftPage };
    TPageText FHeaders[3]; // by TPageKind
    TPageText FFooters[3];
    TPageKind KindOf(int page) const;
    QString ShownText(TPageText (&texts)[3], int page);
    QScrollBar *FScrollDown;
    QScrollBar *FScrollAcross;

    void ScheduleShowSelection();
    void ShowPage();
    void ShowSelection();
    void PagesChanged();
    void Refresh();
    void EnsurePages();
    void LayOutScrollBars();
    void ShowCursor();
    int PageLeft() const;
    int PageTop(int page) const;
    QPointF PageOrigin(int page) const;
    QPointF ColumnToView(QPointF point, bool afterBreak);
    QPointF ViewToColumn(QPointF point);
    QPointF EditorOffset() const;
    void PassMouse(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handler);
    void PaintPage(QPainter &painter, int page, const QRect &area);
    void PaintPageText(QPainter &painter, TPageText &text, int page, QPoint at, const QRect &room);
    void MakePageText(TPageText &text, const QByteArray &rtf);
};
