// Finding, bookmarks and REF fields in both dialects.
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

namespace {

// The two constants are passed as the What and Which arguments of Selection.Goto in the REF-field
// test, so the VBA pass asks for the next field named "Ref" just as the WordBasic destination
// string does.
constexpr int wdGoToField = 7, wdGoToNext = 2;

// Reaches the active document's Bookmarks collection through the VBA Application object, so the
// tests can check what WordBasic commands did from the VBA side.
class MarksTest : public TModelTest {
protected:
    TAutoObjectPtr Bookmarks() const { return App.ApplicationObject()->Get("ActiveDocument").ToObject()->Get("Bookmarks").ToObject(); }
    // Looks a bookmark up by name with Bookmarks.Item and returns its range as character
    // positions; callers pass names in another case than they were added with (e.g. "TEMP" for
    // "Temp") and predefined names such as "\\Sel".
    TRange BookmarkRange(const QString &name) const
    {
        const TAutoObjectPtr range = Bookmarks()->Call("Item", {name}).ToObject()->Get("Range").ToObject();
        return {int(range->Get("Start").ToInteger()), int(range->Get("End").ToInteger())};
    }
};

} // namespace

// In "a1 b22 c3" the digits stand at 1, 4, 5 and 8; with "a1" (0..2) selected the search for ^#
// starts at 2, so it finds 4..5 and not 1..2, then 5..6 and 8..9; the last repeat finds nothing
// after 9 and does not wrap back to 1.
TEST_F(MarksTest, FindingRunsForwardFromTheSelectionWithoutWrapping)
{
    Open(Rtf(Paragraph("a1 b22 c3")));
    // WordBasic.
    Select(0, 2);
    WB("EditFind", Named({{"Find", "^#"}, {"Direction", 0}}));
    EXPECT_EQ(WB("EditFindFound").ToInteger(), -1);
    EXPECT_EQ(Sel(), (TRange{4, 5})); // from the selection's end
    WB("RepeatFind");
    EXPECT_EQ(Sel(), (TRange{5, 6}));
    WB("RepeatFind");
    WB("RepeatFind");
    EXPECT_EQ(WB("EditFindFound").ToInteger(), 0);
    EXPECT_EQ(Sel(), (TRange{8, 9})); // not found: the selection stays
    // VBA, and the built-in macro "RepeatFind".
    Select(0, 0);
    // From 0..0 the pattern "b^#" matches "b2" at 3..5; the repeat run through Application.Run
    // searches on from 5, where no "b" is followed by a digit, and sets the Found flag that
    // WordBasic's EditFindFound also reads.
    const TAutoObjectPtr find = Selection()->Get("Find").ToObject();
    EXPECT_TRUE(find->Call("Execute", Named({{"FindText", "b^#"}, {"Forward", true}, {"MatchWholeWord", false}})).ToBool());
    EXPECT_EQ(Sel(), (TRange{3, 5}));
    App.ApplicationObject()->Call("Run", Named({{"MacroName", "RepeatFind"}}));
    EXPECT_FALSE(find->Get("Found").ToBool());
    EXPECT_EQ(WB("EditFindFound").ToInteger(), 0); // one flag for both dialects
    EXPECT_EQ(Sel(), (TRange{3, 5}));
    // A backward search is refused with BadArgument instead of being run.
    EXPECT_EQ(OleErrorOf([&] { find->Call("Execute", Named({{"FindText", "a"}, {"Forward", false}})); }).Kind(),
              TOleErrorKind::BadArgument);
}

TEST_F(MarksTest, BookmarksAndTheirComparison)
{
    Open(Rtf(Paragraph("one two three")));
    Select(4, 7);
    WB("EditBookmark", Args({"Temp"}, {{"Add", 1}}));
    EXPECT_EQ(WB("CmpBookmarks", {"\\Sel", "temp"}).ToInteger(), 0); // names match without case
    Select(4, 4);
    // Collapsed to 4..4 at the bookmark's start, \Sel no longer equals "Temp" and the comparison
    // gives 8; a name without a bookmark gives 13.
    EXPECT_EQ(WB("CmpBookmarks", {"\\Sel", "Temp"}).ToInteger(), 8);
    EXPECT_EQ(WB("CmpBookmarks", {"\\Sel", "none"}).ToInteger(), 13);
    EXPECT_EQ(WB("GetBookmark$", {"Temp"}).ToString(), "two");
    // With the selection at 4..4 the predefined "\\Char" covers the single character there, the
    // "t" of "two".
    EXPECT_EQ(WB("GetBookmark$", {"\\Char"}).ToString(), "t");

    // VBA: the same bookmark, the predefined ones, a new one on the selection replacing the old.
    EXPECT_EQ(BookmarkRange("TEMP"), (TRange{4, 7}));
    EXPECT_EQ(BookmarkRange("\\Sel"), (TRange{4, 4}));
    EXPECT_EQ(Bookmarks()->Call("Item", {"\\Char"}).ToObject()->Get("Range").ToObject()->Get("Text").ToString(), "t");
    // Adding "temp" on "three" (8..13) moves the existing "Temp" there instead of adding a second
    // bookmark, so Count stays 1.
    Select(8, 13);
    Bookmarks()->Call("Add", Named({{"Name", "temp"}}));
    EXPECT_EQ(BookmarkRange("Temp"), (TRange{8, 13}));
    EXPECT_EQ(Bookmarks()->Get("Count").ToInteger(), 1);
    Bookmarks()->Call("Item", {"temp"}).ToObject()->Call("Delete");
    EXPECT_FALSE(Active().Model().HasBookmark("temp"));
    // Adding under "Again" and deleting under "again" shows that WordBasic's delete also matches
    // names without case.
    WB("EditBookmark", Named({{"Name", "Again"}, {"Add", 1}}));
    WB("EditBookmark", Named({{"Name", "again"}, {"Delete", 1}}));
    EXPECT_FALSE(Active().Model().HasBookmark("Again"));
    // A name that starts with a digit is refused with an EOleError and no bookmark is made.
    EXPECT_THROW(WB("EditBookmark", Named({{"Name", "1bad"}, {"Add", 1}})), EOleError);
}

TEST_F(MarksTest, RefFieldsAreVisitedOneAfterTheOtherAndUpdated)
{
    // A REF field at the very start, one behind the bookmark, none after the last.
    Open(Rtf(Paragraph(RefField("Name", "x") + " and " + Bookmarked("Name", "Alice") + " " + RefField("Name", "old") + ".")));
    // Both passes run on the same document: the first pass's updates already put "Alice" in both
    // REF fields, and the second pass finds and updates them again without changing the text.
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        SCOPED_TRACE(DialectName(dialect));
        WB("StartOfDocument");
        const auto next = [&] {
            if (dialect == TMacroDialect::WordBasic)
                WB("EditGoTo", Named({{"Destination", "d'Ref'"}}));
            else
                Selection()->Call("Goto", Named({{"What", wdGoToField}, {"Which", wdGoToNext}, {"Name", "Ref"}}));
        };
        next();
        const TRange first = Sel();
        EXPECT_EQ(first.Start, 0);
        if (dialect == TMacroDialect::WordBasic)
            WB("UpdateFields");
        else
            EXPECT_EQ(Selection()->Get("Fields").ToObject()->Call("Update").ToInteger(), 0);
        // Selection$ gives "Alice" after the update, so the selection covers the field's new
        // result, not its old "x".
        EXPECT_EQ(WB("Selection$").ToString(), "Alice"); // the field, updated, still selected
        next();
        EXPECT_GT(Sel().Start, first.Start);
        // The second field is updated through WordBasic in both passes; only the first field's
        // update differs by dialect.
        WB("UpdateFields");
        const TRange last = Sel();
        // The third step has no REF field behind the second one, so the selection must equal the
        // one taken before it.
        next(); // no field after it: the selection stays
        EXPECT_EQ(Sel(), last);
    }
    EXPECT_EQ(Text(), "Alice and Alice Alice.\r");
}
