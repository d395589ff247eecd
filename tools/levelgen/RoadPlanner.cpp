#include "tools/levelgen/RoadPlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace levelgen {

using levels::headingVector;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMinBend = 35.0;         ///< smallest bend, degrees
constexpr double kMinCounterBend = 30.0;
constexpr double kMaxBend = 195.0;
constexpr double kShortStraight = 25.0;   ///< a straight is either none or at least this long
constexpr double kMaxRadius = 720.0;

/// Splits total into n parts of at least least each, drawn at random.
std::vector<double> splitTurn(Random& random, int n, double total, double least, bool allowHairpin)
{
    std::vector<double> weights(static_cast<std::size_t>(n));
    for (double& w : weights) {
        w = random.range(0.55, 1.45);
    }
    if (allowHairpin && n > 1 && random.chance(0.6)) {
        weights[static_cast<std::size_t>(random.between(0, n - 1))] *= 2.6;
    }
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> parts;
    for (const double w : weights) {
        parts.push_back(least + (total - least * n) * w / sum);
    }
    return parts;
}

/// Degrees folded into [0, 360).
double wrap360(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

}  // namespace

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
        if (det < 1e-6) {
            return std::nullopt;
        }
        const Vec2 lambda{(m11 * rest.x - m01 * rest.y) / det, (m00 * rest.y - m01 * rest.x) / det};
        std::size_t worst = n;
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

std::optional<RoadLayout> planRoad(const TrackParams& params, Random& random)
{
    RoadLayout road;
    road.width = std::round(random.range(params.widthLo, params.widthHi));
    road.startHeading = params.carR == 0 ? 0.0 : 90.0 - kRightTilt;
    const double radiusLo = std::max(params.radiusLo, road.width / 2.0 + kInnerEdgeRadiusMin);
    if (radiusLo > params.radiusHi) {
        return std::nullopt;
    }
    const int direction = random.chance(0.5) ? 1 : -1;

    // Bends: the lap turns once round, plus whatever the counter-bends take back.
    const int counter = params.counterArcs;
    const int forward = params.arcs - counter;
    const double counterTurn = counter > 0 ? random.range(params.counterTurnLo, params.counterTurnHi) : 0.0;
    const bool hairpins = params.track >= 5;
    std::vector<double> turns = splitTurn(random, forward, 360.0 + counterTurn, kMinBend, hairpins);
    if (counter > 0) {
        for (const double t : splitTurn(random, counter, counterTurn, kMinCounterBend, false)) {
            turns.push_back(-t);
        }
    }
    if (std::any_of(turns.begin(), turns.end(), [](double t) { return std::abs(t) > kMaxBend; })) {
        return std::nullopt;
    }
    // Order them: the bends either side of the start straight turn with the
    // lap, and no two counter-bends follow each other.
    bool ordered = false;
    for (int attempt = 0; attempt < 40 && !ordered; ++attempt) {
        for (std::size_t i = turns.size() - 1; i > 0; --i) {
            std::swap(turns[i], turns[static_cast<std::size_t>(random.between(0, static_cast<int>(i)))]);
        }
        ordered = turns.front() > 0 && turns.back() > 0;
        for (std::size_t i = 0; i + 1 < turns.size() && ordered; ++i) {
            ordered = !(turns[i] < 0 && turns[i + 1] < 0);
        }
    }
    if (!ordered) {
        return std::nullopt;
    }

    std::vector<double> radii;
    for (const double t : turns) {
        // Hairpins and counter-bends are tighter.
        const double u = std::abs(t) > 120 || t < 0 ? random.range(0.0, 0.45) : random.range(0.0, 1.0);
        // Leave room to scale the road down once the loop is closed.
        const double lo = std::min(radiusLo * 1.12, params.radiusHi);
        radii.push_back(lo + (params.radiusHi - lo) * u);
    }
    // Closing the loop usually adds to the straights: aim below the range.
    const double lapTarget = random.range(params.lapLo - 300.0, params.lapHi - 250.0);
    auto arcLength = [&] {
        double sum = 0;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            sum += radii[i] * std::abs(turns[i]) * kDegToRad;
        }
        return sum;
    };
    // Leave the straights room: shrink the bends if they would eat the lap.
    const double straightsWanted = kStartStraightMin + 150.0 * params.straightWeight;
    if (arcLength() > lapTarget - straightsWanted) {
        const double shrink = (lapTarget - straightsWanted) / arcLength();
        for (double& r : radii) {
            r = std::max(radiusLo, r * shrink);
        }
    }
    const double budget = lapTarget - arcLength();
    if (budget < kStartStraightMin) {
        return std::nullopt;
    }

    // Headings of the straights, and how far the bends alone carry the loop.
    const std::size_t n = turns.size();
    std::vector<Vec2> directions;
    Vec2 bendsMove;
    double heading = road.startHeading;
    for (std::size_t i = 0; i < n; ++i) {
        directions.push_back(headingVector(heading));
        const double turn = direction * turns[i];
        const double chord = 2.0 * radii[i] * std::sin(std::abs(turn) / 2.0 * kDegToRad);
        bendsMove = bendsMove + headingVector(heading + turn / 2.0) * chord;
        heading += turn;
    }
    std::vector<double> weights{2.2};
    for (std::size_t i = 1; i < n; ++i) {
        const bool none = params.track >= 4 && random.chance(0.2);
        weights.push_back(none ? 0.0 : random.range(0.2, 1.6) * params.straightWeight);
    }
    const double weightSum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> nominal;
    std::vector<double> minimum{kStartStraightMin};
    for (std::size_t i = 0; i < n; ++i) {
        nominal.push_back(budget * weights[i] / weightSum);
        if (i > 0) {
            minimum.push_back(0.0);
        }
    }
    const auto lengths = solveClosure(directions, nominal, minimum, Vec2{} - bendsMove);
    if (!lengths) {
        return std::nullopt;
    }
    heading = road.startHeading;
    for (std::size_t i = 0; i < n; ++i) {
        const double len = (*lengths)[i];
        if (len > 1e-6 && len < kShortStraight) {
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
        road.segments.push_back({0.0, radii[i], direction * turns[i]});
        heading += direction * turns[i];
    }
    if (road.segments.empty() || road.segments.front().isArc()) {
        return std::nullopt;
    }
    // Closing the loop moved the straights; scale the whole road (which keeps
    // it closed) back into the lap range if the bends stay wide enough.
    const double lap = road.lapLength();
    const double scale = std::clamp(lap, params.lapLo, params.lapHi) / lap;
    for (Segment& seg : road.segments) {
        seg.length *= scale;
        seg.radius *= scale;
        if (seg.isArc() && (seg.radius < radiusLo || seg.radius > kMaxRadius)) {
            return std::nullopt;
        }
        if (!seg.isArc() && seg.length < kShortStraight) {
            return std::nullopt;
        }
    }
    if (road.segments.front().length < kStartStraightMin) {
        return std::nullopt;
    }
    return road;
}

}  // namespace levelgen
