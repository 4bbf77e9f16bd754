// Fixed positions as the window was designed. The wait after a start of the designer is the
// application object's message handling, so that everything the window does meanwhile (another
// start among it) runs inside it, and the program's end ends every wait at once.
#include "Otcnastr.h"

#include "Application.h"
#include "MessageBoxes.h"
#include "Shell.h"
#include "WindowFonts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

QString GeneratorParams(const QString &BlankPath)
{
    const qsizetype nameStart = BlankPath.lastIndexOf('/') + 1;
    const qsizetype dot = BlankPath.lastIndexOf('.');
    const QString stem = dot >= nameStart ? BlankPath.left(dot) : BlankPath;
    return stem + ".rep";
}

namespace {

QToolButton *SpeedButton(const char *Name, const QString &Caption, int Top, QWidget *Parent)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setText(Caption);
    button->setGeometry(7, Top, 190, 25);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TForm_nastr::TForm_nastr(QWidget *Parent)
    : QWidget(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("Form_nastr");
    setWindowTitle("Start Report ");
    setFont(SansSerifPixelFont(11));
    setFixedSize(331, 119);

    SpeedButton1 = SpeedButton("SpeedButton1", "Select Blank", 10, this);
    SpeedButton3 = SpeedButton("SpeedButton3", "Generate", 40, this);
    SpeedButton5 = SpeedButton("SpeedButton5", "Exit", 70, this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_nastr::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm_nastr::SpeedButton3Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm_nastr::SpeedButton5Click);

    // The items share the group's inside evenly, one below the other, as a radio group lays
    // them out.
    rg1 = new QGroupBox("Report Type", this);
    rg1->setObjectName("rg1");
    rg1->setGeometry(211, 7, 112, 87);
    rg1Items = new QButtonGroup(rg1);
    rg1Mervolt = new QRadioButton("Mervolt", rg1);
    rg1ReportSmith = new QRadioButton("Report Smith", rg1);
    const int top = 16, itemHeight = (87 - top - 4) / 2;
    int index = 0;
    for (QRadioButton *item : {rg1Mervolt, rg1ReportSmith}) {
        item->setGeometry(8, top + index * itemHeight + (itemHeight - 17) / 2, 100, 17);
        rg1Items->addButton(item, index++);
    }
    rg1Mervolt->setChecked(true);

    OpenDialog1.SetFilter("Mervolt blank|*.rep|ReportSmith blank|*.rpt|All files|*.*");
    // The dialog starts there when the folder exists, else in the current folder.
    OpenDialog1.SetInitialDir(QDir::homePath() + "/borvan/db");

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

int TForm_nastr::ItemIndex() const
{
    return rg1Items->checkedId();
}

void TForm_nastr::SetItemIndex(int Index)
{
    if (QAbstractButton *item = rg1Items->button(Index))
        item->setChecked(true);
}

void TForm_nastr::FormCreate()
{
    FBlankPath.clear();
}

void TForm_nastr::SpeedButton1Click()
{
    OpenDialog1.SetFilterIndex(ItemIndex() == rkReportSmith ? 2 : 1);
    if (OpenDialog1.Execute())
        FBlankPath = OpenDialog1.FileName();
}

void TForm_nastr::SpeedButton3Click()
{
    const QString params = GeneratorParams(FBlankPath);
    bool started = true;
    switch (ItemIndex()) {
    case rkMervolt:
        started = StartGenerator(params);
        break;
    case rkReportSmith:
        // The component's own errors go to the default error box; this kind counts as started.
        try {
            Report1.SetReportName(FBlankPath);
            Report1.Run();
        } catch (const std::exception &error) {
            Application->ShowException(error);
        }
        break;
    default:
        break;
    }
    if (!started)
        MessageBox("Error", "Attention", TMsgButtons::Ok, TMsgIcon::Stop);
}

void TForm_nastr::SpeedButton5Click()
{
    close();
}

bool TForm_nastr::StartGenerator(const QString &Params)
{
    // A longer parameter would reach the designer cut, naming another file.
    if (Params.size() > MaxParamsLength)
        return false;
    if (!ShellExecute(Generator, {Params}))
        return false;
    while (Application && !Application->Terminated())
        Application->HandleMessage();
    return true;
}

void TForm_nastr::closeEvent(QCloseEvent *Event)
{
    // The main window: its close ends the program, and with it every wait.
    QWidget::closeEvent(Event);
    if (Event->isAccepted() && Application)
        Application->Terminate();
}
