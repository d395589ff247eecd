// Every field, count and range the level data promises, over all 45 tracks.

#include "levels/Geometry.h"
#include "levels/LevelNames.h"
#include "levels/ObjectSheet.h"
#include "levels/Outline.h"
#include "levels/TrackData.h"
#include "levels/TrackFrame.h"
#include "levels/WorldTheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

// Both ends are allowed, so {1, 3} accepts 1, 2 and 3.
struct Range {
    int lo;
    int hi;
};

// The checks are non-fatal, so a single run reports every value out of range, and positions are
// printed counting from one. An empty list passes unchecked, which is why the callers first
// compare each list's size with its count field.
void expectWithin(const std::vector<int>& values, Range range, const char* what)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_GE(values[i], range.lo) << what << " " << i + 1;
        EXPECT_LE(values[i], range.hi) << what << " " << i + 1;
    }
}

TEST(LevelData, EveryTrackDataModuleKeepsItsRanges)
{
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            // Puts the world and track into each failure of this pass, including those raised
            // inside expectWithin, whose own message holds just the list's name and a position.
            SCOPED_TRACE("world " + std::to_string(w) + " track " + std::to_string(t));
            const auto data = levels::loadTrackData(w, t);
            // Fatal because the lines below dereference the data; a track that fails to load
            // therefore ends the test and leaves the later tracks unchecked.
            ASSERT_TRUE(data.has_value());
            EXPECT_GE(data->Outlines, 2);
            EXPECT_LE(data->Outlines, 6);
            EXPECT_GE(data->CarX, -1162);
            EXPECT_LE(data->CarX, 1430);
            EXPECT_GE(data->CarY, -920);
            EXPECT_LE(data->CarY, 1532);
            // The geometry tests read 0 as heading towards negative y and 90 as heading towards
            // positive x. They treat anything but 0 as 90, so a third heading has to be caught
            // here.
            EXPECT_TRUE(data->CarR == 0 || data->CarR == 90) << data->CarR;

            EXPECT_GE(data->NoPoint, 13);
            EXPECT_LE(data->NoPoint, 28);
            // Both sizes must be settled before the loop below, which indexes the two lists up to
            // NoPoint and would read past the end of a short one.
            ASSERT_EQ(data->PointX.size(), static_cast<std::size_t>(data->NoPoint));
            ASSERT_EQ(data->PointY.size(), static_cast<std::size_t>(data->NoPoint));
            expectWithin(data->PointX, {-1156, 1468}, "PointX");
            expectWithin(data->PointY, {-1056, 1531}, "PointY");
            for (int i = 0; i < data->NoPoint; ++i) {
                const int j = (i + 1) % data->NoPoint;  // the last point's neighbour is the first
                // Straight-line distance between neighbours: steps of 300 in x and 400 in y give a
                // gap of 500, which lies within the limits.
                const double gap = std::hypot(data->PointX[static_cast<std::size_t>(j)] - data->PointX[static_cast<std::size_t>(i)],
                                              data->PointY[static_cast<std::size_t>(j)] - data->PointY[static_cast<std::size_t>(i)]);
                EXPECT_GE(gap, 238.0) << "points " << i + 1 << " and " << j + 1;
                EXPECT_LE(gap, 1880.0) << "points " << i + 1 << " and " << j + 1;
            }

            EXPECT_GE(data->NoObject, 25);
            EXPECT_LE(data->NoObject, 114);
            ASSERT_EQ(data->Object.size(), static_cast<std::size_t>(data->NoObject));
            ASSERT_EQ(data->ObjectX.size(), static_cast<std::size_t>(data->NoObject));
            ASSERT_EQ(data->ObjectY.size(), static_cast<std::size_t>(data->NoObject));
            // Object holds frame numbers counted from one, so the upper limit follows the world's
            // sheet: 38 in world 1 but 52 in world 3.
            expectWithin(data->Object, {1, levels::objectFrameCount(w)}, "Object");
            expectWithin(data->ObjectX, {-1481, 1868}, "ObjectX");
            expectWithin(data->ObjectY, {-1936, 2080}, "ObjectY");
        }
    }
}

// Totals over the whole set catch a changed value that still lies within its own range. One track
// going from 2 outlines to 3, for example, would turn the first two tallies into 17 and 17.
TEST(LevelData, CountsOverAllTracksMatchTheTable)
{
    // A missing key starts at zero, so the tallies need no setup, and an unexpected value adds a
    // key of its own that breaks the comparison at the end.
    std::map<int, int> outlineCounts;
    std::map<int, int> headings;
    int decorations = 0;
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            const auto data = levels::loadTrackData(w, t);
            ASSERT_TRUE(data.has_value()) << w << "/" << t;
            ++outlineCounts[data->Outlines];
            ++headings[data->CarR];
            decorations += data->NoObject;
        }
    }
    // Each tally has to add up to the 45 tracks: 18 + 16 + 7 + 3 + 1 here, and 24 + 21 for the
    // headings.
    EXPECT_EQ(outlineCounts, (std::map<int, int>{{2, 18}, {3, 16}, {4, 7}, {5, 3}, {6, 1}}));
    EXPECT_EQ(headings, (std::map<int, int>{{0, 24}, {90, 21}}));
    EXPECT_EQ(decorations, 2814);
}

TEST(LevelData, EveryOutlineModuleHoldsCleanConvexWalls)
{
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            SCOPED_TRACE("world " + std::to_string(w) + " track " + std::to_string(t));
            const auto data = levels::loadTrackData(w, t);
            const auto module = levels::loadOutlineModule(w, t);
            ASSERT_TRUE(data && module);
            const levels::OutlineSet set = module->physicsData();
            // The equal count, together with finding outline1 up to the last number by name below,
            // proves that the set holds no outline under another name.
            ASSERT_EQ(set.data.size(), static_cast<std::size_t>(data->Outlines));
            for (int i = 1; i <= data->Outlines; ++i) {
                const std::string name = "outline" + std::to_string(i);
                const levels::FixtureList* fixtures = set.get(name);
                ASSERT_NE(fixtures, nullptr) << name;
                EXPECT_FALSE(fixtures->empty()) << name;
                for (std::size_t f = 0; f < fixtures->size(); ++f) {
                    const levels::Fixture& fixture = (*fixtures)[f];
                    SCOPED_TRACE(name + " fixture " + std::to_string(f + 1));
                    EXPECT_EQ(fixture.pe_fixture_id, "");
                    EXPECT_EQ(fixture.density, 2.0);
                    EXPECT_EQ(fixture.friction, 0.0);
                    EXPECT_EQ(fixture.bounce, 0.0);
                    // Category 1, a mask with all 16 bits set and group 0: in Box2D a zero group
                    // leaves the decision to the bits, and this mask accepts every category.
                    EXPECT_EQ(fixture.filter, (levels::FixtureFilter{1, 65535, 0}));
                    EXPECT_FALSE(fixture.radius.has_value());
                    // The shape is a flat list of x, y pairs, so it must be even before it is
                    // split into corners. Between 6 and 16 numbers means 3 to 8 corners, from a
                    // triangle up to Box2D's usual limit for a polygon.
                    ASSERT_EQ(fixture.shape.size() % 2, 0u);
                    EXPECT_GE(fixture.shape.size(), 6u);
                    EXPECT_LE(fixture.shape.size(), 16u);
                    for (const double v : fixture.shape) {
                        EXPECT_GE(v, levels::kOutlineMin);
                        EXPECT_LE(v, levels::kOutlineMax);
                    }
                    const std::vector<levels::Vec2> corners = levels::pointsOf(fixture.shape);
                    EXPECT_TRUE(levels::isStrictlyConvex(corners));
                    // Box2D welds corners closer than 0.025 stored units and
                    // turns a polygon it cannot hull into a stray box.
                    for (std::size_t c = 0; c < corners.size(); ++c) {
                        // The limit is ten times the welding distance. The remainder pairs the
                        // last corner with the first, so the closing edge is measured too.
                        EXPECT_GT(levels::length(corners[(c + 1) % corners.size()] - corners[c]), 0.25);
                    }
                }
            }
        }
    }
}

// Worlds and tracks count from one, so zero must be refused just like one past the end, which is
// world 6 or track 10.
TEST(LevelData, UnknownWorldsAndTracksLoadNothing)
{
    for (const auto& [w, t] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 10}, {-1, -1}}) {
        EXPECT_FALSE(levels::loadTrackData(w, t).has_value()) << w << "/" << t;
        EXPECT_FALSE(levels::loadOutlineModule(w, t).has_value()) << w << "/" << t;
    }
    EXPECT_FALSE(levels::loadObjectSheet(0).has_value());
    EXPECT_FALSE(levels::loadObjectSheet(6).has_value());
}

}  // namespace
