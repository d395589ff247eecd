/*
 * Holds the world themes and the decoration scales to tables typed in this file. Worlds and frames
 * count from one, and a number outside the range must give an empty result instead of a default.
 * The mirrored flag of a world and the sign of its horizontal decoration scale belong together, so
 * a change to one calls for a look at the other's test.
 */
#include "levels/ObjectSheet.h"
#include "levels/WorldTheme.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(WorldTheme, TableValues)
{
    // The braces below fill these fields in order. World 1 therefore has a skid mark opacity of
    // 0.45 and a smoke opacity of 0.2, and swapping the two would still compile.
    struct Row {
        int world;
        levels::Rgb ground;
        bool mirrored;
        double skid;
        double smoke;
    };
    const Row rows[] = {
        {1, {51, 237, 31}, true, 0.45, 0.2},   {2, {255, 255, 255}, false, 0.3, 0.5},
        {3, {255, 210, 156}, true, 0.3, 0.5},  {4, {255, 90, 25}, false, 0.3, 0.3},
        {5, {255, 230, 165}, true, 0.3, 0.5},
    };
    for (const Row& row : rows) {
        const auto theme = levels::worldTheme(row.world);
        ASSERT_TRUE(theme.has_value()) << row.world;
        EXPECT_EQ(theme->ground, row.ground) << row.world;
        EXPECT_EQ(theme->mirrored, row.mirrored) << row.world;
        EXPECT_DOUBLE_EQ(theme->skidMarkOpacity, row.skid) << row.world;
        EXPECT_DOUBLE_EQ(theme->smokeOpacity, row.smoke) << row.world;
    }
    EXPECT_FALSE(levels::worldTheme(0).has_value());
    EXPECT_FALSE(levels::worldTheme(6).has_value());
}

// Only the exceptions are listed, so a frame whose scale moves away from 0.5 needs an entry here,
// and one that returns to 0.5 must lose its entry.
TEST(ObjectScale, EveryFrameHasAScaleAndTheListedOnesDiffer)
{
    // The entries other than 0.5, typed from the level data's table.
    const std::map<int, std::map<int, double>> listed{
        {1, {{12, 0.1}, {13, 0.1}, {1, 0.2}, {11, 0.2}, {22, 0.2}, {6, 0.3}, {16, 0.3}, {17, 0.3}, {18, 0.3},
             {19, 0.3}, {31, 0.3}, {32, 0.3}, {33, 0.3}, {34, 0.3}}},
        {2, {{11, 0.05}, {12, 0.05}, {2, 0.1}, {15, 0.1}, {18, 0.1}, {1, 0.2}, {19, 0.2}, {20, 0.2}, {21, 0.2},
             {22, 0.2}, {23, 0.2}, {24, 0.2}, {3, 0.3}, {4, 0.3}, {10, 0.4}}},
        {3, {{1, 0.03}, {6, 0.05}, {7, 0.05}, {8, 0.05}, {9, 0.05}, {10, 0.05}, {11, 0.05}, {12, 0.05}, {13, 0.05},
             {15, 0.05}, {16, 0.05}, {17, 0.05}, {18, 0.05}, {19, 0.05}, {20, 0.05}, {28, 0.05}, {14, 0.1},
             {29, 0.1}, {30, 0.1}, {31, 0.1}, {32, 0.1}, {33, 0.1}, {37, 0.1}, {38, 0.1}, {39, 0.1}, {40, 0.1},
             {41, 0.1}, {42, 0.1}, {43, 0.1}, {44, 0.1}, {45, 0.1}, {46, 0.1}, {47, 0.1}, {2, 0.15}, {34, 0.15},
             {35, 0.15}, {4, 0.2}, {5, 0.2}, {22, 0.2}, {23, 0.2}, {24, 0.2}, {36, 0.2}, {48, 0.2}, {49, 0.2}}},
        {4, {{20, 0.2}, {21, 0.2}, {22, 0.2}, {23, 0.2}, {24, 0.2}, {25, 0.2}, {26, 0.2}}},
        {5, {{7, 0.1}, {23, 0.1}, {1, 0.2}, {2, 0.2}, {3, 0.2}, {4, 0.2}, {5, 0.2}, {6, 0.3}, {9, 0.3}, {11, 0.3},
             {15, 0.3}, {16, 0.3}, {17, 0.3}, {24, 0.3}, {25, 0.3}, {26, 0.3}, {27, 0.3}, {28, 0.3}, {29, 0.3},
             {30, 0.3}}},
    };
    // The counts are spelled out because the list above cannot supply them: world 4 lists 7 frames
    // but has 36.
    const std::map<int, int> frames{{1, 38}, {2, 28}, {3, 52}, {4, 36}, {5, 30}};
    for (const auto& [world, count] : frames) {
        ASSERT_EQ(levels::objectFrameCount(world), count);
        ASSERT_EQ(levels::objectScales(world).size(), static_cast<std::size_t>(count));
        for (int frame = 1; frame <= count; ++frame) {
            const auto it = listed.at(world).find(frame);
            // In world 4, frame 20 is listed and expects 0.2, while frame 12 is not and expects
            // 0.5.
            const double expected = it == listed.at(world).end() ? 0.5 : it->second;
            // The match is exact, with no tolerance, and an empty result differs from every
            // number, so a frame without a scale fails as well.
            EXPECT_EQ(levels::objectScale(world, frame), expected) << "world " << world << " frame " << frame;
        }
        EXPECT_FALSE(levels::objectScale(world, 0).has_value());
        EXPECT_FALSE(levels::objectScale(world, count + 1).has_value());
    }
}

// Mirroring changes only the sign of the horizontal scale and keeps its size. World 4 is the
// unmirrored counterpart, where both calls agree, and an unknown world gives nothing.
TEST(ObjectScale, MirroringFollowsTheWorld)
{
    EXPECT_EQ(levels::objectScale(1, 12), 0.1);
    EXPECT_EQ(levels::objectScaleX(1, 12), -0.1);  // world 1 draws its decorations mirrored
    EXPECT_EQ(levels::objectScale(4, 12), 0.5);
    EXPECT_EQ(levels::objectScaleX(4, 12), 0.5);
    EXPECT_FALSE(levels::objectScaleX(7, 1).has_value());
}

}  // namespace
