// The launcher window: the user picks a report kind and a file and starts the report.
//
// Kind 0 ("Mervolt") starts the designer in its batch run on the report parameters file of the
// chosen name (its extension replaced by ".rep"); kind 1 ("Report Smith") hands the chosen file,
// unchanged, to the report component. After a start of the designer, "Generate" keeps handling
// the window's messages until the program is told to end: the window stays usable, a second
// "Generate" waits inside the first, and "Exit" (or closing the window) ends every wait.
#pragma once

#include "FileDialogs.h"
#include "Report.h"

#include <QWidget>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QToolButton;

// The launcher's kinds, the index of the item chosen in "Report Type".
enum TReportKind { rkMervolt = 0, rkReportSmith = 1 };

// The parameter the designer is started with: the path whose file name part (behind the last
// "/") has its last "." and what follows cut off, with ".rep" appended. A name without "." gets
// ".rep" appended; an empty path gives ".rep".
QString GeneratorParams(const QString &BlankPath);

class TForm_nastr : public QWidget {
    Q_OBJECT
public:
    explicit TForm_nastr(QWidget *Parent = nullptr);

    // The longest parameter the designer is started with; a longer one is not started.
    static constexpr int MaxParamsLength = 254;

    // --- controls ---
    QToolButton *SpeedButton1; // "Select Blank"
    QToolButton *SpeedButton3; // "Generate"
    QToolButton *SpeedButton5; // "Exit"
    QGroupBox *rg1;            // "Report Type"
    QButtonGroup *rg1Items;
    QRadioButton *rg1Mervolt, *rg1ReportSmith;
    TOpenDialog OpenDialog1;
    TReport Report1;

    // The program "Generate" starts for the first kind, found as the framework's program start
    // finds a bare name: the designer.
    QString Generator = "mervolt";

    // The chosen file's whole path; empty until a file is chosen.
    QString BlankPath() const { return FBlankPath; }
    // The index of the selected "Report Type" item.
    int ItemIndex() const;
    void SetItemIndex(int Index);

    // --- event handlers ---
    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    // Starts the designer on `Params` and handles messages until the program is told to end.
    // False, at once, when the designer could not be started (or `Params` is too long).
    bool StartGenerator(const QString &Params);

protected:
    void closeEvent(QCloseEvent *Event) override;

private:
    QString FBlankPath;
};
