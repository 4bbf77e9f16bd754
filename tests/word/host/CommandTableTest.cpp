// The member tables behind every object: names without case, argument checks by kind, the
// property forms, the refusal of a name registered twice, and which errors pass through as they
// are.
#include "CommandTable.h"
#include "TestSupport.h"
#include "WordHostFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TProbe : public TTableObject<TProbe> {
public:
    QString ClassName() const override { return "Probe"; }
    Variant Value = qint64(7);
};

class TProbeItems : public TTableObject<TProbeItems> {
public:
    QString ClassName() const override { return "ProbeItems"; }
};

void RegisterProbe()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto &t = TProbe::Commands();
    t.Method("Join", {"First", "Second"}, [](TProbe &, const TCallArgs &args) {
        return Variant(args.Get("First", 0).ToString() + "+" + args.Get("Second", 1).ToString());
    });
    t.Property(
        "Value", [](TProbe &self) { return self.Value; }, [](TProbe &self, const Variant &v) { self.Value = v; });
    t.Property("Fixed", [](TProbe &) { return Variant(1); });
    t.Property("Items", [](TProbe &) { return Variant(TAutoObjectPtr(std::make_shared<TProbeItems>())); });
    t.Method("Fail", {}, [](TProbe &, const TCallArgs &) -> Variant { throw Exception("plain failure"); });
    t.Method("Nested", {}, [](TProbe &, const TCallArgs &) -> Variant {
        throw EMacroError("inner", 3, TMacroErrorKind::UnknownCommand, "no Bogus");
    });
    t.Method("Once", {}, [](TProbe &, const TCallArgs &) { return Variant("first"); });
    TProbeItems::Commands().Method("Item", {"Index"}, [](TProbeItems &, const TCallArgs &args) {
        return Variant("item " + args.Get("Index", 0).ToString());
    });
}

class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProbe(); }
    const std::shared_ptr<TProbe> Probe = std::make_shared<TProbe>();
};

} // namespace

TEST_F(CommandTableTest, MethodsTakeArgumentsByPositionOrNameWithoutCase)
{
    EXPECT_EQ(Probe->Call("join", {"a", "b"}).ToString(), "a+b");
    TCallArgs named;
    named.Named << TNamedArg{"SECOND", "y"} << TNamedArg{"first", "x"};
    EXPECT_EQ(Probe->Call("JOIN", named).ToString(), "x+y");
    TCallArgs mixed;
    mixed.Named << TNamedArg{"fIrSt", "p"} << TNamedArg{"seCOND", "q"};
    EXPECT_EQ(Probe->Call("Join", mixed).ToString(), "p+q");
    // VBA reads a method without arguments as a value.
    EXPECT_EQ(Probe->Get("Join").ToString(), "+");
}

// Names of members, arguments, modules and procedures match as Qt's case-insensitive compare
// matches them, past ASCII too (the Kelvin sign is a "k" without case).
TEST(NamesMatch, AsTheCaseInsensitiveCompare)
{
    const struct {
        QString A, B;
        bool Match;
    } cases[] = {
        {"Unit", "unit", true},          {"UNIT", "uNiT", true},        {"Unit", "Units", false},
        {"Unit", "Unix", false},         {"", "", true},                {"Text", "", false},
        {"[", "{", false},               {"@", "`", false},             {"Z_9", "z_9", true},
        {u"Kelvin"_s, u"\u212Aelvin"_s, true}, {u"Gr\u00D6\u00DFe"_s, u"gr\u00F6\u00DFE"_s, true},
        {u"\u00C9t\u00E9"_s, u"\u00E9TE"_s, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NamesMatch(c.A, c.B), c.Match) << c.A.toStdString() << " / " << c.B.toStdString();
        EXPECT_EQ(NamesMatch(c.A, c.B), c.A.compare(c.B, Qt::CaseInsensitive) == 0) << c.A.toStdString();
    }
}

// Many spellings of a few members, called over and over in turn, each held in a string of its
// own as a compiled macro holds its names: each finds its own member, however the strings share
// the slots that remember the names called last.
TEST_F(CommandTableTest, EverySpellingFindsItsOwnMemberCallAfterCall)
{
    const QString members[] = {"Once", "Fixed", "Join", "Value"};
    const QString answers[] = {"first", "1", "+", "7"};
    QList<std::pair<QString, int>> spellings;
    for (int m = 0; m < 4; ++m)
        for (int variant = 0; variant < 40; ++variant) {
            QString spelled = members[m];
            for (int i = 0; i < spelled.size(); ++i)
                if (variant & (1 << (i % 5)))
                    spelled[i] = spelled[i].isUpper() ? spelled[i].toLower() : spelled[i].toUpper();
            spellings.append({spelled, m});
        }
    for (int round = 0; round < 3; ++round)
        for (const auto &[spelled, m] : spellings)
            ASSERT_EQ(Probe->Get(spelled).ToString(), answers[m]) << spelled.toStdString();
    EXPECT_EQ(OleErrorOf([&] { Probe->Get("Onc"); }).Kind(), TOleErrorKind::UnknownMember);
}

TEST_F(CommandTableTest, ANameIsRegisteredOnce)
{
    auto &t = TProbe::Commands();
    const Exception e = ErrorOf<Exception>(
        [&] { t.Method("ONCE", {}, [](TProbe &, const TCallArgs &) { return Variant("second"); }); });
    EXPECT_EQ(e.Message(), "ONCE is registered twice");
    EXPECT_EQ(Probe->Call("once").ToString(), "first");
}

TEST_F(CommandTableTest, WrongNamesAndArgumentsHaveTheirKinds)
{
    EXPECT_EQ(OleErrorOf([&] { Probe->Call("Missing"); }).Kind(), TOleErrorKind::UnknownMember);
    EXPECT_EQ(OleErrorOf([&] { Probe->Call("Missing"); }).Message(), "Probe has no member \"Missing\"");
    TCallArgs unknown;
    unknown.Named << TNamedArg{"Third", 1};
    const EOleError e = OleErrorOf([&] { Probe->Call("Join", unknown); });
    EXPECT_EQ(e.Kind(), TOleErrorKind::UnknownArgument);
    EXPECT_EQ(e.Message(), "Probe.Join has no argument \"Third\"");
    EXPECT_EQ(OleErrorOf([&] { Probe->Call("Join", {1, 2, 3}); }).Kind(), TOleErrorKind::BadArgument);
    EXPECT_EQ(OleErrorOf([&] { Probe->Set("Join", 1); }).Kind(), TOleErrorKind::Failed);
}

// A method remembers the named arguments it was called with by their strings: others of the
// same length, empty ones, and one that another method knows are still refused, and names of
// their own keep fitting after more than it remembers have come by.
TEST_F(CommandTableTest, NamedArgumentsSeenBeforeAreStillCheckedByName)
{
    const QString first = "First", second = "SECOND", index = "Index";
    TCallArgs known;
    known.Named << TNamedArg{first, "x"} << TNamedArg{second, "y"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Probe->Call("Join", known).ToString(), "x+y");
    TCallArgs item;
    item.Named << TNamedArg{index, 2};
    EXPECT_EQ(Probe->Call("Items", item).ToString(), "item 2");
    const auto refused = [&](const QString &name) {
        TCallArgs args;
        args.Named << TNamedArg{name, 1};
        return OleErrorOf([&] { Probe->Call("Join", args); }).Kind() == TOleErrorKind::UnknownArgument;
    };
    for (const QString &name : {QString("Fifth"), QString("Secon"), QString("SECONDS"), QString(), QString(""), index})
        EXPECT_TRUE(refused(name)) << name.toStdString();
    for (int round = 0; round < 2; ++round)
        for (const QString &name : {QString("first"), QString("FIRST"), QString("fIrSt"), QString("second"),
                                    QString("Second"), first, second}) {
            TCallArgs args;
            args.Named << TNamedArg{name, "v"};
            EXPECT_NO_THROW(Probe->Call("Join", args)) << name.toStdString();
        }
    EXPECT_TRUE(refused("Fifth"));
}

TEST_F(CommandTableTest, PropertiesReadWriteAndHandArgumentsToItem)
{
    Probe->Set("value", "set");
    EXPECT_EQ(Probe->Get("VALUE").ToString(), "set");
    EXPECT_EQ(OleErrorOf([&] { Probe->Set("Fixed", 2); }).Message(), "Probe.Fixed is read-only");
    EXPECT_EQ(Probe->Call("Items", {4}).ToString(), "item 4");
    EXPECT_EQ(OleErrorOf([&] { Probe->Call("Fixed", {4}); }).Kind(), TOleErrorKind::BadArgument);
}

TEST_F(CommandTableTest, PlainErrorsBecomeFailedCallsAndMacroErrorsPassThrough)
{
    const EOleError e = OleErrorOf([&] { Probe->Call("Fail"); });
    EXPECT_EQ(e.Kind(), TOleErrorKind::Failed);
    EXPECT_EQ(e.Message(), "plain failure");
    try {
        Probe->Call("Nested");
        ADD_FAILURE() << "the call did not fail";
    } catch (const EMacroError &m) {
        EXPECT_EQ(m.Macro(), "inner");
        EXPECT_EQ(m.Line(), 3);
    }
}
