// A copy of a document no window shows waits on the clipboard until it is needed, and a whole
// document closed unsaved and pasted into an empty one becomes that document. Every case runs
// twice, in both dialects: once so, once with the copy made at once (the source shown while it
// is copied); the documents must come out the same, byte for byte, selections included.
#include "ModelTestSupport.h"

#include <QTextDocument>
#include <functional>

namespace {

class ClipboardTest : public TModelTest {
protected:
    TMacroDialect Dialect = TMacroDialect::WordBasic;
    bool AtOnce = false;

    // A record document: formats, a bookmark, REF fields, a table and a page setup.
    THostDocument &OpenRecord(const QString &name = "record.rtf")
    {
        return Open(Rtf("\\paperw11906\\paperh16838\\margl1134\\sectd\\pgwsxn11906{\\header \\pard Head\\par}"
                        + Paragraph("{\\b " + Bookmarked("Name", "Smith") + "} and " + RefField("Name", "Smith"))
                        + TableRow({"a", RefField("Name", "Smith")}) + TableRow({"{\\i c}", "d"})
                        + "\\pard\\qc Last\\par"),
                    name);
    }
    // Shown while it is copied, a document is copied at once.
    void Shown(bool on) { Active().Model().TextDocument()->setUndoRedoEnabled(on); }
    void Copy()
    {
        if (AtOnce)
            Shown(true);
        if (Dialect == TMacroDialect::WordBasic)
            WB("EditCopy");
        else
            Selection()->Get("Range").ToObject()->Call("Copy");
        if (AtOnce)
            Shown(false);
    }
    void Paste()
    {
        if (Dialect == TMacroDialect::WordBasic)
            WB("EditPaste");
        else
            Selection()->Get("Range").ToObject()->Call("Paste");
    }
    void SelectAll() { Select(0, Active().Model().Length()); }
    void CloseUnsaved() { App.CloseDocument(App.ActiveDocument(), TSaveChoice::DoNotSave); }
    void Type(const QString &text) { WB("Insert", {text}); }
    // What a report's append lines do with the record that is the active document.
    void AppendRecord(bool pageBreak)
    {
        if (AtOnce)
            Shown(true);
        if (Dialect == TMacroDialect::WordBasic) {
            RunBody(Dialect, {"EditSelectAll", "EditCopy", "FileClose(2)", "EndOfDocument",
                              pageBreak ? "InsertPageBreak" : "", "EditPaste", "EndOfDocument", "CharLeft(1,1)",
                              "EditCopy", "CharRight(1,1)"});
        } else {
            RunBody(Dialect, {"ActiveDocument.Content.Select", "Selection.Range.Copy",
                              "ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges", "With Selection",
                              ".EndKey Unit:=wdStory", pageBreak ? ".InsertBreak Type:=wdPageBreak" : "",
                              ".Range.Paste", ".EndKey Unit:=wdStory",
                              ".MoveLeft Unit:=wdCharacter,Count:=1,Extend:=wdExtend", ".Range.Copy",
                              ".MoveRight Unit:=wdCharacter,Count:=1,Extend:=wdExtend", "End With"});
        }
    }

    // Every open document: its RTF, text, bookmarks and selection.
    QStringList States()
    {
        QStringList states;
        for (const THostDocumentPtr &d : App.Documents()) {
            const TWordDocument &model = std::as_const(*d).Model();
            QString state = QString::fromLatin1(model.ToRtf()) + "\n" + model.Text();
            for (const TBookmark &b : model.Bookmarks())
                state += QString("\n%1 %2..%3").arg(b.Name).arg(b.Range.Start).arg(b.Range.End);
            const TRange s = d->Selection();
            state += QString("\nselection %1..%2, modified %3").arg(s.Start).arg(s.End).arg(d->IsModified());
            states << state;
        }
        return states;
    }

    void ExpectSameEitherWay(const std::function<void()> &steps)
    {
        for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
            SCOPED_TRACE(DialectName(dialect));
            Dialect = dialect;
            QStringList results[2];
            for (bool atOnce : {false, true}) {
                AtOnce = atOnce;
                steps();
                results[atOnce] = States();
                while (!App.Documents().isEmpty())
                    CloseUnsaved();
            }
            ASSERT_EQ(results[0].size(), results[1].size());
            for (qsizetype i = 0; i < results[0].size(); ++i)
                EXPECT_EQ(results[0][i].toStdString(), results[1][i].toStdString()) << "document " << i;
        }
    }
};

} // namespace

TEST_F(ClipboardTest, ARecordAppendedAsReportsDoIt)
{
    ExpectSameEitherWay([&] {
        App.NewDocument();
        for (int record = 0; record < 3; ++record) {
            OpenRecord();
            WB("EndOfDocument");
            Type(QString("record %1").arg(record));
            AppendRecord(record > 0);
        }
        Paste(); // the result's last character, copied last
        WB("StartOfDocument");
        Type("typed ");
    });
}

TEST_F(ClipboardTest, APastedWholeDocumentStaysTheCopyWhenItsResultChanges)
{
    ExpectSameEitherWay([&] {
        OpenRecord();
        SelectAll();
        Copy();
        CloseUnsaved();
        App.NewDocument();
        Paste();
        WB("StartOfDocument");
        Type("changed ");
        WB("EndOfDocument");
        Paste(); // the copy, not what the result shows now
        App.NewDocument();
        Paste();
        CloseUnsaved(); // the result closed with the copy in it
        App.NewDocument();
        Paste();
        Paste();
        for (const int end : {0, 1}) { // pasted into a range that is not the selection
            OpenRecord();
            SelectAll();
            Copy();
            CloseUnsaved();
            App.NewDocument();
            SelectAll();
            const TAutoObjectPtr document = App.ApplicationObject()->Get("ActiveDocument").ToObject();
            document->Call("Range", {0, end}).ToObject()->Call("Paste");
        }
    });
}

TEST_F(ClipboardTest, ACopyKeepsWhatTheSourceHeldWhenCopied)
{
    ExpectSameEitherWay([&] { // edited after the copy, pasted, then closed and pasted again
        OpenRecord();
        SelectAll();
        Copy();
        WB("StartOfDocument");
        Type("edited ");
        App.NewDocument();
        Paste();
        App.Activate(App.Documents().front());
        CloseUnsaved();
        App.NewDocument();
        Paste();
    });
    ExpectSameEitherWay([&] { // saved after the copy, then closed
        OpenRecord();
        SelectAll();
        Copy();
        Active().SaveAs(TestHome() + "/saved.rtf");
        CloseUnsaved();
        App.NewDocument();
        Paste();
    });
    ExpectSameEitherWay([&] { // a part, pasted into an empty document and one with text
        OpenRecord();
        Select(2, 12);
        Copy();
        CloseUnsaved();
        App.NewDocument();
        Paste();
        App.NewDocument();
        Type("Some text");
        Paste();
    });
    ExpectSameEitherWay([&] { // the whole, pasted into its own document and one with text
        OpenRecord();
        SelectAll();
        Copy();
        WB("EndOfDocument");
        Paste();
        Paste();
        SelectAll();
        Copy();
        CloseUnsaved();
        App.NewDocument();
        Type("Head");
        Paste();
    });
}
