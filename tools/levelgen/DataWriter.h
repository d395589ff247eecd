#pragma once

#include "tools/levelgen/TrackGenerator.h"

#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// The committed level data files, written so that a change to one track
// shows as a small diff: one field or one fixture a line.

/// "track" + T + "data.json": the track data module.
[[nodiscard]] std::string trackDataFile(const levels::TrackData& data);
/// "track" + T + ".json": the outline module, one fixture a line.
[[nodiscard]] std::string outlineFile(const StoredOutlines& outlines);
/// "track" + T + "road.json": the road the track was made from.
[[nodiscard]] std::string roadFile(const GeneratedTrack& track);
/// "sea.json" of world 3: one row per track.
[[nodiscard]] std::string seaFile(const std::vector<GeneratedTrack>& worldTracks);

/// Writes text to path (folders made as needed); false with a message on stderr on failure.
bool writeTextFile(const std::filesystem::path& path, const std::string& text);

/// Shortest text of a number that reads back the same ("12.5", "-3", "0.25").
[[nodiscard]] std::string numberText(double value);

}  // namespace levelgen
