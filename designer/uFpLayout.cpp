// The controls of the report-parameters window, row by row from the top: title, kind, names,
// show, existing result, alignment, fonts, open by, output, and the grid filling the rest. Every
// option row begins with a caption label 130 pixels wide, white on grey; the drop-down list of
// the grid floats over the grid and is laid over a cell when a double click needs it.
//
// The rows never shrink below their full size: a window smaller than that shows them whole as
// far as it reaches and scrolls to the rest, as a form with controls beyond its edge does.
#include "uFp.h"

#include "Glyphs.h"
#include "WindowFonts.h"
#include "StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionWidth = 130;
constexpr int RowHeight = 21;

// The window's client area: 544 x 319 pixels when the window is restored.
class TClientArea : public QWidget {
public:
    explicit TClientArea(QWidget *parent) : QWidget(parent) {}
    QSize sizeHint() const override { return QSize(544, 319); }
};

// Scrolls the client area when the window is smaller than its rows; the window's own size
// comes from the client area's.
class TClientScroller : public QScrollArea {
public:
    explicit TClientScroller(QWidget *parent) : QScrollArea(parent) {}
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
};

QLabel *CaptionLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedWidth(CaptionWidth);
    label->setAutoFillBackground(true);
    label->setIndent(2);
    // The closest installed face may be wider than the one the captions were drawn in.
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(text) + 4 > CaptionWidth && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ColorToQColor(clGray));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QFrame *Panel(const QString &name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return panel;
}

QRadioButton *Radio(const QString &name, const QString &text, QWidget *panel)
{
    auto *button = new QRadioButton(text, panel);
    button->setObjectName(name);
    panel->layout()->addWidget(button);
    return button;
}

QToolButton *FlatButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLineEdit *NameEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

struct TRadioEntry {
    QRadioButton *&Button;
    const char *Name;
    const char *Caption;
};

// An option group: a panel holding the row's caption and the group's radio buttons, added to
// `row`.
QFrame *OptionPanel(QHBoxLayout *row, QWidget *parent, const char *panelName, QLabel *&caption,
                    const char *captionName, const char *captionText,
                    std::initializer_list<TRadioEntry> radios)
{
    QFrame *panel = Panel(panelName, parent);
    caption = CaptionLabel(captionName, captionText, panel);
    panel->layout()->addWidget(caption);
    for (const TRadioEntry &radio : radios)
        radio.Button = Radio(radio.Name, radio.Caption, panel);
    row->addWidget(panel);
    return panel;
}

// One row of the window, its pieces from the left: as high as the designed height, or as its
// pieces need when they need more.
QHBoxLayout *AddRow(QVBoxLayout *rows, QWidget *parent, int height = RowHeight)
{
    auto *row = new QWidget(parent);
    row->setMinimumHeight(height);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    rows->addWidget(row);
    return layout;
}

} // namespace

void TFp::BuildControls()
{
    setWindowTitle("Report Parameters");
    setWindowIcon(ProgramIcon());
    setFont(SansSerifFont(8));
    Content = new TClientArea(this);
    Content->setObjectName("Content");
    // A child window has the desktop's button face, not the grey of the frame around it.
    Content->setAutoFillBackground(true);
    QPalette face = Content->palette();
    face.setColor(QPalette::Window, ColorToQColor(clBtnFace, QApplication::palette()));
    face.setColor(QPalette::WindowText, ColorToQColor(clWindowText, QApplication::palette()));
    Content->setPalette(face);
    auto *rows = new QVBoxLayout(Content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);

    // Title.
    QHBoxLayout *row = AddRow(rows, Content, 24);
    Label9 = new QLabel("Report parameters file name:", Content);
    Label9->setObjectName("Label9");
    lblTitle = new QLabel(Content);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setFont(SansSerifFont(10));
    // A long path is cut at the window's edge rather than widen the rows.
    lblTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ExplorerButton1 = FlatButton("ExplorerButton1", "Close", Content);
    ExplorerButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ExplorerButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->addSpacing(4);
    row->addWidget(Label9);
    row->addWidget(lblTitle, 1);
    row->addWidget(ExplorerButton1);

    // Kind.
    row = AddRow(rows, Content);
    pnlType = OptionPanel(row, Content, "pnlType", Label6, "Label6", "Report type",
                          {{rbT0, "rbT0", "Form Report"},
                           {rbT1, "rbT1", "Columnar Reports"},
                           {rbT2, "rbT2", "Master-Detail Report"}});
    row->addStretch();

    // Names: the caption spans the blank's line and the result's line.
    row = AddRow(rows, Content, 2 * RowHeight + 1);
    Step3Label = CaptionLabel("Step3Label", "MS Word file name of...", Content);
    Step3Label->setMinimumHeight(2 * RowHeight + 1);
    auto *names = new QGridLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setHorizontalSpacing(4);
    names->setVerticalSpacing(1);
    Label1 = new QLabel("...document blank", Content);
    Label1->setObjectName("Label1");
    PattNameEdit = NameEdit("PattNameEdit", Content);
    BrowsBitBtn = FlatButton("BrowsBitBtn", "...", Content);
    BrowsBitBtn->setToolTip("Document Blank Name Selection");
    FileOutNameLabel = new QLabel("...resultant document", Content);
    FileOutNameLabel->setObjectName("FileOutNameLabel");
    FileOutNameEdit = NameEdit("FileOutNameEdit", Content);
    FileOutNameBitBtn = FlatButton("FileOutNameBitBtn", "...", Content);
    FileOutNameBitBtn->setToolTip("Resultant Document File Name Selection");
    names->addWidget(Label1, 0, 0);
    names->addWidget(PattNameEdit, 0, 1);
    names->addWidget(BrowsBitBtn, 0, 2);
    names->addWidget(FileOutNameLabel, 1, 0);
    names->addWidget(FileOutNameEdit, 1, 1);
    names->addWidget(FileOutNameBitBtn, 1, 2);
    row->addWidget(Step3Label);
    row->addLayout(names, 1);

    // Show.
    row = AddRow(rows, Content);
    Label2 = CaptionLabel("Label2", "Show ...", Content);
    chbShowRpt = new QCheckBox("the prepared report", Content);
    chbShowRpt->setObjectName("chbShowRpt");
    chbShowWord = new QCheckBox("MS Word during the process of report creation", Content);
    chbShowWord->setObjectName("chbShowWord");
    row->addWidget(Label2);
    row->addWidget(chbShowRpt);
    row->addWidget(chbShowWord);
    row->addStretch();

    // Existing result.
    row = AddRow(rows, Content);
    pnlRst = OptionPanel(row, Content, "pnlRst", Label10, "Label10", "Resultant document file",
                         {{rbR0, "rbR0", "overwrite"}, {rbR1, "rbR1", "append"},
                          {rbR2, "rbR2", "ask"}});
    row->addStretch();

    // Alignment.
    row = AddRow(rows, Content);
    pnlAlign = OptionPanel(row, Content, "pnlAlign", Label3, "Label3",
                           "Alignment of inserted fields",
                           {{rb1, "rb1", "left"}, {rb2, "rb2", "center"}, {rb3, "rb3", "right"}});
    row->addStretch();

    // Fonts.
    row = AddRow(rows, Content);
    pnlFFont = OptionPanel(row, Content, "pnlFFont", Label4, "Label4", "Font of Inserted fields",
                           {{rb4, "rb4", "as in the form"}, {rb5, "rb5", "select"}});
    sbFFont = FlatButton("sbFFont", "Forms", pnlFFont);
    sbTFont = FlatButton("sbTFont", "Detail table", pnlFFont);
    pnlFFont->layout()->addWidget(sbFFont);
    pnlFFont->layout()->addWidget(sbTFont);
    row->addStretch();

    // Open by.
    row = AddRow(rows, Content);
    pnlDP = OptionPanel(row, Content, "pnlDP", Label8, "Label8", "Open tables by...",
                        {{rb8, "rb8", "database name"}, {rb9, "rb9", "path"}});
    row->addStretch();

    // Output: the output-file panel, or in its place the table count.
    row = AddRow(rows, Content);
    pnlOFNum = OptionPanel(row, Content, "pnlOFNum", Label5, "Label5", "Documentes are saved in...",
                           {{rb6, "rb6", "one output file"}, {rb7, "rb7", "separeted files"}});
    pnlNum = Panel("pnlNum", Content);
    pnlNum->layout()->setSpacing(2);
    Label7 = CaptionLabel("Label7", "Number of tables", pnlNum);
    sbM = FlatButton("sbM", "-", pnlNum);
    eNT = NameEdit("eNT", pnlNum);
    eNT->setFixedWidth(32);
    eNT->setAlignment(Qt::AlignRight);
    sbP = FlatButton("sbP", "+", pnlNum);
    for (QWidget *piece : std::initializer_list<QWidget *>{Label7, sbM, eNT, sbP})
        pnlNum->layout()->addWidget(piece);
    row->addWidget(pnlNum);
    row->addStretch();

    // The grid.
    sg1 = new TStringGrid(Content);
    sg1->setObjectName("sg1");
    sg1->setFont(SansSerifFont(8));
    sg1->SetColCount(TStringGrid::MaxCols);
    sg1->SetRowCount(2);
    const int widths[TStringGrid::MaxCols] = {54, 106, 88, 123, 78, 77, 64};
    for (int c = 0; c < TStringGrid::MaxCols; ++c)
        sg1->SetColWidth(c, widths[c]);
    sg1->SetDefaultRowHeight(18);
    rows->addWidget(sg1, 1);

    cbox = new QComboBox(Content);
    cbox->setObjectName("cbox");
    cbox->setEditable(false);
    cbox->hide();

    auto *scroller = new TClientScroller(this);
    scroller->setObjectName("ContentScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(Content);
    setWidget(scroller);
}
