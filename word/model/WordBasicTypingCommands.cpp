// WordBasic's typing and formatting commands: Insert, InsertPara, InsertPageBreak, FormatFont,
// FormatParagraph, CenterPara and LeftPara. Insert types into the macro-editing window while
// that window is the active one.
#include "FontFields.h"
#include "MacroEditor.h"
#include "ModelArgs.h"
#include "ModelMembers.h"
#include "ModelOptions.h"
#include "AppOptions.h"
#include "ParagraphFields.h"
#include "Typing.h"
#include "WordBasicObject.h"

namespace {

// FormatFont's arguments, in Word's positional order.
const QStringList FontArguments{"Points", "Underline", "Color", "Strikethrough", "Font", "Bold", "Italic"};
const QStringList ParagraphArguments{"LeftIndent", "RightIndent", "Alignment"};

void RegisterAlignment(const char *name, TAlignment alignment)
{
    // Only Alignment is set on the selected paragraphs; their other fields stay.
    TWordBasicObject::Commands().Method(name, {}, [alignment](TWordBasicObject &self, const TCallArgs &) {
        ChangeSelectedParagraphs(ActiveDocumentOf(self.App()), [alignment](TParagraphFormat &p) { p.Alignment = alignment; });
        return Variant();
    });
}

void RegisterTyping(const char *name, const QString &text)
{
    // The fixed text goes through TypeText, so it follows the replace-selection option like any
    // typing.
    TWordBasicObject::Commands().Method(name, {}, [text](TWordBasicObject &self, const TCallArgs &) {
        TypeText(self.App(), ActiveDocumentOf(self.App()), text);
        return Variant();
    });
}

} // namespace

void RegisterWordBasicTypingCommands()
{
    auto &t = TWordBasicObject::Commands();
    t.Method("Insert", {"Text"}, [](TWordBasicObject &self, const TCallArgs &args) {
        const QString text = RequiredArg(args, "Insert", "Text", 0).ToString();
        TWordApp &app = self.App();
        // While the macro editor is active, Insert goes there with the same replace-selection
        // option, and the active document is untouched.
        if (app.MacroEditorActive())
            app.MacroEditor()->Insert(text, ModelOptions(app).ReplaceSelection());
        else
            TypeText(app, ActiveDocumentOf(app), text);
        return Variant();
    });
    RegisterTyping("InsertPara", "\r");
    RegisterTyping("InsertPageBreak", QString(QChar(0x0C)));
    t.Method("FormatFont", FontArguments, [](TWordBasicObject &self, const TCallArgs &args) {
        TCharFormatChange change;
        // Arguments are found by name or by their position in FontArguments, and only those given
        // enter the change. So FormatFont .Bold = 1 leaves the size, font and the rest as they
        // are.
        for (int i = 0; i < FontArguments.size(); ++i)
            if (const Variant *value = args.Find(FontArguments[i], i))
                SetFontField(change, *FontFieldNamed(FontArguments[i]), *value);
        ChangeSelectionCharFormat(ActiveDocumentOf(self.App()), change);
        return Variant();
    });
    t.Method("FormatParagraph", ParagraphArguments, [](TWordBasicObject &self, const TCallArgs &args) {
        std::vector<std::function<void(TParagraphFormat &)>> changes;
        // Each given argument becomes its own change function. They are gathered first, then
        // applied in argument order to each paragraph in one ChangeSelectedParagraphs call.
        for (int i = 0; i < ParagraphArguments.size(); ++i)
            if (const Variant *value = args.Find(ParagraphArguments[i], i))
                changes.push_back(ParagraphFieldChange(*ParagraphFieldNamed(ParagraphArguments[i]), *value));
        ChangeSelectedParagraphs(ActiveDocumentOf(self.App()), [&](TParagraphFormat &p) {
            for (const auto &change : changes)
                change(p);
        });
        return Variant();
    });
    RegisterAlignment("CenterPara", TAlignment::Center);
    RegisterAlignment("LeftPara", TAlignment::Left);
}
