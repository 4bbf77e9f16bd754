// A document made from a blank of plain paragraphs is kept out of Qt: selections, format changes,
// typing and copies are answered without a Qt document, and anything else makes the Qt document
// first. Every answer, every copy (piece by piece) and every document made from a copy must be
// what a document made in Qt at once gives, whether or not its Qt document is made on the way.
#include "CodePage.h"
#include "CopiedText.h"
#include "DocumentContent.h"
#include "DocumentDescription.h"
#include "RtfReader.h"
#include "WordDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray Head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}{\\f2 Courier New;}}"
                        "{\\colortbl;\\red255\\green0\\blue0;}\r\n";

struct TBlank {
    const char *Name;
    QByteArray Body;
};

// Several paragraph formats, runs of several fonts, an empty paragraph, marks formatted unlike
// their text, a placeholder at the very end of the text, tabs and line breaks.
const std::vector<TBlank> &Blanks()
{
    static const std::vector<TBlank> blanks = {
        {"letter",
         "\\pard\\qc {\\b\\f1\\fs28 Dear} ###1 {\\cf1 of} ##2,{\\fs40\\par}"
         "\\pard\\li720\\sb120 your {\\i balance}\\tab is {\\f2 #3} and\\line #4 {\\b #5}\\par"
         "\\pard\\par"
         "\\pard\\qr\\fi360 {\\f1\\cf1 Note:} #6 #7\\par"
         "\\pard\\qj Last #8"},
        {"one paragraph", "\\pard\\qc {\\f1 #1}#2 ##3\\par"},
        {"plain text", "\\pard #1 and #2\\par\\pard #3\\par\\pard #4"},
    };
    return blanks;
}

std::shared_ptr<const TDocumentContent> Content(const QByteArray &body)
{
    return std::make_shared<const TDocumentContent>(ReadRtf(Head + body + "}", "blank.rtf", TCodePage::Current()));
}

TCharFormatChange Change(std::function<void(TCharFormatChange &)> set)
{
    TCharFormatChange change;
    set(change);
    return change;
}

const TCharFormatChange Dialog = Change([](TCharFormatChange &c) {
    c.FontName = "Arial";
    c.Size = 10;
    c.Bold = false;
    c.Italic = true;
    c.Underline = false;
    c.StrikeOut = false;
    c.Color = QColor();
});
const TCharFormatChange WingDings = Change([](TCharFormatChange &c) { c.FontName = "WingDings"; });
const TCharFormatChange Bold = Change([](TCharFormatChange &c) { c.Bold = true; });
const TCharFormatChange Red = Change([](TCharFormatChange &c) { c.Color = QColor(255, 0, 0); });
const TCharFormatChange Times = Change([](TCharFormatChange &c) {
    c.FontName = "Times New Roman";
    c.Size = 12;
});

// A document and the two cursors of its selection, as the host keeps them.
struct TSide {
    std::unique_ptr<TWordDocument> Document;
    std::unique_ptr<QTextCursor> Start, End;
    QStringList Answers;
};

QString Describe(const QTextFormat &format)
{
    QStringList properties;
    const QMap<int, QVariant> map = format.properties();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        properties << QString("%1=%2").arg(it.key()).arg(it.value().toString());
    return properties.join(',');
}

QString DescribeCopy(const TWordFragment &f)
{
    QString out = QString("length %1, frames %2/%3, content %4, kept %5, final %6\n")
                      .arg(f.Length)
                      .arg(f.FramesKnown)
                      .arg(f.Frames.size())
                      .arg(f.Content.isEmpty())
                      .arg(quintptr(f.Kept.get()))
                      .arg(QString::fromLatin1(f.FinalSection));
    out += "first " + (f.FirstParagraph ? Describe(*f.FirstParagraph) : QString("none")) + " mark "
        + Describe(f.FirstParagraphMark) + "\nlast " + (f.LastParagraph ? Describe(*f.LastParagraph) : QString("none"))
        + "\n";
    if (!f.Text)
        return out + "no pieces\n";
    out += "first block " + Describe(f.Text->FirstBlockFormat) + " / " + Describe(f.Text->FirstBlockCharFormat) + "\n";
    for (const TCopiedText::TPiece &p : f.Text->Pieces)
        out += QString("%1 [%2] %3 | %4\n")
                   .arg(p.ParagraphMark ? "mark" : "text", p.Text, Describe(p.CharFormat), Describe(p.BlockFormat));
    return out;
}

// The copy pasted into a new document and behind the text of one that has some: their RTF.
QByteArray Pasted(const TWordFragment &fragment)
{
    TWordDocument empty;
    empty.Paste(0, fragment);
    TWordDocument filled;
    filled.InsertText(0, "Before\rthe paste ", TCharFormat());
    filled.Paste(filled.Length() - 1, fragment);
    return empty.ToRtf() + "\n----\n" + filled.ToRtf();
}

// One step of a sequence, taken on a document the same way on both sides.
struct TStep {
    enum TKind { Select, Format, Type, Copy, Other };
    TKind Kind = Select;
    int Start = 0, End = 0;
    TCharFormatChange Change;
    QString Text;
    std::function<QString(TWordDocument &)> Needing; // a step that needs the Qt document
};

TStep Select(int a, int b) { return {TStep::Select, a, b, {}, {}, {}}; }
TStep Format(int a, int b, const TCharFormatChange &change) { return {TStep::Format, a, b, change, {}, {}}; }
TStep Type(int a, int b, const QString &text) { return {TStep::Type, a, b, {}, text, {}}; }
TStep CopyOf(int a, int b) { return {TStep::Copy, a, b, {}, {}, {}}; }
TStep Other(std::function<QString(TWordDocument &)> other) { return {TStep::Other, 0, 0, {}, {}, std::move(other)}; }

// What the host reads around every step: the selection, the length and every character's
// kind and format.
QString ReadAll(TSide &side)
{
    TWordDocument &d = *side.Document;
    const auto [start, end] = d.CursorPositions(*side.Start, *side.End);
    QString out = QString("selection %1..%2 length %3 table start %4\n")
                      .arg(start)
                      .arg(end)
                      .arg(d.Length())
                      .arg(d.IsTableStart(end));
    for (int p = 0; p < d.Length(); ++p)
        out += QString("%1:%2/%3 ")
                   .arg(int(d.KindAt(p)))
                   .arg(DescribeFormat(d.CharFormatAt(p)), DescribeFormat(d.InsertionFormatAt(p)));
    return out;
}

void Take(TSide &side, const TStep &step, std::vector<TWordFragment> &copies)
{
    TWordDocument &d = *side.Document;
    switch (step.Kind) {
    case TStep::Select:
        d.PlaceCursors(*side.Start, step.Start, *side.End, step.End);
        break;
    case TStep::Format:
        side.Answers << DescribeFormat(d.CharFormatAt(step.Start));
        d.ApplyCharFormat(step.Start, step.End, step.Change);
        side.Answers << DescribeFormat(d.CharFormatAt(step.Start));
        break;
    case TStep::Type: {
        // as TypeText does: the selection placed, typed over in the format of its start, and
        // the insertion point placed behind
        d.PlaceCursors(*side.Start, step.Start, *side.End, step.End);
        const int behind = d.ReplaceText(step.Start, step.End, step.Text, d.CharFormatAt(step.Start));
        side.Answers << QString("typed to %1").arg(behind);
        const auto [a, b] = d.CursorPositions(*side.Start, *side.End);
        side.Answers << QString("cursors after typing %1 %2").arg(a).arg(b);
        d.PlaceCursors(*side.Start, behind, *side.End, behind);
        break;
    }
    case TStep::Copy:
        copies.push_back(d.Copy(step.Start, step.End));
        break;
    case TStep::Other:
        side.Answers << step.Needing(d);
        break;
    }
    side.Answers << ReadAll(side);
}

TSide MakeSide(std::unique_ptr<TWordDocument> document)
{
    TSide side;
    side.Document = std::move(document);
    side.Start = side.Document->NewCursor();
    side.End = side.Document->NewCursor();
    side.Document->SetModified(false);
    side.Document->PlaceCursors(*side.Start, 0, *side.End, 0);
    return side;
}

// Takes the steps on a document kept out of Qt and on one made in Qt, and compares everything.
void Compare(const std::shared_ptr<const TDocumentContent> &content, const std::vector<TStep> &steps,
             bool staysOut)
{
    TSide kept = MakeSide(TWordDocument::FromContent(content));
    TSide made = MakeSide(TWordDocument::FromContent(*content));
    ASSERT_TRUE(kept.Document->KeptOutOfQt());
    ASSERT_FALSE(made.Document->KeptOutOfQt());
    std::vector<TWordFragment> keptCopies, madeCopies;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(QString("step %1").arg(i).toStdString());
        Take(kept, steps[i], keptCopies);
        Take(made, steps[i], madeCopies);
        ASSERT_EQ(kept.Answers.join('\n').toStdString(), made.Answers.join('\n').toStdString());
    }
    // the whole content and a few parts, copied last
    for (TSide *side : {&kept, &made}) {
        std::vector<TWordFragment> &copies = side == &kept ? keptCopies : madeCopies;
        const int length = side->Document->Length();
        for (const auto &[a, b] : std::vector<std::pair<int, int>>{{0, length}, {3, length - 2}, {length - 1, 1}, {0, 5}})
            copies.push_back(side->Document->Copy(a, b));
    }
    EXPECT_EQ(kept.Document->KeptOutOfQt(), staysOut);
    ASSERT_EQ(keptCopies.size(), madeCopies.size());
    for (size_t i = 0; i < keptCopies.size(); ++i) {
        SCOPED_TRACE(QString("copy %1").arg(i).toStdString());
        EXPECT_EQ(DescribeCopy(keptCopies[i]).toStdString(), DescribeCopy(madeCopies[i]).toStdString());
        EXPECT_EQ(Pasted(keptCopies[i]), Pasted(madeCopies[i]));
    }
    // its Qt document, made now, is the one made at once, and the selection stands where it did
    EXPECT_EQ(DescribeDocument(*kept.Document), DescribeDocument(*made.Document));
    EXPECT_EQ(kept.Document->ToRtf(), made.Document->ToRtf());
    EXPECT_EQ(std::as_const(*kept.Document).TextDocument().isModified(),
              std::as_const(*made.Document).TextDocument().isModified());
    EXPECT_EQ(kept.Document->CursorPositions(*kept.Start, *kept.End),
              made.Document->CursorPositions(*made.Start, *made.End));
    // and both go on alike
    for (TSide *side : {&kept, &made}) {
        side->Document->InsertText(1, "more", TCharFormat());
        side->Answers << ReadAll(*side);
    }
    EXPECT_EQ(kept.Answers.last().toStdString(), made.Answers.last().toStdString());
    EXPECT_EQ(kept.Document->ToRtf(), made.Document->ToRtf());
}

// A form record: each placeholder selected, given the dialog's font, booleans WingDings, typed over.
std::vector<TStep> Record(const std::vector<TRange> &fields, const QStringList &values, bool dialog)
{
    std::vector<TStep> steps;
    int shift = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const int a = fields[i].Start + shift, b = fields[i].End + shift;
        steps.push_back(Select(a, b));
        if (dialog)
            steps.push_back(Format(a, b, Dialog));
        if (i % 3 == 1)
            steps.push_back(Format(a, b, WingDings));
        const QString value = values[int(i) % values.size()];
        steps.push_back(Type(a, b, value));
        // cell marks and Qt's structure characters are not typed
        shift += int(std::count_if(value.begin(), value.end(), [](QChar c) {
                     return c != QChar(0x07) && c != QChar(0xFDD0) && c != QChar(0xFDD1) && c != QChar(0xFFFC);
                 }))
            - (b - a);
    }
    return steps;
}

// The placeholders' ranges, in order, read in a document made in Qt.
std::vector<TRange> Fields(const std::shared_ptr<const TDocumentContent> &content)
{
    const std::unique_ptr<TWordDocument> d = TWordDocument::FromContent(*content);
    std::vector<TRange> fields;
    for (TRange r = d->Find(0, "#"); r.IsValid(); r = d->Find(r.End, "#")) {
        int end = r.End;
        while (end < d->Length() && d->Text(end, end + 1).at(0).isDigit())
            ++end;
        if (!fields.empty() && fields.back().End == r.Start)
            fields.back().End = end;
        else
            fields.push_back({r.Start, end});
        r.End = end;
    }
    return fields;
}

} // namespace

TEST(UnemittedDocument, AFormRecordAnswersAndCopiesAsInQt)
{
    const QStringList values[] = {
        {"Smith", "", "12.50", "x"},
        {"tab\there", "line\x0B" "break", QString("page") + QChar(0x0C), QString("odd") + QChar(0x07) + QChar(0xFDD0),
         QString(QChar(0x2028)), QString(QChar(0xFFFC)) + "obj"},
        {"same", "same", "same"},
    };
    for (const TBlank &blank : Blanks()) {
        SCOPED_TRACE(blank.Name);
        const auto content = Content(blank.Body);
        const std::vector<TRange> fields = Fields(content);
        ASSERT_GE(fields.size(), 2u);
        for (const QStringList &v : values) {
            for (const bool dialog : {true, false}) {
                SCOPED_TRACE(v.join('|').toStdString() + (dialog ? " dialog" : ""));
                std::vector<TStep> steps = Record(fields, v, dialog);
                steps.push_back(Select(0, 1 << 20));
                Compare(content, steps, true);
            }
        }
    }
}

// Format changes that wait, are made by a later step, are typed over or not; typing at a
// paragraph's start and end, into nothing, nothing over something; copies in the middle.
TEST(UnemittedDocument, FormatChangesTypingAndCopiesInAnyOrderAsInQt)
{
    for (const TBlank &blank : Blanks()) {
        SCOPED_TRACE(blank.Name);
        const auto content = Content(blank.Body);
        const std::vector<TRange> f = Fields(content);
        const std::vector<std::pair<const char *, std::vector<TStep>>> sequences = {
            {"changed, not typed over",
             {Format(f[0].Start, f[0].End, Bold), Format(f[0].Start, f[0].End, Red), CopyOf(0, 100),
              Format(f[1].Start, f[1].End, Dialog)}},
            {"changed twice over different ranges, then typed",
             {Format(f[0].Start, f[0].End, Bold), Format(f[0].Start + 1, f[0].End, Red),
              Type(f[0].Start, f[0].Start + 1, "A")}},
            {"a part changed back to the format around it",
             {Format(f[0].Start, f[0].End, Bold), Format(f[1].Start, f[1].End, Times), Format(f[0].Start, f[0].End, Times),
              CopyOf(0, 60)}},
            {"typed at starts and ends",
             {Type(0, 0, "front "), Type(f[0].End + 6, f[0].End + 6, "behind"), Type(1, 1, ""), Type(2, 3, ""),
              Type(f[1].Start + 10, f[1].Start + 10, "x"), CopyOf(0, 3)}},
            {"typed at the end of the text, then behind it again",
             {Type(1 << 20, 1 << 20, "tail"), Type(1 << 20, 1 << 20, "more"), Format(0, 2, Bold),
              Type(0, 2, "zz")}},
            {"typed over, formatted, typed over again",
             {Type(f[0].Start, f[0].End, "abc"), Format(f[0].Start, f[0].Start + 3, Bold),
              Type(f[0].Start + 1, f[0].Start + 2, "B"), Format(f[0].Start, f[0].Start + 3, Red),
              CopyOf(f[0].Start, f[0].Start + 3), Type(f[0].Start, f[0].Start + 3, "")}},
            {"backwards ranges", {Select(9, 2), Format(f[0].End, f[0].Start, Bold), Type(f[0].End, f[0].Start, "rev"),
                                  CopyOf(20, 4)}},
        };
        for (const auto &[name, steps] : sequences) {
            SCOPED_TRACE(name);
            Compare(content, steps, true);
        }
    }
}

// Each step that needs the Qt document, in the middle of a record: it is made, and the record
// goes on as in a document made in Qt.
TEST(UnemittedDocument, AStepThatNeedsQtInTheMiddleMakesTheSameDocument)
{
    const std::vector<std::pair<const char *, std::function<QString(TWordDocument &)>>> others = {
        {"text", [](TWordDocument &d) { return d.Text(); }},
        {"paragraph format", [](TWordDocument &d) { return QString::number(int(d.ParagraphFormatAt(3).Alignment)); }},
        {"paragraph range", [](TWordDocument &d) { return QString::number(d.ParagraphRange(3).End); }},
        {"find", [](TWordDocument &d) { return QString::number(d.Find(0, "#").Start); }},
        {"bookmark", [](TWordDocument &d) { d.AddBookmark("Mark", 2, 5); return QString::number(d.BookmarkRange("Mark").End); }},
        {"field", [](TWordDocument &d) { d.AddField(1, 3, "REF Mark"); return QString::number(d.Fields().size()); }},
        {"delete", [](TWordDocument &d) { d.DeleteText(1, 3); return QString(); }},
        {"paragraphs", [](TWordDocument &d) {
             d.ModifyParagraphs(0, 3, [](TParagraphFormat &p) { p.Alignment = TAlignment::Right; });
             return QString();
         }},
        {"format across a mark", [](TWordDocument &d) { d.ApplyCharFormat(0, d.Length() - 1, Bold); return QString(); }},
        {"format of nothing", [](TWordDocument &d) { d.ApplyCharFormat(4, 4, Bold); return QString(); }},
        {"typing a paragraph", [](TWordDocument &d) { return QString::number(d.ReplaceText(2, 4, "a\rb", TCharFormat())); }},
        {"typing across a mark", [](TWordDocument &d) {
             return QString::number(d.ReplaceText(1, d.ParagraphRange(1).End + 1, "x", TCharFormat()));
         }},
        {"copy of nothing", [](TWordDocument &d) { return QString::number(d.Copy(3, 3).Length); }},
        {"tables", [](TWordDocument &d) { return QString::number(d.Tables().size()); }},
        {"table at", [](TWordDocument &d) { return QString::number(d.TableAt(2) != nullptr); }},
        {"convert to table", [](TWordDocument &d) { d.ConvertToTable(0, 2); return QString::number(d.Tables().size()); }},
        {"paste", [](TWordDocument &d) {
             TWordDocument other;
             other.InsertText(0, "pasted", TCharFormat());
             return QString::number(d.Paste(2, other.Copy(0, 6)));
         }},
        {"appended", [](TWordDocument &d) {
             TWordDocument other;
             other.InsertText(0, "appended", TCharFormat());
             d.AppendDocument(other);
             return QString();
         }},
        {"clone", [](TWordDocument &d) { return d.Clone()->ToRtf(); }},
        {"rtf", [](TWordDocument &d) { return QString::fromLatin1(d.ToRtf()); }},
        {"Qt document", [](TWordDocument &d) { return QString::number(std::as_const(d).TextDocument().isModified()); }},
        {"settled", [](TWordDocument &d) { d.Settle(); return QString(); }},
        {"cursor placed alone", [](TWordDocument &d) {
             const std::unique_ptr<QTextCursor> c = d.NewCursor();
             d.PlaceCursor(*c, 4);
             return QString::number(d.CursorPosition(*c));
         }},
        {"modified", [](TWordDocument &d) { d.SetModified(true); return QString(); }},
    };
    const auto content = Content(Blanks().front().Body);
    const std::vector<TRange> fields = Fields(content);
    const std::vector<TStep> record = Record(fields, {"one", "two", "three"}, true);
    for (const auto &[name, other] : others) {
        SCOPED_TRACE(name);
        for (const size_t at : {size_t(1), size_t(2), record.size() / 2, record.size()}) {
            SCOPED_TRACE(at);
            std::vector<TStep> steps(record.begin(), record.begin() + at);
            steps.push_back(Other(other));
            steps.insert(steps.end(), record.begin() + at, record.end());
            Compare(content, steps, std::string(name) == "modified" || std::string(name) == "format of nothing");
        }
    }
}

// Blanks that hold anything beyond plain paragraphs are made in Qt at once, as before.
TEST(UnemittedDocument, ABlankWithMoreThanPlainParagraphsIsMadeInQt)
{
    const std::vector<std::pair<const char *, QByteArray>> blanks = {
        {"table", "\\pard Head\\par\\trowd\\cellx2000\\pard\\intbl @1\\cell\\row\\pard Tail\\par"},
        {"field", "\\pard {\\field{\\*\\fldinst REF Name}{\\fldrslt old}} #1\\par"},
        {"bookmark", "\\pard {\\*\\bkmkstart Name}#1{\\*\\bkmkend Name}\\par"},
        {"picture", "\\pard #1 {\\pict\\wmetafile8\\picw10\\pich10 0100}\\par"},
        {"section end", "\\pard #1\\sect\\pard #2\\par"},
    };
    for (const auto &[name, body] : blanks) {
        SCOPED_TRACE(name);
        const auto content = Content(body);
        const std::unique_ptr<TWordDocument> made = TWordDocument::FromContent(content);
        EXPECT_FALSE(made->KeptOutOfQt());
        const std::unique_ptr<TWordDocument> before = TWordDocument::FromContent(*content);
        EXPECT_EQ(DescribeDocument(*made), DescribeDocument(*before));
        EXPECT_EQ(made->ToRtf(), before->ToRtf());
    }
}

// Past a few thousand steps the Qt document is made (taking them all again would cost more than
// it saved), and the document goes on as one made in Qt.
TEST(UnemittedDocument, ALongRunOfStepsMakesTheQtDocument)
{
    const auto content = Content(Blanks()[1].Body);
    std::vector<TStep> steps;
    for (int i = 0; i < 800; ++i)
        steps.push_back(Type(1 + i % 3, 2 + i % 3, QString(QChar('a' + i % 26))));
    Compare(content, steps, false);
}

// Steps taken one after another with nothing read in between, as a macro may take them: a
// format change still waits when the next step comes (typing elsewhere, typing over it, a second
// change of the same text, the copy).
TEST(UnemittedDocument, StepsWithNothingReadBetweenThemAsInQt)
{
    const auto content = Content(Blanks().front().Body);
    const std::vector<TRange> f = Fields(content);
    const TRange p = TWordDocument::FromContent(*content)->ParagraphRange(f[2].Start);
    using TRun = std::function<void(TWordDocument &)>;
    const struct {
        const char *Name;
        TRun Steps;
    } cases[] = {
        {"typing elsewhere while a change of many formats waits",
         [&](TWordDocument &d) {
             d.ApplyCharFormat(p.Start, p.End - 1, Red);
             d.ReplaceText(0, 0, "X", TCharFormat());
         }},
        {"typing over the changed text",
         [&](TWordDocument &d) {
             d.ApplyCharFormat(f[0].Start, f[0].End, Dialog);
             d.ReplaceText(f[0].Start, f[0].End, "value", TCharFormat());
         }},
        {"a second change of the same text, then typing over it",
         [&](TWordDocument &d) {
             d.ApplyCharFormat(f[1].Start, f[1].End, Bold);
             d.ApplyCharFormat(f[1].Start, f[1].End, WingDings);
             d.ReplaceText(f[1].Start, f[1].End, "v", TCharFormat());
         }},
        {"a change, then typing in another paragraph, then a change there",
         [&](TWordDocument &d) {
             d.ApplyCharFormat(f[0].Start, f[0].End, Red);
             d.ReplaceText(f[5].Start, f[5].End, "six", TCharFormat());
             d.ApplyCharFormat(f[5].Start, f[5].Start + 3, Times);
         }},
        {"the copy while a change waits", [&](TWordDocument &d) { d.ApplyCharFormat(p.Start, p.End - 1, Bold); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TWordDocument> kept = TWordDocument::FromContent(content);
        std::unique_ptr<TWordDocument> made = TWordDocument::FromContent(*content);
        ASSERT_TRUE(kept->KeptOutOfQt());
        QString out[2];
        TWordDocument *docs[2] = {kept.get(), made.get()};
        for (int k = 0; k < 2; ++k) {
            TWordDocument &d = *docs[k];
            c.Steps(d);
            const TWordFragment copy = d.Copy(0, d.Length() - 1);
            out[k] = DescribeCopy(copy) + QString::fromLatin1(Pasted(copy));
            for (int at = 0; at < d.Length(); ++at)
                out[k] += DescribeFormat(d.CharFormatAt(at)) + " ";
            out[k] += "\n" + QString::fromLatin1(d.ToRtf());
        }
        EXPECT_EQ(out[0].toStdString(), out[1].toStdString());
    }
}
