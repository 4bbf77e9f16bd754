/*
 * Shows the editor's text as a stack of paper pages: the text is laid out once as one column at
 * the page's text width, split into slices, and each slice is painted at its page's place under
 * the view's own two scroll bars. Positions travel both ways: ColumnToView puts column places such
 * as cursor rectangles on screen, and ViewToColumn turns mouse and drop positions back into column
 * places for the inherited editor. Layout signals only mark the pages dirty, and a zero-delay
 * timer batches the re-split, the scroll bar layout and the repaint. Selections pass between the
 * editor's cursor and the host document, with FShowPending and FTaking keeping each side from
 * echoing the other.
 */
#include "DocumentView.h"

#include "DocumentStructure.h"
#include "RtfPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>
#include <algorithm>

namespace {

// The grey between the pages and around them.
constexpr int PageGap = 16;

// The keys of the main window's Edit menu.
bool MenuKey(const QKeyEvent *event)
{
    // Ctrl+Y is checked on its own because the platform's Redo binding need not include it.
    for (const QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                                QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
                                                QKeySequence::Find})
        if (event->matches(key))
            return true;
    return event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

// Twips on the screen.
int Pixels(int twips, int dpi)
{
    // 1440 twips make an inch; a 12240-twip paper width at 96 dpi gives 12240 * 96 / 1440 = 816
    // pixels.
    return qRound(twips * dpi / 1440.0);
}

} // namespace

// The view starts detached, showing the empty placeholder, read-only and without pages, until
// Attach.
TDocumentView::TDocumentView(std::shared_ptr<THostDocument> document, QWidget *parent)
    : QTextEdit(parent), FDocument(std::move(document)), FPlaceholder(new QTextDocument(this)),
      FScrollDown(new QScrollBar(Qt::Vertical, this)), FScrollAcross(new QScrollBar(Qt::Horizontal, this))
{
    setObjectName("DocumentView");
    setDocument(FPlaceholder);
    setReadOnly(true);
    QPalette ground = palette();
    // Window is the grey that paintEvent fills around the pages; Base is the white of the paper.
    ground.setColor(QPalette::Window, QColor(128, 128, 128));
    ground.setColor(QPalette::Base, Qt::white);
    setPalette(ground);
    setAutoFillBackground(true);
    // The editor's own scroll bars would scroll the column; these scroll the pages.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QScrollBar *bar : {FScrollDown, FScrollAcross}) {
        bar->setSingleStep(20);
        // Moving either bar only repaints, because PageLeft and PageTop read the bars' values on
        // every paint.
        connect(bar, &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    }
    connect(this, &QTextEdit::cursorPositionChanged, this, &TDocumentView::ShowCursor);
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    // A selection the document sets is shown later, batched by ScheduleShowSelection.
    connect(FDocument.get(), &THostDocument::SelectionSet, this, &TDocumentView::ScheduleShowSelection);
}

TDocumentView::~TDocumentView()
{
    // Detaching here turns off the text's undo and clears its layout, since the shared document
    // can outlive the view.
    Detach();
}

void TDocumentView::Attach()
{
    // Attaching twice, or attaching to a closed document, does nothing.
    if (FAttached || FDocument->IsClosed())
        return;
    FAttached = true;
    QTextDocument *text = FDocument->Model().TextDocument();
    AddPictureImages(*text);
    // The editor must hold the text before ShowPage, which connects to document()'s layout and
    // sets the editor's wrap width.
    setDocument(text);
    text->setUndoRedoEnabled(true);
    ShowPage();
    // Editing is allowed only once the pages are set up; ShowSelection then moves the cursor to
    // the document's selection.
    setReadOnly(false);
    ShowSelection();
}

void TDocumentView::Detach()
{
    if (!FAttached)
        return;
    FAttached = false;
    setDocument(FPlaceholder);
    setReadOnly(true);
    FPages.clear();
    FPagesDirty = true;
    // An empty paper size makes EnsurePages and ShowCursor do nothing until the next ShowPage.
    FPaper = QSize();
    for (int kind = 0; kind < 3; ++kind) {
        FHeaders[kind] = TPageText();
        FFooters[kind] = TPageText();
    }
    if (!FDocument->IsClosed()) {
        // What macros and report runs do to the text is not the user's to undo.
        FDocument->Model().TextDocument()->setUndoRedoEnabled(false);
        FDocument->Model().TextDocument()->setDocumentLayout(nullptr);
    }
    // With FAttached false, both scroll bar ranges become 0.
    LayOutScrollBars();
    viewport()->update();
}

bool TDocumentView::event(QEvent *event)
{
    // Left to the shortcuts of the menus rather than taken by the editor.
    if (event->type() == QEvent::ShortcutOverride && MenuKey(static_cast<QKeyEvent *>(event))) {
        // An ignored ShortcutOverride leaves the key to the menus' shortcuts; returning true keeps
        // QTextEdit from accepting it.
        event->ignore();
        return true;
    }
    return QTextEdit::event(event);
}

void TDocumentView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    LayOutScrollBars();
}

void TDocumentView::ShowPage()
{
    // The page setup is read again and turned into screen pixels at the widget's logical dpi.
    FPage = PageSetupOf(FDocument->Model());
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    FPaper = QSize(Pixels(FPage.Width, dpiX), Pixels(FPage.Height, dpiY));
    FMargins = QMargins(Pixels(FPage.Left, dpiX), Pixels(FPage.Top, dpiY), Pixels(FPage.Right, dpiX),
                        Pixels(FPage.Bottom, dpiY));
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The column is as wide as the page's text area; MakePageText reads this width, so it must be
    // set first.
    setLineWrapColumnOrWidth(Pixels(FPage.TextWidth(), dpiX));
    MakePageText(FHeaders[OtherPage], FPage.HeaderRtf);
    MakePageText(FFooters[OtherPage], FPage.FooterRtf);
    MakePageText(FHeaders[FirstPage], FPage.FirstHeaderRtf);
    MakePageText(FFooters[FirstPage], FPage.FirstFooterRtf);
    MakePageText(FHeaders[LeftPage], FPage.LeftHeaderRtf);
    MakePageText(FFooters[LeftPage], FPage.LeftFooterRtf);
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    // UniqueConnection keeps repeated ShowPage calls on the same layout from connecting twice.
    connect(layout, &QAbstractTextDocumentLayout::update, this, &TDocumentView::PagesChanged, Qt::UniqueConnection);
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &TDocumentView::PagesChanged,
            Qt::UniqueConnection);
    FPagesDirty = true;
    Refresh();
}

void TDocumentView::MakePageText(TPageText &text, const QByteArray &rtf)
{
    // The slot is reset first, so text that cannot be shown leaves Text null and nothing is drawn
    // for it.
    text = TPageText();
    auto shown = std::make_unique<QTextDocument>();
    if (!ShowPageText(rtf, FPage.CodePage, *shown, &text.Fields))
        return;
    shown->setUndoRedoEnabled(false);
    shown->setDocumentMargin(0);
    shown->setTextWidth(lineWrapColumnOrWidth());
    text.Text = std::move(shown);
}

// Which header and footer a page shows: the first page's own, a left-hand page's own (the
// even-numbered pages), or the section's.
TDocumentView::TPageKind TDocumentView::KindOf(int page) const
{
    // Pages are counted from 0, so index 1 is page 2: with LeftPagesOwn, index 3 (page 4) takes
    // the left-hand texts, while index 0 without FirstPageOwn takes the section's.
    if (page == 0 && FPage.FirstPageOwn)
        return FirstPage;
    if (page % 2 == 1 && FPage.LeftPagesOwn)
        return LeftPage;
    return OtherPage;
}

QString TDocumentView::ShownText(TPageText (&texts)[3], int page)
{
    // PageCount re-splits dirty pages first; a page outside the split gives an empty string.
    if (page < 0 || page >= PageCount())
        return QString();
    TPageText &shown = texts[KindOf(page)];
    if (!shown.Text)
        return QString();
    // One text serves every page of its kind, so its fields are renumbered on each call before
    // reading.
    NumberPageText(*shown.Text, shown.Fields, page + 1, PageCount());
    return shown.Text->toPlainText();
}

QString TDocumentView::HeaderText(int page)
{
    return ShownText(FHeaders, page);
}

QString TDocumentView::FooterText(int page)
{
    return ShownText(FFooters, page);
}

void TDocumentView::PagesChanged()
{
    // Signals raised while the column is being split are ignored, so the split cannot mark its own
    // result dirty.
    if (FSplitting)
        return;
    FPagesDirty = true;
    if (FRefreshPending)
        return;
    // Many layout signals in a row cost one Refresh at the next turn of the event loop.
    FRefreshPending = true;
    QTimer::singleShot(0, this, &TDocumentView::Refresh);
}

void TDocumentView::Refresh()
{
    FRefreshPending = false;
    EnsurePages();
    LayOutScrollBars();
    viewport()->update();
}

void TDocumentView::EnsurePages()
{
    if (!FAttached || !FPagesDirty || FPaper.isEmpty())
        return;
    FSplitting = true;
    // The page's text height is at least 1; paper 1056 px high with 96 px margins top and bottom
    // gives 864 px per slice.
    FPages = SplitIntoPages(*document(), std::max(1, FPaper.height() - FMargins.top() - FMargins.bottom()));
    FSplitting = false;
    FPagesDirty = false;
}

int TDocumentView::PageCount()
{
    EnsurePages();
    return int(FPages.size());
}

int TDocumentView::PageLeft() const
{
    const int room = viewport()->width() - FPaper.width();
    // With at least 32 px to spare the page is centred and the horizontal bar has no effect:
    // viewport 1000 and paper 816 leave 184, so the page starts at 92.
    return room >= 2 * PageGap ? room / 2 : PageGap - FScrollAcross->value();
}

int TDocumentView::PageTop(int page) const
{
    // Page n starts one gap down plus n paper heights and gaps: height 1056, page 2 gives 16 + 2 *
    // 1072 = 2160, less the scroll.
    return PageGap + page * (FPaper.height() + PageGap) - FScrollDown->value();
}

QRect TDocumentView::PageRect(int page)
{
    EnsurePages();
    return QRect(QPoint(PageLeft(), PageTop(page)), FPaper);
}

void TDocumentView::LayOutScrollBars()
{
    // The vertical bar always takes its width; the horizontal one shows only when the paper and
    // its gaps are wider than what remains.
    const bool pages = FAttached && !FPages.isEmpty();
    const int across = FPaper.width() + 2 * PageGap;
    // The full height of the pages: three pages of 1056 px give 16 + 3 * 1072 = 3232.
    const int down = PageGap + int(FPages.size()) * (FPaper.height() + PageGap);
    const int barWidth = FScrollDown->sizeHint().width();
    const int barHeight = FScrollAcross->sizeHint().height();
    const QRect area = contentsRect();
    const bool showAcross = pages && across > area.width() - barWidth;
    const QMargins margins(0, 0, barWidth, showAcross ? barHeight : 0);
    // The margins are set only when they differ, so a resize that reaches here does not set them
    // again.
    if (viewportMargins() != margins)
        setViewportMargins(margins);
    FScrollDown->setGeometry(area.right() - barWidth + 1, area.top(), barWidth,
                             area.height() - (showAcross ? barHeight : 0));
    FScrollAcross->setGeometry(area.left(), area.bottom() - barHeight + 1, area.width() - barWidth, barHeight);
    FScrollAcross->setVisible(showAcross);
    // The viewport's size is read after its margins are set, so the ranges fit the space left by
    // the bars.
    const int high = viewport()->height();
    const int wide = viewport()->width();
    FScrollDown->setRange(0, pages ? std::max(0, down - high) : 0);
    FScrollDown->setPageStep(std::max(1, high));
    FScrollAcross->setRange(0, pages ? std::max(0, across - wide) : 0);
    FScrollAcross->setPageStep(std::max(1, wide));
}

// The editor scrolls the column by its own scroll bars, which are hidden; the view's positions
// are the column's less that scroll.
QPointF TDocumentView::EditorOffset() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPointF TDocumentView::PageOrigin(int page) const
{
    // Column y equal to the slice's Top lands on the text area's top; the document margin is taken
    // off x, since column positions include it.
    return QPointF(PageLeft() + FMargins.left() - document()->documentMargin(),
                   PageTop(page) + FMargins.top() - FPages[page].Top);
}

QPointF TDocumentView::ColumnToView(QPointF point, bool afterBreak)
{
    EnsurePages();
    if (FPages.isEmpty())
        return point;
    // The slice before the first whose Top is below y is the last one starting at or above y; this
    // needs the slices in order of Top.
    const auto after = std::upper_bound(FPages.cbegin(), FPages.cend(), point.y(),
                                        [](qreal y, const TPageSlice &slice) { return y < slice.Top; });
    const int page = std::max(0, int(after - FPages.cbegin()) - 1);
    // A line with a break in it is shown in parts: the part before the break ends one page, the
    // part after it starts the next. Where the two meet, a place is on the page before, unless it
    // is just after the break.
    int best = page;
    const TPagePiece *nearest = nullptr;
    qreal distance = 0;
    // Earlier pages are searched too while their Bottom reaches past y, as slices overlap where a
    // line is split.
    for (int candidate = page; candidate >= 0 && (candidate == page || FPages[candidate].Bottom > point.y());
         --candidate)
        for (const TPagePiece &piece : FPages[candidate].Pieces) {
            if (point.y() < piece.Column.top() || point.y() >= piece.Column.bottom())
                continue;
            const qreal off = std::max({piece.Column.left() - point.x(), point.x() - piece.Column.right(), qreal(0)});
            // Later pages are scanned first: with both pieces at distance 0, afterBreak keeps the
            // later page, otherwise the tie moves to the earlier one.
            if (!nearest || off < distance || (off == distance && !afterBreak)) {
                nearest = &piece;
                distance = off;
                best = candidate;
            }
        }
    // With no piece holding y, the place goes on the found page without any shift.
    return point + PageOrigin(best) + QPointF(nearest ? nearest->ShiftX : 0, 0);
}

QPointF TDocumentView::ViewToColumn(QPointF point)
{
    EnsurePages();
    if (FPages.isEmpty())
        return point;
    const int pitch = FPaper.height() + PageGap;
    // Half a gap is taken off so each gap is split between its two pages: with pitch 1072, content
    // y 1080 (midway between 1072 and 1088) gives page 1.
    const int page = std::clamp(int((point.y() + FScrollDown->value() - PageGap / 2) / pitch), 0,
                                int(FPages.size()) - 1);
    const TPageSlice &slice = FPages[page];
    const QPointF at = point - PageOrigin(page);
    // The piece the point is in, or else the nearest one above or below it.
    const TPagePiece *nearest = nullptr;
    qreal distance = 0;
    for (const TPagePiece &piece : slice.Pieces) {
        // Column bottoms are exclusive, so a point on the bottom edge counts as 1 away.
        const qreal off = at.y() < piece.Column.top()       ? piece.Column.top() - at.y()
                          : at.y() >= piece.Column.bottom() ? at.y() - piece.Column.bottom() + 1
                                                            : 0;
        if (!nearest || off < distance) {
            nearest = &piece;
            distance = off;
        }
    }
    // A slice without pieces maps every point to its Top.
    if (!nearest)
        return QPointF(at.x(), slice.Top);
    const QRectF &column = nearest->Column;
    // The point is pulled into the nearest piece, to its last row at most, so the editor places it
    // in text this page shows.
    return QPointF(std::clamp(at.x() - nearest->ShiftX, column.left(), column.right()),
                   std::clamp(at.y(), column.top(), std::max(column.top(), column.bottom() - 1)));
}

QRect TDocumentView::PositionRect(int position)
{
    QTextCursor cursor(document());
    // characterCount() - 1 is the last position a cursor can take.
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    // cursorRect is in the editor's viewport, which its hidden bars scroll; adding their offset
    // gives column coordinates.
    const QRect column = cursorRect(cursor).translated(EditorOffset().toPoint());
    // A place right after a page break belongs to the page after it.
    const bool afterBreak = cursor.position() > 0
        && document()->characterAt(cursor.position() - 1) == QChar(TextChars::PageBreak);
    return QRect(ColumnToView(column.topLeft(), afterBreak).toPoint(), column.size());
}

void TDocumentView::ShowCursor()
{
    viewport()->update();
    if (!FAttached || FPaper.isEmpty())
        return;
    EnsurePages();
    // The bars are laid out first, so the new values fall within current ranges.
    LayOutScrollBars();
    const QRect cursor = PositionRect(textCursor().position());
    const int high = viewport()->height();
    // The view scrolls only as far as needed to bring the cursor in, plus one gap to spare.
    if (cursor.top() < 0)
        FScrollDown->setValue(FScrollDown->value() + cursor.top() - PageGap);
    else if (cursor.bottom() >= high)
        FScrollDown->setValue(FScrollDown->value() + cursor.bottom() - high + PageGap);
    const int wide = viewport()->width();
    if (cursor.left() < 0)
        FScrollAcross->setValue(FScrollAcross->value() + cursor.left() - PageGap);
    else if (cursor.right() >= wide)
        FScrollAcross->setValue(FScrollAcross->value() + cursor.right() - wide + PageGap);
}

void TDocumentView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (!FAttached)
        return;
    EnsurePages();
    // Pages run downward, so the loop stops at the first one that starts below the area to
    // repaint.
    for (int page = 0; page < FPages.size(); ++page) {
        const QRect paper = PageRect(page);
        if (paper.top() > event->rect().bottom())
            break;
        // The rectangle is widened by 3 px to include the shadow.
        if (paper.adjusted(0, 0, 3, 3).intersects(event->rect()))
            PaintPage(painter, page, event->rect());
    }
}

void TDocumentView::PaintPage(QPainter &painter, int page, const QRect &area)
{
    const QRect paper = PageRect(page);
    // The shadow lies 3 px right of and below the paper, which is painted over it.
    painter.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(paper, Qt::white);
    const QRect text = paper - FMargins;
    // The header and the footer, paler than the text, in the margins above and below it.
    const int headerTop = Pixels(FPage.HeaderTop, logicalDpiY());
    const int footerBottom = Pixels(FPage.FooterBottom, logicalDpiY());
    TPageText &header = FHeaders[KindOf(page)];
    TPageText &footer = FFooters[KindOf(page)];
    if (header.Text) {
        const QRect room(paper.left(), paper.top(), paper.width(), text.top() - paper.top());
        // The header starts HeaderTop below the paper's top and is clipped to the top margin.
        PaintPageText(painter, header, page, QPoint(text.left(), paper.top() + headerTop), room.intersected(area));
    }
    if (footer.Text) {
        const QRect room(paper.left(), text.bottom() + 1, paper.width(), paper.bottom() - text.bottom());
        const int height = qCeil(footer.Text->size().height());
        // The footer's bottom sits FooterBottom above the paper's bottom: with 48 px and a footer
        // 20 px high, it starts 68 px above the bottom.
        PaintPageText(painter, footer, page, QPoint(text.left(), paper.bottom() + 1 - footerBottom - height),
                      room.intersected(area));
    }

    // The page's stretch of the column: its text may reach into the side margins (tables), never
    // past the bottom margin.
    const TPageSlice &slice = FPages[page];
    // The slice's height is rounded up and never passes the bottom margin.
    const int shown = int(std::min<qreal>(slice.Height(), text.height()) + 0.999);
    const QRect room = QRect(paper.left(), text.top(), paper.width(), shown).intersected(area);
    if (room.isEmpty())
        return;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The cursor is drawn only with focus in an editable view.
    if (hasFocus() && !isReadOnly())
        context.cursorPosition = textCursor().position();
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = cursor;
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.push_back(selection);
    }
    // The editor's extra selections are drawn too, since the layout is drawn here directly.
    for (const QTextEdit::ExtraSelection &extra : extraSelections())
        context.selections.push_back({extra.cursor, extra.format});
    for (const TPagePiece &piece : slice.Pieces) {
        const QPointF shift = PageOrigin(page) + QPointF(piece.ShiftX, 0);
        // Only whole pixels: the letters on the far side of a break must not show at its edge.
        const QRectF part = piece.Column.translated(shift).intersected(room);
        // The clip is shrunk to whole pixels inside the piece, with the right and bottom edges
        // exclusive.
        const QRect clip(QPoint(qCeil(part.left()), qFloor(part.top())),
                         QPoint(qFloor(part.right()) - 1, qCeil(part.bottom()) - 1));
        if (clip.isEmpty())
            continue;
        // The layout clips in column coordinates, so the clip is shifted back.
        context.clip = QRectF(clip).translated(-shift);
        painter.save();
        painter.setClipRect(clip);
        painter.translate(shift);
        document()->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void TDocumentView::PaintPageText(QPainter &painter, TPageText &text, int page, QPoint at, const QRect &room)
{
    if (room.isEmpty())
        return;
    // The count comes from FPages directly; paintEvent has already split the pages.
    NumberPageText(*text.Text, text.Fields, page + 1, int(FPages.size()));
    painter.save();
    painter.setClipRect(room);
    painter.setOpacity(0.6);
    painter.translate(at);
    // The text draws in its own coordinates, so the room is shifted back by the place it starts.
    text.Text->drawContents(&painter, QRectF(room).translated(-at));
    painter.restore();
}

void TDocumentView::scrollContentsBy(int, int)
{
    // The column's own scroll moves nothing on the screen: the pages are drawn anew.
    viewport()->update();
}

void TDocumentView::wheelEvent(QWheelEvent *event)
{
    // Ctrl with the wheel is left to the editor's own handling.
    if (event->modifiers() & Qt::ControlModifier) {
        QTextEdit::wheelEvent(event);
        return;
    }
    // A vertical turn goes to the down bar, any other to the across bar.
    QCoreApplication::sendEvent(event->angleDelta().y() != 0 ? FScrollDown : FScrollAcross, event);
}

// The editor gets the mouse's positions as places in the column.
void TDocumentView::PassMouse(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handler)
{
    // The view position becomes a column place, less the editor's hidden scroll, so the editor
    // sees its own coordinates.
    QMouseEvent moved(event->type(), ViewToColumn(event->position()) - EditorOffset(), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    moved.setTimestamp(event->timestamp());
    handler(&moved);
    // Whether the editor took the copy is passed back to the original event.
    event->setAccepted(moved.isAccepted());
}

void TDocumentView::mousePressEvent(QMouseEvent *event)
{
    PassMouse(event, [this](QMouseEvent *moved) { QTextEdit::mousePressEvent(moved); });
}

void TDocumentView::mouseMoveEvent(QMouseEvent *event)
{
    PassMouse(event, [this](QMouseEvent *moved) { QTextEdit::mouseMoveEvent(moved); });
}

void TDocumentView::mouseReleaseEvent(QMouseEvent *event)
{
    PassMouse(event, [this](QMouseEvent *moved) { QTextEdit::mouseReleaseEvent(moved); });
    // The selection a press, drag and release made becomes the document's.
    TakeUserSelection();
}

void TDocumentView::mouseDoubleClickEvent(QMouseEvent *event)
{
    PassMouse(event, [this](QMouseEvent *moved) { QTextEdit::mouseDoubleClickEvent(moved); });
}

void TDocumentView::dragMoveEvent(QDragMoveEvent *event)
{
    // Drags map positions as PassMouse does; the repaint shows the drop cursor's new place.
    QDragMoveEvent moved((ViewToColumn(event->position()) - EditorOffset()).toPoint(), event->possibleActions(),
                         event->mimeData(), event->buttons(), event->modifiers());
    QTextEdit::dragMoveEvent(&moved);
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
    // The viewport is redrawn so the moved drop cursor shows.
    viewport()->update();
}

void TDocumentView::dropEvent(QDropEvent *event)
{
    QDropEvent moved(ViewToColumn(event->position()) - EditorOffset(), event->possibleActions(), event->mimeData(),
                     event->buttons(), event->modifiers());
    QTextEdit::dropEvent(&moved);
    event->setDropAction(moved.dropAction());
    event->setAccepted(moved.isAccepted());
}

void TDocumentView::keyPressEvent(QKeyEvent *event)
{
    // A key acts on the selection that a command set, even before the view has shown it.
    if (FShowPending)
        ShowSelection();
    QTextEdit::keyPressEvent(event);
    TakeUserSelection();
}

void TDocumentView::inputMethodEvent(QInputMethodEvent *event)
{
    QTextEdit::inputMethodEvent(event);
    TakeUserSelection();
}

void TDocumentView::TakeUserSelection()
{
    if (!FAttached || FDocument->IsClosed())
        return;
    // The document's selection is newer than the view's while it waits to be shown.
    if (FShowPending) {
        ShowSelection();
        return;
    }
    const QTextCursor cursor = textCursor();
    // FTaking makes ScheduleShowSelection skip the SelectionSet this call may cause.
    FTaking = true;
    FDocument->SetSelection(cursor.selectionStart(), cursor.selectionEnd());
    FTaking = false;
}

void TDocumentView::ScheduleShowSelection()
{
    // Nothing is scheduled while detached, while the view itself sets the selection, or while a
    // show is already waiting.
    if (!FAttached || FTaking || FShowPending)
        return;
    FShowPending = true;
    QTimer::singleShot(0, this, &TDocumentView::ShowSelection);
}

void TDocumentView::ShowSelection()
{
    // The flag is cleared first, so a later SelectionSet schedules again even if this call returns
    // early.
    FShowPending = false;
    if (!FAttached || FDocument->IsClosed())
        return;
    const TRange selection = FDocument->Selection();
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    // Both ends are clamped to the text; Start becomes the anchor and End the cursor.
    cursor.setPosition(std::clamp(selection.Start, 0, last));
    cursor.setPosition(std::clamp(selection.End, 0, last), QTextCursor::KeepAnchor);
    // The cursor change reaches ShowCursor, which scrolls it into view.
    setTextCursor(cursor);
}
