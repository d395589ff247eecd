// The roads, grids, start lines and checkpoints against the walls the race
// builds: everything the cars must reach lies on the road with room for a car.

#include "levels/LevelNames.h"
#include "levels/Road.h"
#include "levels/TrackData.h"
#include "tests/levels/WallGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using levels::Vec2;
using levels::testing::insideWall;
using levels::testing::wallDistance;

constexpr double kCarRoom = 25.0;   ///< half the car's diagonal (a 24 x 40 body), rounded up
constexpr double kChordRoom = 15.0 + 12.0;  ///< a chord's edge room plus half the car's width

struct Track {
    int world;
    int track;
    levels::TrackData data;
    levels::Road road;
    std::vector<levels::testing::WallPiece> walls;
};

std::vector<Track> loadAll()
{
    std::vector<Track> all;
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            auto data = levels::loadTrackData(w, t);
            auto road = levels::loadRoad(w, t);
            auto outlines = levels::loadOutlineModule(w, t);
            if (data && road && outlines) {
                all.push_back({w, t, *data, *road, levels::testing::worldWalls(*outlines)});
            }
        }
    }
    return all;
}

const std::vector<Track>& tracks()
{
    static const std::vector<Track> all = loadAll();
    return all;
}

std::string name(const Track& t) { return "world " + std::to_string(t.world) + " track " + std::to_string(t.track); }

TEST(TrackGeometry, AllTracksLoad) { EXPECT_EQ(tracks().size(), 45u); }

TEST(TrackGeometry, RoadNeverOverlapsItself)
{
    for (const Track& t : tracks()) {
        SCOPED_TRACE(name(t));
        EXPECT_TRUE(levels::isSimplePolygon(t.road.inner));
        EXPECT_TRUE(levels::isSimplePolygon(t.road.outer));
        for (std::size_t i = 0; i < t.road.inner.size(); ++i) {
            const Vec2 a = t.road.inner[i];
            const Vec2 b = t.road.inner[(i + 1) % t.road.inner.size()];
            for (std::size_t j = 0; j < t.road.outer.size(); ++j) {
                ASSERT_FALSE(levels::segmentsIntersect(a, b, t.road.outer[j], t.road.outer[(j + 1) % t.road.outer.size()]));
            }
        }
        EXPECT_TRUE(levels::pointInPolygon(t.road.outer, t.road.inner.front()));
        // Parts of the lap far apart along the road stay a road width and a wall apart.
        const std::vector<Vec2>& c = t.road.centre;
        const double step = t.road.lapLength / static_cast<double>(c.size());
        for (std::size_t i = 0; i < c.size(); ++i) {
            for (std::size_t j = i + 1; j < c.size(); ++j) {
                const double along = std::min(j - i, c.size() - (j - i)) * step;
                if (along > 2.5 * t.road.width + 300.0) {
                    ASSERT_GE(levels::length(c[j] - c[i]), t.road.width + 60.0) << "centre points " << i << ", " << j;
                }
            }
        }
    }
}

TEST(TrackGeometry, LapsSuitTheTwoLapRace)
{
    for (const Track& t : tracks()) {
        SCOPED_TRACE(name(t));
        EXPECT_GE(t.road.lapLength, 3100.0);
        EXPECT_LE(t.road.lapLength, 4300.0);
        EXPECT_GE(t.road.width, 220.0);
        EXPECT_LE(t.road.width, 300.0);
    }
}

TEST(TrackGeometry, WallsNeverReachIntoTheRoad)
{
    for (const Track& t : tracks()) {
        SCOPED_TRACE(name(t));
        const std::vector<Vec2>& c = t.road.centre;
        for (std::size_t i = 0; i < c.size(); ++i) {
            // Half a unit of rounding slack in the stored walls.
            ASSERT_GE(wallDistance(t.walls, c[i], t.road.width), t.road.width / 2.0 - 0.5) << "centre point " << i;
        }
    }
}

TEST(TrackGeometry, GridStartLineAndLightsLieOnTheRoad)
{
    for (const Track& t : tracks()) {
        SCOPED_TRACE(name(t));
        const Vec2 car{static_cast<double>(t.data.CarX), static_cast<double>(t.data.CarY)};
        const bool up = t.data.CarR == 0;
        const Vec2 across = up ? Vec2{1, 0} : Vec2{0, 1};
        const Vec2 ahead = up ? Vec2{0, -1} : Vec2{1, 0};
        for (const double slot : {-30.0, 30.0}) {
            EXPECT_GE(wallDistance(t.walls, car + across * slot, 200), kCarRoom) << "slot at " << slot;
        }
        // The start line: 100/3 by 2000/9, 50 ahead of the grid, across the heading.
        const Vec2 line = car + ahead * 50.0;
        const Vec2 half = across * (2000.0 / 9.0 / 2.0);
        const Vec2 depth = ahead * (100.0 / 3.0 / 2.0);
        for (const double d : {-1.0, 1.0}) {
            EXPECT_GT(wallDistance(t.walls, line - half + depth * d, line + half + depth * d, 100), 0.0);
        }
        EXPECT_FALSE(insideWall(t.walls, car + ahead * 170.0)) << "lights";
        // And it spans the road: a car slipping past an end would lose a lap.
        for (const double side : {-1.0, 1.0}) {
            double gap = 0.0;
            while (gap < 200.0 && !insideWall(t.walls, line + half * side + across * (side * gap))) {
                gap += 1.0;
            }
            EXPECT_LE(gap, 20.0) << "room beside the start line's " << (side < 0 ? "left" : "right") << " end";
        }
    }
}

TEST(TrackGeometry, CheckpointChordsStayOnTheRoad)
{
    for (const Track& t : tracks()) {
        SCOPED_TRACE(name(t));
        const std::size_t n = t.data.PointX.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a{static_cast<double>(t.data.PointX[i]), static_cast<double>(t.data.PointY[i])};
            const Vec2 b{static_cast<double>(t.data.PointX[(i + 1) % n]), static_cast<double>(t.data.PointY[(i + 1) % n])};
            EXPECT_FALSE(insideWall(t.walls, a)) << "point " << i + 1;
            EXPECT_GE(wallDistance(t.walls, a, b, 200), kChordRoom) << "chord " << i + 1;
        }
        // Point 1 lies ahead of the start line and the last point behind the grid.
        const Vec2 car{static_cast<double>(t.data.CarX), static_cast<double>(t.data.CarY)};
        const Vec2 ahead = t.data.CarR == 0 ? Vec2{0, -1} : Vec2{1, 0};
        const Vec2 first{static_cast<double>(t.data.PointX.front()), static_cast<double>(t.data.PointY.front())};
        const Vec2 last{static_cast<double>(t.data.PointX.back()), static_cast<double>(t.data.PointY.back())};
        EXPECT_GT(levels::dot(first - car, ahead), 50.0);
        EXPECT_LT(levels::dot(last - car, ahead), 0.0);
    }
}

}  // namespace
