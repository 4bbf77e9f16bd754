// Bookmarks and REF fields: they follow edits, names match without case, fields show their
// bookmark's text when updated and go when their text is deleted.
#include "WordDocument.h"

#include <gtest/gtest.h>

TEST(DocumentBookmarks, FollowEdits)
{
    TWordDocument d;
    d.InsertText(0, "aa #1## bb", TCharFormat());
    d.AddBookmark("Temp", 3, 7);
    d.InsertText(0, "xx", TCharFormat());              // before: moves
    EXPECT_EQ(d.BookmarkRange("temp"), (TRange{5, 9}));
    d.InsertText(9, ">", TCharFormat());               // at its end: stays outside
    d.InsertText(5, "<", TCharFormat());               // at its start: inside
    EXPECT_EQ(d.BookmarkRange("TEMP"), (TRange{5, 10}));
    EXPECT_EQ(d.Text(5, 11), "<#1##>");
    d.DeleteText(5, 6);
    d.InsertText(7, "-", TCharFormat());               // inside: grows
    EXPECT_EQ(d.BookmarkRange("temp"), (TRange{5, 10}));
    d.AddBookmark("here", 2, 2);
    d.InsertText(2, "typed", TCharFormat());           // empty: stays in front
    EXPECT_EQ(d.BookmarkRange("here"), (TRange{2, 2}));
    d.DeleteText(2, 7);
    // typing over its whole text keeps the bookmark around the new text
    d.ReplaceText(5, 10, "value", TCharFormat());
    EXPECT_EQ(d.BookmarkRange("temp"), (TRange{5, 10}));
    EXPECT_EQ(d.Text(5, 10), "value");
    d.DeleteText(4, 12);                               // deleted around it: collapses
    EXPECT_EQ(d.BookmarkRange("temp"), (TRange{4, 4}));
}

TEST(DocumentBookmarks, NamesMatchWithoutCaseAndReplace)
{
    TWordDocument d;
    d.InsertText(0, "0123456789", TCharFormat());
    d.AddBookmark("Temp", 1, 2);
    d.AddBookmark("other", 5, 5);
    d.AddBookmark("TEMP", 3, 4);
    ASSERT_EQ(d.Bookmarks().size(), 2);
    EXPECT_EQ(d.Bookmarks()[0].Name, "TEMP");
    EXPECT_EQ(d.Bookmarks()[0].Range, (TRange{3, 4}));
    EXPECT_TRUE(d.HasBookmark("Other"));
    EXPECT_TRUE(d.DeleteBookmark("temp"));
    EXPECT_FALSE(d.DeleteBookmark("temp"));
    EXPECT_FALSE(d.BookmarkRange("temp").IsValid());
}

TEST(DocumentFields, RefFieldShowsItsBookmark)
{
    TWordDocument d;
    d.InsertText(0, "Name: #1##. Again: old.", TCharFormat());
    d.AddBookmark("name", 6, 10);
    d.AddField(19, 22, "REF name");
    d.AddField(0, 0, "REF nothing");
    d.ReplaceText(6, 10, "Smith", TCharFormat());
    EXPECT_EQ(d.UpdateFields(0, d.Length()), 2);
    EXPECT_TRUE(d.Text().startsWith("Error! Reference source not found.Name: Smith. Again: Smith."));
    const QList<TField> fields = d.Fields();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(d.Text(fields[1].Result.Start, fields[1].Result.End), "Smith");
    EXPECT_THROW(d.AddField(fields[1].Result.Start + 1, fields[1].Result.End + 2, "REF x"),
                 EWordDocumentError);
}

TEST(DocumentFields, UpdateTouchesOnlyTheFieldsInTheRange)
{
    TWordDocument d;
    d.InsertText(0, "v a b", TCharFormat());
    d.AddBookmark("v", 0, 1);
    d.AddField(2, 3, "REF v");
    d.AddField(4, 5, "REF v");
    d.ReplaceText(0, 1, "new", TCharFormat());
    EXPECT_EQ(d.UpdateFields(6, 7), 1); // the fields moved with the longer value
    EXPECT_EQ(d.Text(), "new a new\r");
}

TEST(DocumentFields, GoWhenTheirTextIsDeleted)
{
    TWordDocument d;
    d.InsertText(0, "a ref b", TCharFormat());
    d.AddField(2, 5, "REF x");
    d.DeleteText(1, 6);
    EXPECT_TRUE(d.Fields().isEmpty());
    d.InsertText(0, "xyz", TCharFormat());
    d.AddField(1, 2, "REF x");
    d.DeleteText(0, 1); // not all of it
    ASSERT_EQ(d.Fields().size(), 1);
    EXPECT_EQ(d.Fields()[0].Result, (TRange{0, 1}));
}
