/*
 * Checks where the sea square lies in world 3: visible in the picture, yet clear of the road and
 * found in no other world. A helper turns a point into its depth inside the rotated square, and
 * the tests apply it to a grid of picture points and to the road's outer edge.
 */
#include "levels/Road.h"
#include "levels/Sea.h"
#include "levels/TrackFrame.h"
#include "levels/WorldTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// Signed distance from the sea square's border, positive inside.
double seaDepth(const levels::SeaPlacement& sea, levels::Vec2 p)
{
    // Turning the offset back by the square's own angle lines the square up with the axes, so its
    // sides can be compared directly.
    const double a = -sea.rotation * std::numbers::pi / 180.0;
    const levels::Vec2 d{p.x - sea.x, p.y - sea.y};
    const double lx = d.x * std::cos(a) - d.y * std::sin(a);
    const double ly = d.x * std::sin(a) + d.y * std::cos(a);
    const double half = levels::kSeaSize / 2;
    // The smaller margin decides. A point 3 past one side and 4 past the next gives -4, though the
    // corner is 5 away, so distances outside are never overstated.
    return std::min(half - std::abs(lx), half - std::abs(ly));
}

TEST(Sea, WorldThreeHasOneRowPerTrackBesideTheRoad)
{
    for (int t = 1; t <= 9; ++t) {
        SCOPED_TRACE("track " + std::to_string(t));
        const auto sea = levels::seaPlacement(3, t);
        ASSERT_TRUE(sea.has_value());
        EXPECT_GE(sea->x, 160);
        EXPECT_LE(sea->x, 3860);
        EXPECT_GE(sea->y, -3360);
        EXPECT_LE(sea->y, 1240);
        EXPECT_GE(sea->rotation, -20);
        EXPECT_LE(sea->rotation, 20);
        // The sea shows in the picture, along one side...
        int wet = 0;
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                const levels::Vec2 p{levels::kPictureCentreX - 1500 + 150.0 * i,
                                     levels::kPictureCentreY - 1500 + 150.0 * j};
                wet += seaDepth(*sea, p) > 0;
            }
        }
        // Integer division makes this 44, so at least 45 of the 441 grid points must be wet.
        EXPECT_GT(wet, 21 * 21 / 10);
        // ...and neither the sea nor its border stroke reaches the road.
        const auto road = levels::loadRoad(3, t);
        ASSERT_TRUE(road.has_value());
        for (const levels::Vec2 p : road->outer) {
            EXPECT_LT(seaDepth(*sea, p), -levels::kSeaStrokeWidth / 2);
        }
    }
}

TEST(Sea, OnlyWorldThreeHasASea)
{
    for (const int w : {1, 2, 4, 5}) {
        EXPECT_FALSE(levels::seaPlacement(w, 1).has_value()) << w;
    }
    EXPECT_FALSE(levels::seaPlacement(3, 0).has_value());
    EXPECT_FALSE(levels::seaPlacement(3, 10).has_value());
}

}  // namespace
