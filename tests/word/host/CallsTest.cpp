// Calls on a real wordhost: named arguments, object references handed back to it, and its
// errors, each arriving with its kind and Word's message.
#include "WordHostFixture.h"

// Tests run against a live wordhost reached through Word(), which hands back its Application root.
// The first two tests drive the Documents and VBComponents collections and check counts and names.
// The error cases form a parameterized suite: each case's lambda makes one call that should fail,
// and the caught error is compared by kind and by message.
class CallsTest : public TWordHostTest {};

TEST_F(CallsTest, NamesMatchWithoutCaseAndArgumentsGoByNameOrPosition)
{
    const TAutoObjectPtr word = Word();
    const TAutoObjectPtr documents = word->Get("DOCUMENTS").ToObject();
    // Two documents are added, one through a lowercase method name and one with a named argument,
    // so the count that follows is 2.
    documents->Call("add");
    documents->Call("Add", Named({{"template", ""}}));
    EXPECT_EQ(documents->Get("Count").ToInteger(), 2);
    // A collection read with arguments hands them to its Item.
    EXPECT_EQ(word->Call("Documents", {2}).ToObject()->Get("Name").ToString(), "Document2");
    // The index is a lowercase document name, yet Item finds Document1.
    EXPECT_EQ(documents->Call("Item", Named({{"Index", "document1"}})).ToObject()->Get("name").ToString(),
              "Document1");
}

TEST_F(CallsTest, ObjectsGoBackToTheServerAsThemselves)
{
    const TAutoObjectPtr components =
        Word()->Get("NormalTemplate").ToObject()->Get("VBProject").ToObject()->Get("VBComponents").ToObject();
    // ComponentType 1 is passed by name here and by position on the next call, so both calls add
    // the same kind of module.
    const TAutoObjectPtr added = components->Call("Add", Named({{"ComponentType", 1}})).ToObject();
    components->Call("Add", {1});
    // The object returned by the first Add is wrapped and passed back. The server has to treat it
    // as that same component for Remove to take it.
    components->Call("Remove", {Variant(added)});
    EXPECT_EQ(components->Get("Count").ToInteger(), 1);
    // One module is left, named Module2. That shows the first added module, Module1, was the one
    // removed.
    EXPECT_EQ(components->Call("Item", {1}).ToObject()->Get("Name").ToString(), "Module2");
}

struct TErrorCase {
    const char *Name;
    // Receives the Application root and makes a single call that is expected to throw.
    std::function<void(const TAutoObjectPtr &word)> Call;
    TOleErrorKind Kind;
    const char *Message;
};

// Lets gtest print a case by its Name rather than dumping its raw bytes.
void PrintTo(const TErrorCase &c, std::ostream *os)
{
    *os << c.Name;
}

class CallErrorTest : public TWordHostTest, public ::testing::WithParamInterface<TErrorCase> {};

TEST_P(CallErrorTest, ArrivesWithKindAndMessage)
{
    const TAutoObjectPtr word = Word();
    // Captures the EOleError that the case's call throws, so its kind and message can be checked.
    const EOleError e = OleErrorOf([&] { GetParam().Call(word); });
    EXPECT_EQ(e.Kind(), GetParam().Kind);
    EXPECT_EQ(e.Message(), GetParam().Message);
}

// The name generator gives each instance its case Name, for example
// Cases/CallErrorTest.ArrivesWithKindAndMessage/NoSuchItem.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallErrorTest,
    ::testing::Values(
        TErrorCase{"UnknownMember", [](const TAutoObjectPtr &w) { w->Get("Spelling"); }, TOleErrorKind::UnknownMember,
                   "Application has no member \"Spelling\""},
        TErrorCase{"UnknownArgument",
                   [](const TAutoObjectPtr &w) { w->Get("Documents").ToObject()->Call("Open", Named({{"Name", "x"}})); },
                   TOleErrorKind::UnknownArgument, "Documents.Open has no argument \"Name\""},
        TErrorCase{"NoSuchItem", [](const TAutoObjectPtr &w) { w->Get("Documents").ToObject()->Call("Item", {3}); },
                   TOleErrorKind::Failed, "The requested member of the collection does not exist: no document 3 (0 open)"},
        TErrorCase{"NoDocument", [](const TAutoObjectPtr &w) { w->Get("ActiveDocument"); }, TOleErrorKind::Failed,
                   "This command is not available because no document is open"},
        TErrorCase{"ReadOnly", [](const TAutoObjectPtr &w) { w->Set("Documents", 1); }, TOleErrorKind::Failed,
                   "Application.Documents is read-only"},
        TErrorCase{"BadWindowState", [](const TAutoObjectPtr &w) { w->Set("WindowState", 7); },
                   TOleErrorKind::BadArgument, "7 is not a window state (0 normal, 1 maximized, 2 minimized)"},
        TErrorCase{"NoMacro", [](const TAutoObjectPtr &w) { w->Call("Run", Named({{"MacroName", "Nowhere.Proc"}})); },
                   TOleErrorKind::Failed, "Unable to run the specified macro \"Nowhere.Proc\""}),
    [](const ::testing::TestParamInfo<TErrorCase> &info) { return std::string(info.param.Name); });
