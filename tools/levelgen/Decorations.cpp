/*
 * Scatters a fixed number of decorations around a generated road. decorationCatalogue joins each
 * design with its measured size from the sprite sheet, and placeDecorations then lets one Placer
 * draw a kind by weight, propose spots at random and keep the first that fits. Ground features go
 * first, then boats, then objects until the count is met. Each accepted item stays put and
 * restricts the later ones, as nothing is moved or taken back. All randomness comes from the
 * caller's Random, so changing the order or number of draws changes the layout that follows.
 */
#include "tools/levelgen/Decorations.h"

#include "levels/ObjectSheet.h"
#include "levels/WorldTheme.h"
#include "tools/levelgen/TrackParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levelgen {

using levels::length;

// Radius of the circle through the rectangle's corners: halves of 30 and 40 give 50. Thin frames
// thus count as much wider than they look, and the spacing rules scale the radius down in most
// places.
double DecorationKind::radius() const { return std::hypot(halfWidth, halfHeight); }

DecorationCatalogue decorationCatalogue(int world)
{
    const std::optional<levels::ObjectSheet> sheet = levels::loadObjectSheet(world);
    const auto designs = decorationDesigns(world);
    // Designs and frames are matched by index alone, so with unequal counts no pairing can be
    // relied on and the catalogue stays empty.
    if (!sheet || sheet->sheet.frames.size() != designs.size()) {
        return {};
    }
    DecorationCatalogue catalogue;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const int frame = static_cast<int>(i) + 1;
        const levels::SheetFrame& f = sheet->sheet.frames[i];
        const double scale = levels::objectScale(world, frame).value_or(0.5);
        // The sprite is centred on its untrimmed picture; its visible part is
        // the trimmed rectangle, which may sit off centre.
        double halfW = f.width / 2.0;
        double halfH = f.height / 2.0;
        if (f.source) {
            const double cx = f.source->sourceWidth / 2.0;
            const double cy = f.source->sourceHeight / 2.0;
            // Takes the farther edge from the centre, so the half size covers the visible part on
            // both sides. In a source 100 wide, a trimmed part from 20 to 60 lies 30 left and 10
            // right of the centre, giving 30 rather than 20.
            halfW = std::max(std::abs(f.source->sourceX - cx), std::abs(f.source->sourceX + f.width - cx));
            halfH = std::max(std::abs(f.source->sourceY - cy), std::abs(f.source->sourceY + f.height - cy));
        }
        catalogue.push_back({frame, designs[i], halfW * scale, halfH * scale});
    }
    return catalogue;
}

// Signed depth inside the sea square: positive inside, negative outside. The point is turned back
// by the square's rotation, then measured against the nearest side. Beyond a corner the result is
// smaller in size than the true distance: 20 past one side and 50 past the other gives -50, not
// -53.9.
double SeaArea::depth(Vec2 p) const
{
    const double a = -rotation * std::numbers::pi / 180.0;
    const Vec2 d = p - centre;
    const Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    const double half = levels::kSeaSize / 2.0;
    return std::min(half - std::abs(local.x), half - std::abs(local.y));
}

namespace {

// The pointer refers to an entry of the caller's catalogue, which must stay alive and unchanged
// while placing.
struct Placed {
    const DecorationKind* kind;
    Vec2 at;
};

/// Distance from p to the road's centre line.
double roadDistance(const std::vector<CentrePoint>& centre, Vec2 p)
{
    // Measures to the nearest sample point, not to the line between samples, and compares squares
    // so that one root is enough.
    double best = 1e18;
    for (std::size_t i = 0; i < centre.size(); ++i) {
        const Vec2 d = centre[i].p - p;
        best = std::min(best, d.x * d.x + d.y * d.y);
    }
    return std::sqrt(best);
}

// Keeps what has been placed so far and how often each frame was used. It holds references to the
// catalogue, site and random source, so it must not outlive them.
class Placer {
public:
    Placer(const DecorationCatalogue& catalogue, const DecorationSite& site, Random& random)
        : m_catalogue(catalogue), m_site(site), m_random(random), m_centre(sampleCentre(site.road, 8.0))
    {
        for (const Vec2 p : site.inner) {
            m_islandMin = {std::min(m_islandMin.x, p.x), std::min(m_islandMin.y, p.y)};
            m_islandMax = {std::max(m_islandMax.x, p.x), std::max(m_islandMax.y, p.y)};
        }
    }

    /// Places one decoration of a kind drawn from those of a placement, and
    /// up to `room` - 1 companions beside it (sunbeds by an umbrella, smoke by
    /// a volcano). Returns how many it placed: 0 when none fits anywhere.
    int placeOne(Placement placement, int room)
    {
        // Up to 60 kinds with 60 spots each are tried. Drawing a new kind after a failed round
        // lets a smaller one succeed where a large one found no room.
        for (int attempt = 0; attempt < 60; ++attempt) {
            const DecorationKind* kind = pickKind(placement, nullptr);
            if (kind == nullptr) {
                return 0;
            }
            for (int spot = 0; spot < 60; ++spot) {
                const std::optional<Vec2> at = candidate(*kind);
                if (at && fits(*kind, *at, nullptr)) {
                    add(*kind, *at);
                    return 1 + placeCompanions(*kind, *at, room - 1);
                }
            }
        }
        return 0;
    }

    [[nodiscard]] bool hasLake() const
    {
        return std::any_of(m_placed.begin(), m_placed.end(),
                           [](const Placed& p) { return p.kind->design.art == Art::Lake; });
    }

    [[nodiscard]] const std::vector<Placed>& placed() const { return m_placed; }

private:
    void add(const DecorationKind& kind, Vec2 at)
    {
        m_placed.push_back({&kind, at});
        // Relies on pickKind having sized m_used, so a kind must come from there before it is
        // added.
        ++m_used[static_cast<std::size_t>(kind.frame - 1)];
    }

    /// Things that look right next to each other.
    static std::vector<Art> companionsOf(Art art)
    {
        switch (art) {
        case Art::Umbrella: return {Art::Sunbed, Art::Towel, Art::Chair};
        case Art::Lifeguard: return {Art::Lifebuoy, Art::Surfboard};
        case Art::Penguin:
        case Art::Igloo: return {Art::Penguin};
        case Art::Volcano: return {Art::Smoke};
        case Art::BigWheel:
        case Art::Tent: return {Art::Balloons, Art::Popcorn, Art::Lamp};
        case Art::House: return {Art::Snowman};
        case Art::Cactus: return {Art::Cactus};
        default: return {};
        }
    }

    int placeCompanions(const DecorationKind& parent, Vec2 at, int room)
    {
        const std::vector<Art> arts = companionsOf(parent.design.art);
        if (arts.empty() || room <= 0) {
            return 0;
        }
        int placed = 0;
        // The cap by room keeps the total from passing the requested count. Companions go through
        // add, not placeOne, so they bring no companions of their own.
        const int wanted = std::min(room, m_random.between(1, 2));
        for (int n = 0; n < wanted; ++n) {
            const DecorationKind* kind = pickKind(Placement::Object, &arts);
            if (kind == nullptr) {
                break;
            }
            for (int spot = 0; spot < 30; ++spot) {
                const double a = m_random.range(0.0, 2.0 * std::numbers::pi);
                // At least 0.75 of the summed radii lies above the 0.5 that fits asks for, so the
                // parent itself never blocks its companion.
                const double d = (parent.radius() + kind->radius()) * m_random.range(0.75, 1.05);
                const Vec2 p = at + Vec2{std::cos(a) * d, std::sin(a) * d};
                if (fits(*kind, p, &parent)) {
                    add(*kind, p);
                    ++placed;
                    break;
                }
            }
        }
        return placed;
    }

    // Weighted draw in two passes: the first sums the eligible weights, the second subtracts them
    // from a random value until it reaches zero. With weights 2.5, 1.2 and 0.3 a value of 3.0
    // falls to 0.5, then -0.7, and picks the second. Null means no kind is left under its cap.
    const DecorationKind* pickKind(Placement placement, const std::vector<Art>* arts)
    {
        m_used.resize(m_catalogue.size(), 0);
        auto eligible = [&](const DecorationKind& kind) {
            const bool artOk = arts == nullptr || std::find(arts->begin(), arts->end(), kind.design.art) != arts->end();
            return artOk && kind.design.placement == placement &&
                   m_used[static_cast<std::size_t>(kind.frame - 1)] < kind.design.maxPerTrack;
        };
        double total = 0.0;
        for (const DecorationKind& kind : m_catalogue) {
            if (eligible(kind)) {
                total += kind.design.weight;
            }
        }
        if (total <= 0.0) {
            return nullptr;
        }
        double pick = m_random.range(0.0, total);
        for (const DecorationKind& kind : m_catalogue) {
            if (eligible(kind)) {
                pick -= kind.design.weight;
                if (pick <= 0.0) {
                    return &kind;
                }
            }
        }
        return nullptr;
    }

    std::optional<Vec2> candidate(const DecorationKind& kind)
    {
        if (kind.design.placement == Placement::Water) {
            return waterSpot();
        }
        if (m_random.chance(0.4)) {
            // Somewhere on the island.
            const Vec2 p{m_random.range(m_islandMin.x, m_islandMax.x), m_random.range(m_islandMin.y, m_islandMax.y)};
            // A point in the bounding box but outside the island uses up one of the caller's
            // tries.
            return levels::pointInPolygon(m_site.inner, p) ? std::optional<Vec2>(p) : std::nullopt;
        }
        // Beside the road, within sight of a passing car.
        const CentrePoint& c = m_centre[static_cast<std::size_t>(m_random.between(0, static_cast<int>(m_centre.size()) - 1))];
        const double side = m_random.chance(0.5) ? 90.0 : -90.0;
        // Starts beyond the wall band beside this road point, but another stretch of road may pass
        // closer, so fits still checks the whole centre line.
        const double off = m_site.road.width / 2.0 + kWallBand + kind.radius() * 0.9 + m_random.range(0.0, 480.0);
        return c.p + levels::headingVector(c.heading + side) * off;
    }

    std::optional<Vec2> waterSpot()
    {
        if (m_site.sea) {
            const CentrePoint& c = m_centre[static_cast<std::size_t>(m_random.between(0, static_cast<int>(m_centre.size()) - 1))];
            const double side = m_random.chance(0.5) ? 90.0 : -90.0;
            const double off = m_site.road.width / 2.0 + m_random.range(250.0, 850.0);
            return c.p + levels::headingVector(c.heading + side) * off;
        }
        std::vector<const Placed*> lakes;
        for (const Placed& p : m_placed) {
            if (p.kind->design.art == Art::Lake) {
                lakes.push_back(&p);
            }
        }
        if (lakes.empty()) {
            return std::nullopt;
        }
        const Placed& lake = *lakes[static_cast<std::size_t>(m_random.between(0, static_cast<int>(lakes.size()) - 1))];
        const double a = m_random.range(0.0, 2.0 * std::numbers::pi);
        // The square root spreads points evenly over the ellipse instead of crowding its middle.
        // The 0.55 keeps boats off the shore, and nothing later checks that: fits accepts any
        // overlap of a boat with a ground feature.
        const double f = std::sqrt(m_random.unit()) * 0.55;
        return lake.at + Vec2{std::cos(a) * lake.kind->halfWidth * f, std::sin(a) * lake.kind->halfHeight * f};
    }

    /// True when a decoration may stand at `at`; a companion may stand
    /// closer to its parent than strangers may.
    bool fits(const DecorationKind& kind, Vec2 at, const DecorationKind* parent) const
    {
        const double r = kind.radius();
        if (at.x < kObjectMinX || at.x > kObjectMaxX || at.y < kObjectMinY || at.y > kObjectMaxY) {
            return false;
        }
        if (roadDistance(m_centre, at) < m_site.road.width / 2.0 + 12.0 + r * 0.9) {
            return false;
        }
        const Placement placement = kind.design.placement;
        if (m_site.sea) {
            // The border stroke straddles the square's edge: water begins half
            // a stroke outside it.
            const double depth = m_site.sea->depth(at) + levels::kSeaStrokeWidth / 2.0;
            // Boats need the water to reach 40 past their radius, everything else must lie wholly
            // outside it. With r = 50 a boat needs a depth of 90 or more, a palm -50 or less.
            if (placement == Placement::Water ? depth < 40.0 + r : depth > -r) {
                return false;
            }
        }
        for (const Placed& other : m_placed) {
            const double d = length(other.at - at);
            const double ro = other.kind->radius();
            const Placement op = other.kind->design.placement;
            double need = 0.0;
            if (placement == Placement::Ground && op == Placement::Ground) {
                need = (r + ro) * 0.95;
            } else if (placement == Placement::Water && op == Placement::Ground) {
                need = 0.0;  // boats float on the lakes
            } else if (placement == Placement::Ground || op == Placement::Ground) {
                // The ground feature gets 0.95 and the other 0.8, whichever came first: radii of
                // 200 and 50 need 190 + 40 = 230.
                need = placement == Placement::Ground ? r * 0.95 + ro * 0.8 : ro * 0.95 + r * 0.8;
            } else {
                need = (r + ro) * (parent != nullptr ? 0.5 : 0.72);
            }
            if (d < need) {
                return false;
            }
        }
        return true;
    }

    const DecorationCatalogue& m_catalogue;
    const DecorationSite& m_site;
    Random& m_random;
    std::vector<CentrePoint> m_centre;
    std::vector<int> m_used;
    std::vector<Placed> m_placed;
    // Starts inverted, so the first outline point sets both corners.
    Vec2 m_islandMin{1e18, 1e18};
    Vec2 m_islandMax{-1e18, -1e18};
};

}  // namespace

std::optional<std::vector<PlacedDecoration>> placeDecorations(const DecorationCatalogue& catalogue, int count,
                                                              const DecorationSite& site, Random& random)
{
    Placer placer(catalogue, site, random);
    const bool hasGround = std::any_of(catalogue.begin(), catalogue.end(),
                                       [](const DecorationKind& k) { return k.design.placement == Placement::Ground; });
    const bool hasWater = std::any_of(catalogue.begin(), catalogue.end(),
                                      [](const DecorationKind& k) { return k.design.placement == Placement::Water; });
    // One ground feature per 14 decorations, kept within 1 to 6: a count of 5 gives 1, 60 gives 4,
    // 100 gives 6. One that finds no spot is skipped, and objects make up the number.
    const int ground = hasGround ? std::clamp(count / 14, 1, 6) : 0;
    int placed = 0;
    for (int i = 0; i < ground && placed < count; ++i) {
        placed += placer.placeOne(Placement::Ground, 1);
    }
    int water = 0;
    // Asked only after the ground pass, since hasLake looks at what was really placed.
    if (hasWater && (site.sea || placer.hasLake())) {
        water = site.sea ? std::max(2, count / 10) : random.between(1, 3);
    }
    for (int i = 0; i < water && placed < count; ++i) {
        placed += placer.placeOne(Placement::Water, 1);
    }
    while (placed < count) {
        const int added = placer.placeOne(Placement::Object, count - placed);
        if (added == 0) {
            // Ground and water may fall short, but here nothing is left to fill the gap, so the
            // caller gets no partial list.
            return std::nullopt;
        }
        placed += added;
    }
    // Drawing order: ground features at the bottom, then boats, then the rest.
    std::vector<Placed> ordered = placer.placed();
    // Stable, so items of one rank keep their placing order and smoke stays after its volcano.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Placed& a, const Placed& b) {
        auto rank = [](Placement p) { return p == Placement::Ground ? 0 : p == Placement::Water ? 1 : 2; };
        return rank(a.kind->design.placement) < rank(b.kind->design.placement);
    });
    std::vector<PlacedDecoration> out;
    for (const Placed& p : ordered) {
        out.push_back({p.kind->frame, static_cast<int>(std::lround(p.at.x)), static_cast<int>(std::lround(p.at.y))});
    }
    return out;
}

}  // namespace levelgen
