// Whole numbers typed into the grid: what counts as one and what it is worth.
#include "WholeNumber.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(WholeNumber, ReadsSignedDecimalsAndThreeHexadecimalForms)
{
    struct Case {
        const char *Text;
        std::optional<int> Value;
    };
    // Hexadecimal takes 32 bits and wraps to signed, so "$FFFFFFFF" is -1 while a ninth digit
    // fails; leading spaces pass, but a tab, a trailing blank or a sign before "$" do not. The
    // minimum is written as -2147483647 - 1 because the literal 2147483648 alone does not fit in
    // an int.
    const Case cases[] = {
        {"3", 3}, {"   3", 3}, {"+3", 3}, {"-2", -2}, {"007", 7}, {"0", 0},
        {"$10", 16}, {"x1f", 31}, {"X1F", 31}, {"0x10", 16}, {"0XfF", 255}, {"  $a", 10},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1}, {"$80000000", -2147483647 - 1},
        // Not whole numbers.
        {"", std::nullopt}, {"   ", std::nullopt}, {"3 ", std::nullopt}, {"q", std::nullopt},
        {"1.5", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt}, {"x", std::nullopt},
        {"-$10", std::nullopt}, {"+", std::nullopt}, {"$100000000", std::nullopt}, {"\t3", std::nullopt},
        {"1 2", std::nullopt}, {"$1g", std::nullopt}, {"- 1", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadWholeNumber(QString::fromLatin1(c.Text)), c.Value);
    }
    // WholeNumberOr gives the fallback when the text is not a whole number and the number's value
    // otherwise, leading blanks allowed.
    EXPECT_EQ(WholeNumberOr("q", 1), 1);
    EXPECT_EQ(WholeNumberOr(" 12", 0), 12);
}
