// The About box: the program's title over a picture, on black, closed by the flat "OK" area.
//
// ShowAboutBox makes the box for one call, shows it modally and frees it. The box has no close
// box and no system menu; a click anywhere on the "OK" area closes it.
#pragma once

#include <QDialog>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QWidget;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *Owner = nullptr);

    QLabel *TitleLabel;     // "Mervolt 2.02" in the top band
    QWidget *Picture;       // the picture area on the left
    QWidget *OkPanel;       // the black panel on the right
    QLabel *OkLabel;        // "OK", showing through the flat button
    QAbstractButton *SpeedButton1;
    QLabel *SubtitleLabel;  // the bottom band's line

    void SpeedButton1Click();

protected:
    // Escape closes nothing: only the "OK" area does.
    void keyPressEvent(QKeyEvent *Event) override;
};

void ShowAboutBox();
