/*
 * Provides the fixture that all designer tests share. SetUp makes the application object and a
 * scripted responder. Tests then call MakeMain and NewWindow, which drive the main window's menu
 * handlers and flush events so their effects can be seen. TearDown, StartAfresh and CloseUnsaved
 * drop windows first, flush their deferred deletions, and check that the responder met no errors
 * and has no unused answers before replacing or releasing it. The application object goes last.
 * Free helpers write dBASE tables, aliases.ini and grid cells.
 */
#include "DesignerTest.h"

#include "StringGrid.h"
#include "TableWriter.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

void DesignerTest::SetUp()
{
    App = std::make_unique<TApplication>();
    App->SetTitle("Mervolt");
    App->SetHelpFile("Mervolt.hlp");
    Responder = std::make_unique<TScriptedResponder>();
}

namespace {

void Renew(std::unique_ptr<TScriptedResponder> &responder)
{
    // A responder that met an unexpected box, or still holds answers no box took, fails the test
    // here, before it is replaced.
    EXPECT_TRUE(responder->Errors().isEmpty()) << responder->Errors().join("\n").toStdString();
    EXPECT_EQ(responder->PendingAnswers(), 0);
    // The old responder is released before the new one is made, so two never exist at once.
    responder.reset();
    responder = std::make_unique<TScriptedResponder>();
}

} // namespace

void DesignerTest::StartAfresh()
{
    // The main window goes first and its deferred deletions are flushed while the responder and
    // the application object still exist.
    Main.reset();
    Flush();
    Renew(Responder);
    App.reset();
    App = std::make_unique<TApplication>();
    App->SetTitle("Mervolt");
    App->SetHelpFile("Mervolt.hlp");
}

void DesignerTest::CloseUnsaved(TFp &window)
{
    // Cleared so close() asks no save question, which the responder would otherwise have to
    // answer.
    window.SetModified(false);
    window.close();
    Flush();
    Renew(Responder);
}

void DesignerTest::TearDown()
{
    Main.reset();
    Flush();
    EXPECT_TRUE(Responder->Errors().isEmpty()) << Responder->Errors().join("\n").toStdString();
    EXPECT_EQ(Responder->PendingAnswers(), 0);
    Responder.reset();
    App.reset();
}

TMainForm &DesignerTest::MakeMain(const QStringList &params)
{
    Main = std::make_unique<TMainForm>(params);
    Main->show();
    Flush();
    return *Main;
}

TFp &DesignerTest::NewWindow()
{
    Main->New1Click();
    Flush();
    TFp *window = Main->ActiveMDIChild();
    // Throws instead of returning a null reference, so a failed "New" stops the test with a
    // message.
    if (!window)
        throw std::runtime_error("no window was made");
    return *window;
}

QAction *DesignerTest::Item(const char *name) const
{
    auto *item = Main->findChild<QAction *>(name);
    if (!item)
        throw std::runtime_error(std::string("no menu item ") + name);
    return item;
}

void DesignerTest::Flush()
{
    // A fixed three rounds, each sending deferred deletions and then the other pending events, so
    // deletions posted while one round is handled run in the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void DesignerTest::WithModal(const std::function<void(QWidget *)> &answer,
                             const std::function<void()> &action)
{
    // The modal window runs its own event loop inside `action`, and that loop fires this 10 ms
    // timer. On the first modal widget seen, the timer stops and `answer` runs once. If no modal
    // widget appears, `answer` is never called.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            answer(modal);
        }
    });
    poll->start();
    action();
    poll->stop();
    delete poll;
}

QStringList DesignerTest::PromptTexts() const
{
    QStringList texts;
    for (const TPrompt &prompt : Responder->Prompts())
        texts << prompt.Text;
    return texts;
}

void WriteTable(const QString &folder, const QString &name, const QStringList &fields)
{
    QDir().mkpath(folder);
    QList<TWriteField> columns;
    for (const QString &field : fields)
        columns << TWriteField{field, 'C', 10};
    WriteDbaseTable(folder + "/" + name, columns, {});
}

void WriteAliases(const QList<QPair<QString, QString>> &aliases)
{
    // An "[Aliases]" section with CR LF line ends, one name=path line per alias, e.g. {"db", "/x"}
    // adds "db=/x\r\n".
    QByteArray text = "[Aliases]\r\n";
    for (const auto &[name, path] : aliases)
        text += (name + "=" + path).toUtf8() + "\r\n";
    WriteBytes(TestHome() + "/aliases.ini", text);
}

void SetRow(TFp &window, int r, const QStringList &cells)
{
    // SetCells takes the column first and the row second, and the cells fill the row from column 0
    // on.
    for (int c = 0; c < cells.size(); ++c)
        window.sg1->SetCells(c, r, cells[c]);
}

void SetSql(TFp &window, int r, const QStringList &lines)
{
    // The grid is handed its own list of the lines. `lines` must not be empty, since column 3
    // shows its first line.
    window.sg1->SetRowLines(r, std::make_unique<QStringList>(lines));
    window.sg1->SetCells(3, r, lines.front());
}
