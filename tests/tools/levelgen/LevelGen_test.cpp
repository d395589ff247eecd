/*
 * Checks the steps that lead to a track's shape: solving straight lengths so a loop closes, the
 * recipes of legs, the planned road, the road's edges and the splitting of polygons into convex
 * pieces. The tests check geometric properties such as closure, limits, area and distance, not
 * stored results, so they hold for whatever layout the generator picks. The recipe and road tests
 * go through all 5 worlds of 9 tracks, because the parameters depend on both numbers.
 */
#include "tools/levelgen/ConvexFill.h"
#include "tools/levelgen/Random.h"
#include "tools/levelgen/RoadLayout.h"
#include "tools/levelgen/RoadPlanner.h"
#include "tools/levelgen/TrackParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using levels::Vec2;
using levelgen::Polygon;

TEST(SolveClosure, ClosesTheLoopWithinTheLimits)
{
    // Four straights up, right, down, left; the bends leave a gap to close.
    const std::vector<Vec2> directions{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The nominal lengths move the pen by (0, -100), not by the wanted gap of (-40, 120). Down
    // must therefore exceed up by 120 and left exceed right by 40. As up may not go below 430,
    // down has to grow from 400 to at least 550.
    const std::vector<double> nominal{500, 300, 400, 300};
    const std::vector<double> minimum{430, 0, 0, 0};
    const Vec2 gap{-40, 120};
    const auto lengths = levelgen::solveClosure(directions, nominal, minimum, gap);
    ASSERT_TRUE(lengths.has_value());
    Vec2 moved;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        EXPECT_GE((*lengths)[i], minimum[i] - 1e-9);
        moved = moved + directions[i] * (*lengths)[i];
    }
    EXPECT_NEAR(moved.x, gap.x, 1e-6);
    EXPECT_NEAR(moved.y, gap.y, 1e-6);

    // Straights that only point up and right cannot carry the loop down-left.
    EXPECT_FALSE(levelgen::solveClosure(std::vector<Vec2>{{0, -1}, {1, 0}}, std::vector<double>{100, 100},
                                        std::vector<double>{0, 0}, Vec2{-50, 50})
                     .has_value());
}

TEST(Recipes, EveryCharacterTurnsOnceRoundAndBrakesHardAtLeastOnce)
{
    // Tracks can share a character, so the set makes each one in use get checked once.
    std::set<levelgen::Character> used;
    for (int w = 1; w <= 5; ++w) {
        for (int t = 1; t <= 9; ++t) {
            used.insert(levelgen::trackParams(w, t).character);
        }
    }
    for (const levelgen::Character c : used) {
        SCOPED_TRACE(std::string(levelgen::characterName(c)));
        const auto legs = levelgen::recipe(c);
        ASSERT_FALSE(legs.empty());
        EXPECT_GE(legs.front().straight, levelgen::kStartStraightMin);
        double turn = 0;
        int severe = 0;
        for (const levelgen::Leg& leg : legs) {
            turn += leg.turnDeg;
            // A severe corner turns 135-180 degrees off a straight long enough to reach full speed.
            if (leg.radius == 0.0 && std::abs(leg.turnDeg) >= 135 && std::abs(leg.turnDeg) <= 180 &&
                leg.minStraight >= 250) {
                ++severe;
            }
        }
        // Turns are signed, so bends to the left and right cancel and the sum must come to one
        // full circle.
        EXPECT_DOUBLE_EQ(turn, 360.0);
        EXPECT_GE(severe, 1);
    }
}

TEST(PlanRoad, EveryTrackClosesWithItsSevereCornersAsTightAsTheRoadAllows)
{
    for (int w = 1; w <= 5; ++w) {
        for (int t = 1; t <= 9; ++t) {
            SCOPED_TRACE("world " + std::to_string(w) + " track " + std::to_string(t));
            const levelgen::TrackParams params = levelgen::trackParams(w, t);
            std::optional<levelgen::RoadLayout> road;
            // A seed may give no road, so up to 399 are tried and the first success is kept. Each
            // try gets its own generator, so a seed's result does not depend on the failures
            // before it.
            for (std::uint64_t seed = 1; seed < 400 && !road; ++seed) {
                levelgen::Random random(seed);
                road = levelgen::planRoad(params, params.direction, random);
            }
            ASSERT_TRUE(road.has_value());
            const double lap = road->lapLength();
            EXPECT_GE(lap, levelgen::kLapMin);
            EXPECT_LE(lap, levelgen::kLapMax);
            // Samples just short of the full lap, to stay on the last segment; the position
            // tolerance of 1e-3 easily covers the missing 1e-6.
            const levelgen::CentrePoint end = levelgen::pointAt(*road, lap - 1e-6);
            EXPECT_NEAR(end.p.x, road->start.x, 1e-3);
            EXPECT_NEAR(end.p.y, road->start.y, 1e-3);
            // The heading may have gained whole turns by the end of the lap. The remainder folds
            // them away: an end of 450 against a start of 90 gives 0.
            EXPECT_NEAR(std::remainder(end.heading - road->startHeading, 360.0), 0.0, 1e-6);
            // The radius is measured at the centre line, so half the road width is added to the
            // smallest radius allowed at the inner edge.
            const double severe = road->width / 2 + levelgen::kInnerEdgeRadiusMin + params.severeSlack;
            int tight = 0;
            for (const levelgen::Segment& seg : road->segments) {
                EXPECT_GE(seg.radius == 0.0 ? 1e9 : seg.radius - road->width / 2, levelgen::kInnerEdgeRadiusMin - 1e-9);
                tight += seg.isArc() && std::abs(seg.radius - severe) < 1e-9 && std::abs(seg.turnDeg) >= 135;
            }
            EXPECT_GE(tight, 1);
        }
    }
}

TEST(ConvexPieces, CoverThePolygonExactlyWithCleanPieces)
{
    const std::vector<Polygon> shapes{
        {{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}},  // an L
        {{0, 0}, {100, 40}, {200, 0}, {160, 100}, {200, 200}, {100, 160}, {0, 200}, {40, 100}},  // a star
    };
    // And a smooth dented blob with many corners, like an island.
    Polygon blob;
    // One corner every 4 degrees, with a radius that swings between about 220 and 380 in three
    // waves, so the outline has three dents.
    for (int i = 0; i < 90; ++i) {
        const double a = 2 * 3.14159265358979 * i / 90;
        const double r = 300 + 80 * std::sin(3 * a);
        blob.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<Polygon> all = shapes;
    all.push_back(blob);
    for (const Polygon& shape : all) {
        const std::vector<Polygon> pieces = levelgen::convexPieces(shape);
        ASSERT_FALSE(pieces.empty());
        double area = 0;
        for (const Polygon& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(levels::isStrictlyConvex(piece));
            // A positive area fixes the winding of the pieces. The shape itself may be wound
            // either way, hence the absolute value in the comparison below.
            EXPECT_GT(levels::signedArea(piece), 0);
            area += levels::signedArea(piece);
        }
        // Pieces must add up to the whole: the L has 300 x 100 + 100 x 200 = 50000. The tolerance
        // scales with the area, so small and large shapes are held to the same relative precision.
        EXPECT_NEAR(area, std::abs(levels::signedArea(shape)), 1e-6 * std::abs(levels::signedArea(shape)));
        EXPECT_LT(pieces.size(), shape.size());  // joined, not left as triangles
    }
}

TEST(EdgePolyline, HugsTheCurveWithoutNarrowingTheRoad)
{
    levelgen::RoadLayout road;
    // Half the width is 130, so each edge must keep at least that distance from the centre line,
    // less 0.01 for rounding and sampling.
    road.width = 260;
    road.startHeading = 0;
    // A stadium: two straights and two half circles, one of them tight.
    road.segments = {{600, 0, 0}, {0, 220, 180}, {600, 0, 0}, {0, 220, 180}};
    // With samples 1.0 apart on a radius of 220, the chord between two of them leaves the arc by
    // about 1 / (8 x 220) = 0.0006, well within the 0.01 allowed below.
    const std::vector<levelgen::CentrePoint> centre = levelgen::sampleCentre(road, 1.0);
    auto distanceToCentre = [&](Vec2 p) {
        double best = 1e18;
        for (std::size_t i = 0; i < centre.size(); ++i) {
            // The modulo joins the last sample to the first, so points near the start of the lap
            // are measured against a closed line.
            best = std::min(best, levels::distancePointSegment(p, centre[i].p, centre[(i + 1) % centre.size()].p));
        }
        return best;
    };
    // The two sides fail in different ways. Around the outside of a bend, a side between two
    // points on the curve would cut into the road, so its corners must lie further out; on the
    // inside such a side already bows away from the road.
    for (const int side : {-1, 1}) {
        const std::vector<Vec2> edge = levelgen::edgePolyline(road, side);
        for (std::size_t i = 0; i < edge.size(); ++i) {
            // Corners and midpoints of every side: never inside the road,
            // never further out than the allowed deviation from the curve.
            for (const double f : {0.0, 0.25, 0.5, 0.75}) {
                const Vec2 p = edge[i] + (edge[(i + 1) % edge.size()] - edge[i]) * f;
                const double d = distanceToCentre(p);
                EXPECT_GE(d, road.width / 2 - 0.01) << "side " << side << " corner " << i;
                EXPECT_LE(d, road.width / 2 + levelgen::kEdgeSagitta + 0.01) << "side " << side << " corner " << i;
            }
        }
    }
}

}  // namespace
