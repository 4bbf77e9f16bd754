// Moving the selection through text in both dialects: each case runs the WordBasic command and
// its VBA counterpart from the same selection and expects the same selection, and each
// dialect's own answer (WordBasic: -1 moved, 0 not; VBA: the units moved).
#include "ModelTestSupport.h"
#include "WordHostFixture.h"

namespace {

// The Unit values passed to the VBA calls. wdExtend is the Extend value that keeps the anchor
// where it is, and Unit passes 0 in its place when not extending.
constexpr int wdCharacter = 1, wdWord = 2, wdParagraph = 4, wdStory = 6, wdExtend = 1;

// One case: the selection to start from, the WordBasic command with its positional arguments, the
// VBA Selection member with its named arguments, the selection both must leave, and the answer
// each one returns.
struct TMoveCase {
    const char *Name;
    TRange From;
    QString Command;
    TCallArgs CommandArgs;
    QString Member;
    TCallArgs MemberArgs;
    TRange To;
    qint64 CommandAnswer;
    qint64 MemberAnswer;
};

class TextMovesTest : public TModelTest {
protected:
    // Both dialects start from the same selection. From is selected again before the VBA call so
    // that where WordBasic left the selection cannot carry over. The streamed text names the
    // dialect and gives the actual range when a selection differs.
    void Check(const TMoveCase &c)
    {
        SCOPED_TRACE(c.Name);
        Select(c.From.Start, c.From.End);
        EXPECT_EQ(WB(c.Command, c.CommandArgs).ToInteger(), c.CommandAnswer);
        EXPECT_EQ(Sel(), c.To) << "WordBasic " << qPrintable(c.Command) << " " << Sel().Start << ".." << Sel().End;
        Select(c.From.Start, c.From.End);
        EXPECT_EQ(Selection()->Call(c.Member, c.MemberArgs).ToInteger(), c.MemberAnswer);
        EXPECT_EQ(Sel(), c.To) << "VBA " << qPrintable(c.Member) << " " << Sel().Start << ".." << Sel().End;
    }
};

// Named arguments for a VBA move. For example, Unit(wdCharacter, 1, true) gives Unit 1, Count 1,
// Extend 1, the counterpart of WordBasic's CharLeft 1, 1.
TCallArgs Unit(int unit, int count, bool extend = false)
{
    return Named({{"Unit", unit}, {"Count", count}, {"Extend", extend ? wdExtend : 0}});
}

} // namespace

TEST_F(TextMovesTest, CharactersCollapseFirstAndStopAtTheDocumentsEnds)
{
    // In "abc def" the characters take positions 0 to 6 and the paragraph mark takes 7, so an
    // insertion point reaches 7 but not 8. From 5, a move of five characters stops at 7 and VBA
    // reports the 2 it moved. Extending from 6 by two takes the mark in and ends at 8.
    Open(Rtf(Paragraph("abc def")));
    const std::vector<TMoveCase> cases{
        {"a selection collapses to its end, one unit", {1, 3}, "CharRight", {1}, "MoveRight", Unit(wdCharacter, 1), {3, 3}, -1, 1},
        {"the collapse counts among the units", {1, 3}, "CharRight", {2}, "MoveRight", Unit(wdCharacter, 2), {4, 4}, -1, 2},
        {"left collapses to the start", {1, 3}, "CharLeft", {1}, "MoveLeft", Unit(wdCharacter, 1), {1, 1}, -1, 1},
        {"no move at position 0", {0, 0}, "CharLeft", {1}, "MoveLeft", Unit(wdCharacter, 1), {0, 0}, 0, 0},
        {"never behind the last paragraph mark", {7, 7}, "CharRight", {1}, "MoveRight", Unit(wdCharacter, 1), {7, 7}, 0, 0},
        {"as far as it can", {5, 5}, "CharRight", {5}, "MoveRight", Unit(wdCharacter, 5), {7, 7}, -1, 2},
        {"extending left from an insertion point", {3, 3}, "CharLeft", {1, 1}, "MoveLeft", Unit(wdCharacter, 1, true), {2, 3}, -1, 1},
        {"extending may take the last mark in", {6, 6}, "CharRight", {2, 1}, "MoveRight", Unit(wdCharacter, 2, true), {6, 8}, -1, 2},
    };
    for (const TMoveCase &c : cases)
        Check(c);
}

TEST_F(TextMovesTest, ExtendingMovesTheActiveEndBack)
{
    // The append lines: one character extended left, then one right, collapse again.
    Open(Rtf(Paragraph("abc")));
    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        SCOPED_TRACE(DialectName(dialect));
        // The same round trip runs in each dialect from an insertion point at 3. Extending left
        // gives 2..3, and moving right brings the active end back, so the selection collapses to
        // 3..3.
        Select(3, 3);
        if (dialect == TMacroDialect::WordBasic) {
            WB("CharLeft", {1, 1});
            EXPECT_EQ(Sel(), (TRange{2, 3}));
            WB("CharRight", {1, 1});
        } else {
            Selection()->Call("MoveLeft", Unit(wdCharacter, 1, true));
            EXPECT_EQ(Sel(), (TRange{2, 3}));
            Selection()->Call("MoveRight", Unit(wdCharacter, 1, true));
        }
        EXPECT_EQ(Sel(), (TRange{3, 3}));
    }
}

TEST_F(TextMovesTest, ACellBoundaryIsOneStepEachWay)
{
    // "x", then a table of one row: "ab" | "cd".
    Open(Rtf(Paragraph("x") + TableRow({"ab", "cd"}) + Paragraph("")));
    // The end-of-cell mark as Selection$ and GetBookmark$ report it: two characters, although the
    // cell's end takes the single position 4.
    const QString endOfCell = QString("\r") + QChar(7);
    Select(3, 3); // between a and b
    // One step right reaches the end of the first cell and a second reaches c. Two steps left come
    // back to 3, so the boundary costs exactly one step in each direction.
    WB("CharRight", {1});
    EXPECT_EQ(Sel().Start, 4);
    EXPECT_EQ(WB("Selection$").ToString(), endOfCell);
    EXPECT_EQ(WB("GetBookmark$", {"\\Char"}).ToString(), endOfCell);
    WB("CharRight", {1});
    EXPECT_EQ(WB("Selection$").ToString(), "c");
    WB("CharLeft", {1});
    WB("CharLeft", {1});
    EXPECT_EQ(Sel(), (TRange{3, 3}));
    EXPECT_EQ(Selection()->Get("Text").ToString(), "b");
}

TEST_F(TextMovesTest, ATableThatOpensTheDocumentIsEnteredAtItsFirstCell)
{
    Open(Rtf(TableRow({"a1"}) + Paragraph("z")));
    // StartOfDocument lands inside the table's first cell rather than before it. So SelInfo with
    // type 12 answers -1, and CharLeft finds nothing to its left. The VBA half repeats this
    // through HomeKey by story and Information(12).
    WB("StartOfDocument");
    EXPECT_EQ(WB("SelInfo", {12}).ToInteger(), -1);
    EXPECT_EQ(WB("Selection$").ToString(), "a");
    EXPECT_EQ(WB("CharLeft", {1}).ToInteger(), 0);
    Selection()->Call("HomeKey", Named({{"Unit", wdStory}, {"Extend", 0}}));
    EXPECT_TRUE(Selection()->Call("Information", {12}).ToBool());
    EXPECT_EQ(Selection()->Call("MoveLeft", Unit(wdCharacter, 1)).ToInteger(), 0);
}

TEST_F(TextMovesTest, WordsParagraphsAndTheDocumentsEnds)
{
    // x ##12 y / two three
    Open(Rtf(Paragraph("x ##12 y") + Paragraph("two three")));
    // Positions: x is 0, the blank 1, ##12 runs from 2 to 5, the blank 6, y 7 and the mark 8.
    // "two" starts at 9 and "three" at 13, and the last mark is 18. A word left goes from 5 to the
    // digit at 4, from 4 to 2, and from y at 7 back to 4, because the blank at 6 goes with 12.
    // HomeKey from 5..7 answers 5 and EndKey from 2 answers 16, the distances moved.
    const std::vector<TMoveCase> cases{
        {"from inside a number to its first digit", {5, 5}, "WordLeft", {1}, "MoveLeft", Unit(wdWord, 1), {4, 4}, -1, 1},
        {"from a word start to the previous word", {4, 4}, "WordLeft", {1}, "MoveLeft", Unit(wdWord, 1), {2, 2}, -1, 1},
        {"blanks belong to the word before them", {7, 7}, "WordLeft", {1}, "MoveLeft", Unit(wdWord, 1), {4, 4}, -1, 1},
        {"extending back to the paragraph's start", {13, 13}, "ParaUp", {1, 1}, "MoveUp", Unit(wdParagraph, 1, true), {9, 13}, -1, 1},
        {"at a paragraph start to the previous one", {9, 9}, "ParaUp", {1}, "MoveUp", Unit(wdParagraph, 1), {0, 0}, -1, 1},
        {"to the start", {5, 7}, "StartOfDocument", {}, "HomeKey", Named({{"Unit", wdStory}}), {0, 0}, -1, 5},
        {"to the last paragraph mark", {2, 2}, "EndOfDocument", {}, "EndKey", Named({{"Unit", wdStory}}), {18, 18}, -1, 16},
    };
    for (const TMoveCase &c : cases)
        Check(c);
}
