/*
 * Turns stored wall outlines into fixture sets. loadOutlineModule has parseOutlines check a
 * track's JSON, keeps the result in a static cache and hands out OutlineModule objects that share
 * it. physicsData copies that shared data into a new OutlineSet, so a caller can change its set
 * without touching the cache.
 */
#include "levels/Outline.h"

#include "levels/LevelNames.h"
#include "levels/detail/JsonRead.h"
#include "levels/detail/TrackCache.h"

namespace levels {

const FixtureList* OutlineSet::get(std::string_view name) const
{
    const auto it = data.find(std::string(name));
    return it == data.end() ? nullptr : &it->second;
}

std::optional<std::string> OutlineSet::getFixtureId(std::string_view name, int index) const
{
    const FixtureList* fixtures = get(name);
    // The null test must come first, since the size is read through the pointer. Index 1 means
    // element 0; zero, negative numbers and numbers past the size give nullopt.
    if (fixtures == nullptr || index < 1 || index > static_cast<int>(fixtures->size())) {
        return std::nullopt;
    }
    return (*fixtures)[static_cast<std::size_t>(index - 1)].pe_fixture_id;
}

// outlines must not be null: physicsData and outlineCount use it unchecked, and loadOutlineModule
// tests it before constructing.
OutlineModule::OutlineModule(std::shared_ptr<const std::vector<StoredOutline>> outlines)
    : m_outlines(std::move(outlines))
{
}

OutlineSet OutlineModule::physicsData(double scale) const
{
    OutlineSet set;
    for (const StoredOutline& outline : *m_outlines) {
        // Creates the entry at once, so an outline without fixtures still appears in the set with
        // an empty list.
        FixtureList& fixtures = set.data[outline.name];
        fixtures.reserve(outline.fixtures.size());
        for (const StoredFixture& stored : outline.fixtures) {
            // Storage supplies only the shape or the radius; id, density, friction, bounce and
            // filter keep the defaults of Fixture.
            Fixture fixture;
            fixture.shape.reserve(stored.shape.size());
            for (const double v : stored.shape) {
                // Scales about the origin: at scale 3 a stored corner (10, -20) becomes (30, -60).
                fixture.shape.push_back(v * scale);
            }
            if (stored.radius) {
                fixture.radius = *stored.radius * scale;
            }
            fixtures.push_back(std::move(fixture));
        }
    }
    return set;
}

namespace {

// File form: {"outline1": [fixture, ...], ...} where a fixture is either the
// flat corner list [x1, y1, x2, y2, ...] or {"radius": r}.
std::optional<std::vector<OutlineModule::StoredOutline>> parseOutlines(const nlohmann::json& json)
{
    if (!json.is_object()) {
        return std::nullopt;
    }
    std::vector<OutlineModule::StoredOutline> outlines;
    for (const auto& [name, fixtures] : json.items()) {
        if (!fixtures.is_array()) {
            return std::nullopt;
        }
        OutlineModule::StoredOutline outline{name, {}};
        for (const nlohmann::json& item : fixtures) {
            OutlineModule::StoredFixture fixture;
            if (item.is_array()) {
                auto shape = detail::readNumberList(item);
                // Six numbers are the three corners of the smallest polygon, and an even count
                // keeps x and y paired, so a list of 7 is refused.
                if (!shape || shape->size() < 6 || shape->size() % 2 != 0) {
                    return std::nullopt;
                }
                fixture.shape = std::move(*shape);
            } else {
                // An item that is not an array is taken for a circle and must have a radius.
                fixture.radius = detail::readNumber(item, "radius");
                if (!fixture.radius) {
                    return std::nullopt;
                }
            }
            outline.fixtures.push_back(std::move(fixture));
        }
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

}  // namespace

std::optional<OutlineModule> loadOutlineModule(int world, int track)
{
    using Outlines = std::vector<OutlineModule::StoredOutline>;
    static detail::TrackCache<std::shared_ptr<const Outlines>> cache;
    // Comes before the cache lookup, so the cache is only asked for worlds and tracks in range.
    if (!validTrack(world, track)) {
        return std::nullopt;
    }
    // The loader works from its own w and t and returns a null pointer when the file is absent or
    // malformed, which becomes nullopt below.
    const auto& stored = cache.get(world, track, [](int w, int t) -> std::shared_ptr<const Outlines> {
        const auto json = detail::parseEmbedded(worldFolder(w) + "/" + outlineModuleName(t) + ".json");
        if (!json) {
            return nullptr;
        }
        auto outlines = parseOutlines(*json);
        return outlines ? std::make_shared<const Outlines>(std::move(*outlines)) : nullptr;
    });
    if (!stored) {
        return std::nullopt;
    }
    return OutlineModule(stored);
}

}  // namespace levels
