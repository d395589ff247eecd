/*
 * Draws a random closed road from a recipe of legs, each a straight followed by a corner. The
 * corners are varied and fixed first; the straights are then solved to undo the distance the
 * corners carry the road, and rescaled towards the wanted lap. A draw that breaks a limit is given
 * up rather than repaired. The random draws happen in a fixed order, so adding or moving one
 * changes the road a seed gives.
 */
#include "tools/levelgen/RoadPlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace levelgen {

using levels::headingVector;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kShortStraight = 25.0;   ///< a straight is either none or at least this long
constexpr double kLongStraight = 950.0;   ///< longer adds nothing: the car is at full speed by then
constexpr double kTurnJitter = 6.0;       ///< degrees a gentle corner may vary by

/// Degrees folded into [0, 360).
double wrap360(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

}  // namespace

// Spreads the closing error over the straights by least squares, then pins the one furthest below
// its minimum and solves again. A pinned straight is never freed, so the rounds are bounded by the
// number of straights. The three spans must have the same length.
std::optional<std::vector<double>> solveClosure(std::span<const Vec2> directions, std::span<const double> nominal,
                                                std::span<const double> minimum, Vec2 gap)
{
    const std::size_t n = directions.size();
    std::vector<bool> fixed(n, false);
    std::vector<double> lengths(nominal.begin(), nominal.end());
    for (std::size_t round = 0; round <= n; ++round) {
        // Change only the free straights, by u_i . lambda each, so that the
        // sum of all straights covers the gap.
        double m00 = 0, m01 = 0, m11 = 0;
        Vec2 rest = gap;
        for (std::size_t i = 0; i < n; ++i) {
            const double len = fixed[i] ? minimum[i] : nominal[i];
            rest = rest - directions[i] * len;
            if (!fixed[i]) {
                m00 += directions[i].x * directions[i].x;
                m01 += directions[i].x * directions[i].y;
                m11 += directions[i].y * directions[i].y;
            }
        }
        const double det = m00 * m11 - m01 * m01;
        // The free straights must cover two directions. When they are all parallel, or none is
        // left, the determinant vanishes and the equations have no unique solution.
        if (det < 1e-6) {
            return std::nullopt;
        }
        // Solves the 2x2 system for lambda. For a box with straights right 100, down 100, left 80
        // and up 100 and no gap, rest is (-20, 0) and lambda (-10, 0), so right and left both
        // become 90.
        const Vec2 lambda{(m11 * rest.x - m01 * rest.y) / det, (m00 * rest.y - m01 * rest.x) / det};
        std::size_t worst = n;
        // Shortfalls below this tolerance are rounding noise and pin nothing.
        double worstShort = -1e-9;
        for (std::size_t i = 0; i < n; ++i) {
            lengths[i] = fixed[i] ? minimum[i] : nominal[i] + levels::dot(directions[i], lambda);
            if (!fixed[i] && lengths[i] - minimum[i] < worstShort) {
                worstShort = lengths[i] - minimum[i];
                worst = i;
            }
        }
        if (worst == n) {
            return lengths;
        }
        fixed[worst] = true;
    }
    return std::nullopt;
}

std::optional<RoadLayout> planRoad(const TrackParams& params, int direction, Random& random)
{
    const std::span<const Leg> legs = recipe(params.character);
    if (legs.empty() || legs.front().straight < kStartStraightMin) {
        return std::nullopt;
    }
    RoadLayout road;
    road.width = params.width;
    road.startHeading = params.carR == 0 ? 0.0 : 90.0 - kRightTilt;
    // Centre-line radius whose inner edge, half a width further in, still has the minimum radius
    // plus the track's slack.
    const double severeRadius = road.width / 2.0 + kInnerEdgeRadiusMin + params.severeSlack;

    // The corners, the gentle ones a little varied; whatever that adds to
    // or takes from a full turn is spread back over them.
    std::vector<double> turns;
    std::vector<double> radii;
    double flexible = 0.0;
    for (const Leg& leg : legs) {
        // Radius 0 in the recipe marks a severe corner: it keeps its exact angle, takes
        // severeRadius and uses no random draws.
        const bool severe = leg.radius == 0.0;
        turns.push_back(severe ? leg.turnDeg : leg.turnDeg + random.range(-kTurnJitter, kTurnJitter));
        radii.push_back(severe ? severeRadius : leg.radius * random.range(0.92, 1.08));
        flexible += severe ? 0.0 : std::abs(turns.back());
    }
    const double total = std::accumulate(turns.begin(), turns.end(), 0.0);
    for (std::size_t i = 0; i < legs.size() && flexible > 0; ++i) {
        if (legs[i].radius != 0.0) {
            // Shares go by size: if the turns add up to 350 and the gentle ones to 200, a 40
            // degree corner gains 10 * 40 / 200 = 2 degrees. A corner of -40 would become -38.
            turns[i] += (360.0 - total) * std::abs(turns[i]) / flexible;
        }
    }
    // Fails when there is no gentle corner to take up the difference.
    if (std::abs(std::accumulate(turns.begin(), turns.end(), 0.0) - 360.0) > 1e-6) {
        return std::nullopt;
    }

    // Headings of the straights, and how far the corners alone carry the loop.
    std::vector<Vec2> directions;
    std::vector<double> nominal;
    std::vector<double> minimum;
    std::vector<std::size_t> straightLeg;
    Vec2 bendsMove;
    double arcs = 0.0;
    double heading = road.startHeading;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        // A joined leg has no straight of its own; its corner follows the previous corner
        // directly, and straightLeg records which legs the solved lengths belong to.
        if (legs[i].straight != kJoinedStraight) {
            directions.push_back(headingVector(heading));
            nominal.push_back(legs[i].straight * random.range(0.8, 1.2));
            minimum.push_back(legs[i].minStraight);
            straightLeg.push_back(i);
        }
        const double turn = direction * turns[i];
        // A bend moves the road by its chord, along the heading halfway through the turn: radius
        // 100 over 90 degrees moves it 141.4.
        const double chord = 2.0 * radii[i] * std::sin(std::abs(turn) / 2.0 * kDegToRad);
        bendsMove = bendsMove + headingVector(heading + turn / 2.0) * chord;
        arcs += radii[i] * std::abs(turn) * kDegToRad;
        heading += turn;
    }
    // Scale the straights until the closed loop is as long as the track's lap.
    const double lapTarget = params.lap + random.range(-60.0, 60.0);
    std::optional<std::vector<double>> lengths;
    double scale = 1.0;
    // Closing the loop and the minimum lengths shift the total, so the scale is corrected over
    // several rounds. What is still off after six is accepted here and left to the lap limits at
    // the end.
    for (int round = 0; round < 6; ++round) {
        std::vector<double> scaled;
        for (const double len : nominal) {
            scaled.push_back(len * scale);
        }
        // The straights together have to undo the movement of the bends, hence the negated gap.
        lengths = solveClosure(directions, scaled, minimum, Vec2{} - bendsMove);
        if (!lengths) {
            return std::nullopt;
        }
        const double straights = std::accumulate(lengths->begin(), lengths->end(), 0.0);
        const double nominalSum = std::accumulate(scaled.begin(), scaled.end(), 0.0);
        const double want = lapTarget - arcs;
        // want is not positive when the corners alone use up the lap; no scaling could help, so
        // this round's lengths stand.
        if (want <= 0.0 || std::abs(straights - want) < 5.0) {
            break;
        }
        // With a nominal sum of 2000, 2100 solved and 1900 wanted, the factor is 0.9. The floor of
        // 0.2 keeps the scale positive.
        scale *= std::max(0.2, 1.0 + (want - straights) / nominalSum);
    }

    heading = road.startHeading;
    std::size_t k = 0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (k < straightLeg.size() && straightLeg[k] == i) {
            const double len = (*lengths)[k++];
            // A straight solved down to nothing is allowed and left out below, which joins its two
            // corners.
            if (len > 1e-6 && (len < kShortStraight || len > kLongStraight)) {
                return std::nullopt;
            }
            // A straight pointing right makes the steering's heading wrap round.
            const double offRight = std::abs(wrap360(heading) - 90.0);
            if (len > 1e-6 && offRight < kPlusXKeepOut) {
                return std::nullopt;
            }
            if (len > 1e-6) {
                road.segments.push_back({len, 0.0, 0.0});
            }
        }
        road.segments.push_back({0.0, radii[i], direction * turns[i]});
        heading += direction * turns[i];
    }
    // The solver may have shortened the first straight or removed it, so the recipe's check is
    // repeated on the result.
    if (road.segments.empty() || road.segments.front().isArc() || road.segments.front().length < kStartStraightMin) {
        return std::nullopt;
    }
    const double lap = road.lapLength();
    if (lap < kLapMin || lap > kLapMax) {
        return std::nullopt;
    }
    return road;
}

}  // namespace levelgen
