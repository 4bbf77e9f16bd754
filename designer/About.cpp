// Fixed positions as the box was designed. The picture is drawn here, in code: a data table
// turning into a document page, the program's work in one image.
#include "About.h"

#include "WindowFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// This one aqua is shared by the pressed-button frame, the band labels' text and the picture's
// table, arrow and page outline.
const QColor Aqua(0, 255, 255);

// A flat button with no caption and no picture: whatever lies under it shows through.
class TFlatAreaButton : public QAbstractButton {
public:
    // NoFocus keeps keyboard focus off the button, so only a mouse click can press it.
    explicit TFlatAreaButton(QWidget *parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Nothing is drawn unless the button is held down, so the OkLabel underneath stays visible.
    // The adjusted rect keeps the frame inside the widget: at 151 x 77 the outline runs from 0 to
    // 150 and from 0 to 76.
    void paintEvent(QPaintEvent *) override
    {
        if (!isDown())
            return;
        QPainter painter(this);
        painter.setPen(Aqua);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

class TAboutPicture : public QWidget {
public:
    explicit TAboutPicture(QWidget *parent) : QWidget(parent) {}

protected:
    // In the 280 x 177 Picture area, the translation is (40, 23) after integer division.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The picture is 200 x 130, centred in the area.
        painter.translate((width() - 200) / 2, (height() - 130) / 2);
        // Table, arrow and page share y 65 as their middle. The arrow spans the 8-pixel gaps after
        // the table (which ends at 80) and before the page (which starts at 120).
        DrawTable(painter, QRectF(0, 20, 80, 90));
        DrawArrow(painter, QPointF(88, 65), QPointF(112, 65));
        DrawPage(painter, QRectF(120, 0, 80, 130));
    }

private:
    // A lighter 15-pixel header band. With a 90-pixel box, row lines fall at 35, 50, 65, 80 and
    // 95. The column bound of right minus 1 stops rounding in repeated thirds from drawing a third
    // line on the right edge.
    static void DrawTable(QPainter &painter, const QRectF &box)
    {
        painter.setPen(QPen(Aqua, 1));
        painter.setBrush(QColor(0, 64, 64));
        painter.drawRect(box);
        painter.setBrush(QColor(0, 128, 128));
        painter.drawRect(QRectF(box.left(), box.top(), box.width(), 15));
        for (qreal y = box.top() + 15; y < box.bottom(); y += 15)
            painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        for (qreal x = box.left() + box.width() / 3; x < box.right() - 1; x += box.width() / 3)
            painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }

    // The shaft stops 6 short of the tip so that the 3-pixel pen's end stays under the
    // 9-pixel-deep head. The pen is cleared before the head so that its outline is not thickened.
    static void DrawArrow(QPainter &painter, const QPointF &from, const QPointF &to)
    {
        painter.setPen(QPen(Aqua, 3));
        painter.drawLine(from, to - QPointF(6, 0));
        QPainterPath head;
        head.moveTo(to);
        head.lineTo(to + QPointF(-9, -7));
        head.lineTo(to + QPointF(-9, 7));
        head.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Aqua);
        painter.drawPath(head);
    }

    static void DrawPage(QPainter &painter, const QRectF &box)
    {
        painter.setPen(QPen(Aqua, 1));
        painter.setBrush(Qt::white);
        QPainterPath page;
        page.moveTo(box.topLeft());
        page.lineTo(box.right() - 16, box.top());
        page.lineTo(box.right(), box.top() + 16);
        page.lineTo(box.bottomRight());
        page.lineTo(box.bottomLeft());
        page.closeSubpath();
        painter.drawPath(page);
        painter.setPen(QPen(QColor(0, 96, 96), 2));
        for (int line = 0; line < 8; ++line) {
            const qreal y = box.top() + 26 + line * 12;
            const qreal right = box.right() - (line % 3 == 2 ? 30 : 10);
            painter.drawLine(QPointF(box.left() + 10, y), QPointF(right, y));
        }
    }
};

// The label is owned by `parent`, and its text colour comes from the WindowText palette entry.
QLabel *BandLabel(const char *name, const QString &text, int pixels, const QRect &place,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(SansSerifPixelFont(pixels, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Aqua);
    label->setPalette(palette);
    return label;
}

} // namespace

// CustomizeWindowHint with only a title hint gives a title bar with no close box. Auto-fill paints
// the black palette behind every child.
TAboutForm::TAboutForm(QWidget *Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("AboutForm");
    setWindowTitle("About");
    setFixedSize(452, 274);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    TitleLabel = BandLabel("TitleLabel", "Mervolt 2.02", 24, QRect(0, 0, 452, 59), this);

    Picture = new TAboutPicture(this);
    Picture->setObjectName("Picture");
    Picture->setGeometry(4, 57, 280, 177);

    OkPanel = new QWidget(this);
    OkPanel->setObjectName("OkPanel");
    OkPanel->setGeometry(288, 70, 159, 149);
    // The label and the button share one rectangle. The button is created later, so it sits on top
    // and takes the clicks.
    OkLabel = BandLabel("OkLabel", "OK", 13, QRect(4, 68, 151, 77), OkPanel);
    SpeedButton1 = new TFlatAreaButton(OkPanel);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(4, 68, 151, 77);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TAboutForm::SpeedButton1Click);

    // The bottom band starts at 233, which is 274 minus 41.
    SubtitleLabel = BandLabel("SubtitleLabel", "Report Writer for MS Word 7.0,8.0", 13,
                              QRect(0, 274 - 41, 452, 41), this);

    // Centred on the primary screen's available area; the position stays as it is when there is no
    // screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutForm::SpeedButton1Click()
{
    accept();
}

// Accepting Escape here stops QDialog from rejecting, and so closing, the box.
void TAboutForm::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Escape)
        Event->accept();
    else
        QDialog::keyPressEvent(Event);
}

// The box lives on the stack and is destroyed once exec returns. Its parent may be null when no
// window is active.
void ShowAboutBox()
{
    TAboutForm box(QApplication::activeWindow());
    box.exec();
}
