#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace server {

/// A recorded run read from its text: sample positions and the finish velocity.
struct ParsedRun {
    std::vector<int> xs;
    std::vector<int> ys;
    int velocityX = 0;
    int velocityY = 0;
};

/// Reads "x1,x2,...,xy1,y2,...,xvx,vy": every coordinate followed by ",",
/// sections cut by "x", whole decimal numbers. Nothing for any other text.
[[nodiscard]] bool parseRun(std::string_view text, ParsedRun& out);

/// How many samples the game records in a race of `frames` frames: one a
/// frame for the first 49, then one every fourth frame.
[[nodiscard]] int samplesForFrames(int frames);

/// The frames a race time of `hundredths` took: the timer adds 5 hundredths
/// every 3 frames.
[[nodiscard]] int framesForTime(int hundredths);

/// Why an upload was refused; empty when the run may be stored.
[[nodiscard]] std::string checkRun(std::string_view text, int hundredths);

/// Limits of the check, from the car's physics: terminal speed is about 900
/// units/s, 1125 with a boost; the stuck rescue may move the car to a
/// checkpoint after 4 s on a wall.
struct RunLimits {
    static constexpr double kMaxUnitsPerFrame = 25.0;  // 1500 units/s
    static constexpr int kRescueFrames = 240;
    static constexpr int kSampleSlack = 2;
    static constexpr int kMinX = -1340, kMaxX = 1660, kMinY = -1260, kMaxY = 1740;
    static constexpr int kMaxVelocity = 2000;
    static constexpr int kMaxFrames = 60 * 600;  // a ten-minute race is no race
};

}  // namespace server
