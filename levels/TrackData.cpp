/*
 * Builds a TrackData from one embedded JSON module, all or nothing. Each key is read into its own
 * optional, and the struct is made only when every key was readable and the lists agree in length
 * with each other and with the stored counts.
 */
#include "levels/TrackData.h"

#include "levels/LevelNames.h"
#include "levels/detail/JsonRead.h"

namespace levels {

std::optional<TrackData> loadTrackData(int world, int track)
{
    if (!validTrack(world, track)) {
        return std::nullopt;
    }
    const auto json = detail::parseEmbedded(worldFolder(world) + "/" + trackDataModuleName(track) + ".json");
    if (!json) {
        return std::nullopt;
    }
    using detail::readInt;
    using detail::readIntList;
    auto outlines = readInt(*json, "Outlines");
    auto carX = readInt(*json, "CarX");
    auto carY = readInt(*json, "CarY");
    auto carR = readInt(*json, "CarR");
    auto pointX = readIntList(*json, "PointX");
    auto pointY = readIntList(*json, "PointY");
    auto noPoint = readInt(*json, "NoPoint");
    auto object = readIntList(*json, "Object");
    auto objectX = readIntList(*json, "ObjectX");
    auto objectY = readIntList(*json, "ObjectY");
    auto noObject = readInt(*json, "NoObject");
    // This test must stay ahead of the dereferences below, which are undefined on an empty
    // optional.
    if (!outlines || !carX || !carY || !carR || !pointX || !pointY || !noPoint || !object || !objectX ||
        !objectY || !noObject) {
        return std::nullopt;
    }
    // The race indexes these lists by each other's lengths.
    const bool consistent = pointX->size() == pointY->size() && static_cast<int>(pointX->size()) == *noPoint &&
                            object->size() == objectX->size() && object->size() == objectY->size() &&
                            static_cast<int>(object->size()) == *noObject;
    // With 13 entries in PointX and PointY but a NoPoint of 14, the module is refused.
    if (!consistent) {
        return std::nullopt;
    }
    // Values are matched to fields by position, so this order must follow the declaration order in
    // TrackData; swapped ints would still compile.
    return TrackData{*outlines,         *carX,           *carY,          *carR,
                     std::move(*pointX), std::move(*pointY), *noPoint,     std::move(*object),
                     std::move(*objectX), std::move(*objectY), *noObject};
}

}  // namespace levels
