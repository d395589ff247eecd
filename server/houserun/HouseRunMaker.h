#pragma once

#include <string>
#include <vector>

namespace server {

/// What the house run maker needs of a track: where the car starts (grid
/// slot 1), the middle of the start line and the checkpoint points of a lap.
struct TrackLine {
    double startX = 0;
    double startY = 0;
    double lineX = 0;
    double lineY = 0;
    std::vector<double> pointX;
    std::vector<double> pointY;
};

/// A run made for a track: its time in hundredths and its run text.
struct HouseRun {
    int hundredths = 0;
    std::string text;
};

/// Drives the checkpoint line for two laps (start line, the points, the
/// start line, the points, the start line) with the car's straight-line
/// acceleration under full throttle, sampled as the game records: one
/// sample a frame for 49 frames, then one every fourth frame.
[[nodiscard]] HouseRun makeHouseRun(const TrackLine& line);

}  // namespace server
