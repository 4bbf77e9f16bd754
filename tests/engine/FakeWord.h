// A stand-in for the word processor's automation object that records every call it gets, with
// the files the engine has handed over at that moment, so that tests can see what the machinery
// sends without a word processor running.
#pragma once

#include "AutoObject.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <memory>

class TFakeWord : public TAutoObject {
public:
    explicit TFakeWord(QString path = QString()) : FPath(std::move(path)) {}

    QString ClassName() const override { return "FakeWord"; }

    // One line per call: "path.Name(args)" with named args as Name:=value.
    std::shared_ptr<QStringList> Calls = std::make_shared<QStringList>();
    // Files read at the moment of each macro run: the macro text file's content.
    std::shared_ptr<QStringList> MacroTexts = std::make_shared<QStringList>();
    // Makes a call fail: a predicate on the call's line.
    std::shared_ptr<std::function<bool(const QString &)>> FailWhen =
        std::make_shared<std::function<bool(const QString &)>>([](const QString &) { return false; });

    Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) override
    {
        QStringList parts;
        for (const Variant &v : args.Positional)
            parts << (v.IsObject() ? QString("<obj>") : v.ToString());
        for (const TNamedArg &a : args.Named)
            parts << a.Name + ":=" + a.Value.ToString();
        const QString prefix = FPath.isEmpty() ? QString() : FPath + ".";
        const QString line = kind == TInvokeKind::PropertyPut ? prefix + name + "=" + parts.join(",")
                                                              : prefix + name + "(" + parts.join(",") + ")";
        static const QStringList objects{"NormalTemplate", "VBProject", "VBComponents", "CodeModule", "Documents"};
        const bool navigation = kind == TInvokeKind::PropertyGet && objects.contains(name);
        if (!navigation)
            Calls->append(line);
        if ((*FailWhen)(line))
            throw EOleError("refused: " + line);
        const bool runs = (name.compare("ToolsMacro", Qt::CaseInsensitive) == 0 &&
                           args.Get("Run").ToBool()) || name.compare("Run", Qt::CaseInsensitive) == 0;
        if (runs) {
            QFile f("mervolt.txt");
            MacroTexts->append(f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("<none>"));
        }
        if (navigation || name == "Item") {
            {
                auto child = std::make_shared<TFakeWord>(navigation ? prefix + name : line);
                child->Calls = Calls;
                child->MacroTexts = MacroTexts;
                child->FailWhen = FailWhen;
                return Variant(TAutoObjectPtr(child));
            }
        }
        if (name == "Count")
            return Variant(3);
        return Variant();
    }

private:
    QString FPath;
};
