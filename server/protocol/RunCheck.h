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

/// The pool whose races may boost: the nitro pool, game mode "".
[[nodiscard]] constexpr bool poolBoosts(int pool) { return pool == 0; }

/// Why an upload was refused; empty when the run may be stored. `boosts`:
/// the run comes from a pool whose races may fire nitro boosts.
[[nodiscard]] std::string checkRun(std::string_view text, int hundredths, bool boosts);

/// Limits of the check that are not the car's (those are race/RunBounds.h).
struct RunLimits {
    static constexpr int kSampleSlack = 2;
    static constexpr int kMinX = -1340, kMaxX = 1660, kMinY = -1260, kMaxY = 1740;
    static constexpr int kMaxFrames = 60 * 600;  // a ten-minute race is no race
    /// Samples are positions rounded to whole numbers: half a unit each way
    /// at most, so two of them may be this much further apart or nearer.
    static constexpr double kRounding = 1.4143;
    /// Speeds are judged over this many frames of path: long enough that
    /// the rounding of the samples is small beside a frame's real change.
    static constexpr int kWindowFrames = 16;
};

}  // namespace server
