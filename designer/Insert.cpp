// Fixed positions, as the window was designed; the font shrinks where the desktop's face is
// wider than the designed one, so that no caption is cut off.
#include "Insert.h"

#include "AutoObject.h"
#include "WindowFonts.h"
#include "ErrorBox.h"
#include "MessageBoxes.h"
#include "StringGrid.h"
#include "WordObj.h"
#include "uFp.h"

#include "GridColumns.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

// Set by ShowInsertFieldWindow and reset to nullptr by the Forget lambda of the window it names,
// both when that window closes and when it is destroyed.
TInsertForm *InsertForm = nullptr;

// --- shared ---

QFont FittingFont(const QList<QPair<QString, int>> &Texts)
{
    // The first size tried is the line height of the designed 8-point face; each pixel size from
    // there down to 7 is tried, first at normal width and then condensed. If none fits, the
    // 7-pixel condensed font is returned anyway. For a line height of 13 the order is 13, 13
    // condensed, 12, 12 condensed and so on.
    QFont font = SansSerifFont(8);
    const auto fits = [&Texts](const QFont &candidate) {
        const QFontMetrics metrics(candidate);
        for (const auto &[text, width] : Texts)
            if (metrics.horizontalAdvance(text) > width)
                return false;
        return true;
    };
    for (int pixels = QFontMetrics(font).height(); pixels >= 7; --pixels) {
        font.setPixelSize(pixels);
        font.setStretch(QFont::Unstretched);
        if (fits(font))
            return font;
        // A narrower cut of the face before a smaller size.
        font.setStretch(QFont::Condensed);
        if (fits(font))
            return font;
    }
    return font;
}

void SetSourceQuery(TQuery &Query, const TStringGrid &Grid, int Row)
{
    // Closing and clearing first leaves no line of a previous row's SQL in the query. A row
    // without SQL lines gets every record of its table, with the table name in double quotes.
    Query.Close();
    Query.SQL().clear();
    Query.SetDatabaseName(Grid.Cells(gcDatabase, Row));
    if (const QStringList *lines = Grid.RowLines(Row))
        for (const QString &line : *lines)
            Query.SQL().append(line);
    else
        Query.SQL().append("select * from \"" + Grid.Cells(gcTable, Row) + "\"");
}

void ListQueryFields(TQuery &Query, QComboBox *List)
{
    Query.Open();
    // On error the query is closed and the exception passes on, so the query is not left open;
    // names added before the error stay in the list.
    try {
        for (int i = 0; i < Query.FieldCount(); ++i)
            List->addItem(Query.Fields(i).FieldName());
    } catch (...) {
        Query.Close();
        throw;
    }
    Query.Close();
}

QString FieldPlaceholder(int Position)
{
    // Position 3 gives "#3".
    return "#" + QString::number(Position);
}

void TypePlaceholder(const QLabel *Label, const QString &WordError)
{
    // Only automation errors become a message; any other exception passes to the caller.
    try {
        TypeIntoWord(Label->text());
    } catch (const EOleError &) {
        ShowMessage(WordError);
    }
}

// --- every insert window ---

TInsertWindow::TInsertWindow(const char *Name, int Width, int Height, std::function<void()> Forget)
    : FForget(std::move(Forget))
{
    setObjectName(Name);
    setWindowTitle("Insert");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // Together with accepting the close event, this makes every close delete the window, so a
    // later show builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whether an insert window is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(Width, Height);
    // Centred on the primary screen's work area: a 394 by 77 window has its top left 197 and 38
    // pixels before the centre. Without a screen the window keeps its default position.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(Width / 2, Height / 2));
}

TInsertWindow::~TInsertWindow()
{
    // FForget also runs at close; the lambdas clear their global only while it still names this
    // window, so this second call changes nothing.
    FForget();
}

TStringGrid *TInsertWindow::Grid() const
{
    if (!FGrid)
        return nullptr;
    // The first TFp found among the grid's parents decides: once it reports Closed, the grid
    // counts as gone. A grid with no TFp above it counts as live, and the QPointer becomes null
    // when the grid is destroyed.
    for (QObject *owner = FGrid->parent(); owner; owner = owner->parent())
        if (const auto *window = qobject_cast<TFp *>(owner))
            return window->Closed() ? nullptr : FGrid.data();
    return FGrid.data();
}

void TInsertWindow::Target(TStringGrid *Grid, std::function<void()> Gone)
{
    if (FGrid)
        disconnect(FGrid, nullptr, this, nullptr);
    FGrid = Grid;
    // With this window as context, Gone never runs after the window itself is destroyed.
    connect(Grid, &QObject::destroyed, this, std::move(Gone));
}

void TInsertWindow::ShowInFront()
{
    show();
    raise();
    activateWindow();
    // Paints at once instead of waiting for the event loop.
    repaint();
}

void TInsertWindow::ExitSpeedButtonClick()
{
    close();
}

void TInsertWindow::closeEvent(QCloseEvent *Event)
{
    FormClose();
    Event->accept();
}

void TInsertWindow::FormClose()
{
    // WA_DeleteOnClose releases the window once the events queued for it are handled.
    FForget();
}

QLabel *TInsertWindow::AddLabel(const char *Name, const QString &Caption, const QRect &Place)
{
    auto *label = new QLabel(Caption, this);
    label->setObjectName(Name);
    label->setGeometry(Place);
    return label;
}

QFrame *TInsertWindow::AddBand(const char *Name, const QRect &Place)
{
    auto *band = new QFrame(this);
    band->setObjectName(Name);
    band->setFrameStyle(QFrame::Panel | QFrame::Raised);
    band->setGeometry(Place);
    return band;
}

QToolButton *TInsertWindow::AddCloseButton(const QRect &Place)
{
    auto *button = new QToolButton(this);
    button->setObjectName("ExitSpeedButton");
    button->setText("Close");
    button->setAutoRaise(true);
    button->setGeometry(Place);
    connect(button, &QToolButton::clicked, this, &TInsertWindow::ExitSpeedButtonClick);
    return button;
}

QLabel *TInsertWindow::AddPlaceholderLabel(const QRect &Place, const QColor &Color)
{
    QLabel *label = AddLabel("FieldToInsertValueLabel", FieldPlaceholder(1), Place);
    QFont font("Times New Roman");
    font.setPixelSize(16);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Color);
    label->setPalette(palette);
    return label;
}

// --- the field-insert window ---

TInsertForm::TInsertForm()
    : TInsertWindow("InsertForm", 394, 77, [this] {
          // Compares before clearing, so a window closing late cannot clear the global of a newer
          // window.
          if (InsertForm == this)
              InsertForm = nullptr;
      })
{
    Bevel1 = AddBand("Bevel1", QRect(0, 0, 394, 33));
    InsertFormLabel = AddLabel("InsertFormLabel",
                               "1. Place a cursor on a place, necessary for an insert, in the form of the report.",
                               QRect(4, 2, 388, 15));
    Label1 = AddLabel("Label1", "2. SSelect a field, necessary for an insert", QRect(4, 17, 206, 15));
    Label2 = AddLabel("Label2", "3. Press the button 'Insert field'", QRect(214, 17, 178, 15));
    // Each width is 2 pixels less than its label's width.
    setFont(FittingFont({{InsertFormLabel->text(), 386}, {Label1->text(), 204}, {Label2->text(), 176}}));

    FormFieldCBLabel = AddLabel("FormFieldCBLabel", "Inserted field", QRect(4, 35, 150, 15));
    FormFieldCB = new QComboBox(this);
    FormFieldCB->setObjectName("FormFieldCB");
    FormFieldCB->setGeometry(4, 51, 150, 22);
    FieldToInsertLabel = AddLabel("FieldToInsertLabel", "Field", QRect(162, 35, 60, 15));
    FieldToInsertValueLabel = AddPlaceholderLabel(QRect(162, 51, 60, 22), Qt::black);
    InsertBitBtn = new QPushButton("Insert field", this);
    InsertBitBtn->setObjectName("InsertBitBtn");
    InsertBitBtn->setGeometry(228, 49, 86, 25);
    ExitSpeedButton = AddCloseButton(QRect(320, 49, 70, 25));

    // activated fires only on the user's choice, not on setCurrentIndex in ShowFor, which sets the
    // placeholder itself.
    connect(FormFieldCB, &QComboBox::activated, this, [this] { Guarded([this] { FormFieldCBChange(); }); });
    connect(InsertBitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { InsertBitBtnClick(); }); });
}

void TInsertForm::ShowFor(TStringGrid *Grid)
{
    try {
        // Once the grid's window is gone the list has nothing left to offer.
        Target(Grid, [this] { FormFieldCB->clear(); });
        SetSourceQuery(qI, *Grid, 1);
        FormFieldCB->clear();
        try {
            ListQueryFields(qI, FormFieldCB);
        } catch (const std::exception &) {
            // An SQL error still shows the window, with the fields listed before the error.
            MessageBox("Error in SQL Statements", "Error", TMsgButtons::Ok, TMsgIcon::Stop);
        }
        if (FormFieldCB->count() > 0)
            FormFieldCB->setCurrentIndex(0);
        FieldToInsertValueLabel->setText(FieldPlaceholder(1));
        ShowInFront();
    } catch (...) {
        // the window shows what it has so far
    }
}

void TInsertForm::FormFieldCBChange()
{
    if (Grid())
        FieldToInsertValueLabel->setText(FieldPlaceholder(FormFieldCB->currentIndex() + 1));
}

void TInsertForm::InsertBitBtnClick()
{
    if (Grid())
        TypePlaceholder(FieldToInsertValueLabel, "Error in Word Object!");
}

void ShowInsertFieldWindow(TStringGrid *Grid)
{
    // A closed window has cleared the global, so a new one is built; an open one is reused on the
    // new grid.
    if (!InsertForm)
        InsertForm = new TInsertForm;
    InsertForm->ShowFor(Grid);
}
