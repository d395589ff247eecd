/*
 * Routes touches, taps, keys and text to display objects and listeners. Every touch event passes
 * through a record of the fingers now down, which supplies the start point and decides whether a
 * lift is also a tap. Focus comes first, then the object tree, then the listeners. Handlers and
 * listener lists are copied before they are called, so callbacks may change the originals.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/display/Group.h"
#include "engine/display/Lifetime.h"

namespace eng {
namespace {

// A touch that moves less than this and lifts within kTapMs is a tap.
constexpr float kTapSlop = 10.0f;
constexpr double kTapMs = 1000.0;

// Erases the first match and stops at once, since the erase makes the iterator invalid. An unknown
// id changes nothing.
template <class List, class Id>
void eraseId(List& list, Id id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == id) {
            list.erase(it);
            return;
        }
    }
}

// Tested on groups too, so a hidden group shuts out its whole subtree. A fully transparent object
// takes part only when isHitTestable is set.
bool receives(const DisplayObject& o) { return o.isVisible && (o.alpha > 0.0f || o.isHitTestable); }

}  // namespace

Input::Input() {
    // m_focus holds plain pointers, so a destroyed object must be dropped for every finger that it
    // has focus on.
    m_destroyHook = addDestroyHook([this](DisplayObject* obj) {
        for (auto it = m_focus.begin(); it != m_focus.end();) {
            it = it->second == obj ? m_focus.erase(it) : std::next(it);
        }
    });
}

// The hook captures this and must not outlive it.
Input::~Input() { removeDestroyHook(m_destroyHook); }

// A lift does not clear the focus while touches are enabled. The owner must release it with null,
// as makeButton does, or the next touch with that id goes to the same object.
void Input::setFocus(DisplayObject* obj, int touchId) {
    if (obj == nullptr) {
        m_focus.erase(touchId);
    } else {
        m_focus[touchId] = obj;
    }
}

DisplayObject* Input::focus(int touchId) const {
    auto it = m_focus.find(touchId);
    return it == m_focus.end() ? nullptr : it->second;
}

// One counter serves all four listener lists, so an id belongs to one listener only and
// removeListener can try each list.
int Input::addTouchListener(std::function<bool(const TouchEvent&)> fn) {
    m_touchListeners.emplace_back(m_nextId, std::move(fn));
    return m_nextId++;
}
int Input::addTapListener(std::function<bool(const TapEvent&)> fn) {
    m_tapListeners.emplace_back(m_nextId, std::move(fn));
    return m_nextId++;
}
int Input::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    m_keyListeners.emplace_back(m_nextId, std::move(fn));
    return m_nextId++;
}
int Input::addTextListener(std::function<void(const std::string&)> fn) {
    m_textListeners.emplace_back(m_nextId, std::move(fn));
    return m_nextId++;
}

void Input::removeListener(int id) {
    eraseId(m_touchListeners, id);
    eraseId(m_tapListeners, id);
    eraseId(m_keyListeners, id);
    eraseId(m_textListeners, id);
}

// Children are tried before their group. When a handler returns false, the search goes on to the
// siblings below and then to the group itself.
bool Input::deliverToObjects(DisplayObject& node, TouchEvent& e) {
    if (!receives(node)) {
        return false;
    }
    if (auto* g = dynamic_cast<Group*>(&node)) {
        // Topmost child first. A handler may remove children: walk by index.
        for (std::size_t i = g->numChildren(); i-- > 0;) {
            // If the handler at index 4 of 5 children removes three and returns false, indexes 3
            // and 2 are skipped and the walk resumes at 1.
            if (i >= g->numChildren()) {
                continue;
            }
            if (deliverToObjects(g->child(i), e)) {
                return true;
            }
        }
    }
    if (node.onTouch && node.hitTest(e.x, e.y)) {
        e.target = &node;
        auto handler = node.onTouch;  // the object may be removed by its handler
        return handler(e);
    }
    return false;
}

bool Input::deliverTap(DisplayObject& node, TapEvent& e) {
    if (!receives(node)) {
        return false;
    }
    if (auto* g = dynamic_cast<Group*>(&node)) {
        for (std::size_t i = g->numChildren(); i-- > 0;) {
            if (i < g->numChildren() && deliverTap(g->child(i), e)) {
                return true;
            }
        }
    }
    if (node.onTap && node.hitTest(e.x, e.y)) {
        e.target = &node;
        auto handler = node.onTap;
        return handler(e);
    }
    return false;
}

bool Input::dispatchTouch(Group& stage, TouchPhase phase, float x, float y, int id, double nowMs) {
    if (phase == TouchPhase::Began) {
        m_down[id] = Down{x, y, nowMs, false};
    }
    auto downIt = m_down.find(id);
    if (downIt == m_down.end()) {
        return false;  // a move or lift without a touch-down
    }
    Down& down = downIt->second;
    // Once set, moved stays set, so a finger that wanders off and returns is no tap. An offset of
    // (6, 8) is exactly 10 and still allowed.
    if (std::hypot(x - down.xStart, y - down.yStart) > kTapSlop) {
        down.moved = true;
    }
    TouchEvent e{phase, x, y, down.xStart, down.yStart, id, nowMs, nullptr};
    // Copied because the erase below ends the life of the record that down refers to, and the tap
    // test still needs it.
    const Down snapshot = down;
    const bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (lifted) {
        m_down.erase(id);
    }
    if (!m_touchEnabled) {
        if (lifted) {
            m_focus.erase(id);  // a finger lifted meanwhile must not keep a button's focus
        }
        return false;
    }

    bool consumed = false;
    // Focus skips the tree and hit test, so the object hears the finger even outside its bounds.
    // The event counts as consumed whatever the handler returns.
    if (DisplayObject* f = focus(id)) {
        e.target = f;
        if (f->onTouch) {
            auto handler = f->onTouch;
            handler(e);
        }
        consumed = true;
    } else {
        consumed = deliverToObjects(stage, e);
    }
    if (!consumed) {
        auto listeners = m_touchListeners;  // a listener may remove itself
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            if (it->second(e)) {
                consumed = true;
                break;
            }
        }
    }
    // Tested apart from consumed, so a tap can follow a touch that an object has already taken. A
    // cancelled touch gives no tap.
    if (phase == TouchPhase::Ended && !snapshot.moved && nowMs - snapshot.startMs <= kTapMs) {
        TapEvent tap{x, y, 1, nullptr};
        if (!deliverTap(stage, tap)) {
            auto listeners = m_tapListeners;
            for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
                if (it->second(tap)) {
                    break;
                }
            }
        }
    }
    return consumed;
}

bool Input::dispatchKey(const KeyEvent& event) {
    auto listeners = m_keyListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (it->second(event)) {
            return true;
        }
    }
    return false;
}

void Input::dispatchText(const std::string& text) {
    auto listeners = m_textListeners;
    // Text can't be consumed: every listener gets it, in the order added.
    for (auto& [id, fn] : listeners) {
        fn(text);
    }
}

}  // namespace eng
