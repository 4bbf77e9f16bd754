/*
 * Shows the progress window and its Stop button, and keeps the StopFlag that runs read. MessgForm
 * exists only between ShowProgressWindow and CloseProgressWindow, and every progress function
 * dereferences it, so they may only be called in between. Creating a window clears StopFlag; Stop
 * or Escape sets it. Painting is throttled: a change within PaintInterval of the last paint turns
 * updates off and starts a single-shot timer. When the timer fires, PaintNow sizes the waiting
 * labels, turns updates back on and repaints. The upper row counts masters or tables, and the
 * lower row counts records.
 */
#include "QelMessg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <utility>

// Null whenever no progress window is open.
TMessgForm *MessgForm = nullptr;
// Set only by CancelBitBtnClick and cleared by FormCreate when a window is created, so a Stop from
// an earlier run does not carry over.
bool StopFlag = false;

namespace {

QFont SansSerif8()
{
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    return f;
}

} // namespace

TMessgForm::TMessgForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("MessgForm");
    setWindowTitle("Mervolt");
    setFont(SansSerif8());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::WindowText));
    setPalette(pal);
    // Every child below is placed at fixed pixel positions inside this fixed size.
    setFixedSize(394, 99);

    CancelBitBtn = new QPushButton("Stop", this);
    CancelBitBtn->setObjectName("CancelBitBtn");
    CancelBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    CancelBitBtn->setGeometry(268, 50, 109, 25);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TMessgForm::CancelBitBtnClick);

    CurRecLabel = AddLabel("CurRecLabel", 139, 58, "..", false);
    CurRecLabel->setAlignment(Qt::AlignCenter);
    FromLabel = AddLabel("FromLabel", 190, 58, "from", false);
    TotRecLabel = AddLabel("TotRecLabel", 228, 58, "..", false);

    WarnLabel = new QLabel("Please, wait!", this);
    WarnLabel->setObjectName("WarnLabel");
    QFont warn("Times New Roman");
    warn.setPixelSize(16);
    warn.setBold(true);
    WarnLabel->setFont(warn);
    WarnLabel->setAlignment(Qt::AlignCenter);
    WarnLabel->setWordWrap(true);
    WarnLabel->setStyleSheet("color: navy");
    WarnLabel->setGeometry(0, 0, 394, 21);

    MessLabel = AddLabel("MessLabel", 12, 58, "Record of", true);
    CurMRecLabel = AddLabel("CurMRecLabel", 139, 27, "..", false);
    FromMLabel = AddLabel("FromMLabel", 192, 27, "..", false);
    TotMRecLabel = AddLabel("TotMRecLabel", 253, 27, "..", false);
    MessMLabel = AddLabel("MessMLabel", 12, 27, "..", false);

    // This is the late paint: it fires once, PaintInterval after HoldPaint starts it.
    FLatePaint = new QTimer(this);
    FLatePaint->setSingleShot(true);
    FLatePaint->setInterval(PaintInterval);
    connect(FLatePaint, &QTimer::timeout, this, &TMessgForm::PaintNow);

    CancelBitBtn->setFocus();
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    FormCreate();
}

QLabel *TMessgForm::AddLabel(const char *name, int left, int top, const QString &caption, bool formFont)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(name);
    // Labels without the form's font get the 8-point font in black.
    if (!formFont) {
        label->setFont(SansSerif8());
        label->setStyleSheet("color: black");
    }
    label->move(left, top);
    label->adjustSize();
    return label;
}

void TMessgForm::keyPressEvent(QKeyEvent *event)
{
    // The cancel button answers Escape.
    if (event->key() == Qt::Key_Escape && CancelBitBtn->isEnabled()) {
        // click() goes through CancelBitBtnClick. Once the button is disabled by the first Stop,
        // Escape falls through to the base class.
        CancelBitBtn->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMessgForm::FormCreate()
{
    CurRecLabel->clear();
    TotRecLabel->clear();
    StopFlag = false;
}

void TMessgForm::PaintNow()
{
    // Stopping the timer keeps a pending late paint from painting a second time when PaintNow is
    // called directly.
    FLatePaint->stop();
    if (FUnsized) {
        SizeToText(FUnsized);
        FUnsized = nullptr;
    }
    // std::exchange empties the list before the loop, so each queued label is adjusted once.
    for (QLabel *label : std::exchange(FUnadjusted, {}))
        label->adjustSize();
    // This turns back on the updates that HoldPaint turned off, paints at once and restarts the
    // clock that HoldPaint measures.
    setUpdatesEnabled(true);
    repaint();
    FPainted.restart();
}

bool TMessgForm::HoldPaint()
{
    // Nothing is held before the first paint, since the timer is still invalid, or once
    // PaintInterval has passed. A change 10 ms after a paint is held whenever PaintInterval is
    // above 10.
    if (!FPainted.isValid() || FPainted.elapsed() >= PaintInterval)
        return false;
    if (updatesEnabled())
        setUpdatesEnabled(false);
    // A running timer is not restarted, so a stream of changes is painted at most PaintInterval
    // after the first of them.
    if (!FLatePaint->isActive())
        FLatePaint->start();
    return true;
}

void TMessgForm::SetCounter(QLabel *label, const QString &text)
{
    if (HoldPaint()) {
        // Measuring the text lays it out: that waits for the paint, like the rest of the window.
        label->setText(text);
        // Only one counter waits for sizing. One that was already waiting is sized now; it is not
        // drawn, because updates are off.
        if (FUnsized && FUnsized != label)
            SizeToText(FUnsized);
        FUnsized = label;
        return;
    }
    // When not held, the text is set, sized and painted at once.
    label->setText(text);
    SizeToText(label);
    PaintNow();
}

void TMessgForm::SetLabelText(QLabel *label, const QString &text, bool held)
{
    label->setText(text);
    if (!held)
        label->adjustSize();
    else if (!FUnadjusted.contains(label))
        FUnadjusted << label;
}

// A counter keeps the size of its text as a fixed size: a label that may change size asks its
// window to lay out again (a posted event, which wakes the event loop) at every new text.
void TMessgForm::SizeToText(QLabel *label)
{
    label->setFixedSize(label->sizeHint());
}

void TMessgForm::CancelBitBtnClick()
{
    // The run only sees the flag at its next check, so the title tells the user to wait. Disabling
    // the button makes Stop act once.
    setWindowTitle("Please wait. The creation of the report will be stopped.");
    StopFlag = true;
    CancelBitBtn->setEnabled(false);
}

namespace {

void SetLabel(QLabel *label, const QString &text)
{
    MessgForm->SetLabelText(label, text, false);
}

void Repaint()
{
    MessgForm->PaintNow();
}

// For a change that comes with every master record or table: painted now, or with the late
// paint when the window was painted less than PaintInterval ago.
void RepaintUnlessHeld(bool held)
{
    // A held change is left to the late paint.
    if (!held)
        Repaint();
}

} // namespace

void ShowProgressWindow()
{
    // The window has no parent. Its constructor clears StopFlag through FormCreate.
    MessgForm = new TMessgForm;
    MessgForm->show();
    Repaint();
}

void CloseProgressWindow()
{
    // Deleting null is allowed, so a close without a show does nothing.
    delete MessgForm;
    MessgForm = nullptr;
}

void ProgressSetTotal(int n)
{
    const bool held = MessgForm->HoldPaint();
    MessgForm->SetLabelText(MessgForm->TotRecLabel, QString::number(n), held);
    RepaintUnlessHeld(held);
}

void ProgressSetCurrent(int n)
{
    MessgForm->SetCounter(MessgForm->CurRecLabel, QString::number(n));
}

namespace {

void StartUpperRow(int total, const QString &upper, const QString &lower)
{
    // Starting a row always paints at once. The lower counters are cleared until the first record
    // is counted.
    SetLabel(MessgForm->TotMRecLabel, QString::number(total));
    SetLabel(MessgForm->MessMLabel, upper);
    SetLabel(MessgForm->MessLabel, lower);
    SetLabel(MessgForm->FromMLabel, "from");
    MessgForm->TotRecLabel->clear();
    MessgForm->CurRecLabel->clear();
    Repaint();
}

void SetUpperCurrent(int n)
{
    const bool held = MessgForm->HoldPaint();
    MessgForm->SetLabelText(MessgForm->CurMRecLabel, QString::number(n), held);
    // A new master or table starts the lower record counter again, so the old one is cleared.
    MessgForm->TotRecLabel->clear();
    MessgForm->CurRecLabel->clear();
    RepaintUnlessHeld(held);
}

} // namespace

void ProgressStartMasterDetail(int n)
{
    StartUpperRow(n, "Master Table", "Detail Table: record");
}

void ProgressSetMasterCurrent(int n)
{
    SetUpperCurrent(n);
}

void ProgressStartTables(int n)
{
    StartUpperRow(n, "Fill table", "Record");
}

void ProgressSetTableCurrent(int n)
{
    SetUpperCurrent(n);
}
