#pragma once

#include <optional>
#include <vector>

namespace levels {

/// A track's data module, "track" + T + "data" of folder "world" + W: the start
/// grid, the checkpoint points in driving order and the decorations. World
/// coordinates: x right, y down; the track picture is centred on (160, 240).
/// Field names are the game's own.
struct TrackData {
    int Outlines = 0;           ///< wall bodies "outline1".."outline" + Outlines (2..6)
    int CarX = 0;               ///< centre of the start grid
    int CarY = 0;
    int CarR = 0;               ///< start heading: 0 the cars face up, 90 right
    std::vector<int> PointX;    ///< checkpoint points in driving order; point 1
    std::vector<int> PointY;    ///< is the first target after the start
    int NoPoint = 0;            ///< number of checkpoint points (13..28)
    std::vector<int> Object;    ///< frame number (1-based) of each decoration
    std::vector<int> ObjectX;   ///< centre of each decoration
    std::vector<int> ObjectY;
    int NoObject = 0;           ///< number of decorations (25..114)

    friend bool operator==(const TrackData&, const TrackData&) = default;
};

/// Loads the track data module of world 1..5, track 1..9. nullopt for any
/// other numbers, or if the compiled-in data is damaged (the level data tests
/// rule that out for the shipped tracks).
[[nodiscard]] std::optional<TrackData> loadTrackData(int world, int track);

}  // namespace levels
