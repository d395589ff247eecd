/*
 * Turns a race into rounded engine positions, and such a run into text and back.
 * RunRecorder::record() fills the lists in the shared RaceState, run() copies them out with the
 * rounded finish velocity, and writeRunText() joins them. parseRunText() is its strict reverse:
 * one flaw gives nothing rather than part of a run. sampleFrame() and samplesForFrames() express
 * as arithmetic the cadence that record() keeps with two counters, so these must change together.
 */
#include "race/RecordedRun.h"

#include <charconv>
#include <cmath>

#include "race/RaceState.h"

namespace race {
namespace {

constexpr std::size_t kMaxDigits = 6;

/// A whole decimal number with an optional "-"; nothing else.
std::optional<int> readNumber(std::string_view text) {
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.size() > kMaxDigits) {
        return std::nullopt;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int value = 0;
    // The result needs no error check: only digits and one leading "-" get this far, and six
    // digits fit an int.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// "1,2,3," into its numbers: every number is followed by ",".
bool readList(std::string_view text, std::vector<int>& out) {
    // Empty text succeeds with nothing added, so the caller has to refuse an empty list itself. On
    // failure the numbers read so far stay in out; "5,6" leaves the 5.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            return false;
        }
        const std::optional<int> value = readNumber(text.substr(0, comma));
        if (!value) {
            return false;
        }
        out.push_back(*value);
        text.remove_prefix(comma + 1);
    }
    return true;
}

void appendNumber(std::string& out, int value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

}  // namespace

int sampleFrame(int k) {
    if (k <= cadence::kEveryFrameSamples) {
        return k;
    }
    // Sample 50 falls on frame 49 + 1 + 4 * 0 = 50, sample 51 on frame 54.
    return cadence::kEveryFrameSamples + 1 + cadence::kSampleEvery * (k - cadence::kEveryFrameSamples - 1);
}

int samplesForFrames(int frames) {
    if (frames <= cadence::kEveryFrameSamples) {
        return frames < 0 ? 0 : frames;
    }
    // The division drops a part-finished step: frames 50 to 53 all give 50 samples, frame 54 gives
    // 51.
    return cadence::kEveryFrameSamples + 1 + (frames - cadence::kEveryFrameSamples - 1) / cadence::kSampleEvery;
}

int roundHalfUp(float value) { return static_cast<int>(std::floor(static_cast<double>(value) + 0.5)); }

std::optional<eng::Vec2> RecordedRun::sample(int k) const {
    // Both lists are checked because they are public and nothing forces equal lengths; k is tested
    // against 1 before the cast, which would make a negative number huge.
    if (k < 1 || static_cast<std::size_t>(k) > xs.size() || static_cast<std::size_t>(k) > ys.size()) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(k - 1);
    return eng::Vec2{static_cast<float>(xs[i]), static_cast<float>(ys[i])};
}

std::string writeRunText(const RecordedRun& run) {
    std::string text;
    text.reserve((run.xs.size() + run.ys.size()) * 6 + 16);
    for (const int x : run.xs) {
        appendNumber(text, x);
        text += ',';
    }
    text += 'x';
    for (const int y : run.ys) {
        appendNumber(text, y);
        text += ',';
    }
    text += 'x';
    appendNumber(text, run.velocityX);
    text += ',';
    appendNumber(text, run.velocityY);
    return text;
}

std::optional<RecordedRun> parseRunText(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    const std::size_t first = text.find('x');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t second = text.find('x', first + 1);
    if (second == std::string_view::npos || text.find('x', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    RecordedRun run;
    if (!readList(text.substr(0, first), run.xs) || !readList(text.substr(first + 1, second - first - 1), run.ys) ||
        run.xs.empty() || run.xs.size() != run.ys.size()) {
        return std::nullopt;
    }
    const std::string_view velocity = text.substr(second + 1);
    const std::size_t comma = velocity.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> vx = readNumber(velocity.substr(0, comma));
    // A third number is refused here: in "3,4,5" the rest after the first comma is "4,5", and a
    // comma is no digit.
    const std::optional<int> vy = readNumber(velocity.substr(comma + 1));
    if (!vx || !vy) {
        return std::nullopt;
    }
    run.velocityX = *vx;
    run.velocityY = *vy;
    return run;
}

RunRecorder::RunRecorder(RaceState& state) : m_state(state) {
    m_state.recordedX.reserve(cadence::kReservedSamples);
    m_state.recordedY.reserve(cadence::kReservedSamples);
}

void RunRecorder::record(eng::Vec2 engine) {
    RaceState& s = m_state;
    // Decided before the counters move. With recordCount starting at 1 and recordPhase at 4, calls
    // 1 to 49 each take a sample, call 50 takes one and sets the phase to 1, calls 51 to 53 only
    // count, and call 54 takes the next.
    const bool take = s.recordCount <= cadence::kEveryFrameSamples || s.recordPhase == cadence::kSampleEvery;
    if (s.recordCount <= cadence::kEveryFrameSamples) {
        ++s.recordCount;
    } else if (s.recordPhase == cadence::kSampleEvery) {
        s.recordPhase = 1;
    } else {
        ++s.recordPhase;
    }
    if (take) {
        s.recordedX.push_back(roundHalfUp(engine.x));
        s.recordedY.push_back(roundHalfUp(engine.y));
    }
}

RecordedRun RunRecorder::run() const {
    RecordedRun run;
    run.xs = m_state.recordedX;
    run.ys = m_state.recordedY;
    if (m_state.finishVelocity) {
        run.velocityX = roundHalfUp(m_state.finishVelocity->x);
        run.velocityY = roundHalfUp(m_state.finishVelocity->y);
    }
    return run;
}

}  // namespace race
