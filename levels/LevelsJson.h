#pragma once

#include <nlohmann/json.hpp>

namespace levels {

/// Every track as `skidlark levels --json` prints it: a JSON array of 45
/// objects, world by world and track by track, each with "world", "track",
/// every field of the track data module under its own name and "outlines",
/// the unscaled outline set (`data` of physicsData(1)): outline name -> list of
/// fixtures with pe_fixture_id, density, friction, bounce, filter and shape.
/// A track whose data cannot be loaded is an object with "world", "track" and
/// "error" instead.
[[nodiscard]] nlohmann::json allTracksJson();

}  // namespace levels
