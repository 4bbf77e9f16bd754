// The members of Dialogs (Item by WdWordDialog) and of a Dialog: the fields of the Format Font
// dialog (Font, Points, Bold, Italic, Underline, StrikeThrough, Color) and of the Format
// Paragraph dialog (LeftIndent, RightIndent, Alignment), Execute and Show.
#include "DialogObjects.h"
#include "FontFields.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "ParagraphFields.h"
#include "Typing.h"

// Names as static strings: no conversion on every call.
using namespace Qt::StringLiterals;

namespace {

constexpr int wdDialogFormatFont = 174;
constexpr int wdDialogFormatParagraph = 175;

void RequireDialog(TDialogObject &self, int dialog, const QString &field)
{
    if (self.Dialog() != dialog)
        throw EOleError(QString("Dialog %1 has no field \"%2\"").arg(self.Dialog()).arg(field), TOleErrorKind::UnknownMember);
}

// `field` is a field of the dialog's own (RequireDialog).
Variant FieldValue(TDialogObject &self, int field)
{
    if (const Variant *value = self.Fields().Find(field))
        return *value;
    THostDocument &document = ActiveDocumentOf(self.App());
    if (self.Dialog() == wdDialogFormatFont)
        return FontFieldValue(SelectionCharFormat(document), TFontField(field));
    return ParagraphFieldValue(SelectionParagraphFormat(document), TParagraphField(field));
}

// Applies the fields that were set, after checking all of them.
void Execute(TDialogObject &self)
{
    THostDocument &document = ActiveDocumentOf(self.App());
    if (self.Dialog() == wdDialogFormatFont) {
        TCharFormatChange change;
        for (const auto &[field, value] : self.Fields())
            SetFontField(change, TFontField(field), value);
        ChangeSelectionCharFormat(document, change);
        return;
    }
    std::vector<std::function<void(TParagraphFormat &)>> changes;
    for (const auto &[field, value] : self.Fields())
        changes.push_back(ParagraphFieldChange(TParagraphField(field), value));
    ChangeSelectedParagraphs(document, [&](TParagraphFormat &p) {
        for (const auto &change : changes)
            change(p);
    });
}

void RegisterFields(int dialog, std::initializer_list<const char *> fields)
{
    auto &t = TDialogObject::Commands();
    for (const char *field : fields) {
        const QString name = field;
        // The field's number, found once here rather than by name on every call.
        const int number = dialog == wdDialogFormatFont ? int(*FontFieldNamed(name)) : int(*ParagraphFieldNamed(name));
        t.Register(name, [dialog, name, number](TDialogObject &self, TInvokeKind kind, const TCallArgs &args) {
            RequireDialog(self, dialog, name);
            if (kind != TInvokeKind::PropertyPut) {
                if (args.Count() > 0)
                    throw EOleError(QString("Dialog.%1 takes no arguments").arg(name), TOleErrorKind::BadArgument);
                return FieldValue(self, number);
            }
            if (args.Positional.size() != 1 || !args.Named.isEmpty())
                throw EOleError(QString("Dialog.%1 takes one value").arg(name), TOleErrorKind::BadArgument);
            self.Fields().Set(number, args.Positional.front());
            return Variant();
        });
    }
}

} // namespace

void RegisterDialogMembers()
{
    TDialogsObject::Commands().Method("Item", {"Index"}, [](TDialogsObject &self, const TCallArgs &args) {
        const qint64 dialog = RequiredArg(args, u"Dialogs.Item"_s, u"Index"_s, 0).ToInteger();
        if (dialog != wdDialogFormatFont && dialog != wdDialogFormatParagraph)
            throw EOleError(QString("Dialog %1 is not available (wdDialogFormatFont, wdDialogFormatParagraph)").arg(dialog),
                            TOleErrorKind::BadArgument);
        return self.Reused<TDialogObject>(int(dialog));
    });

    RegisterFields(wdDialogFormatFont, {"Font", "Points", "Bold", "Italic", "Underline", "StrikeThrough", "Color"});
    RegisterFields(wdDialogFormatParagraph, {"LeftIndent", "RightIndent", "Alignment"});
    auto &t = TDialogObject::Commands();
    t.Method("Execute", {}, [](TDialogObject &self, const TCallArgs &) {
        Execute(self);
        return Variant();
    });
    t.Method("Show", {}, [](TDialogObject &self, const TCallArgs &) {
        Execute(self);
        return Variant(qint64(-1));
    });
}
