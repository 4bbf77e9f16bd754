// The report-parameters window: a new window's layout and values, untitled names, the modified
// flag, validation and its messages, clearing, closing, the font buttons and the name dialogs.
#include "DesignerTest.h"

#include "StringGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using ParamsWindow = DesignerTest;
using Validation = DesignerTest;

// Column 1 holds the database name or path and column 2 the table name.
void FillRow(TFp &window, int row, const QString &database, const QString &table)
{
    window.sg1->SetCells(1, row, database);
    window.sg1->SetCells(2, row, table);
}

} // namespace

TEST_F(ParamsWindow, ANewWindowShowsTheDefaultsAndIsNotModified)
{
    MakeMain();
    TFp &window = NewWindow();
    // The first untitled window takes number 00.
    EXPECT_EQ(window.windowTitle(), "Noname00.rep");
    EXPECT_EQ(window.lblTitle->text(), "Noname00.rep");
    EXPECT_TRUE(window.IsNew());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(window.Modified());
    EXPECT_TRUE(window.rbT0->isChecked());
    EXPECT_EQ(window.ReportKind(), rtForm);
    EXPECT_EQ(window.sg1->RowCount(), 2);
    EXPECT_EQ(window.sg1->ColCount(), 6);
    EXPECT_TRUE(window.rb1->isChecked());
    EXPECT_TRUE(window.rb6->isChecked());
    EXPECT_TRUE(window.rb4->isChecked());
    EXPECT_TRUE(window.rb8->isChecked());
    EXPECT_TRUE(window.rbR0->isChecked());
    EXPECT_TRUE(window.chbShowWord->isChecked());
    EXPECT_TRUE(window.chbShowRpt->isChecked());
    EXPECT_FALSE(Shown(window.sbFFont));
    EXPECT_FALSE(Shown(window.sbTFont));
    EXPECT_TRUE(Shown(window.pnlOFNum));
    EXPECT_FALSE(Shown(window.pnlNum));
    EXPECT_EQ(window.eNT->text(), "1");
    EXPECT_FALSE(window.eNT->isEnabled());
    QStringList header;
    for (int c = 0; c < TStringGrid::MaxCols; ++c)
        header << window.sg1->Cells(c, 0);
    EXPECT_EQ(header, (QStringList{"Table", "DataBase Name", "Table Name", "SQL", "Record from",
                                   "To", "Invert"}));
    // Expected pixel widths of the seven columns, in order.
    const int widths[] = {54, 106, 88, 123, 78, 77, 64};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(window.sg1->ColWidth(c), widths[c]);
    EXPECT_EQ(window.sg1->DefaultRowHeight(), 18);
    EXPECT_EQ(window.FieldsFont(), TFont());

    // The size is checked only after restoring, because a new window opens maximized.
    window.showNormal();
    Flush();
    EXPECT_EQ(window.widget()->size(), QSize(544, 319));
}

TEST_F(ParamsWindow, RowsCarryTheirCaptions)
{
    MakeMain();
    TFp &window = NewWindow();
    struct Case {
        const char *Name;
        const char *Caption;
    };
    const Case captions[] = {
        {"Label9", "Report parameters file name:"}, {"Label6", "Report type"},
        {"rbT0", "Form Report"}, {"rbT1", "Columnar Reports"}, {"rbT2", "Master-Detail Report"},
        {"Step3Label", "MS Word file name of..."}, {"Label1", "...document blank"},
        {"FileOutNameLabel", "...resultant document"}, {"Label2", "Show ..."},
        {"chbShowRpt", "the prepared report"},
        {"chbShowWord", "MS Word during the process of report creation"},
        {"Label10", "Resultant document file"}, {"rbR0", "overwrite"}, {"rbR1", "append"},
        {"rbR2", "ask"}, {"Label3", "Alignment of inserted fields"}, {"rb1", "left"},
        {"rb2", "center"}, {"rb3", "right"}, {"Label4", "Font of Inserted fields"},
        {"rb4", "as in the form"}, {"rb5", "select"}, {"sbFFont", "Forms"},
        {"sbTFont", "Detail table"}, {"Label8", "Open tables by..."}, {"rb8", "database name"},
        {"rb9", "path"}, {"Label5", "Documentes are saved in..."}, {"rb6", "one output file"},
        {"rb7", "separeted files"}, {"Label7", "Number of tables"}, {"ExplorerButton1", "Close"},
        {"BrowsBitBtn", "..."}, {"FileOutNameBitBtn", "..."},
    };
    for (const Case &c : captions) {
        // Only labels and buttons give a text; a found widget of another type yields an empty text
        // and fails the check.
        QWidget *widget = window.findChild<QWidget *>(c.Name);
        ASSERT_NE(widget, nullptr) << c.Name;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        EXPECT_EQ(text, c.Caption) << c.Name;
    }
    // Every option row begins with a caption 130 pixels wide, white on grey.
    for (const char *name : {"Label6", "Step3Label", "Label2", "Label10", "Label3", "Label4",
                             "Label8", "Label5"}) {
        auto *label = window.findChild<QLabel *>(name);
        EXPECT_EQ(label->width(), 130) << name;
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80)) << name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white)) << name;
    }
    // Only the two "..." buttons show hints.
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        const bool hinted = widget == window.BrowsBitBtn || widget == window.FileOutNameBitBtn;
        EXPECT_EQ(widget->toolTip().isEmpty(), !hinted) << widget->objectName().toStdString();
    }
    EXPECT_EQ(window.BrowsBitBtn->toolTip(), "Document Blank Name Selection");
    EXPECT_EQ(window.FileOutNameBitBtn->toolTip(), "Resultant Document File Name Selection");
    // The rows stand top to bottom in the designed order.
    const QWidget *rows[] = {window.Label9, window.pnlType, window.Step3Label, window.Label2,
                             window.pnlRst, window.pnlAlign, window.pnlFFont, window.pnlDP,
                             window.pnlOFNum, window.sg1};
    for (size_t i = 1; i < std::size(rows); ++i)
        EXPECT_LT(rows[i - 1]->mapTo(window.Content, QPoint()).y(),
                  rows[i]->mapTo(window.Content, QPoint()).y()) << i;
    EXPECT_EQ(window.lblTitle->font().pointSize(), 10);
}

// Tiled or shrunk, the window keeps its rows at full size and scrolls to what lies beyond its
// edge: no two controls overlap and none is squeezed below its own smallest size, whatever the
// kind and the window's size.
TEST_F(ParamsWindow, AtAnySizeNoControlOverlapsAnotherOrShrinks)
{
    MakeMain();
    TFp &window = NewWindow();
    window.showNormal();
    // Every control that can be shown on the window, panels and grid included.
    const QList<QWidget *> controls = {
        window.Label9, window.ExplorerButton1, window.Label6, window.rbT0, window.rbT1,
        window.rbT2, window.Step3Label, window.Label1, window.PattNameEdit, window.BrowsBitBtn,
        window.FileOutNameLabel, window.FileOutNameEdit, window.FileOutNameBitBtn, window.Label2,
        window.chbShowRpt, window.chbShowWord, window.Label10, window.rbR0, window.rbR1,
        window.rbR2, window.Label3, window.rb1, window.rb2, window.rb3, window.Label4,
        window.rb4, window.rb5, window.sbFFont, window.sbTFont, window.Label8, window.rb8,
        window.rb9, window.Label5, window.rb6, window.rb7, window.Label7, window.sbM,
        window.eNT, window.sbP, window.sg1};
    // Three windows tiled either way in a 1280 x 860 main window, the restored window, smaller.
    const QSize sizes[] = {{1280, 268}, {426, 805}, {552, 349}, {300, 150}, {1280, 805}};
    // Each kind is visited in turn; clicking rb5 after the kind shows the font buttons that kind
    // allows, as those buttons follow the kind at the moment of the choice.
    for (QRadioButton *kind : {window.rbT2, window.rbT1, window.rbT0}) {
        kind->click();
        window.rb5->click();
        for (const QSize &size : sizes) {
            window.resize(size);
            Flush();
            const std::string where = kind->text().toStdString() + " at " +
                                      std::to_string(size.width()) + " x " +
                                      std::to_string(size.height());
            QList<QPair<QWidget *, QRect>> shown;
            for (QWidget *control : controls) {
                // Controls hidden by the current kind are skipped.
                if (!control->isVisibleTo(&window))
                    continue;
                const QSize least = control->minimumSizeHint();
                EXPECT_GE(control->width(), least.width()) << control->objectName().toStdString() << " " << where;
                EXPECT_GE(control->height(), least.height()) << control->objectName().toStdString() << " " << where;
                // Rectangles in Content coordinates, so controls in separate panels can be tested
                // against each other.
                shown.append({control, QRect(control->mapTo(window.Content, QPoint()), control->size())});
            }
            // Each pair of shown controls is tested once for overlap.
            for (qsizetype i = 0; i < shown.size(); ++i)
                for (qsizetype j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                        << shown[i].first->objectName().toStdString() << " over "
                        << shown[j].first->objectName().toStdString() << " " << where;
        }
    }
    // Resizing and clicking marked the window modified; clearing the flag lets it close without
    // the save question.
    window.SetModified(false);
}

TEST_F(ParamsWindow, UntitledWindowsTakeTheFirstFreeNumber)
{
    MakeMain();
    // Three windows take 00, 01 and 02; the active one is the last made.
    NewWindow();
    TFp &second = NewWindow();
    NewWindow();
    EXPECT_EQ(Main->ActiveMDIChild()->windowTitle(), "Noname02.rep");
    // Closing 01 frees that number, and the next window takes it.
    second.close();
    Flush();
    EXPECT_EQ(NewWindow().windowTitle(), "Noname01.rep");
    // A window titled by Save As frees its number.
    TFp &saved = *Main->ActiveMDIChild();
    FillRow(saved, 1, "DB", "t.db");
    Responder->ThenFile(TestWorkDir() + "/saved.rep");
    saved.SaveParamsAs();
    EXPECT_EQ(saved.windowTitle(), TestWorkDir() + "/saved.rep");
    EXPECT_EQ(NewWindow().windowTitle(), "Noname01.rep");
    // The comparison is exact: "noname03.rep" takes nothing, "Noname04x" takes 04.
    TFp &third = NewWindow();
    EXPECT_EQ(third.windowTitle(), "Noname03.rep");
    third.SetTitle("noname03.rep");
    TFp &fourth = NewWindow();
    EXPECT_EQ(fourth.windowTitle(), "Noname03.rep");
    // "Noname04x" holds 04 although its ending differs, so after the next window takes 03 the one
    // after skips to 05.
    fourth.SetTitle("Noname04x");
    EXPECT_EQ(NewWindow().windowTitle(), "Noname03.rep");
    EXPECT_EQ(NewWindow().windowTitle(), "Noname05.rep");
}

TEST_F(ParamsWindow, AllHundredNamesTakenMakesNoWindow)
{
    MakeMain();
    // One hundred windows take 00 to 99, the whole range of two-digit numbers.
    for (int i = 0; i < 100; ++i)
        NewWindow();
    EXPECT_EQ(Main->MDIChildCount(), 100);
    Responder->ThenButton(mrOk);
    // The menu's New shows a message with no icon and makes no window.
    Main->New1Click();
    EXPECT_EQ(Main->MDIChildCount(), 100);
    EXPECT_EQ(Responder->LastPrompt().Text, "Can not create a new form");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::None);
}

TEST_F(ParamsWindow, AWindowOnAMissingFileStaysUnderItsPathWithDefaults)
{
    MakeMain();
    const QString path = TestWorkDir() + "/absent.rep";
    Responder->ThenButton(mrOk);
    // Opening a path that does not exist shows a not-found message but keeps a window under that
    // path, holding the defaults and not marked new or modified.
    OpenParamsWindow(path, true);
    Main->UpdateMenuState(0);
    EXPECT_EQ(Responder->LastPrompt().Text, "The file \"" + path + "\" was not found");
    TFp *window = Main->ActiveMDIChild();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), path);
    EXPECT_EQ(window->lblTitle->text(), path);
    EXPECT_FALSE(window->IsNew());
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(window->ReportKind(), rtForm);
    // The path is put first in the reopen list.
    EXPECT_EQ(Main->ReopenItemPath(Main->ReopenItems().front()), path);
}

TEST_F(ParamsWindow, TheModifiedFlagFollowsTheEventsThatChangeValues)
{
    MakeMain();
    TFp &window = NewWindow();
    // Each case names a change, performs it, and says whether it should set the modified flag.
    struct Case {
        const char *What;
        std::function<void()> Act;
        bool Sets;
    };
    // Calling the kind handler with the current kind still sets the flag; the existing-result and
    // open-by radios do not set it.
    const Case cases[] = {
        {"kind radio", [&] { window.rbT1->click(); }, true},
        {"kind handler, same kind", [&] { window.rbT0Click(window.ReportKind()); }, true},
        {"alignment", [&] { window.rb3->click(); }, true},
        {"output file", [&] { window.rb7->click(); }, true},
        {"font choice", [&] { window.rb5->click(); }, true},
        {"show box", [&] { window.chbShowWord->click(); }, true},
        {"blank name typed", [&] { QTest::keyClicks(window.PattNameEdit, "a"); }, true},
        {"result name set", [&] { window.FileOutNameEdit->setText("r.doc"); }, true},
        {"existing-result radio", [&] { window.rbR2->click(); }, false},
        {"open-by radio", [&] { window.rb9->click(); }, false},
    };
    for (const Case &c : cases) {
        window.SetModified(false);
        c.Act();
        EXPECT_EQ(window.Modified(), c.Sets) << c.What;
    }
    // The values the radios chose outlast the loop: ask, path mode with "Path" over column 1, and
    // right alignment read as 2.
    EXPECT_EQ(window.OverAppValue(), oaAsk);
    EXPECT_EQ(window.OpenByValue(), obPath);
    EXPECT_EQ(window.sg1->Cells(1, 0), "Path");
    EXPECT_EQ(window.FieldsAlignValue(), 2);
}

TEST_F(ParamsWindow, ClearingAsksAndKeepsPolicyFontsAndTitle)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbR1->click();
    window.rbT1->click();
    window.SetTableCount(3);
    FillRow(window, 2, "DB", "t.dbf");
    window.PattNameEdit->setText("blank.doc");
    window.rb5->click();
    // A font picked from the dialog for the fields, to check that clearing keeps it.
    TFont chosen;
    chosen.SetName("Times New Roman");
    chosen.SetSize(12);
    Responder->ThenFont(chosen);
    window.sbFFont->click();

    // Answering No cancels the clear, so the blank name stays.
    Responder->ThenButton(mrNo);
    window.ClearParams();
    EXPECT_EQ(window.PattNameEdit->text(), "blank.doc");

    Responder->ThenButton(mrYes);
    // The menu's clear item shows the same question as ClearParams.
    Main->Clearparameters1Click();
    EXPECT_EQ(Responder->LastPrompt().Text, "Are you realy want to clear parameters?");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Attention");
    EXPECT_EQ(Responder->LastPrompt().Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Question);
    // The clear keeps the existing-result policy, the fields font and the title, but resets the
    // kind, the blank name, the font choice and the table rows.
    EXPECT_TRUE(window.rbR1->isChecked());
    EXPECT_EQ(window.OverAppValue(), oaAppend);
    EXPECT_EQ(window.FieldsFont(), chosen);
    EXPECT_EQ(window.windowTitle(), "Noname00.rep");
    EXPECT_TRUE(window.IsNew());
    EXPECT_FALSE(window.Modified());
    EXPECT_EQ(window.ReportKind(), rtForm);
    EXPECT_TRUE(window.PattNameEdit->text().isEmpty());
    EXPECT_EQ(window.FontChoice(), 0);
    EXPECT_FALSE(Shown(window.sbFFont));
    // Back in columnar the count is 1 again, and a row shown again by raising the count is empty.
    window.rbT1->click();
    EXPECT_EQ(window.eNT->text(), "1");
    window.SetTableCount(3);
    EXPECT_TRUE(window.sg1->Cells(1, 2).isEmpty());
    // Not modified after the clear, so closing asks nothing.
    window.SetModified(false);
    EXPECT_TRUE(window.close());
}

TEST_F(ParamsWindow, TheCloseQuestionHasThreeAnswers)
{
    MakeMain();
    TFp &window = NewWindow();
    window.SetModified(true);
    // Cancel keeps the window open, and close reports false.
    Responder->ThenButton(mrCancel);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(Responder->LastPrompt().Text, "Parameters are modified! Save ?");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Attention");
    EXPECT_EQ(Responder->LastPrompt().Buttons, TMsgButtons::YesNoCancel);
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Question);
    EXPECT_EQ(Main->MDIChildCount(), 1);

    // No closes without saving; once no window is left the Save item is disabled.
    Responder->ThenButton(mrNo);
    EXPECT_TRUE(window.close());
    Flush();
    EXPECT_EQ(Main->MDIChildCount(), 0);
    EXPECT_FALSE(Item("Save1")->isEnabled());

    // An unmodified window closes without a question, so the count of prompts stays at two.
    TFp &unmodified = NewWindow();
    EXPECT_TRUE(unmodified.close());
    EXPECT_EQ(Responder->Prompts().size(), 2u);
}

TEST_F(ParamsWindow, InABatchRunClosingAModifiedWindowOnlyBeeps)
{
    MakeMain();
    TFp &window = NewWindow();
    window.SetModified(true);
    // In a batch run a modified window closes at once, beeping instead of asking; the flag is
    // reset right away so the other tests run in the normal mode.
    BatchRun = true;
    EXPECT_TRUE(window.close());
    BatchRun = false;
    EXPECT_EQ(Responder->Beeps(), 1);
    EXPECT_TRUE(Responder->Prompts().empty());
}

TEST_F(ParamsWindow, FontButtonsShowWithTheChoiceAndTheKindAtThatMoment)
{
    MakeMain();
    TFp &window = NewWindow();
    // With a single table only the fields font button shows; switching to master-detail shows the
    // table button only after the choice is made again.
    window.rbT1->click();
    window.rb5->click();
    EXPECT_TRUE(Shown(window.sbFFont));
    EXPECT_FALSE(Shown(window.sbTFont));
    window.rbT2->click();
    EXPECT_FALSE(Shown(window.sbTFont));
    window.rb4->click();
    window.rb5->click();
    EXPECT_TRUE(Shown(window.sbTFont));

    TFont detail;
    detail.SetName("Arial");
    detail.SetSize(14);
    detail.SetStyle(fsBold | fsItalic);
    detail.SetColor(clRed);
    window.SetModified(false);
    // The first click returns the detail font and the second is cancelled.
    Responder->ThenFont(detail).ThenCancel();
    window.sbTFont->click();
    EXPECT_EQ(Responder->LastPrompt().Kind, TPromptKind::FontDialog);
    // The dialog starts from a default font; the chosen font is stored, sets the flag and is shown
    // on the button by size, weight and red text.
    EXPECT_EQ(Responder->LastPrompt().Font, TFont());
    EXPECT_EQ(window.TableFont(), detail);
    EXPECT_TRUE(window.Modified());
    EXPECT_EQ(window.sbTFont->font().pointSize(), 14);
    EXPECT_TRUE(window.sbTFont->font().bold());
    EXPECT_EQ(window.sbTFont->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    window.SetModified(false);
    // Cancel keeps the font, leaves the flag clear and does not touch the fields font.
    window.sbTFont->click();
    EXPECT_EQ(Responder->LastPrompt().Font, detail);
    EXPECT_EQ(window.TableFont(), detail);
    EXPECT_FALSE(window.Modified());
    EXPECT_EQ(window.FieldsFont(), TFont());
}

TEST_F(ParamsWindow, NameButtonsOfferWordFilesAndFillTheEdits)
{
    MakeMain();
    TFp &window = NewWindow();
    // The first click gets an open dialog for the blank and the second a save dialog for the
    // result, and each fills its edit.
    Responder->ThenFile(TestWorkDir() + "/blank.doc").ThenFile(TestWorkDir() + "/out.doc");
    window.BrowsBitBtn->click();
    window.FileOutNameBitBtn->click();
    ASSERT_EQ(Responder->Prompts().size(), 2u);
    const TPrompt &open = Responder->Prompts()[0];
    EXPECT_EQ(open.Kind, TPromptKind::OpenDialog);
    const TPrompt &save = Responder->Prompts()[1];
    EXPECT_EQ(save.Kind, TPromptKind::SaveDialog);
    for (const TPrompt &prompt : {open, save}) {
        EXPECT_EQ(prompt.Title, "Open File");
        EXPECT_EQ(prompt.Filter, "Word File (*.doc)|*.doc");
        EXPECT_EQ(prompt.DefaultExt, "doc");
    }
    EXPECT_EQ(window.PattNameEdit->text(), TestWorkDir() + "/blank.doc");
    EXPECT_EQ(window.FileOutNameEdit->text(), TestWorkDir() + "/out.doc");
    EXPECT_TRUE(window.Modified());
    // The open dialog starts from its last choice; Cancel changes nothing.
    Responder->ThenCancel();
    window.BrowsBitBtn->click();
    EXPECT_EQ(Responder->LastPrompt().FileName, TestWorkDir() + "/blank.doc");
    EXPECT_EQ(window.PattNameEdit->text(), TestWorkDir() + "/blank.doc");
}

// --- validation ---

TEST_F(Validation, StopsAtTheFirstFailureWithItsMessage)
{
    // letter.doc exists so that a blank given as "letter", with no extension, is found; the empty
    // docs folder makes "docs/letter" fail.
    WriteBytes(TestWorkDir() + "/letter.doc", "{\\rtf1 }");
    QDir().mkpath(TestWorkDir() + "/docs");
    // Each case gives a kind, a table count for columnar, the cells and names to set, whether the
    // full check runs, and the expected message.
    struct Case {
        const char *Name;
        int Kind;
        int Tables;
        std::function<void(TFp &)> Set;
        bool Full;
        const char *Message; // nullptr: passes
    };
    // Fills everything a full check needs for one table.
    auto filled = [](TFp &w) {
        FillRow(w, 1, "DB", "a.dbf");
        w.PattNameEdit->setText("letter");
        w.FileOutNameEdit->setText("out.doc");
    };
    // The cases show the order of the checks: the shown table rows, then the condition's master
    // field and relation, then the blank and result names. Without the full check, files are not
    // looked up and no result name is needed.
    const Case cases[] = {
        {"empty form row", rtForm, 1, [](TFp &) {}, false, "Table name or path does not defined"},
        {"table name missing", rtForm, 1, [](TFp &w) { FillRow(w, 1, "DB", ""); }, true,
         "Table name or path does not defined"},
        {"second of three lacks its table", rtColumnar, 3,
         [](TFp &w) { FillRow(w, 1, "DB", "a"); FillRow(w, 2, "DB", ""); FillRow(w, 3, "DB", "c"); },
         false, "Table name or path does not defined"},
        {"hidden rows are not checked", rtColumnar, 1, [&](TFp &w) { filled(w); }, true, nullptr},
        {"master field missing", rtMasterDetail, 4,
         [](TFp &w) { FillRow(w, 1, "DB", "a"); FillRow(w, 2, "DB", "b"); w.sg1->SetCells(3, 4, "ID"); },
         false, "Relation Field does not defined"},
        {"relation missing", rtMasterDetail, 4,
         [](TFp &w) {
             FillRow(w, 1, "DB", "a"); FillRow(w, 2, "DB", "b");
             w.sg1->SetCells(1, 4, "ID"); w.sg1->SetCells(3, 4, "ID");
         },
         false, "Condition does not defined"},
        {"blank missing", rtForm, 1, [](TFp &w) { FillRow(w, 1, "DB", "a"); }, true,
         "The blank file name does not defined"},
        {"blank not found", rtForm, 1,
         [](TFp &w) { FillRow(w, 1, "DB", "a"); w.PattNameEdit->setText("docs/letter"); }, true,
         "The blank file \"docs/letter.*\" does not exist"},
        {"blank without a dot matches any extension", rtForm, 1,
         [](TFp &w) { FillRow(w, 1, "DB", "a"); w.PattNameEdit->setText("letter"); }, true,
         "The name of resultant document does not defined"},
        {"not full: no file check", rtForm, 1,
         [](TFp &w) { FillRow(w, 1, "DB", "a"); w.PattNameEdit->setText("missing.doc"); }, false,
         nullptr},
        {"same file names in other folders", rtForm, 1,
         [](TFp &w) {
             // The names differ only in folder and case, yet they count as the same file.
             FillRow(w, 1, "DB", "a");
             w.PattNameEdit->setText("/a/X.doc");
             w.FileOutNameEdit->setText("/b/x.DOC");
         },
         false, "Resultant file name and blank file name should be different"},
        {"all set", rtForm, 1, [&](TFp &w) { filled(w); }, true, nullptr},
    };
    MakeMain();
    for (const Case &c : cases) {
        TFp &window = NewWindow();
        if (c.Kind == rtColumnar)
            window.rbT1->click();
        if (c.Kind == rtMasterDetail)
            window.rbT2->click();
        if (c.Kind == rtColumnar)
            window.SetTableCount(c.Tables);
        c.Set(window);
        // Each failure must add exactly one prompt and a pass none; the OK answer is queued only
        // when a message is expected.
        const size_t before = Responder->Prompts().size();
        if (c.Message)
            Responder->ThenButton(mrOk);
        EXPECT_EQ(window.CheckParams(c.Full), c.Message == nullptr) << c.Name;
        ASSERT_EQ(Responder->Prompts().size(), before + (c.Message ? 1 : 0)) << c.Name;
        if (c.Message) {
            EXPECT_EQ(Responder->LastPrompt().Text, c.Message) << c.Name;
            EXPECT_EQ(Responder->LastPrompt().Caption, "Error");
            EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Information);
            EXPECT_EQ(Responder->LastPrompt().Buttons, TMsgButtons::Ok);
        }
        // Cleared so the close asks nothing, then Flush lets the window go before the next case
        // makes a new one.
        window.SetModified(false);
        window.close();
        Flush();
    }
}

TEST_F(Validation, TrimsBothNamesAlsoAfterAFailureAndMarksTheWindowModified)
{
    MakeMain();
    TFp &window = NewWindow();
    // Trimming happens even though this check fails at the empty table row.
    window.PattNameEdit->setText(" \tletter.doc  ");
    window.FileOutNameEdit->setText("out.doc");
    window.SetModified(false);
    Responder->ThenButton(mrOk);
    EXPECT_FALSE(window.CheckParams(false));
    EXPECT_EQ(window.PattNameEdit->text(), "letter.doc");
    // Trimming that changes a name marks the window modified.
    EXPECT_TRUE(window.Modified());
    // Names already trimmed change nothing.
    window.SetModified(false);
    Responder->ThenButton(mrOk);
    window.CheckParams(false);
    EXPECT_FALSE(window.Modified());
}

TEST_F(Validation, TheRelationIsTakenFromASymbolAndKeptOtherwise)
{
    MakeMain();
    TFp &window = NewWindow();
    window.rbT2->click();
    FillRow(window, 1, "DB", "a");
    FillRow(window, 2, "DB", "b");
    window.sg1->SetCells(1, 4, "ID");
    window.sg1->SetCells(3, 4, "ID");
    // A text that is no relation symbol leaves the relation unchanged: here it stays EQ, and later
    // "=>" keeps the LE set by "<=".
    window.sg1->SetCells(2, 4, "like");
    EXPECT_TRUE(window.CheckParams(false));
    EXPECT_EQ(window.Relation(), EQ);
    window.sg1->SetCells(2, 4, "<=");
    EXPECT_TRUE(window.CheckParams(false));
    EXPECT_EQ(window.Relation(), LE);
    window.sg1->SetCells(2, 4, "=>");
    EXPECT_TRUE(window.CheckParams(false));
    EXPECT_EQ(window.Relation(), LE);
}
