/*
 * Drives the word processor through automation calls on the object held in WordObj. Each public
 * function chooses between the old Basic-dialect commands and the object-model calls according to
 * IsWordBasic. ConnectWordObj must run first; until then WordObject raises an error, which every
 * other call passes on. RunWordMacro installs a temporary macro, runs it once and removes it. In
 * the Basic dialect it types the lines into the macro editor; otherwise it adds a module to the
 * Normal template's project from a scratch text file.
 */
#include "WordObj.h"

#include "MacroMachinery.h"
#include "TextFile.h"
#include "main.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Used as the macro's name in both dialects and as the Sub name of the module.
const QString TemporaryMacro = "mervolt";

// Arguments that are all named, none positional.
TCallArgs Named(std::initializer_list<TNamedArg> named)
{
    TCallArgs args;
    args.Named = named;
    return args;
}

// The Normal template's VBComponents, reached anew for each call.
TAutoObjectPtr Components()
{
    // Walked again on every call, so Count and Item reflect modules just added or removed.
    return WordObject()->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()->Get("VBComponents").ToObject();
}

TAutoObjectPtr Component(const Variant &Index)
{
    return Components()->Call("Item", TCallArgs({Index})).ToObject();
}

// A single ToolsMacro call on the temporary macro: Edit opens it in the macro editor, Run runs it,
// and Delete, only when asked, removes it.
void ToolsMacro(bool Run, bool Edit, bool Delete = false)
{
    TCallArgs args = Named({{"Name", TemporaryMacro}, {"Run", Run}, {"Edit", Edit}, {"Show", 3}});
    if (Delete)
        args.Named << TNamedArg{"Delete", true};
    WordObject()->Call("ToolsMacro", args);
}

// Screen updating is off while the editor fills. Each line ends with a carriage return so it
// becomes its own macro line. After the editor is closed, the macro is run and then deleted, in
// that order.
void RunWordBasicMacro(QStringList &Lines)
{
    const TAutoObjectPtr word = WordObject();
    word->Call("ScreenUpdating", TCallArgs({0}));
    ToolsMacro(false, true);
    // Prepended to the caller's list, so a failing macro line does not stop the remaining ones.
    Lines.prepend("On Error Resume Next");
    for (const QString &line : Lines)
        word->Call("Insert", TCallArgs({line + QChar(13)}));
    word->Call("FileClose", TCallArgs({1}));
    word->Call("ScreenUpdating", TCallArgs({1}));
    ToolsMacro(true, false);
    ToolsMacro(false, false, true);
}

void RunVbaMacro(QStringList &Lines)
{
    const TAutoObjectPtr word = WordObject();
    word->Set("ScreenUpdating", false);
    Components()->Call("Add", Named({{"ComponentType", 1}}));
    // The newest module is taken as the last one, so the count after Add is its index.
    const qint64 n = Components()->Get("Count").ToInteger();
    const QString module = Component(n)->Get("Name").ToString();
    Lines.prepend("On Error Resume Next");
    Lines.prepend(QString("Sub %1").arg(TemporaryMacro));
    Lines.append("End Sub");
    const QString path = CurrentFolderFile("mervolt.txt");
    // The wrapped macro is imported from a file in the current folder, and the file is removed
    // right after.
    WriteScratchTextLines(path, Lines);
    Component(n)->Get("CodeModule").ToObject()->Call("AddFromFile", TCallArgs({path}));
    QFile::remove(path);
    word->Set("ScreenUpdating", true);
    // Screen updating is back on before the run. The name is qualified with the module, which the
    // word processor named itself.
    word->Call("Run", Named({{"Macroname", module + "." + TemporaryMacro}}));
    Components()->Call("Remove", TCallArgs({Component(n)}));
}

} // namespace

void ConnectWordObj()
{
    // WordObj and IsWordBasic change only after the connection returns, so a failed attempt leaves
    // them untouched.
    TWordConnection connection = AttachOrStartWord();
    WordObj = Variant(std::move(connection.Object));
    IsWordBasic = connection.WordBasic;
}

TAutoObjectPtr WordObject()
{
    TAutoObjectPtr object = WordObj.ToObject();
    if (!object)
        throw EOleError("The word processor is not connected", TOleErrorKind::Disconnected);
    return object;
}

void ShowWordMaximized()
{
    const TAutoObjectPtr word = WordObject();
    if (IsWordBasic) {
        word->Call("AppMaximize", TCallArgs({1}));
    } else {
        word->Set("Visible", true);
        word->Set("WindowState", 1);
    }
}

void OpenWordDocument(const QString &Name)
{
    if (IsWordBasic)
        WordObject()->Call("FileOpen", TCallArgs({Name}));
    else
        WordObject()->Get("Documents").ToObject()->Call("Open", Named({{"FileName", Name}}));
}

void MakeWordDocument(const QString &Name)
{
    const TAutoObjectPtr word = WordObject();
    if (IsWordBasic) {
        word->Call("FileNewDefault");
        word->Call("FileSaveAs", TCallArgs({Name}));
    } else {
        word->Get("Documents").ToObject()->Call("Add");
        word->Get("ActiveDocument").ToObject()->Call("SaveAs", Named({{"FileName", Name}}));
    }
}

void TypeIntoWord(const QString &Text)
{
    if (IsWordBasic)
        WordObject()->Call("Insert", TCallArgs({Text}));
    else
        WordObject()->Get("Selection").ToObject()->Call("TypeText", Named({{"Text", Text}}));
}

bool WordCursorInTable()
{
    if (IsWordBasic)
        return WordObject()->Call("SelInfo", TCallArgs({12})).ToInteger() == -1;
    return WordObject()->Get("Selection").ToObject()->Get("Information", TCallArgs({12})).ToBool();
}

void RunWordMacro(QStringList &Lines)
{
    if (IsWordBasic)
        RunWordBasicMacro(Lines);
    else
        RunVbaMacro(Lines);
    // Lets the designer handle what piled up while the macro ran.
    QCoreApplication::processEvents();
}
