// The progress window of a report run: "Please, wait!", two counter rows and a "Stop" button.
//
// A run opens it with ShowProgressWindow, sets its counters as it goes and closes it at the end.
// "Stop" only sets StopFlag; the run looks at the flag at its own stop points, after it has
// processed pending events, and finishes the record it is on.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class TMessgForm : public QWidget {
    Q_OBJECT
public:
    explicit TMessgForm(QWidget *parent = nullptr);

    QLabel *CurRecLabel;
    QLabel *FromLabel;
    QLabel *TotRecLabel;
    QLabel *WarnLabel;
    QLabel *MessLabel;
    QLabel *CurMRecLabel;
    QLabel *FromMLabel;
    QLabel *TotMRecLabel;
    QLabel *MessMLabel;
    QPushButton *CancelBitBtn;

    void CancelBitBtnClick();

    // The record counters change with every record, hundreds of times a second: their text is
    // always the current one, but the window is painted at most every PaintInterval ms, and
    // once more when that long has passed without a new record (the run pauses or ends).
    // The same holds for the counters and totals that change with every master record or table.
    static constexpr int PaintInterval = 50;
    void SetCounter(QLabel *label, const QString &text);
    // True when the window was painted less than PaintInterval ago: it then takes no updates
    // until the late paint, which is on its way. A change made after it waits for that paint.
    bool HoldPaint();
    // Sets a label's text and gives the label the size of it: at once, or (held) just before
    // the late paint, since measuring the text costs more than the rest of the change.
    void SetLabelText(QLabel *label, const QString &text, bool held);
    // Paints the whole window now, counters included.
    void PaintNow();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QElapsedTimer FPainted;
    QTimer *FLatePaint;
    // A counter whose text changed since it was last sized; sized before the window is painted.
    QLabel *FUnsized = nullptr;
    // Labels whose text changed since they were last given its size; sized before the paint.
    QList<QLabel *> FUnadjusted;

    void FormCreate();
    static void SizeToText(QLabel *label);
    QLabel *AddLabel(const char *name, int left, int top, const QString &caption, bool formFont);
};

// The window of the run under way, or none.
extern TMessgForm *MessgForm;
// Set by "Stop"; cleared when a progress window is created.
extern bool StopFlag;

void ShowProgressWindow();
void CloseProgressWindow();
void ProgressSetTotal(int n);
void ProgressSetCurrent(int n);
void ProgressStartMasterDetail(int n);
void ProgressSetMasterCurrent(int n);
void ProgressStartTables(int n);
void ProgressSetTableCurrent(int n);
