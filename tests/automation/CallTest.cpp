// Calls across the socket: positional and named arguments, every kind of value, objects going
// out and coming back, errors with their kinds, and the server's table of exported objects.
#include "TestServers.h"
#include "TestSupport.h"


namespace {

TCallArgs Named(std::initializer_list<TNamedArg> named, std::initializer_list<Variant> positional = {})
{
    TCallArgs args(positional);
    args.Named = named;
    return args;
}

} // namespace

TEST_F(TServerTest, ArgumentsCrossByPositionAndName)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    // Greet reads Greeting from position 0 (default "Hello") and Name from position 1, so "Hi" and
    // "Bob" give "Hi, Bob".
    EXPECT_EQ(app->Call("Greet", {"Hi", "Bob"}).ToString(), "Hi, Bob");
    EXPECT_EQ(app->Call("Greet", Named({{"Name", "Ann"}, {"Greeting", "Good day"}})).ToString(), "Good day, Ann");
    // The positional "Hey" fills Greeting at position 0, and the lower-case named "name" still
    // fills Name: "Hey, Cy".
    EXPECT_EQ(app->Call("Greet", Named({{"name", "Cy"}}, {"Hey"})).ToString(), "Hey, Cy");
    // "Colour" is neither Greeting nor Name, so Greet throws UnknownArgument before it reads any
    // argument.
    const EOleError e = ErrorOf([&] { app->Call("Greet", Named({{"Colour", "red"}})); });
    EXPECT_EQ(e.Kind(), TOleErrorKind::UnknownArgument);
    EXPECT_EQ(e.Message(), "Greet has no argument \"Colour\"");
}

TEST_F(TServerTest, EveryKindOfValueCrossesBothWays)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    // The edge of each kind: null, both booleans, zero, the smallest qint64, a huge and an inexact
    // double, an empty string, one with non-Latin letters, quotes, CR LF and a euro sign, and
    // date-times with milliseconds, local and UTC.
    const QList<Variant> values{
        Variant(), Variant(true), Variant(false), Variant(0), Variant(std::numeric_limits<qint64>::min()),
        Variant(-1.5e300), Variant(0.1), Variant(""), Variant(QString("Grüße \"quoted\"\r\n\u20ac")),
        Variant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 250))),
        Variant(QDateTime(QDate(1999, 12, 31), QTime(23, 59), Qt::UTC)),
    };
    for (const Variant &v : values) {
        const Variant back = app->Call("Echo", {v});
        // The value and its type are checked separately, so a value that compares equal after
        // crossing as another type still fails.
        EXPECT_TRUE(back == v) << v.ToString().toStdString() << " came back as " << back.ToString().toStdString();
        EXPECT_EQ(back.type(), v.type());
        EXPECT_EQ(app->Call("TypeOf", {v}).ToString(), Variant::TypeName(v.type()));
    }
    // A true that came back converts to the integer -1.
    EXPECT_EQ(app->Call("Echo", {Variant(true)}).ToInteger(), -1);
}

TEST_F(TServerTest, AnAnswerLongerThanTheSocketHoldsArrivesWhole)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    const QString text = QString("0123456789\u20ac").repeated(100000); // 2.2 MB each way, in many reads
    const QString back = app->Call("Echo", {text}).ToString();
    EXPECT_EQ(back.size(), text.size());
    EXPECT_TRUE(back == text);
    // A short call after the long answer shows that no bytes of that answer were left behind to be
    // read as the next one.
    EXPECT_EQ(app->Call("Echo", {"after"}).ToString(), "after");
}

TEST_F(TServerTest, ObjectsCrossAndComeBack)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    EXPECT_EQ(app->ClassName(), "TestApp");
    const TAutoObjectPtr items = app->Get("Items").ToObject();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->ClassName(), "Items");
    EXPECT_EQ(app->Get("Items").ToObject(), items) << "one server object, one proxy";

    // Add takes the item's name by name or at position 0, so both forms add an item.
    const TAutoObjectPtr first = items->Call("Add", Named({{"Name", "first"}})).ToObject();
    items->Call("Add", {"second"});
    EXPECT_EQ(items->Get("Count").ToInteger(), 2);
    EXPECT_EQ(first->ClassName(), "Item");
    // An integer index counts from 1: Find returns FItems[index - 1] for 1 to Count.
    EXPECT_EQ(items->Call("Item", {1}).ToObject(), first);
    // A string index is matched against the names case-insensitively, so "SECOND" finds "second".
    EXPECT_EQ(items->Call("Item", {"SECOND"}).ToObject()->Get("Name").ToString(), "second");

    first->Set("Name", "renamed");
    EXPECT_EQ(items->Call("Item", {1}).ToObject()->Get("Name").ToString(), "renamed");

    // A proxy passed back is the server's own object again.
    items->Call("Remove", {first});
    EXPECT_EQ(items->Get("Count").ToInteger(), 1);
    // The first Remove took the item out of FItems, so the second finds no equal pointer and
    // throws.
    EXPECT_EQ(ErrorOf([&] { items->Call("Remove", {first}); }).Message(), "Remove: the object is not in this collection");

    // An object of another connection cannot be passed: its id means nothing here.
    const Variant other = GetActiveOleObject("Test.App");
    const EOleError e = ErrorOf([&] { items->Call("Remove", {other}); });
    EXPECT_EQ(e.Kind(), TOleErrorKind::BadArgument);
    EXPECT_TRUE(e.Message().contains("\"Test.App\"")) << e.Message().toStdString();
}

TEST_F(TServerTest, ErrorsCrossWithMessageAndKind)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    struct TCase {
        const char *Member;
        TCallArgs Args;
        QString Message;
        TOleErrorKind Kind;
    } const cases[] = {
        {"Fail", {"Document \"x\" is read-only"}, "Document \"x\" is read-only", TOleErrorKind::BadArgument},
        {"Crash", {}, "not an automation error", TOleErrorKind::Failed},
        {"NoSuchThing", {}, "TestApp has no member \"NoSuchThing\"", TOleErrorKind::UnknownMember},
    };
    for (const TCase &c : cases) {
        const EOleError e = ErrorOf([&] { app->Call(c.Member, c.Args); });
        EXPECT_EQ(e.Message(), c.Message);
        EXPECT_EQ(int(e.Kind()), int(c.Kind)) << c.Member;
    }
    EXPECT_EQ(app->Call("Echo", {5}).ToInteger(), 5) << "the connection survives errors";
}

// A number that no integer can hold, where the server wants an integer, is an error naming the
// number on both sides of the wire; a number in range rounds half to even.
TEST_F(TServerTest, NumbersBeyondTheIntegerRangeAreErrors)
{
    const TAutoObjectPtr items = CreateOleObject("Test.App").ToObject()->Get("Items").ToObject();
    items->Call("Add", {"first"});
    // 1.4 rounds to 1, the first item.
    EXPECT_EQ(items->Call("Item", {Variant(1.4)}).ToObject()->Get("Name").ToString(), "first");
    // 9.3e18 lies just above the largest qint64 (about 9.22e18) and -1e19 below the smallest, as
    // infinity and NaN fit no integer either.
    for (const double d : {1e300, -1e19, 9.3e18, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        const EOleError e = ErrorOf([&] { items->Call("Item", {Variant(d)}); });
        EXPECT_EQ(e.Kind(), TOleErrorKind::BadArgument) << d;
        EXPECT_EQ(e.Message(), QString("Overflow: %1 does not fit in an integer").arg(d));
        // Converting the same double on the client side gives the same message as the server's
        // refusal.
        EXPECT_EQ(ErrorOf([&] { Variant(d).ToInteger(); }).Message(), e.Message());
    }
    // The string is trimmed and 2.5 rounds half to even, giving 2, not 3.
    EXPECT_EQ(Variant(QString(" 2.5 ")).ToInteger(), 2);
    EXPECT_THROW(Variant(QString("1e300")).ToInteger(), EOleError);
    // -2^63 is exactly the smallest qint64, so it converts without overflow.
    EXPECT_EQ(Variant(-9223372036854775808.0).ToInteger(), std::numeric_limits<qint64>::min());
}

TEST_F(TServerTest, TheServerForgetsObjectsThatTheClientDropped)
{
    const TAutoObjectPtr app = CreateOleObject("Test.App").ToObject();
    // A new connection has exported only its root object.
    EXPECT_EQ(app->Get("Exported").ToInteger(), 1);
    {
        const TAutoObjectPtr items = app->Get("Items").ToObject();
        const Variant item = items->Call("Add", {"a"});
        const Variant again = app->Get("Items");
        EXPECT_EQ(app->Get("Exported").ToInteger(), 3) << "root, Items and the item Add returned";
    }
    // The releases travel before the next call on the same connection.
    EXPECT_EQ(app->Get("Exported").ToInteger(), 1);

    {
        const Variant other = GetActiveOleObject("Test.App");
        const Variant otherItems = other.ToObject()->Get("Items");
        EXPECT_EQ(other.ToObject()->Get("Exported").ToInteger(), 3) << "a root for each connection, and the other's Items";
        // The item "a" added through the first connection is seen here because the factory gives
        // each Test.App connection the same root object, and so the same Items collection.
        EXPECT_EQ(otherItems.ToObject()->Call("Item", {1}).ToObject()->Get("Name").ToString(), "a");
    }
    // The other connection ended with its last proxy, and its objects went with it.
    EXPECT_TRUE(WaitUntil([&] { return app->Get("Exported").ToInteger() == 1; }));
}
