// Runs that cannot do their work, in a real wordhost, in both dialects, for the form, columnar
// and master-detail runs: a blank or a result to append to that the word processor cannot read, a result
// that cannot be saved. Each run ends with an error that names the file; a document of the
// user's, open and edited in the word processor before the run, is left as it was; no result
// file changes, no scan cache is written and the progress window is closed.
#include "FixtureQuery.h"
#include "MacroMachinery.h"
#include "QelFill.h"
#include "QelMessg.h"
#include "ResultDocument.h"
#include "RtfPieces.h"
#include "TestSupport.h"
#include "WordHostFixture.h"

#include "AutoObject.h"
#include "Exception.h"
#include "MacroErrorLog.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <sys/mount.h>
#include <unistd.h>

namespace {

QString Here(const QString &name)
{
    return QDir::current().filePath(name);
}

// One blank for both kinds of run: a field placeholder and a table with a column placeholder.
QByteArray GoodBlank()
{
    return Rtf(Paragraph("Dear #1 end") + TableRow({"Name", "@1"}) + Paragraph("after"));
}

// A folder of its own file system (tmpfs), mounted for a case and unmounted when it ends.
// Mounting needs root; `Mounted` says whether it worked.
class TSmallFileSystem {
public:
    TSmallFileSystem(const QString &path, const QString &options) : FPath(path)
    {
        QDir().mkpath(path);
        if (::geteuid() != 0)
            return;
        FMounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0,
                           options.toLatin1().constData())
                   == 0;
    }
    ~TSmallFileSystem()
    {
        if (FMounted)
            ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH);
        QDir(FPath).removeRecursively();
    }
    bool Mounted() const { return FMounted; }
    // Remounts the file system read-only.
    bool MakeReadOnly()
    {
        return FMounted
               && ::mount("tmpfs", QFile::encodeName(FPath).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                          nullptr)
                      == 0;
    }

private:
    QString FPath;
    bool FMounted = false;
};

enum class TRunKind { Form, Columnar, MasterDetail };

// What a case sets up before its run, and the parts of the error text it must end with. Set
// Skip to a reason when the case cannot be set up here.
struct TRunSetup {
    QString Blank = "blank.doc";
    QString Result = "result.doc";
    QStringList Says;
    // A part of the first error the word processor logs for the case, if any; and how many it
    // logs (0: any number).
    QString Logged;
    int LoggedCount = 1;
    // One result document per record ("result1.doc", ...) instead of one for all.
    bool ManyResults = false;
    QString Skip;
    std::unique_ptr<TSmallFileSystem> FileSystem;
};

struct TRefusedCase {
    const char *Name;
    std::function<void(TRunSetup &)> Prepare;
};

const TRefusedCase RefusedCases[] = {
    {"BinaryWordBlank",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), BinaryWordDocument());
         s.Says = {Here("blank.doc"), "cannot read", "save it as RTF"};
     }},
    {"PlainTextBlank",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), "Dear #1, a blank typed in a text editor\n");
         s.Says = {Here("blank.doc"), "cannot read", "not an RTF document"};
     }},
    {"UnreadableBlank",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), GoodBlank());
         QFile::setPermissions(Here("blank.doc"), QFileDevice::WriteOwner);
         if (::geteuid() == 0)
             s.Skip = "root reads every file: an unreadable blank cannot be made";
         s.Says = {Here("blank.doc"), "cannot read", "Cannot open file"};
     }},
    {"PlainTextResultToAppendTo",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), GoodBlank());
         WriteBytes(Here("result.doc"), "Last year's figures, kept as plain text\n");
         s.Says = {Here("result.doc"), "cannot read", "not an RTF document"};
     }},
    {"ResultInAMissingFolder",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), GoodBlank());
         s.Result = "missing/result.doc";
         s.Says = {Here("missing/result.doc"), "was not written"};
         s.Logged = "Unable to write to " + Here("missing/result.doc");
     }},
    {"ReadOnlyResultFolder",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), GoodBlank());
         s.Result = "locked/result.doc";
         s.Says = {Here("locked/result.doc"), "was not written"};
         s.Logged = "Unable to write to " + Here("locked/result.doc");
         if (::geteuid() != 0) {
             QDir().mkdir(Here("locked"));
             QFile::setPermissions(Here("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return;
         }
         s.FileSystem = std::make_unique<TSmallFileSystem>(Here("locked"), "size=1m");
         if (!s.FileSystem->MakeReadOnly())
             s.Skip = "a read-only file system could not be mounted";
     }},
    {"ResultsPerRecordInAMissingFolder",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), GoodBlank());
         s.ManyResults = true;
         s.Result = "missing/result";
         s.Says = {Here("missing/result"), "was not written"};
         s.Logged = "Unable to write to " + Here("missing/result");
         s.LoggedCount = 0;
     }},
    {"ScanFileIsAFolder",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), GoodBlank());
         QDir().mkdir(Here("tmp.tmp"));
         QDir().mkdir(Here("tmpt.tmp"));
         // tmp.tmp for the form scan, tmpt.tmp for the table scan
         s.Says = {Here("tmp"), ".tmp"};
         s.Logged = Here("tmp");
         s.LoggedCount = 0;
     }},
    {"FullDisk",
     [](TRunSetup &s) {
         WriteBytes(Here("blank.doc"), GoodBlank());
         s.Result = "full/result.doc";
         s.Says = {Here("full/result.doc"), "was not written"};
         s.Logged = "Unable to write to " + Here("full/result.doc");
         s.FileSystem = std::make_unique<TSmallFileSystem>(Here("full"), "size=64k");
         if (!s.FileSystem->Mounted()) {
             s.Skip = "a small tmpfs can only be mounted by root";
             return;
         }
         QFile filler(Here("full/filler"));
         if (filler.open(QIODevice::WriteOnly)) {
             const QByteArray block(4096, 'x');
             while (filler.write(block) == block.size() && filler.flush()) {
             }
         }
     }},
};

// A document of the user's: open in the word processor and edited there, not saved.
class TUserDocument {
public:
    TUserDocument(TAutoObjectPtr root, bool wordBasic) : FRoot(std::move(root)), FWordBasic(wordBasic)
    {
        WriteBytes(Path(), Rtf(Paragraph("Mine")));
        if (FWordBasic) {
            FRoot->Call("FileOpen", Named({{"Name", Path()}}));
            FRoot->Call("Insert", Args({"typed "}));
        } else {
            FRoot->Get("Documents").ToObject()->Call("Open", Named({{"FileName", Path()}}));
            FRoot->Get("Selection").ToObject()->Call("TypeText", Named({{"Text", "typed "}}));
        }
    }
    static QString Path() { return Here("user.doc"); }
    // The document's text in the word processor (it is activated first; a document that was
    // closed is opened again from its file, without the edit).
    QString Text() const
    {
        if (FWordBasic) {
            FRoot->Call("FileOpen", Named({{"Name", Path()}}));
            return FRoot->Call("GetText$", Args({0, 10})).ToString();
        }
        const TAutoObjectPtr doc = FRoot->Get("Documents").ToObject()->Call("Open", Named({{"FileName", Path()}})).ToObject();
        return doc->Get("Content").ToObject()->Get("Text").ToString().left(10);
    }

private:
    TAutoObjectPtr FRoot;
    bool FWordBasic;
};

class RefusedRunInWord : public TWordHostTest,
                         public ::testing::WithParamInterface<std::tuple<bool, TRunKind, int>> {
protected:
    bool UsesWordBasic() const { return std::get<0>(GetParam()); }
    TRunKind Kind() const { return std::get<1>(GetParam()); }
    const TRefusedCase &Case() const { return RefusedCases[std::get<2>(GetParam())]; }

    void SetUp() override
    {
        TWordHostTest::SetUp();
        WriteWordRegistry(!UsesWordBasic(), UsesWordBasic());
    }
    void TearDown() override
    {
        WinWord.reset();
        TWordHostTest::TearDown();
    }

    void Run(const TRunSetup &setup)
    {
        if (Kind() == TRunKind::Form) {
            TQelFillForm form;
            form.FileTemplateName = setup.Blank;
            form.FileOutName = setup.Result;
            form.OutFileNumber = setup.ManyResults ? ManyOutFiles : OneOutFile;
            form.QueryName = &Names;
            form.Execute();
            return;
        }
        if (Kind() == TRunKind::MasterDetail) {
            TQelFillMasterDetailForm masterDetail;
            masterDetail.FileTemplateName = setup.Blank;
            masterDetail.FileOutName = setup.Result;
            masterDetail.OutFileNumber = setup.ManyResults ? ManyOutFiles : OneOutFile;
            masterDetail.MasterQueryName = &Names;
            masterDetail.DetailQueryName = &Details;
            masterDetail.Execute();
            return;
        }
        TQelFillTable table;
        table.FileTemplateName = setup.Blank;
        table.FileOutName = setup.Result;
        table.QueryName = &Names;
        table.TableNum = 1;
        table.Execute();
    }

    TFixtureQuery Names{{{"NAME", ftString, 10}}, {{TFieldValue::Text("Ann")}, {TFieldValue::Text("Bo")}}};
    TFixtureQuery Details{{{"ITEM", ftString, 10}}, {{TFieldValue::Text("pen")}}};
};

std::string CaseName(const ::testing::TestParamInfo<RefusedRunInWord::ParamType> &info)
{
    const TRunKind kind = std::get<1>(info.param);
    return std::string(kind == TRunKind::Form ? "Form" : kind == TRunKind::Columnar ? "Columnar" : "MasterDetail")
           + RefusedCases[std::get<2>(info.param)].Name + (std::get<0>(info.param) ? "WordBasic" : "Vba");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRunInWord,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(TRunKind::Form, TRunKind::Columnar,
                                                                                TRunKind::MasterDetail),
                                            ::testing::Range(0, int(std::size(RefusedCases)))),
                         CaseName);

TEST_P(RefusedRunInWord, EndsWithAnErrorNamingTheFileAndLeavesEverythingAsItWas)
{
    TRunSetup setup;
    Case().Prepare(setup);
    if (setup.ManyResults && Kind() == TRunKind::Columnar)
        GTEST_SKIP() << "a columnar run writes one result document";
    if (!setup.Skip.isEmpty())
        GTEST_SKIP() << setup.Skip.toStdString();
    const TAutoObjectPtr root = Word(UsesWordBasic() ? "Word.Basic" : "Word.Application");
    const TUserDocument user(root, UsesWordBasic());
    ASSERT_EQ(user.Text(), "typed Mine");
    const QByteArray userBytes = ReadBytes(TUserDocument::Path());
    const QByteArray blankBytes = ReadBytes(Here(setup.Blank));
    const bool resultExisted = QFile::exists(Here(setup.Result));
    const QByteArray resultBytes = resultExisted ? ReadBytes(Here(setup.Result)) : QByteArray();

    const Exception error = ErrorOf<Exception>([&] { Run(setup); });
    for (const QString &part : setup.Says)
        EXPECT_TRUE(error.Message().contains(part)) << part.toStdString() << " not in: " << error.Message().toStdString();

    EXPECT_EQ(MessgForm, nullptr);
    EXPECT_EQ(user.Text(), "typed Mine");
    EXPECT_EQ(ReadBytes(TUserDocument::Path()), userBytes);
    EXPECT_EQ(ReadBytes(Here(setup.Blank)), blankBytes);
    EXPECT_EQ(QFile::exists(Here(setup.Result)), resultExisted);
    if (resultExisted) {
        EXPECT_EQ(ReadBytes(Here(setup.Result)), resultBytes);
    }
    const TMacroErrorLog log;
    QStringList logged;
    for (const TMacroErrorEntry &e : log.Read())
        if (!IsSwallowedOnPurpose(e))
            logged << e.Message;
    if (setup.Logged.isEmpty()) {
        EXPECT_EQ(logged, QStringList());
    } else {
        ASSERT_FALSE(logged.isEmpty());
        EXPECT_TRUE(logged.front().contains(setup.Logged)) << logged.front().toStdString();
        if (setup.LoggedCount > 0) {
            EXPECT_EQ(logged.size(), setup.LoggedCount) << logged.join("\n").toStdString();
        }
    }
    log.Clear();
    EXPECT_FALSE(QFile::exists(Here("blank.rps")));
    QFile::setPermissions(Here("blank.doc"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(Here("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

class RelativeNamesInWord : public TWordHostTest, public ::testing::WithParamInterface<std::tuple<bool, TRunKind>> {
protected:
    void TearDown() override
    {
        WinWord.reset();
        TWordHostTest::TearDown();
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, RelativeNamesInWord,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(TRunKind::Form, TRunKind::Columnar)),
                         [](const auto &info) {
                             const TRunKind kind = std::get<1>(info.param);
    return std::string(kind == TRunKind::Form ? "Form" : kind == TRunKind::Columnar ? "Columnar" : "MasterDetail")
                                    + (std::get<0>(info.param) ? "WordBasic" : "Vba");
                         });

// Names with a folder part mean files of the engine's current folder, also for a word
// processor that the user started in another folder.
TEST_P(RelativeNamesInWord, MeanTheEnginesFilesInAWordProcessorStartedElsewhere)
{
    const bool wordBasic = std::get<0>(GetParam());
    const QString engineFolder = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath("elsewhere/sub"));
    ASSERT_TRUE(QDir().mkpath("sub"));
    WriteBytes(Here("sub/blank.doc"), GoodBlank());
    // The other folder holds a blank of the same name that must not be used.
    WriteBytes(Here("elsewhere/sub/blank.doc"), Rtf(Paragraph("Wrong #1") + TableRow({"Wrong", "@1"})));
    WriteWordRegistry(true, true);
    ASSERT_TRUE(QDir::setCurrent(Here("elsewhere")));
    StartWordHostByHand();
    ASSERT_TRUE(QDir::setCurrent(engineFolder));
    WriteWordRegistry(!wordBasic, wordBasic);

    TFixtureQuery names{{{"NAME", ftString, 10}}, {{TFieldValue::Text("Ann")}}};
    if (std::get<1>(GetParam()) == TRunKind::Form) {
        TQelFillForm form;
        form.FileTemplateName = "sub/blank.doc";
        form.FileOutName = "sub/result.doc";
        form.QueryName = &names;
        form.Execute();
    } else {
        TQelFillTable table;
        table.FileTemplateName = "sub/blank.doc";
        table.FileOutName = "sub/result.doc";
        table.QueryName = &names;
        table.TableNum = 1;
        table.Execute();
    }
    const QString text = ReadResultDocument(Here("sub/result.doc")).Text;
    EXPECT_TRUE(text.contains("Dear ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ann")) << text.toStdString();
    EXPECT_FALSE(text.contains("Wrong")) << text.toStdString();
    EXPECT_FALSE(QFile::exists(Here("elsewhere/sub/result.doc")));
}

namespace {

class RunawayMacroInWord : public TWordHostTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TWordHostTest::SetUp();
        WriteWordRegistry(!GetParam(), GetParam());
    }
    void TearDown() override
    {
        CloseProgressWindow();
        ResetMacroLists();
        WinWord.reset();
        TWordHostTest::TearDown();
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, RunawayMacroInWord, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

// A batch that never ends: "Stop" in the progress window interrupts it in the word processor
// once the batch has had its grace time, and the engine's call returns with an error.
TEST_P(RunawayMacroInWord, StopEndsAMacroThatNeverEnds)
{
    ConnectWord();
    InstallLoaderMacro();
    ShowProgressWindow();
    MacroBatch << "While 1" << "i = i + 1" << "Wend";
    QTimer::singleShot(100, [] {
        if (MessgForm)
            MessgForm->CancelBitBtnClick();
    });
    QElapsedTimer clock;
    clock.start();
    const EOleError error = ErrorOf<EOleError>([] { RunMacroBatch(MacroBatch); });
    EXPECT_TRUE(error.Message().contains("interrupted")) << error.Message().toStdString();
    EXPECT_LT(clock.elapsed(), 10000);
    // The word processor answers again.
    if (GetParam())
        EXPECT_NO_THROW(WinWord->Call("ScreenUpdating", Args({1})));
    else
        EXPECT_NO_THROW(WinWord->Get("Documents"));
}
