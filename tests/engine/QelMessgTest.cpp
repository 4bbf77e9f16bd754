#include "QelMessg.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList Rows()
{
    const TMessgForm *f = MessgForm;
    return {f->MessMLabel->text(), f->CurMRecLabel->text(), f->FromMLabel->text(), f->TotMRecLabel->text(),
            f->MessLabel->text(), f->CurRecLabel->text(), f->FromLabel->text(), f->TotRecLabel->text()};
}

// Counts the paint events of a widget of the window.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

} // namespace

TEST(ProgressWindow, LooksAsARunFindsIt)
{
    ShowProgressWindow();
    ASSERT_NE(MessgForm, nullptr);
    EXPECT_TRUE(MessgForm->isVisible());
    EXPECT_EQ(MessgForm->windowTitle(), "Mervolt");
    EXPECT_EQ(MessgForm->size(), QSize(394, 99));
    EXPECT_TRUE(MessgForm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(MessgForm->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(MessgForm->WarnLabel->text(), "Please, wait!");
    EXPECT_EQ(MessgForm->CancelBitBtn->text(), "Stop");
    EXPECT_EQ(Rows(), QStringList({"..", "..", "..", "..", "Record of", "", "from", ""}));
    CloseProgressWindow();
    EXPECT_EQ(MessgForm, nullptr);
    CloseProgressWindow(); // nothing to close: nothing happens
}

TEST(ProgressWindow, CounterRowsPerReportKind)
{
    ShowProgressWindow();
    ProgressSetTotal(12);
    ProgressSetCurrent(3);
    EXPECT_EQ(Rows(), QStringList({"..", "..", "..", "..", "Record of", "3", "from", "12"}));

    ProgressStartMasterDetail(5);
    EXPECT_EQ(Rows(), QStringList({"Master Table", "..", "from", "5", "Detail Table: record", "", "from", ""}));
    ProgressSetMasterCurrent(2);
    ProgressSetTotal(4);
    ProgressSetCurrent(1);
    EXPECT_EQ(Rows(), QStringList({"Master Table", "2", "from", "5", "Detail Table: record", "1", "from", "4"}));
    ProgressSetMasterCurrent(3); // the next master record empties the lower row
    EXPECT_EQ(Rows().mid(4), QStringList({"Detail Table: record", "", "from", ""}));

    ProgressStartTables(2);
    ProgressSetTableCurrent(1);
    EXPECT_EQ(Rows(), QStringList({"Fill table", "1", "from", "2", "Record", "", "from", ""}));
    CloseProgressWindow();
}

TEST(ProgressWindow, StopIsPressedOnceAndClearedByTheNextWindow)
{
    ShowProgressWindow();
    QPointer<TMessgForm> first = MessgForm;
    EXPECT_FALSE(StopFlag);
    QTest::keyClick(MessgForm, Qt::Key_Escape); // the cancel button answers Escape
    EXPECT_TRUE(StopFlag);
    EXPECT_EQ(MessgForm->windowTitle(), "Please wait. The creation of the report will be stopped.");
    EXPECT_FALSE(MessgForm->CancelBitBtn->isEnabled());
    QTest::keyClick(MessgForm, Qt::Key_Escape); // disabled now: no second Stop
    CloseProgressWindow();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(StopFlag); // kept after the window is gone

    ShowProgressWindow();
    EXPECT_FALSE(StopFlag);
    EXPECT_TRUE(MessgForm->CancelBitBtn->isEnabled());
    CloseProgressWindow();
}

// Counts that come faster than the window is painted: the text is always the last count, and
// when the window is painted late the counter is as wide as its text.
TEST(ProgressWindow, ACountBetweenPaintsIsShownWholeWhenPainted)
{
    ShowProgressWindow();
    ProgressSetTotal(200000);
    ProgressSetCurrent(1);
    ProgressSetCurrent(123456);
    EXPECT_EQ(MessgForm->CurRecLabel->text(), "123456");
    EXPECT_TRUE(WaitFor([] { return MessgForm->updatesEnabled(); }, 2000)) << "no late paint";
    EXPECT_EQ(MessgForm->CurRecLabel->size(), MessgForm->CurRecLabel->sizeHint());
    EXPECT_GT(MessgForm->CurRecLabel->width(), QFontMetrics(MessgForm->CurRecLabel->font()).horizontalAdvance("1"));
    CloseProgressWindow();
}

// Master records (or tables) that come faster than the window is painted: the window is
// painted at most every PaintInterval ms, and once more at the end with the last counts.
TEST(ProgressWindow, MasterCountsBetweenPaintsWaitForTheLatePaint)
{
    ShowProgressWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MessgForm));
    ProgressStartMasterDetail(500);
    TPaintCounter counter;
    MessgForm->CurMRecLabel->installEventFilter(&counter);
    QElapsedTimer elapsed;
    elapsed.start();
    for (int master = 1; master <= 500; ++master) {
        ProgressSetMasterCurrent(master);
        ProgressSetTotal(3);
        ProgressSetCurrent(1);
    }
    EXPECT_LE(counter.Paints, elapsed.elapsed() / TMessgForm::PaintInterval + 2) << elapsed.elapsed();
    EXPECT_TRUE(WaitFor([] { return MessgForm->updatesEnabled(); }, 2000)) << "no late paint";
    EXPECT_EQ(Rows(), QStringList({"Master Table", "500", "from", "500", "Detail Table: record", "1", "from", "3"}));
    EXPECT_EQ(MessgForm->CurMRecLabel->size(), MessgForm->CurMRecLabel->sizeHint());
    EXPECT_EQ(MessgForm->TotRecLabel->size(), MessgForm->TotRecLabel->sizeHint());
    CloseProgressWindow();
}
