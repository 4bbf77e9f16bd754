// A form report's record document, made from a blank of plain paragraphs, is filled, copied and
// closed without a Qt document of its own; the result it is pasted into must be what it is with
// every record document made in Qt at once. Both dialects, the report's own lines.
#include "ModelTestSupport.h"

#include <QDir>

namespace {

// Holds the blank's path and the placeholders' ranges; each Record call makes one record document
// from the blank, fills it and pastes it into the active result document.
class RecordOutOfQtTest : public TModelTest {
protected:
    QString BlankPath;
    std::vector<TRange> Fields;

    void SetUp() override
    {
        TModelTest::SetUp();
        // Formatted blank with placeholders #1, ##2, #3 and #4 across four paragraphs and an empty
        // one.
        const QByteArray blank = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}\r\n"
                                 "\\pard\\qc {\\b\\f1 Dear} #1 {\\i and} ##2,{\\fs40\\par}"
                                 "\\pard\\li720 your balance is #3\\par\\pard\\par\\pard\\qr Note: #4}";
        BlankPath = QDir(TestWorkDir()).absoluteFilePath("form.rtf");
        WriteBytes(BlankPath, blank);
        // Positions in the blank's plain text: "Dear " is 0..4, so "#1" is 5..7 and "##2" 12..15;
        // "your balance is #3" starts at 17, putting "#3" at 33..35; after the empty paragraph at
        // 36, "Note: " starts at 37 and "#4" is 43..45.
        Fields = {{5, 7}, {12, 15}, {33, 35}, {43, 45}}; // the placeholders' places
    }

    // One record as the report fills it; `inQt` makes the record's Qt document at once.
    void Record(TMacroDialect dialect, int record, bool inQt, bool &keptOut)
    {
        const bool wb = dialect == TMacroDialect::WordBasic;
        RunBody(dialect, wb ? QStringList{"FileNew .Template=\"" + BlankPath + "\"", "ToolsOptionsEdit .ReplaceSelection=1"}
                            : QStringList{"Documents.Add Template:=\"" + BlankPath + "\"",
                                          "ActiveDocument.SpellingChecked=True",
                                          "ActiveDocument.ShowSpellingErrors=False", "Options.ReplaceSelection=True",
                                          "ActiveWindow.View.Draft=True"});
        // Asking for TextDocument builds the record's Qt document immediately, which the out-of-Qt
        // run avoids.
        if (inQt)
            Active().Model().TextDocument();
        QStringList lines;
        // Each value's length differs from its placeholder's, so later ranges are shifted by the
        // sum so far; for record 0, "value 0.0" (9 characters) replacing "#1" (2) gives a shift of
        // 7, so "##2" is filled at 19..22, and its one-character value brings the shift to 5.
        int shift = 0;
        for (size_t i = 0; i < Fields.size(); ++i) {
            const int a = Fields[i].Start + shift, b = Fields[i].End + shift;
            // The second field gets a single character, one of two chosen by the record's parity,
            // shown in WingDings; every other field gets "value record.field".
            const QString value = i == 1 ? (record % 2 ? "\xFC" : "\xFB") : QString("value %1.%2").arg(record).arg(i);
            if (wb) {
                lines << QString("SetSelRange %1, %2").arg(a).arg(b)
                      << "FormatFont .Font=\"Arial\",.Points=10,.Color=0,.Bold=0,.Italic=1,.Underline=0,.Strikethrough=0";
                if (i == 1)
                    lines << "FormatFont .Font=\"WingDings\"";
                lines << "Insert \"" + value + "\"";
            } else {
                lines << QString("ActiveDocument.Range(Start:=%1,End:=%2).Select").arg(a).arg(b)
                      << "Set dlg=Dialogs(wdDialogFormatFont)" << "dlg.Font=\"Arial\"" << "dlg.Points=10"
                      << "dlg.Bold=False" << "dlg.Italic=True" << "dlg.Underline=False" << "dlg.StrikeThrough=False"
                      << "dlg.Color=0" << "dlg.Execute";
                if (i == 1)
                    lines << "Selection.Font.Name=\"WingDings\"";
                lines << "Selection.TypeText Text:=\"" + value + "\"";
            }
            shift += int(value.size()) - (b - a);
        }
        RunBody(dialect, lines);
        // keptOut stays true only if every record document so far stayed without a Qt document
        // through its filling.
        keptOut = keptOut && Active().KeptModel().KeptOutOfQt();
        // Copies the whole record, closes it unsaved, and pastes at the end of the result
        // document, which is active again; records after the first get a page break in front, and
        // record 0 runs an empty line in its place.
        RunBody(dialect, wb ? QStringList{"EditSelectAll", "EditCopy", "FileClose 2", "EndOfDocument",
                                          record > 0 ? "InsertPageBreak" : "", "EditPaste"}
                            : QStringList{"ActiveDocument.Content.Select", "Selection.Range.Copy",
                                          "ActiveDocument.Close SaveChanges:=wdDoNotSaveChanges",
                                          "Selection.EndKey Unit:=wdStory",
                                          record > 0 ? "Selection.InsertBreak Type:=wdPageBreak" : "",
                                          "Selection.Range.Paste"});
    }
};

} // namespace

TEST_F(RecordOutOfQtTest, FilledCopiedAndClosedOutOfQtGivesTheSameResult)
{
    for (const TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        SCOPED_TRACE(DialectName(dialect));
        QByteArray results[2];
        QString text;
        for (const bool inQt : {false, true}) {
            // A fresh result document for each run; after three records it must be the only
            // document left open.
            App.NewDocument();
            bool keptOut = true;
            for (int record = 0; record < 3; ++record)
                Record(dialect, record, inQt, keptOut);
            // Without the Qt document made early, every record document must have stayed out of
            // Qt; with it, none did.
            EXPECT_EQ(keptOut, !inQt);
            ASSERT_EQ(App.Documents().size(), 1);
            results[inQt] = std::as_const(Active()).Model().ToRtf();
            text = std::as_const(Active()).Model().Text();
            App.CloseDocument(App.ActiveDocument(), TSaveChoice::DoNotSave);
        }
        // Both runs must give byte-for-byte the same RTF, so filling out of Qt has to match
        // filling in Qt.
        EXPECT_EQ(results[0], results[1]);
        // The text ends with record 2, which is even, so its second field holds the "\xFB"
        // character.
        EXPECT_TRUE(text.contains("Dear value 2.0 and \xFB,\ryour balance is value 2.2\r\rNote: value 2.3")) << text.toStdString();
    }
}
