// Fixed positions, as the window was designed; the font shrinks where the desktop's face is
// wider than the designed one.
#include "InsertMD.h"

#include "AutoObject.h"
#include "ErrorBox.h"
#include "Insert.h"
#include "InsertT.h"
#include "MessageBoxes.h"
#include "StringGrid.h"
#include "WordObj.h"
#include "main.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TInsertMDForm *InsertMDForm = nullptr;

TInsertMDForm::TInsertMDForm()
    : TInsertWindow("InsertMDForm", 431, 134, [this] {
          // Cleared only while the global still names this window.
          if (InsertMDForm == this)
              InsertMDForm = nullptr;
      })
{
    // The same first step heads both bands.
    const QString step1 = "1. Place the cursor in the necessary place of the form of  the document";
    Bevel2 = AddBand("Bevel2", QRect(0, 0, 431, 33));
    Label3 = AddLabel("Label3", "Master Table :", QRect(4, 2, 76, 15));
    InsertFormLabel = AddLabel("InsertFormLabel", step1, QRect(82, 2, 347, 15));
    Label1 = AddLabel("Label1", "2. Select the necessary field", QRect(82, 17, 150, 15));
    Label2 = AddLabel("Label2", "3. Press the button 'Insert field'", QRect(236, 17, 193, 15));

    Bevel1 = AddBand("Bevel1", QRect(0, 78, 431, 33));
    Label4 = AddLabel("Label4", "Detail Table :", QRect(4, 80, 76, 15));
    Label5 = AddLabel("Label5", step1, QRect(82, 80, 347, 15));
    Label6 = AddLabel("Label6", "2. Press the button \" Insert Detail Table \"", QRect(82, 95, 347, 15));

    FormFieldCBLabel = AddLabel("FormFieldCBLabel", "Inserted field", QRect(4, 36, 160, 15));
    FieldToInsertLabel = AddLabel("FieldToInsertLabel", "Field Number", QRect(172, 36, 110, 15));
    // Each width is 2 pixels less than its label's width; Label5 shares step1's width.
    QFont font = FittingFont({{step1, 345},
                              {Label3->text(), 74},
                              {Label4->text(), 74},
                              {Label1->text(), 148},
                              {Label2->text(), 191},
                              {Label6->text(), 345},
                              {FieldToInsertLabel->text(), 108}});
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    // The headings in bold only where they still fit.
    if (QFontMetrics(bold).horizontalAdvance(Label3->text()) <= 74) {
        Label3->setFont(bold);
        Label4->setFont(bold);
    }

    FormFieldCB = new QComboBox(this);
    FormFieldCB->setObjectName("FormFieldCB");
    FormFieldCB->setGeometry(4, 52, 160, 22);
    FieldToInsertValueLabel = AddPlaceholderLabel(QRect(172, 52, 80, 22), QColor(0, 128, 128));

    InsertBitBtn = new QPushButton("Insert Field", this);
    InsertBitBtn->setObjectName("InsertBitBtn");
    InsertBitBtn->setGeometry(306, 48, 120, 25);
    InsTableBitBtn = new QPushButton("Insert Detail Table", this);
    InsTableBitBtn->setObjectName("InsTableBitBtn");
    InsTableBitBtn->setGeometry(210, 113, 130, 20);
    ExitSpeedButton = AddCloseButton(QRect(346, 113, 80, 20));

    connect(FormFieldCB, &QComboBox::activated, this, [this] { Guarded([this] { FormFieldCBChange(); }); });
    connect(InsertBitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { InsertBitBtnClick(); }); });
    connect(InsTableBitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { InsTableBitBtnClick(); }); });
}

void TInsertMDForm::ShowFor(TStringGrid *Grid)
{
    // No catch here: a query error passes to the caller before ShowInFront, so a newly built
    // window stays hidden.
    Target(Grid, [this] { FormFieldCB->clear(); });
    SetSourceQuery(qI, *Grid, 1);
    FormFieldCB->clear();
    ListQueryFields(qI, FormFieldCB);
    if (FormFieldCB->count() > 0)
        FormFieldCB->setCurrentIndex(0);
    FieldToInsertValueLabel->setText(FieldPlaceholder(1));
    ShowInFront();
}

void TInsertMDForm::FormFieldCBChange()
{
    if (Grid())
        FieldToInsertValueLabel->setText(FieldPlaceholder(FormFieldCB->currentIndex() + 1));
}

void TInsertMDForm::InsertBitBtnClick()
{
    if (Grid())
        TypePlaceholder(FieldToInsertValueLabel, "Word Object Error!");
}

void TInsertMDForm::InsTableBitBtnClick()
{
    if (!Grid())
        return;
    // The user is asked before the WordBasic or VBA path is chosen; any answer but Yes ends the
    // click.
    if (MessageBox("Insert Table", "Attention", TMsgButtons::YesNo, TMsgIcon::Question) != mrYes)
        return;
    if (!IsWordBasic) {
        InsertTable();
        return;
    }
    InsertIn(true);
}

void TInsertMDForm::InsertTable()
{
    InsertIn(false);
}

void TInsertMDForm::InsertIn(bool WordBasic)
{
    TStringGrid *grid = Grid();
    if (!grid)
        return;
    // Row 2 is the detail source; its query is opened only to count its fields.
    SetSourceQuery(qI, *grid, 2);
    qI.Open();
    const int n = qI.FieldCount();
    qI.Close();
    // These are this window's texts for a cursor inside a table and for more than 31 fields.
    InsertPlaceholderTable(*grid, 2, n, WordBasic,
                           {"A table cann\"t insert into a table!",
                            "Count of Columns cann\"t to be greater than 31.\r\nTable will be invert"});
}

void ShowInsertMasterDetailWindow(TStringGrid *Grid)
{
    if (!InsertMDForm)
        InsertMDForm = new TInsertMDForm;
    InsertMDForm->ShowFor(Grid);
}
