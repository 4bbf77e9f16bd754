/*
 * Keeps WordBasic macros and VBA components in plain vectors searched with NamesMatch. Each entry
 * holds its text and a compiled module, filled when first needed and reset by any change of text
 * or name. Compilation goes through Compile. It first looks in a list of recent exact compiles,
 * then in a table keyed by dialect, name and literal-free shape, whose module may be reused with
 * new literals. Only then does it call the engine. Components are shared pointers, so a caller may
 * still hold one after removal, and CheckInProject rejects it then.
 */
#include "MacroStore.h"

#include "AutoObject.h"
#include "MacroEngine.h"
#include "MacroModuleCopy.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool IsIdentifier(const QString &name)
{
    // Example: "Macro_1" passes, while "1Macro" and an empty name fail. Letters and digits are
    // judged by QChar, so letters outside ASCII count.
    if (name.isEmpty() || !name.front().isLetter())
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

[[noreturn]] void NoSuchMacro(const QString &name)
{
    throw EOleError(QString("There is no macro named \"%1\"").arg(name), TOleErrorKind::Failed);
}

// Appends `code` with its line ends (CR LF, a lone CR) made "\n", in one pass over the text:
// the stretches between carriage returns are found and copied whole.
void AppendLines(QString &to, const QString &text)
{
    const QString code = text; // held apart from `to`, should they be one string
    const qsizetype from = to.size();
    // The result is never longer than the input, so growing by the whole input first lets the loop
    // write in place. The truncate at the end drops one slot for each CR LF pair. Example:
    // appending "a\r\nb" (4 characters) to an empty string writes a, LF, b and truncates to 3.
    to.resize(from + code.size());
    QChar *const begin = to.data();
    QChar *d = begin + from;
    const QStringView rest(code);
    qsizetype at = 0;
    while (at < rest.size()) {
        qsizetype cr = rest.indexOf(u'\r', at);
        if (cr < 0)
            cr = rest.size();
        // Each stretch up to the next CR, or to the end of the text, is copied whole.
        std::copy(rest.data() + at, rest.data() + cr, d);
        d += cr - at;
        if (cr == rest.size())
            break;
        *d++ = u'\n';
        at = cr + 1;
        // An LF right after the CR belongs to the same line end and is skipped. A lone LF is kept
        // as part of the copied stretch.
        if (at < rest.size() && rest[at] == u'\n')
            ++at;
    }
    to.truncate(d - begin);
}

} // namespace

bool TMacroStore::IsMacroName(const QString &name)
{
    return IsIdentifier(name);
}

bool TMacroStore::IsModuleName(const QString &name)
{
    return IsIdentifier(name) && name.size() <= MaxModuleNameLength;
}

TMacroStore::TWordBasicMacro *TMacroStore::FindMacro(const QString &name)
{
    const auto it = std::find_if(FMacros.begin(), FMacros.end(),
                                 [&](const TWordBasicMacro &m) { return NamesMatch(m.Name, name); });
    return it == FMacros.end() ? nullptr : &*it;
}

const TMacroStore::TWordBasicMacro *TMacroStore::FindMacro(const QString &name) const
{
    // The const lookup reuses the non-const one, and nothing is changed through it.
    return const_cast<TMacroStore *>(this)->FindMacro(name);
}

bool TMacroStore::HasMacro(const QString &name) const
{
    return FindMacro(name) != nullptr;
}

QString TMacroStore::MacroText(const QString &name) const
{
    const TWordBasicMacro *m = FindMacro(name);
    if (!m)
        NoSuchMacro(name);
    return m->Text;
}

void TMacroStore::SetMacro(const QString &name, const QString &text)
{
    // An existing macro keeps its stored spelling and takes the new text; only its compiled form
    // is dropped. The name is checked only for a new macro, since a found one has already matched.
    if (TWordBasicMacro *m = FindMacro(name)) {
        m->Text = text;
        m->Compiled.reset();
        return;
    }
    if (!IsMacroName(name))
        throw EOleError(QString("\"%1\" is not a valid macro name").arg(name), TOleErrorKind::BadArgument);
    FMacros.push_back({name, text, nullptr});
}

void TMacroStore::DeleteMacro(const QString &name)
{
    const auto it = std::find_if(FMacros.begin(), FMacros.end(),
                                 [&](const TWordBasicMacro &m) { return NamesMatch(m.Name, name); });
    if (it == FMacros.end())
        NoSuchMacro(name);
    FMacros.erase(it);
}

QStringList TMacroStore::MacroNames() const
{
    QStringList names;
    for (const TWordBasicMacro &m : FMacros)
        names << m.Name;
    return names;
}

TMacroModulePtr TMacroStore::CompiledMacro(const QString &name)
{
    TWordBasicMacro *m = FindMacro(name);
    if (!m)
        NoSuchMacro(name);
    if (!m->Compiled)
        m->Compiled = Compile(TMacroDialect::WordBasic, m->Name, m->Text);
    return m->Compiled;
}

TVbaComponentPtr TMacroStore::Component(int index) const
{
    // Example: with 3 components, indexes 1 to 3 are valid, and index 2 returns FComponents[1].
    if (index < 1 || index > ComponentCount())
        throw EOleError(QString("Subscript out of range: there is no component %1 (the project has %2)")
                            .arg(index)
                            .arg(ComponentCount()),
                        TOleErrorKind::Failed);
    return FComponents[size_t(index - 1)];
}

TVbaComponentPtr TMacroStore::FindComponent(QStringView name) const
{
    const auto it = std::find_if(FComponents.begin(), FComponents.end(),
                                 [&](const TVbaComponentPtr &c) { return NamesMatch(c->Name, name); });
    return it == FComponents.end() ? nullptr : *it;
}

bool TMacroStore::Contains(const TVbaComponentPtr &component) const
{
    return std::find(FComponents.begin(), FComponents.end(), component) != FComponents.end();
}

TVbaComponentPtr TMacroStore::AddComponent()
{
    // The first free name of Module1, Module2, ...
    int n = 1;
    // Example: with Module1 and Module3 present, in any case, the loop stops at Module2.
    QString name = u"Module1"_s;
    while (FindComponent(name))
        name = u"Module"_s + QString::number(++n);
    auto component = std::make_shared<TVbaComponent>();
    component->Name = name;
    FComponents.push_back(component);
    return component;
}

void TMacroStore::CheckInProject(const TVbaComponentPtr &component) const
{
    // A null component and one already removed fail in the same way.
    if (!component || !Contains(component))
        throw EOleError("The component is not part of the project (it was removed)", TOleErrorKind::Failed);
}

void TMacroStore::RemoveComponent(const TVbaComponentPtr &component)
{
    CheckInProject(component);
    FComponents.erase(std::find(FComponents.begin(), FComponents.end(), component));
}

void TMacroStore::RenameComponent(const TVbaComponentPtr &component, const QString &name)
{
    CheckInProject(component);
    if (!IsModuleName(name))
        throw EOleError(QString("\"%1\" is not a valid module name (a letter, then letters, digits or _; "
                                "at most %2 characters)")
                            .arg(name)
                            .arg(MaxModuleNameLength),
                        TOleErrorKind::BadArgument);
    // Renaming a component to its own name, in any case, passes this check and so may change its
    // spelling.
    const TVbaComponentPtr other = FindComponent(name);
    if (other && other != component)
        throw EOleError(QString("Name conflicts with existing module \"%1\"").arg(other->Name),
                        TOleErrorKind::Failed);
    component->Name = name;
    // The compiled form was built with the old name, so it is dropped.
    component->Compiled.reset();
}

void TMacroStore::AppendCode(const TVbaComponentPtr &component, const QString &code)
{
    CheckInProject(component);
    // Appended code starts on a line of its own: existing text without a final line end gets one
    // first.
    if (!component->Code.isEmpty() && !component->Code.endsWith('\n'))
        component->Code += '\n';
    AppendLines(component->Code, code);
    component->Compiled.reset();
}

TMacroModulePtr TMacroStore::CompiledComponent(const TVbaComponentPtr &component)
{
    CheckInProject(component);
    if (!component->Compiled)
        component->Compiled = Compile(TMacroDialect::Vba, component->Name, component->Code);
    return component->Compiled;
}

TMacroModulePtr TMacroStore::Compile(TMacroDialect dialect, const QString &name, const QString &text)
{
    // An exact match on dialect, name and text returns the same module object. Example: a step
    // macro stored again and again with identical text compiles once, until this list is next
    // emptied.
    for (const TRecentCompile &recent : FRecentCompiles)
        if (recent.Dialect == dialect && recent.Name == name && recent.Text == text)
            return recent.Module;
    const std::optional<TMacroLiteralText> literals = MacroLiteralText(text);
    // A text without literal parts gives an empty key, and the shape table is then neither used
    // nor written.
    const QString shapeKey = literals ? QString::number(int(dialect)) + '\n' + name + '\n' + literals->Shape : QString();
    TMacroModulePtr compiled;
    // ReuseMacroModule gets the stored module, its old literals and the new ones. If it gives back
    // nothing, the text is compiled afresh below.
    if (const auto shaped = FShapedCompiles.constFind(shapeKey); literals && shaped != FShapedCompiles.cend())
        compiled = ReuseMacroModule(*shaped->Module, {literals->Shape, shaped->Literals}, *literals);
    if (!compiled) {
        compiled = TMacroEngine::Compile(dialect, name, text);
        if (literals) {
            // The shape table is emptied whole, not trimmed, once it holds RecentCompileCount
            // entries. Inserting under an existing key replaces that entry.
            if (FShapedCompiles.size() >= RecentCompileCount)
                FShapedCompiles.clear();
            FShapedCompiles.insert(shapeKey, {compiled, literals->Literals});
        }
    }
    // The list is emptied whole at 64 entries before the new compile is added, so it always holds
    // between 1 and 64 entries after this.
    if (FRecentCompiles.size() >= RecentCompileCount)
        FRecentCompiles.clear();
    FRecentCompiles.push_back({dialect, name, text, compiled});
    return compiled;
}
