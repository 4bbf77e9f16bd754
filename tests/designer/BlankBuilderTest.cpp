// "Blank builder" through a real wordhost in both dialects: the checks before the word processor
// is touched, the blank opened (or made) and the name completed, the insert window of the
// report kind, and the one-shot macro runner's calls as the word processor received them.
#include "BlankTest.h"

#include "Insert.h"
#include "InsertT.h"
#include "StringGrid.h"
#include "InsertMD.h"
#include "WordHostFixture.h"
#include "WordObj.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

// Passes every call on to the word processor and writes it down first: "Name(arguments)" with
// named arguments as Name:=value, property puts as Name=value; for AddFromFile also the text of
// the file it names, as the word processor then reads it.
class TRecordingWord : public TAutoObject {
public:
    TRecordingWord(TAutoObjectPtr target, std::shared_ptr<QStringList> calls)
        : FTarget(std::move(target)), FCalls(std::move(calls)) {}

    QString ClassName() const override { return FTarget->ClassName(); }

    Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) override
    {
        QStringList parts;
        for (const Variant &v : args.Positional)
            parts << (v.IsObject() ? QString("<object>") : v.ToString());
        for (const TNamedArg &a : args.Named)
            parts << a.Name + ":=" + a.Value.ToString();
        *FCalls << (kind == TInvokeKind::PropertyPut ? name + "=" + parts.join(",") : name + "(" + parts.join(",") + ")");
        if (name == "AddFromFile")
            *FCalls << QString::fromLatin1(ReadBytes(args.Positional.value(0).ToString()));
        TCallArgs forwarded = args;
        for (Variant &v : forwarded.Positional)
            if (auto *recording = dynamic_cast<TRecordingWord *>(v.ToObject().get()))
                v = Variant(recording->FTarget);
        const Variant result = FTarget->Invoke(name, kind, forwarded);
        if (result.IsObject())
            return Variant(TAutoObjectPtr(std::make_shared<TRecordingWord>(result.ToObject(), FCalls)));
        return result;
    }

private:
    TAutoObjectPtr FTarget;
    std::shared_ptr<QStringList> FCalls;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, BlankInWord, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WordBasic" : "Vba"; });

TEST_P(BlankInWord, TheBuilderOpensTheBlankAndOpensItAgainOnASecondBuild)
{
    WriteTable(QDir::currentPath(), "cust.dbf", {"NAME", "CITY", "SUM"});
    WriteBytes(Here("letter.doc"), "{\\rtf1\\ansi Dear \\par}");
    TFp &window = FormWindow(Here("letter.doc"));
    window.SetModified(false);
    BuildBlank();
    ASSERT_NE(InsertForm, nullptr);
    EXPECT_TRUE(InsertForm->isVisible());
    EXPECT_EQ(IsWordBasic, WordBasic());
    EXPECT_FALSE(window.Modified()); // a full path stays as it is
    EXPECT_EQ(RunningWordHosts().size(), 1);
    if (!WordBasic()) {
        const TAutoObjectPtr word = WordObj.ToObject();
        EXPECT_TRUE(word->Get("Visible").ToBool());
        EXPECT_EQ(word->Get("WindowState").ToInteger(), 1);
        EXPECT_EQ(word->Get("ActiveDocument").ToObject()->Get("FullName").ToString(), Here("letter.doc"));
    }

    const TAutoObjectPtr first = WordObj.ToObject();
    TInsertForm *insertWindow = InsertForm;
    BuildBlank();
    EXPECT_NE(WordObj.ToObject(), first); // connected anew
    EXPECT_EQ(InsertForm, insertWindow);  // the same window, filled again
    EXPECT_EQ(InsertForm->FormFieldCB->count(), 3);
    if (!WordBasic()) {
        EXPECT_EQ(WordObj.ToObject()->Get("Documents").ToObject()->Get("Count").ToInteger(), 1);
    }
    TypeInWord("X");
    EXPECT_TRUE(SavedBlank(Here("letter.doc")).Text.startsWith("XDear ")) << "the blank is the active document";
    EXPECT_EQ(Responder->Beeps(), 0);
    EXPECT_TRUE(Responder->Prompts().empty());
}

// A bare name is completed with the current folder, which marks the window modified; a bare
// name that only a file with an extension has opens that file and never makes an empty
// document beside it or over it.
TEST_P(BlankInWord, ABareNameBecomesAPathInTheCurrentFolder)
{
    WriteTable(QDir::currentPath(), "cust.dbf", {"NAME"});
    WriteBytes(Here("letter"), "{\\rtf1\\ansi Bare \\par}");
    TFp &window = FormWindow("letter");
    window.SetModified(false);
    BuildBlank();
    EXPECT_EQ(window.PattNameEdit->text(), Here("letter"));
    EXPECT_TRUE(window.Modified());
    EXPECT_TRUE(SavedBlank(Here("letter")).Text.startsWith("Bare "));

    const QByteArray memo = "{\\rtf1\\ansi Memo text\\par}";
    WriteBytes(Here("memo.doc"), memo);
    TFp &second = FormWindow("memo");
    BuildBlank();
    EXPECT_EQ(second.PattNameEdit->text(), Here("memo.doc"));
    EXPECT_FALSE(QFile::exists(Here("memo")));
    EXPECT_EQ(ReadBytes(Here("memo.doc")), memo);
    EXPECT_TRUE(SavedBlank(Here("memo.doc")).Text.startsWith("Memo text"));
    EXPECT_EQ(Responder->Beeps(), 0);
}

// A name that no file has reaches the builder only past the check (a name with wildcards that
// matched); the blank is then made and saved under the name.
TEST_P(BlankInWord, ANewNameGetsANewBlankSavedUnderIt)
{
    ConnectWordObj();
    MakeWordDocument(Here("new.doc"));
    EXPECT_TRUE(QFile::exists(Here("new.doc")));
    EXPECT_EQ(ReadBlankDocument(Here("new.doc")).Text, "\r");
}

TEST_P(BlankInWord, AMissingBlankFailsTheCheckWithABeepAndLeavesTheWordProcessorAlone)
{
    WriteTable(QDir::currentPath(), "cust.dbf", {"NAME"});
    FormWindow(Here("new.doc"));
    Responder->ThenButton(mrOk);
    BuildBlank();
    EXPECT_EQ(Responder->LastPrompt().Text, "The blank file \"" + Here("new.doc") + "\" does not exist");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Error");
    EXPECT_EQ(Responder->Beeps(), 1);
    EXPECT_TRUE(WordObj.IsEmpty());
    EXPECT_TRUE(RunningWordHosts().isEmpty());
    EXPECT_EQ(InsertForm, nullptr);

    TFp &window = FormWindow("");
    window.PattNameEdit->clear();
    Responder->ThenButton(mrOk);
    BuildBlank();
    EXPECT_EQ(Responder->LastPrompt().Text, "The blank file name does not defined");
    EXPECT_EQ(Responder->Beeps(), 2);
    EXPECT_TRUE(RunningWordHosts().isEmpty());
}

TEST_P(BlankInWord, TheInsertWindowFollowsTheReportKind)
{
    WriteTable(QDir::currentPath(), "a.dbf", {"F1", "F2"});
    WriteTable(QDir::currentPath(), "b.dbf", {"F1", "F3"});
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    ColumnarWindow(Here("blank.doc"), {"a.dbf", "b.dbf"});
    BuildBlank();
    ASSERT_NE(InsertTForm, nullptr);
    EXPECT_TRUE(InsertTForm->isVisible());
    EXPECT_EQ(InsertForm, nullptr);
    MasterDetailWindow(Here("blank.doc"), "a.dbf", "b.dbf");
    BuildBlank();
    ASSERT_NE(InsertMDForm, nullptr);
    EXPECT_TRUE(InsertMDForm->isVisible());

    // A kind that no button stands for, read from a file: the blank is opened all the same.
    const QString rep = Here("odd.rep");
    WriteBytes(rep, "[Report parameters]\r\nReport Type=3\r\nDocument Template Name=" + Here("blank.doc").toUtf8() +
                        "\r\nOutput File Name=result.doc\r\n");
    TFp &odd = NewWindow();
    Responder->ThenButton(mrOk);
    ASSERT_TRUE(odd.ReadParamsFile(rep));
    ASSERT_EQ(odd.ReportKind(), 3);
    SetRow(odd, 1, {"", QDir::currentPath(), "a.dbf"});
    Responder->ThenButton(mrOk);
    BuildBlank();
    EXPECT_EQ(Responder->LastPrompt().Text, "Unknowen blank type");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::None);
    if (!WordBasic()) {
        EXPECT_EQ(WordObj.ToObject()->Get("ActiveDocument").ToObject()->Get("FullName").ToString(), Here("blank.doc"));
    }
}

TEST_P(BlankInWord, TheMacroRunnerWrapsItsLinesIntoTheTemporaryMacro)
{
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    ConnectWordObj();
    OpenWordDocument(Here("blank.doc"));
    auto calls = std::make_shared<QStringList>();
    WordObj = Variant(TAutoObjectPtr(std::make_shared<TRecordingWord>(WordObj.ToObject(), calls)));
    QStringList lines = WordBasic() ? QStringList{"Insert \"A\"", "Insert \"B\""}
                                    : QStringList{"Selection.TypeText Text:=\"A\"", "Selection.TypeText Text:=\"B\""};
    const QStringList given = lines;
    RunWordMacro(lines);
    const QString cr(QChar(13));
    if (WordBasic()) {
        EXPECT_EQ(*calls, (QStringList{"ScreenUpdating(0)",
                                       "ToolsMacro(Name:=mervolt,Run:=False,Edit:=True,Show:=3)",
                                       "Insert(On Error Resume Next" + cr + ")",
                                       "Insert(" + given[0] + cr + ")",
                                       "Insert(" + given[1] + cr + ")",
                                       "FileClose(1)",
                                       "ScreenUpdating(1)",
                                       "ToolsMacro(Name:=mervolt,Run:=True,Edit:=False,Show:=3)",
                                       "ToolsMacro(Name:=mervolt,Run:=False,Edit:=False,Show:=3,Delete:=True)"}));
        EXPECT_EQ(lines, (QStringList{"On Error Resume Next"} + given));
    } else {
        QStringList essential; // without the steps to the Normal template's components
        for (const QString &call : *calls)
            if (!call.startsWith("NormalTemplate(") && !call.startsWith("VBProject(") &&
                !call.startsWith("VBComponents("))
                essential << call;
        ASSERT_EQ(essential.size(), 13) << essential.join("\n").toStdString();
        const QString item = essential[3];
        const QString module = essential[10].section("Macroname:=", 1).section('.', 0, 0);
        EXPECT_FALSE(module.isEmpty());
        const QString text = "Sub mervolt\r\nOn Error Resume Next\r\n" + given.join("\r\n") + "\r\nEnd Sub\r\n";
        EXPECT_EQ(essential, (QStringList{"ScreenUpdating=False", "Add(ComponentType:=1)", "Count()", item, "Name()",
                                          item, "CodeModule()", "AddFromFile(" + Here("mervolt.txt") + ")", text,
                                          "ScreenUpdating=True", "Run(Macroname:=" + module + ".mervolt)", item,
                                          "Remove(<object>)"}));
        EXPECT_TRUE(item.startsWith("Item(")) << item.toStdString();
        EXPECT_EQ(lines, (QStringList{"Sub mervolt", "On Error Resume Next"} + given + QStringList{"End Sub"}));
        const TAutoObjectPtr components = WordObj.ToObject()->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()->Get("VBComponents").ToObject();
        EXPECT_THROW(components->Call("Item", TCallArgs({module})), EOleError); // removed again
    }
    EXPECT_FALSE(QFile::exists(Here("mervolt.txt")));
    WordObj = Variant();
    ConnectWordObj();
    EXPECT_TRUE(SavedBlank(Here("blank.doc")).Text.startsWith("AB"));
}
