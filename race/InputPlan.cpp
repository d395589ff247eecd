/*
 * Reads a scripted race from text, writes it back and plays it as touches. parseInputPlan fills
 * one list for each kind of statement and stops at the first bad line; PlanDriver::act then
 * decides once a frame whether the finger is down, swipes or is nudged. heldByFrames answers from
 * the frame ranges, and held adds the lifts timed from checkpoint passages, which PassageCounter
 * must have noted first.
 */
#include "race/InputPlan.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Runtime.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace race {
namespace {

// Far beyond any race (100 s are 6000 frames), small enough that sums of
// frames never overflow.
constexpr int kLargestNumber = 1000000;

// The words are views into the line, so the text must outlive them. A carriage return counts as a
// gap, so a line with a Windows ending reads like any other.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

/// A whole number from 1 to kLargestNumber, or the reason it is not one.
std::optional<std::string> readNumber(std::string_view word, int& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, or "12x" would pass as 12. A number too big for int also
    // fails here; "-5" is read and then refused by the range.
    if (ec != std::errc() || end != word.data() + word.size()) {
        return "\"" + std::string(word) + "\" is not a whole number";
    }
    if (value < 1 || value > kLargestNumber) {
        return "\"" + std::string(word) + "\" is not from 1 to " + std::to_string(kLargestNumber);
    }
    return std::nullopt;
}

bool anyContains(const std::vector<FrameRange>& ranges, int frame) {
    return std::any_of(ranges.begin(), ranges.end(), [frame](const FrameRange& r) { return r.contains(frame); });
}

}  // namespace

bool InputPlan::heldByFrames(int frame) const {
    return (holds.empty() || anyContains(holds, frame)) && !anyContains(lifts, frame);
}

// Statements come out grouped by kind, not in the order they were read; as the plan keeps a list
// for each kind, that changes nothing on reading back.
std::string InputPlan::toText() const {
    std::string text;
    for (const FrameRange& r : holds) {
        text += "hold " + std::to_string(r.first) + " " + std::to_string(r.last) + "\n";
    }
    for (const FrameRange& r : lifts) {
        text += "lift " + std::to_string(r.first) + " " + std::to_string(r.last) + "\n";
    }
    for (const LiftAfterPassage& l : liftsAfter) {
        text += "lift@ " + std::to_string(l.passage) + " " + std::to_string(l.start) + " " +
                std::to_string(l.length) + "\n";
    }
    for (int f : boosts) {
        text += "boost " + std::to_string(f) + "\n";
    }
    return text;
}

// On an error the plan still holds the statements read before it, so look at error first. Empty
// text is no error: it gives a plan with no holds, which means held on every frame.
ParsedPlan parseInputPlan(std::string_view text) {
    ParsedPlan parsed;
    InputPlan& plan = parsed.plan;
    std::vector<int> boostLines;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) {
            continue;
        }
        const std::string_view verb = words[0];
        std::size_t wanted = 0;
        const char* shape = "";
        if (verb == "hold" || verb == "lift") {
            wanted = 2;
            shape = "FIRST LAST";
        } else if (verb == "lift@") {
            wanted = 3;
            shape = "PASSAGE START LENGTH";
        } else if (verb == "boost") {
            wanted = 1;
            shape = "FRAME";
        } else {
            parsed.error = PlanError{lineNumber, "unknown statement \"" + std::string(verb) +
                                                     "\" (hold, lift, lift@ or boost)"};
            return parsed;
        }
        if (words.size() != wanted + 1) {
            parsed.error = PlanError{lineNumber, std::string(verb) + " takes " + shape};
            return parsed;
        }
        int n[3] = {0, 0, 0};
        for (std::size_t i = 0; i < wanted; ++i) {
            if (auto bad = readNumber(words[i + 1], n[i])) {
                parsed.error = PlanError{lineNumber, *bad};
                return parsed;
            }
        }
        if (verb == "hold" || verb == "lift") {
            if (n[1] < n[0]) {
                parsed.error = PlanError{lineNumber, std::string(verb) + " ends before it starts"};
                return parsed;
            }
            (verb == "hold" ? plan.holds : plan.lifts).push_back(FrameRange{n[0], n[1]});
        } else if (verb == "lift@") {
            plan.liftsAfter.push_back(LiftAfterPassage{n[0], n[1], n[2]});
        } else {
            plan.boosts.push_back(n[0]);
            boostLines.push_back(lineNumber);
        }
    }
    // A swipe is a move of a finger that is down: the frame must be held.
    for (std::size_t i = 0; i < plan.boosts.size(); ++i) {
        if (!plan.heldByFrames(plan.boosts[i])) {
            parsed.error = PlanError{boostLines[i], "boost on frame " + std::to_string(plan.boosts[i]) +
                                                        ", which the plan does not hold"};
            return parsed;
        }
    }
    return parsed;
}

bool PlanDriver::held(int frame) const {
    if (!m_plan.heldByFrames(frame)) {
        return false;
    }
    for (const LiftAfterPassage& l : m_plan.liftsAfter) {
        if (l.passage > static_cast<int>(m_passages.frames().size())) {
            continue;
        }
        // Passages count from 1, hence the - 1. For a passage made on frame 300, start 5 and
        // length 10 lift the finger on frames 305 to 314.
        const int from = m_passages.frames()[static_cast<std::size_t>(l.passage) - 1] + l.start;
        if (frame >= from && frame < from + l.length) {
            return false;
        }
    }
    return true;
}

void PlanDriver::act(RaceScene& scene, eng::Runtime& runtime) {
    const RaceState& s = scene.state();
    m_passages.note(scene);
    if (s.finished()) {
        m_finger.release(runtime);  // the car drives on by itself
        return;
    }
    // The frame about to run; the frames before the race count as its first.
    const int frame = scene.stats().raceFrames + 1;
    if (!held(frame)) {
        m_finger.release(runtime);
        return;
    }
    (void)m_finger.hold(runtime);
    // The last light's frame starts the race, so a swipe planned before the
    // race can take one is made on the first frame that can.
    if (s.raceStarted && m_firstSwipeFrame == 0) {
        m_firstSwipeFrame = frame;
    }
    // Boosts planned before the first possible frame all move to it and become one swipe: if that
    // frame is 2, boosts on 1 and 2 both match frame 2 and no other.
    const bool boost = m_firstSwipeFrame != 0 && std::any_of(m_plan.boosts.begin(), m_plan.boosts.end(), [&](int f) {
        return std::max(f, m_firstSwipeFrame) == frame;
    });
    // No nudge after a swipe: it would pull the finger back down in the same frame. A later hold
    // lowers it instead.
    if (boost) {
        m_finger.swipeUp(runtime);
        return;
    }
    if (!s.throttle) {
        m_finger.nudge(runtime);
    }
}

}  // namespace race
