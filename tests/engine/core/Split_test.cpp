#include "engine/core/Split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char* text;
    const char* separator;
    Pieces pieces;
};

TEST(Split, KeepsEveryPieceIncludingEmptyOnes) {
    const SplitCase cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},            // a separator at the end gives an empty last piece
        {",", ",", {"", ""}},
        {"whole", ",", {"whole"}},                 // no separator: the text itself
        {"", ",", {""}},                           // an empty text: one empty piece
        {"12<splotter>r1<splatter>", "<splotter>", {"12", "r1<splatter>"}},
        {"1<splitter>Ann<splitter>", "<splitter>", {"1", "Ann", ""}},
        {"3x4x", "x", {"3", "4", ""}},
        {"a.b", ".", {"a", "b"}},                  // matched as its own characters only
        {"a<SPLIT>b", "<split>", {"a<SPLIT>b"}},   // case-sensitive
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(eng::split(c.text, c.separator), c.pieces) << c.text << " / " << c.separator;
    }
}

TEST(Split, AppendsToAGivenListAndReturnsIt) {
    Pieces list{"kept"};
    Pieces& out = eng::split("x,y", ",", list);
    EXPECT_EQ(&out, &list);
    EXPECT_EQ(list, (Pieces{"kept", "x", "y"}));
}

}  // namespace
