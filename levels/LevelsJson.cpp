/*
 * Dumps the levels as one JSON array. allTracksJson walks the worlds and tracks, trackJson joins
 * the track data with the outlines, and fixtureJson writes a single fixture. A track that fails to
 * load still gets an entry, so the array keeps its length and order.
 */
#include "levels/LevelsJson.h"

#include "levels/LevelNames.h"
#include "levels/Outline.h"
#include "levels/TrackData.h"

namespace levels {

namespace {

nlohmann::json fixtureJson(const Fixture& fixture)
{
    nlohmann::json json{
        {"pe_fixture_id", fixture.pe_fixture_id},
        {"density", fixture.density},
        {"friction", fixture.friction},
        {"bounce", fixture.bounce},
        {"filter",
         {{"categoryBits", fixture.filter.categoryBits},
          {"maskBits", fixture.filter.maskBits},
          {"groupIndex", fixture.filter.groupIndex}}},
    };
    // An entry has either "radius" or "shape", never both, so the key tells a circle from a
    // polygon.
    if (fixture.radius) {
        json["radius"] = *fixture.radius;
    } else {
        json["shape"] = fixture.shape;
    }
    return json;
}

nlohmann::json trackJson(int world, int track)
{
    nlohmann::json json{{"world", world}, {"track", track}};
    const std::optional<TrackData> data = loadTrackData(world, track);
    const std::optional<OutlineModule> outlines = loadOutlineModule(world, track);
    // Tested before any data field is written, so an error entry is never half filled.
    if (!data || !outlines) {
        json["error"] = "level data missing or damaged";
        return json;
    }
    // This "Outlines" is the track data field; the lowercase "outlines" added last holds the
    // fixtures.
    json["Outlines"] = data->Outlines;
    json["CarX"] = data->CarX;
    json["CarY"] = data->CarY;
    json["CarR"] = data->CarR;
    json["PointX"] = data->PointX;
    json["PointY"] = data->PointY;
    json["NoPoint"] = data->NoPoint;
    json["Object"] = data->Object;
    json["ObjectX"] = data->ObjectX;
    json["ObjectY"] = data->ObjectY;
    json["NoObject"] = data->NoObject;
    // Made an object explicitly, so that a track without outlines prints {} and not null.
    nlohmann::json set = nlohmann::json::object();
    // Looping over a member of the returned set keeps that whole temporary alive until the loop
    // ends.
    for (const auto& [name, fixtures] : outlines->physicsData(1.0).data) {
        nlohmann::json list = nlohmann::json::array();
        for (const Fixture& fixture : fixtures) {
            list.push_back(fixtureJson(fixture));
        }
        set[name] = std::move(list);
    }
    json["outlines"] = std::move(set);
    return json;
}

}  // namespace

nlohmann::json allTracksJson()
{
    nlohmann::json all = nlohmann::json::array();
    for (int world = 1; world <= kWorldCount; ++world) {
        for (int track = 1; track <= kTrackCount; ++track) {
            all.push_back(trackJson(world, track));
        }
    }
    return all;
}

}  // namespace levels
