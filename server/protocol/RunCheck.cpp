#include "server/protocol/RunCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "race/RunBounds.h"

namespace server {
namespace {

bool readInt(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits.front() == '0')) {
        return false;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    std::from_chars(text.data(), text.data() + text.size(), out);
    return true;
}

/// "1,2,3," into its numbers; every number must be followed by ",".
bool readList(std::string_view text, std::vector<int>& out) {
    while (!text.empty()) {
        const auto comma = text.find(',');
        int value = 0;
        if (comma == std::string_view::npos || !readInt(text.substr(0, comma), value)) {
            return false;
        }
        out.push_back(value);
        text.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

bool parseRun(std::string_view text, ParsedRun& out) {
    const auto first = text.find('x');
    const auto second = first == std::string_view::npos ? first : text.find('x', first + 1);
    if (second == std::string_view::npos || text.find('x', second + 1) != std::string_view::npos) {
        return false;
    }
    out = ParsedRun{};
    const std::string_view velocity = text.substr(second + 1);
    const auto comma = velocity.find(',');
    return readList(text.substr(0, first), out.xs) &&
           readList(text.substr(first + 1, second - first - 1), out.ys) &&
           comma != std::string_view::npos && readInt(velocity.substr(0, comma), out.velocityX) &&
           readInt(velocity.substr(comma + 1), out.velocityY);
}

int samplesForFrames(int frames) {
    if (frames < 50) {
        return std::max(frames, 0);
    }
    return 50 + (frames - 50) / 4;
}

int framesForTime(int hundredths) {
    // Every 3 frames add 2, 2 and 1 hundredths.
    const int whole = hundredths / 5;
    const int rest = hundredths % 5;
    return whole * 3 + (rest == 0 ? 0 : rest <= 2 ? 1 : 2);
}

namespace {

using namespace race::bounds;

/// Frame of the 0-based sample k: one a frame up to 49, then every fourth.
int frameOf(int k) { return k < 49 ? k + 1 : 50 + 4 * (k - 49); }

/// The last 0-based sample taken on or before `frame` (frame >= 1).
int sampleAt(int frame) { return frame < 50 ? frame - 1 : 49 + (frame - 50) / 4; }

double distance(const ParsedRun& run, int a, int b) {
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    return std::hypot(run.xs[ib] - run.xs[ia], run.ys[ib] - run.ys[ia]);
}

/// Why the speeds along the path cannot be a car's; empty when they can.
/// The path is read on frames 2, 6, 10, ... (every fourth frame, on which
/// both parts of the cadence have a sample) as the mean speed over windows
/// of 16 frames, so a sample's rounding moves a mean by a tenth of a unit.
std::string checkSpeeds(const ParsedRun& run, bool boosts, const std::vector<int>& jumpFrames) {
    constexpr int kStride = 4;
    constexpr int kChords = RunLimits::kWindowFrames / kStride;
    // Two roundings telescope along a window's path; twice that for the
    // sideways part, which hardly lengthens a path of 16 frames.
    constexpr double kWindowRounding = 2 * RunLimits::kRounding / RunLimits::kWindowFrames;
    const int samples = static_cast<int>(run.xs.size());
    std::vector<int> grid;  // sample index of frames 2, 6, 10, ...
    for (int frame = 2; sampleAt(frame) < samples && frameOf(sampleAt(frame)) == frame; frame += kStride) {
        grid.push_back(sampleAt(frame));
    }
    const int chords = static_cast<int>(grid.size()) - 1;
    if (chords < 2 * kChords) {
        return {};
    }
    // A window that holds a rescue jump says nothing of speed.
    std::vector<char> broken(static_cast<std::size_t>(chords), 0);
    for (int j = 0; j < chords; ++j) {
        const int from = frameOf(grid[static_cast<std::size_t>(j)]);
        for (int jump : jumpFrames) {
            broken[static_cast<std::size_t>(j)] |= static_cast<char>(jump > from && jump <= from + kStride);
        }
    }
    std::vector<double> mean;  // mean speed of the window starting at chord j, or -1
    for (int j = 0; j + kChords <= chords; ++j) {
        double path = 0;
        bool whole = true;
        for (int c = j; c < j + kChords; ++c) {
            whole = whole && broken[static_cast<std::size_t>(c)] == 0;
            path += distance(run, grid[static_cast<std::size_t>(c)], grid[static_cast<std::size_t>(c) + 1]);
        }
        mean.push_back(whole ? path / RunLimits::kWindowFrames : -1.0);
    }
    const double top = kTopPerFrame * kSpeedMargin + kWindowRounding;
    const double boostTop = kBoostTopPerFrame * kSpeedMargin + kWindowRounding;
    const double gain = kMostGainPerFrame * kSpeedMargin * RunLimits::kWindowFrames + 2 * kWindowRounding;
    // Above the plain top speed only while boosts run, and a race fires few.
    const int boostedBudget =
        kMostBoosts * (kBoostFrames + boostFadeFrames()) + RunLimits::kWindowFrames;
    int boosted = 0;
    for (std::size_t j = 0; j < mean.size(); ++j) {
        if (mean[j] < 0) {
            continue;
        }
        if (mean[j] > (boosts ? boostTop : top)) {
            return "faster than a car";
        }
        if (mean[j] > top && (boosted += kStride) > boostedBudget) {
            return "faster than a car for longer than its boosts";
        }
        const std::size_t next = j + kChords;
        if (next < mean.size() && mean[next] >= 0 && mean[next] - mean[j] > gain) {
            return "speeds up faster than a car";
        }
    }
    return {};
}

}  // namespace

std::string checkRun(std::string_view text, int hundredths, bool boosts) {
    ParsedRun run;
    if (!parseRun(text, run)) {
        return "not a run text";
    }
    if (run.xs.empty() || run.xs.size() != run.ys.size()) {
        return "sample lists differ";
    }
    const int samples = static_cast<int>(run.xs.size());
    const int expected = samplesForFrames(framesForTime(hundredths));
    if (samples < expected - RunLimits::kSampleSlack) {
        return "too few samples for the time";
    }
    // The timer stops at 60.00 while the race goes on to the finish.
    const bool capped = hundredths >= 6000;
    const int most = capped ? samplesForFrames(RunLimits::kMaxFrames) : expected + RunLimits::kSampleSlack;
    if (samples > most) {
        return "too many samples for the time";
    }
    // The finish velocity is in units a second, rounded.
    const double fastest = (boosts ? kBoostTopPerFrame : kTopPerFrame) * kSpeedMargin;
    if (std::hypot(run.velocityX, run.velocityY) > fastest * race::tuning::kFramesPerSecond + RunLimits::kRounding) {
        return "finish velocity out of range";
    }
    std::vector<int> jumpFrames;
    for (int k = 0; k < samples; ++k) {
        const int x = run.xs[static_cast<std::size_t>(k)];
        const int y = run.ys[static_cast<std::size_t>(k)];
        if (x < RunLimits::kMinX || x > RunLimits::kMaxX || y < RunLimits::kMinY || y > RunLimits::kMaxY) {
            return "position outside the track";
        }
        if (k == 0) {
            continue;
        }
        const int frame = frameOf(k);
        const int gap = frame - frameOf(k - 1);
        if (distance(run, k - 1, k) <= fastest * gap + RunLimits::kRounding) {
            continue;
        }
        // Only the stuck rescue moves a car further: after 4 s on a wall,
        // in which it got no further than a car on a wall can.
        const int waitFrom = frame - kRescueFrames;
        const int lastJump = jumpFrames.empty() ? 0 : jumpFrames.back();
        if (waitFrom < std::max(lastJump, 1)) {
            return "moves faster than a car, sooner than the rescue could move it";
        }
        int first = sampleAt(waitFrom);
        if (frameOf(first) < waitFrom) {
            ++first;  // the first sample inside the wait
        }
        if (distance(run, first, k - 1) > stuckDrift(boosts) + RunLimits::kRounding) {
            return "moves faster than a car, and not after standing on a wall";
        }
        jumpFrames.push_back(frame);
    }
    return checkSpeeds(run, boosts, jumpFrames);
}

}  // namespace server
