// A small automation server for the transport tests: a made-up object model answering
// "Test.App" and "Test.Basic", with a collection, named arguments, errors, a call that ends the
// process, and calls that process events for a while (one of them until it is interrupted).
//
// Every start appends the process id to servers.pid in the settings folder, so that a test can
// end every server it started. Options besides --automation: --exit-at-once (ends before it
// listens), --never-listen (runs without ever answering).
#include "AutoServer.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <unistd.h>

namespace {

struct TServerState {
    TAutoServer *Server = nullptr;
    QString StartedFor;
    int Depth = 0;
    int MaxDepth = 0;
    bool MacroRunning = false;
    bool Interrupted = false;
};

TServerState State;

// Counts calls in progress, to show that no call ever runs inside another.
class TDepth {
public:
    TDepth() { State.MaxDepth = std::max(State.MaxDepth, ++State.Depth); }
    ~TDepth() { --State.Depth; }
};

// What a macro's DoEvents loop does: keep processing events until the time is up.
void ProcessEventsFor(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer tick;
    tick.start(10);
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class TItem : public TAutoObject {
public:
    explicit TItem(const QString &name) : FName(name) {}
    QString ClassName() const override { return "Item"; }
    QString Name() const { return FName; }
    Variant Invoke(const QString &name, TInvokeKind kind, const TCallArgs &args) override
    {
        const TDepth depth;
        if (name.compare("Name", Qt::CaseInsensitive) != 0)
            UnknownMember(name);
        if (kind == TInvokeKind::PropertyPut)
            FName = args.Positional.value(0).ToString();
        return FName;
    }

private:
    QString FName;
};

class TItems : public TAutoObject {
public:
    QString ClassName() const override { return "Items"; }
    Variant Invoke(const QString &name, TInvokeKind, const TCallArgs &args) override
    {
        const TDepth depth;
        if (name.compare("Count", Qt::CaseInsensitive) == 0)
            return qint64(FItems.size());
        if (name.compare("Add", Qt::CaseInsensitive) == 0) {
            FItems << std::make_shared<TItem>(args.Get("Name", 0).ToString());
            return TAutoObjectPtr(FItems.last());
        }
        if (name.compare("Item", Qt::CaseInsensitive) == 0)
            return TAutoObjectPtr(Find(args.Get("Index", 0)));
        if (name.compare("Remove", Qt::CaseInsensitive) == 0) {
            const TAutoObjectPtr item = args.Get("Item", 0).ToObject();
            for (qsizetype i = 0; i < FItems.size(); ++i)
                if (FItems[i] == item) {
                    FItems.removeAt(i);
                    return Variant();
                }
            throw EOleError("Remove: the object is not in this collection", TOleErrorKind::BadArgument);
        }
        UnknownMember(name);
    }

private:
    QList<std::shared_ptr<TItem>> FItems;

    std::shared_ptr<TItem> Find(const Variant &index) const
    {
        if (index.IsString()) {
            for (const auto &item : FItems)
                if (item->Name().compare(index.ToString(), Qt::CaseInsensitive) == 0)
                    return item;
        } else if (index.ToInteger() >= 1 && index.ToInteger() <= FItems.size()) {
            return FItems[index.ToInteger() - 1];
        }
        throw EOleError("Item: no such item", TOleErrorKind::BadArgument);
    }
};

// How many CPUs the server's main thread may use while it answers this call, and whether the
// one it runs on is among them.
qint64 CpusNow()
{
    cpu_set_t cpus;
    if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0)
        return -1;
    return CPU_ISSET(::sched_getcpu(), &cpus) ? CPU_COUNT(&cpus) : -1;
}

class TTestApp : public TAutoObject {
public:
    explicit TTestApp(const QString &progId) : FProgId(progId) {}
    QString ClassName() const override { return "TestApp"; }

    Variant Invoke(const QString &name, TInvokeKind, const TCallArgs &args) override
    {
        const TDepth depth;
        const auto is = [&](const char *member) { return name.compare(member, Qt::CaseInsensitive) == 0; };
        if (is("Pid")) return qint64(::getpid());
        if (is("CpusNow")) return CpusNow();
        if (is("ProgId")) return FProgId;
        if (is("StartedFor")) return State.StartedFor;
        if (is("Items")) return TAutoObjectPtr(FItems);
        if (is("Echo")) return args.Get("Value", 0);
        if (is("TypeOf")) return Variant::TypeName(args.Get("Value", 0).type());
        if (is("Greet")) return Greet(args);
        if (is("Fail")) throw EOleError(args.Get("Message", 0).ToString(), TOleErrorKind::BadArgument);
        if (is("Crash")) throw std::runtime_error("not an automation error");
        if (is("Exit")) std::_Exit(3);
        if (is("Sleep")) { ProcessEventsFor(int(args.Get("Ms", 0).ToInteger())); return Variant(); }
        if (is("SleepUntilInterrupted")) return SleepUntilInterrupted(int(args.Get("Ms", 0).ToInteger()));
        if (is("MaxDepth")) return State.MaxDepth;
        if (is("StartMacro")) return StartMacro(int(args.Get("Ms", 0).ToInteger()));
        if (is("MacroRunning")) return State.MacroRunning;
        if (is("Exported")) return State.Server->ExportedObjectCount();
        if (is("Quit")) { QTimer::singleShot(0, qApp, &QCoreApplication::quit); return Variant(); }
        UnknownMember(name);
    }

private:
    QString FProgId;
    std::shared_ptr<TItems> FItems = std::make_shared<TItems>();

    static Variant Greet(const TCallArgs &args)
    {
        for (const TNamedArg &a : args.Named)
            if (a.Name.compare("Greeting", Qt::CaseInsensitive) != 0 && a.Name.compare("Name", Qt::CaseInsensitive) != 0)
                throw EOleError(QString("Greet has no argument \"%1\"").arg(a.Name), TOleErrorKind::UnknownArgument);
        return args.Get("Greeting", 0, "Hello").ToString() + ", " + args.Get("Name", 1).ToString();
    }

    // Processes events until an interrupt request arrives (the call then fails) or the time is up.
    static Variant SleepUntilInterrupted(int ms)
    {
        State.Interrupted = false;
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer tick;
        tick.start(10);
        while (!State.Interrupted && elapsed.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (State.Interrupted)
            throw EOleError("Interrupted");
        return Variant();
    }

    // A macro that runs after the call has returned, the way one started from a window would.
    static Variant StartMacro(int ms)
    {
        QTimer::singleShot(0, [ms] {
            const TAutoServer::TBusy busy(*State.Server);
            State.MacroRunning = true;
            ProcessEventsFor(ms);
            State.MacroRunning = false;
        });
        return Variant();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    {
        QFile pids(SettingsPath("servers.pid"));
        if (pids.open(QIODevice::Append))
            pids.write(QByteArray::number(qint64(::getpid())) + "\n");
    }
    if (arguments.contains("--exit-at-once"))
        return 1;
    if (arguments.contains("--never-listen"))
        return app.exec();

    State.StartedFor = TAutoServer::StartedFor(arguments);
    const auto testApp = std::make_shared<TTestApp>("Test.App");
    const auto testBasic = std::make_shared<TTestApp>("Test.Basic");
    TAutoServer server({"Test.App", "Test.Basic"}, [&](const QString &progId) -> TAutoObjectPtr {
        return progId == "Test.Basic" ? testBasic : testApp;
    });
    State.Server = &server;
    server.SetInterruptHandler([] { State.Interrupted = true; });
    try {
        server.Listen();
    } catch (const EOleError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 2;
    }
    return app.exec();
}
