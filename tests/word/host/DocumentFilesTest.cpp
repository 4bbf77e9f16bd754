// Documents and their files in a real wordhost: new, from a template, open, save as and close,
// in both dialects; files are RTF whatever their extension, and a file that is not RTF is
// refused without anything being written.
#include "WordHostFixture.h"

#include "ServerStart.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

QString WorkFile(const QString &name)
{
    return QDir(TestWorkDir()).absoluteFilePath(name);
}

QString TextOf(const TAutoObjectPtr &document)
{
    return document->Get("Content").ToObject()->Get("Text").ToString();
}

// The start of a compound file, as a binary Word document begins.
const QByteArray BinaryDoc = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');

// A document whose only paragraph is a one-cell table, then an empty paragraph.
const QByteArray TableRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                            "\\trowd\\cellx2000\\pard\\intbl cell\\cell\\row\\pard\\par}";

} // namespace

class DocumentFilesTest : public TWordHostTest {};

TEST_F(DocumentFilesTest, AddSaveAsCloseOpenAndTemplateRoundTripTheText)
{
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr documents = word->Get("Documents").ToObject();
    const TAutoObjectPtr added = documents->Call("Add").ToObject();
    EXPECT_EQ(added->Get("Name").ToString(), "Document1");
    EXPECT_EQ(added->Get("FullName").ToString(), "Document1");
    word->Get("Selection").ToObject()->Call("TypeText", Named({{"Text", "Hello\rWorld"}}));
    added->Call("SaveAs", Named({{"FileName", WorkFile("blank.doc")}}));
    EXPECT_EQ(added->Get("Name").ToString(), "blank.doc");
    EXPECT_EQ(added->Get("FullName").ToString(), WorkFile("blank.doc"));
    EXPECT_TRUE(ReadBytes(WorkFile("blank.doc")).startsWith("{\\rtf1"));
    added->Call("Close", Named({{"SaveChanges", 0}}));
    EXPECT_EQ(documents->Get("Count").ToInteger(), 0);
    EXPECT_EQ(OleErrorOf([&] { added->Get("Name"); }).Message(),
              "The object has been deleted (the document \"blank.doc\" was closed)");

    const TAutoObjectPtr opened = documents->Call("Open", Named({{"FileName", WorkFile("blank.doc")}})).ToObject();
    EXPECT_EQ(TextOf(opened), "Hello\rWorld\r");
    // Opening an open file again activates it instead of opening a second copy.
    documents->Call("Open", {WorkFile("blank.doc")});
    EXPECT_EQ(documents->Get("Count").ToInteger(), 1);

    const TAutoObjectPtr copy = documents->Call("Add", Named({{"Template", WorkFile("blank.doc")}})).ToObject();
    EXPECT_EQ(copy->Get("Name").ToString(), "Document2");
    EXPECT_EQ(TextOf(copy), "Hello\rWorld\r");
    EXPECT_EQ(word->Get("ActiveDocument").ToObject()->Get("Name").ToString(), "Document2");
    // Closing the active document makes the one active before it active again.
    copy->Call("Close", Named({{"SaveChanges", 0}}));
    EXPECT_EQ(word->Get("ActiveDocument").ToObject()->Get("Name").ToString(), "blank.doc");
}

TEST_F(DocumentFilesTest, WordBasicMakesSavesClosesAndOpensABlank)
{
    const TAutoObjectPtr basic = Word("Word.Basic");
    basic->Call("FileNewDefault");
    basic->Call("Insert", {"#1"});
    basic->Call("FileSaveAs", {WorkFile("letter")});
    basic->Call("FileClose", {2});
    EXPECT_EQ(OleErrorOf([&] { basic->Call("SelInfo", {12}); }).Message(),
              "This command is not available because no document is open");
    // The name exactly as given: no extension is added.
    EXPECT_TRUE(ReadBytes(WorkFile("letter")).startsWith("{\\rtf1"));
    basic->Call("FileOpen", Named({{"name", WorkFile("letter")}}));
    EXPECT_EQ(basic->Call("SelInfo", {12}).ToInteger(), 0);
    basic->Call("FileClose", {2});

    WriteBytes(WorkFile("table.doc"), TableRtf);
    basic->Call("FileOpen", {WorkFile("table.doc")});
    EXPECT_EQ(basic->Call("SelInfo", {12}).ToInteger(), -1);
}

TEST_F(DocumentFilesTest, InformationTellsWhetherTheSelectionIsInATable)
{
    WriteBytes(WorkFile("table.rtf"), TableRtf);
    const TAutoObjectPtr word = Word();
    word->Get("Documents").ToObject()->Call("Open", Named({{"FileName", WorkFile("table.rtf")}}));
    const TAutoObjectPtr selection = word->Get("Selection").ToObject();
    const Variant inTable = selection->Call("Information", {12});
    EXPECT_EQ(inTable.type(), Variant::Type::Boolean);
    EXPECT_TRUE(inTable.ToBool());
    const TAutoObjectPtr document = word->Get("ActiveDocument").ToObject();
    const qint64 end = document->Get("Content").ToObject()->Get("End").ToInteger();
    document->Call("Range", {end - 1, end - 1}).ToObject()->Call("Select");
    EXPECT_FALSE(selection->Call("Information", {12}).ToBool());
}

TEST_F(DocumentFilesTest, AFileThatIsNotRtfIsRefusedAndNothingIsWritten)
{
    WriteBytes(WorkFile("binary.doc"), BinaryDoc);
    WriteBytes(WorkFile("good.doc"), TableRtf);
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr documents = word->Get("Documents").ToObject();
    const EOleError e = OleErrorOf([&] { documents->Call("Open", Named({{"FileName", WorkFile("binary.doc")}})); });
    EXPECT_EQ(e.Kind(), TOleErrorKind::Failed);
    EXPECT_TRUE(e.Message().contains(WorkFile("binary.doc"))) << e.Message().toStdString();
    EXPECT_EQ(OleErrorOf([&] { documents->Call("Add", Named({{"Template", WorkFile("binary.doc")}})); }).Kind(),
              TOleErrorKind::Failed);
    EXPECT_EQ(OleErrorOf([&] { documents->Call("Open", {WorkFile("missing.doc")}); }).Kind(), TOleErrorKind::Failed);
    EXPECT_EQ(documents->Get("Count").ToInteger(), 0);
    EXPECT_EQ(ReadBytes(WorkFile("binary.doc")), BinaryDoc);

    // A save that cannot be made leaves the file that was there.
    documents->Call("Add");
    EXPECT_EQ(OleErrorOf([&] {
                  word->Get("ActiveDocument").ToObject()->Call("SaveAs", {WorkFile("no/such/folder/x.doc")});
              }).Kind(),
              TOleErrorKind::Failed);
    EXPECT_EQ(word->Get("ActiveDocument").ToObject()->Get("Name").ToString(), "Document1");
    EXPECT_EQ(ReadBytes(WorkFile("good.doc")), TableRtf);
}

// A word processor killed in the middle of a save: the result's name shows the old document, or
// nothing when there was none, never the part of the new one written so far. The word processor
// is killed the moment the save touches the result's folder.
TEST_F(DocumentFilesTest, AWordProcessorKilledWhileSavingLeavesTheOldResultOrNothing)
{
    QByteArray big = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}";
    for (int i = 0; i < 20000; ++i)
        big += "\\pard A paragraph of the big result, long enough to take a while to write.\\par\n";
    big += "}";
    WriteBytes(WorkFile("big.rtf"), big);
    const QString folder = WorkFile("results");
    QDir().mkpath(folder);
    const QByteArray old = "{\\rtf1 old result\\par}";
    WriteBytes(folder + "/old.doc", old);
    for (const QString &name : {QString("new.doc"), QString("old.doc")}) {
        SCOPED_TRACE(name.toStdString());
        const QString result = folder + "/" + name;
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        bool saved = false;
        {
            const TAutoObjectPtr word = Word();
            const TAutoObjectPtr document =
                word->Get("Documents").ToObject()->Call("Open", {WorkFile("big.rtf")}).ToObject();
            const QList<qint64> hosts = RunningWordHosts();
            ASSERT_EQ(hosts.size(), 1);
            std::atomic<bool> returned = false;
            std::thread watcher([&] {
                const QDeadlineTimer deadline(30000);
                while (!returned && !deadline.hasExpired()
                       && QDir(folder).entryList(QDir::Files | QDir::Hidden) == before) {
                }
                ::kill(pid_t(hosts.front()), SIGKILL);
            });
            try {
                document->Call("SaveAs", {result});
                saved = true;
            } catch (const EOleError &) {
            }
            returned = true;
            watcher.join();
            // A killed process drops out of the list of running word processors (its command line
            // is gone) while it still holds its socket: wait for this one itself, or the next
            // start may reach the socket of the dying one.
            EXPECT_TRUE(WaitFor([&] { return !ProcessRunning(hosts.front()); }));
        }
        EndWordHosts();
        if (saved) // too quick to be caught: then the whole new document is there
            EXPECT_TRUE(ReadBytes(result).trimmed().endsWith("}")) << "a half result";
        else if (name == "old.doc")
            EXPECT_EQ(ReadBytes(result), old);
        else
            EXPECT_FALSE(QFileInfo::exists(result));
    }
}

// Whether a file can be read as a document, asked in both dialects: empty for an RTF file, the
// reason (naming the file) otherwise; no document is opened and the active one stays active.
TEST_F(DocumentFilesTest, DocumentReadErrorTellsWhyAFileCannotBeReadWithoutOpeningIt)
{
    WriteBytes(WorkFile("good.doc"), "{\\rtf1\\ansi good\\par}");
    WriteBytes(WorkFile("binary.doc"), BinaryDoc);
    WriteBytes(WorkFile("plain.txt"), "plain text\n");
    QDir(TestWorkDir()).mkdir("folder.doc");
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr basic = Word("Word.Basic");
    const TAutoObjectPtr documents = word->Get("Documents").ToObject();
    documents->Call("Add");
    const auto ask = [&](const QString &name) {
        const QString vba = word->Call("DocumentReadError", Named({{"FileName", WorkFile(name)}})).ToString();
        EXPECT_EQ(basic->Call("DocumentReadError", Named({{"Name", WorkFile(name)}})).ToString(), vba) << name.toStdString();
        return vba;
    };
    EXPECT_EQ(ask("good.doc"), "");
    const struct {
        const char *Name;
        const char *Says;
    } refused[] = {{"binary.doc", "save it as RTF"},
                   {"plain.txt", "is not an RTF document"},
                   {"missing.doc", "does not exist"},
                   {"folder.doc", "is not a file"}};
    for (const auto &r : refused) {
        const QString reason = ask(r.Name);
        EXPECT_TRUE(reason.contains(WorkFile(r.Name))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(r.Says)) << reason.toStdString();
    }
    EXPECT_EQ(documents->Get("Count").ToInteger(), 1);
    EXPECT_EQ(word->Get("ActiveDocument").ToObject()->Get("Name").ToString(), "Document1");
}

// A report adds a document from the same blank for every record; blanks named one after
// another, by the same name, by a name not in its clean form, or by a name relative to the
// current folder each give their own text.
TEST_F(DocumentFilesTest, DocumentsAddedFromBlanksByTurnsGetEachItsOwnText)
{
    const auto blank = [](const char *text) {
        return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard ") + text + "\\par}";
    };
    QDir(TestWorkDir()).mkpath("sub");
    WriteBytes(WorkFile("first.rtf"), blank("first"));
    WriteBytes(WorkFile("second.rtf"), blank("second"));
    const QString relative = QDir::current().relativeFilePath(WorkFile("second.rtf"));
    const TAutoObjectPtr documents = Word()->Get("Documents").ToObject();
    const std::vector<std::pair<QString, QString>> adds = {
        {WorkFile("first.rtf"), "first\r\r"},
        {WorkFile("first.rtf"), "first\r\r"},
        {WorkFile("second.rtf"), "second\r\r"},
        {WorkFile("first.rtf"), "first\r\r"},
        {WorkFile("sub/../second.rtf"), "second\r\r"},
        {WorkFile("sub/../first.rtf"), "first\r\r"},
        {relative, "second\r\r"},
        {relative, "second\r\r"},
        {WorkFile("first.rtf"), "first\r\r"},
    };
    for (const auto &[name, text] : adds) {
        SCOPED_TRACE(name.toStdString());
        const TAutoObjectPtr added = documents->Call("Add", Named({{"Template", name}})).ToObject();
        EXPECT_EQ(TextOf(added), text);
        added->Call("Close", Named({{"SaveChanges", 0}}));
    }
}

// The word processor keeps a blank it has read; a blank rewritten between two documents made
// from it, to the same size and with the same modification time, gives the new text.
TEST_F(DocumentFilesTest, ABlankRewrittenBetweenTwoDocumentsIsSeen)
{
    const auto blank = [](int i) {
        return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard text ")
            + QByteArray::number(i) + "\\par}";
    };
    const QString path = WorkFile("blank.rtf");
    WriteBytes(path, blank(0));
    // every version of the blank gets this modification time, to the nanosecond
    const QDateTime modified = QFileInfo(path).lastModified();
    const auto setModified = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(setModified());
    const TAutoObjectPtr documents = Word()->Get("Documents").ToObject();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (int twice = 0; twice < 2; ++twice) {
            const TAutoObjectPtr added = documents->Call("Add", Named({{"Template", path}})).ToObject();
            EXPECT_EQ(TextOf(added), QString("text %1\r\r").arg(i));
            added->Call("Close", Named({{"SaveChanges", 0}}));
            // long enough for the blank to count as settled
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        WriteBytes(path, blank(i + 1));
        ASSERT_TRUE(setModified());
    }
}
