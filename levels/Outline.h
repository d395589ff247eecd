#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

/// Collision filter stored with every wall fixture.
struct FixtureFilter {
    int categoryBits = 1;
    int maskBits = 65535;
    int groupIndex = 0;
    friend bool operator==(const FixtureFilter&, const FixtureFilter&) = default;
};

/// One fixture of a wall outline: a convex polygon of 3 to 8 corners given as
/// the flat list x1, y1, x2, y2 ..., or a circle of `radius` (no shipped
/// outline has one).
struct Fixture {
    std::string pe_fixture_id;  ///< empty in every track
    double density = 2.0;
    double friction = 0.0;
    double bounce = 0.0;
    FixtureFilter filter;
    std::vector<double> shape;
    std::optional<double> radius;
    friend bool operator==(const Fixture&, const Fixture&) = default;
};

/// The fixtures of one outline, in the form a body with several fixtures takes.
using FixtureList = std::vector<Fixture>;

/// What physicsData returns: the outlines by name ("outline1", "outline2" ...).
struct OutlineSet {
    std::map<std::string, FixtureList> data;

    /// The fixture list of an outline; nullptr for an unknown name.
    [[nodiscard]] const FixtureList* get(std::string_view name) const;
    /// The pe_fixture_id of the index-th fixture (1-based) of an outline;
    /// nullopt for an unknown name or index.
    [[nodiscard]] std::optional<std::string> getFixtureId(std::string_view name, int index) const;
};

/// A track's outline module, "track" + T of folder "world" + W: its walls.
/// Made by loadOutlineModule; cheap to copy (the stored outlines are shared
/// and never change).
class OutlineModule {
public:
    struct StoredFixture {
        std::vector<double> shape;
        std::optional<double> radius;
    };
    struct StoredOutline {
        std::string name;
        std::vector<StoredFixture> fixtures;
    };

    explicit OutlineModule(std::shared_ptr<const std::vector<StoredOutline>> outlines);

    /// Builds a fresh outline set with every shape coordinate and radius
    /// multiplied by scale. Stored coordinates are unscaled (within
    /// -500.5..499.5, relative to the wall body); the race asks for scale 3 and
    /// puts the wall bodies at (160, 240).
    [[nodiscard]] OutlineSet physicsData(double scale = 1.0) const;

    /// Number of outlines the module holds.
    [[nodiscard]] int outlineCount() const { return static_cast<int>(m_outlines->size()); }

private:
    std::shared_ptr<const std::vector<StoredOutline>> m_outlines;
};

/// Loads the outline module of world 1..5, track 1..9; nullopt for any other
/// numbers or damaged data. Parsed once per track, then shared.
[[nodiscard]] std::optional<OutlineModule> loadOutlineModule(int world, int track);

}  // namespace levels
