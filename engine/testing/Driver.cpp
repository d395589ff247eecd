/*
 * Plays the player's part against a runtime: synthetic touches and key events go in, frames are
 * run one by one, and the display tree is searched for what came of it. The searches share one
 * recursive walk from the stage, each with its own test, and the single-object lookups keep the
 * first hit that is shown. Results are plain pointers into the live tree, so look objects up again
 * after frames that may have removed them.
 */
#include "engine/testing/Driver.h"

#include "engine/display/Group.h"

namespace eng {
namespace {

// A node goes in before its children and children go in by index, so the list follows the tree
// from back to front. Hidden objects are collected too; firstShown filters them afterwards.
void collect(DisplayObject& node, const std::function<bool(const DisplayObject&)>& match,
             std::vector<DisplayObject*>& out) {
    if (match(node)) {
        out.push_back(&node);
    }
    if (auto* g = dynamic_cast<Group*>(&node)) {
        for (std::size_t i = 0; i < g->numChildren(); ++i) {
            collect(g->child(i), match, out);
        }
    }
}

DisplayObject* firstShown(const std::vector<DisplayObject*>& list) {
    for (DisplayObject* o : list) {
        if (o->isShown()) {
            return o;
        }
    }
    return nullptr;
}

}  // namespace

void Driver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_runtime.runFrame();
    }
}

// The predicate is tested before each frame and once more after the last, so a condition met by
// the final frame counts and maxFrames 0 still tests once.
bool Driver::stepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) {
            return true;
        }
        m_runtime.runFrame();
    }
    return predicate();
}

void Driver::stepMs(double ms) {
    const double end = m_runtime.nowMs() + ms;
    // Whole frames are run, so the clock may end beyond the span. The small slack keeps rounding
    // in the summed times from costing an extra frame.
    while (m_runtime.nowMs() + 1e-6 < end) {
        m_runtime.runFrame();
    }
}

void Driver::touchDown(float x, float y, int id) { m_runtime.touch(TouchPhase::Began, x, y, id); }
void Driver::touchMove(float x, float y, int id) { m_runtime.touch(TouchPhase::Moved, x, y, id); }
void Driver::touchUp(float x, float y, int id) { m_runtime.touch(TouchPhase::Ended, x, y, id); }

void Driver::tap(float x, float y) {
    touchDown(x, y);
    // This frame lets frame listeners see the pressed state before the finger lifts.
    step();
    touchUp(x, y);
    step();
}

void Driver::tap(const DisplayObject& object) {
    const Vec2 centre = object.contentCentre();
    tap(centre.x, centre.y);
}

void Driver::back() {
    m_runtime.key("back", KeyPhase::Down);
    m_runtime.key("back", KeyPhase::Up);
}

bool Driver::answerAlert(int button) { return m_answer ? m_answer(button) : false; }

std::vector<DisplayObject*> Driver::findByImage(const std::string& path) const {
    std::vector<DisplayObject*> out;
    collect(m_runtime.stage(), [&](const DisplayObject& o) { return o.imagePath() == path; }, out);
    return out;
}

std::vector<DisplayObject*> Driver::findByText(const std::string& text) const {
    std::vector<DisplayObject*> out;
    collect(m_runtime.stage(), [&](const DisplayObject& o) { return o.textContent() == text; }, out);
    return out;
}

std::vector<DisplayObject*> Driver::findByName(const std::string& name) const {
    std::vector<DisplayObject*> out;
    collect(m_runtime.stage(), [&](const DisplayObject& o) { return o.name == name; }, out);
    return out;
}

DisplayObject* Driver::image(const std::string& path) const { return firstShown(findByImage(path)); }
DisplayObject* Driver::text(const std::string& text) const { return firstShown(findByText(text)); }

DisplayObject* Driver::textStartingWith(const std::string& start) const {
    std::vector<DisplayObject*> found;
    collect(m_runtime.stage(), [&](const DisplayObject& o) { return o.textContent().starts_with(start); }, found);
    return firstShown(found);
}

}  // namespace eng
