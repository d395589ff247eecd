#include "server/protocol/RunCheck.h"

#include <charconv>
#include <cmath>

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

std::string checkRun(std::string_view text, int hundredths) {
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
    if (std::abs(run.velocityX) > RunLimits::kMaxVelocity ||
        std::abs(run.velocityY) > RunLimits::kMaxVelocity) {
        return "finish velocity out of range";
    }
    int lastJumpFrame = 0;
    for (int k = 0; k < samples; ++k) {
        const int x = run.xs[static_cast<std::size_t>(k)];
        const int y = run.ys[static_cast<std::size_t>(k)];
        if (x < RunLimits::kMinX || x > RunLimits::kMaxX || y < RunLimits::kMinY || y > RunLimits::kMaxY) {
            return "position outside the track";
        }
        if (k == 0) {
            continue;
        }
        // Sample k (0-based) was taken on frame k + 1 up to 49, then every fourth.
        const int frame = k < 49 ? k + 1 : 50 + 4 * (k - 49);
        const int gap = k < 50 ? 1 : 4;
        const double dx = x - run.xs[static_cast<std::size_t>(k - 1)];
        const double dy = y - run.ys[static_cast<std::size_t>(k - 1)];
        if (std::hypot(dx, dy) > RunLimits::kMaxUnitsPerFrame * gap + 1.0) {
            // Only the stuck rescue moves a car further, and it needs 4 s on a wall.
            if (frame - lastJumpFrame < RunLimits::kRescueFrames) {
                return "sample moves faster than a car";
            }
            lastJumpFrame = frame;
        }
    }
    return {};
}

}  // namespace server
