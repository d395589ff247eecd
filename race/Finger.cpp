#include "race/Finger.h"

#include "engine/core/Runtime.h"

namespace race {
namespace {

// Where the finger rests on the touch area, and where a swipe takes it.
constexpr float kFingerX = 160;
constexpr float kFingerY = 420;
constexpr float kSwipeY = 340;  // 80 units up: well past the 60 a boost needs
constexpr int kFinger = 7;

}  // namespace

Finger::Hold Finger::hold(eng::Runtime& runtime) {
    if (!m_down) {
        runtime.touch(eng::TouchPhase::Began, kFingerX, kFingerY, kFinger);
        m_down = true;
        return Hold::Pressed;
    }
    if (m_raised) {
        // Back down after a swipe, so the next one is a movement of its own.
        runtime.touch(eng::TouchPhase::Moved, kFingerX, kFingerY, kFinger);
        m_raised = false;
        return Hold::Lowered;
    }
    return Hold::Held;
}

void Finger::release(eng::Runtime& runtime) {
    if (m_down) {
        runtime.touch(eng::TouchPhase::Ended, kFingerX, m_raised ? kSwipeY : kFingerY, kFinger);
        m_down = false;
        m_raised = false;
    }
}

void Finger::swipeUp(eng::Runtime& runtime) {
    runtime.touch(eng::TouchPhase::Moved, kFingerX, kSwipeY, kFinger);
    m_raised = true;
}

void Finger::nudge(eng::Runtime& runtime) { runtime.touch(eng::TouchPhase::Moved, kFingerX, kFingerY - 1, kFinger); }

}  // namespace race
