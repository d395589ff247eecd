#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Events.h"

namespace eng {

class DisplayObject;
class Group;

/// Routes touches, taps and keys. A touch goes to the object that has its
/// focus, else to the topmost shown object under the finger whose handler
/// consumes it, else to the runtime-wide listeners. Keys go to key listeners
/// (last added first) until one consumes the event.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Sends every later event of touch `touchId` to obj (null releases focus).
    void setFocus(DisplayObject* obj, int touchId);
    [[nodiscard]] DisplayObject* focus(int touchId) const;

    int addTouchListener(std::function<bool(const TouchEvent&)> fn);
    int addTapListener(std::function<bool(const TapEvent&)> fn);
    int addKeyListener(std::function<bool(const KeyEvent&)> fn);
    /// Text typed while a text field has the keyboard (UTF-8).
    int addTextListener(std::function<void(const std::string&)> fn);
    void removeListener(int id);

    /// While false, touches and taps reach nothing (scene transitions).
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }

    /// Delivers one touch now. Returns true when something consumed it.
    bool dispatchTouch(Group& stage, TouchPhase phase, float x, float y, int id, double nowMs);
    /// Delivers one key now; true when a listener consumed it.
    bool dispatchKey(const KeyEvent& event);
    void dispatchText(const std::string& text);

    /// Fingers now down.
    [[nodiscard]] std::size_t touchesDown() const { return m_down.size(); }

private:
    struct Down {
        float xStart, yStart;
        double startMs;
        bool moved;
    };
    bool deliverToObjects(DisplayObject& node, TouchEvent& e);
    bool deliverTap(DisplayObject& node, TapEvent& e);

    std::map<int, DisplayObject*> m_focus;
    std::map<int, Down> m_down;
    std::vector<std::pair<int, std::function<bool(const TouchEvent&)>>> m_touchListeners;
    std::vector<std::pair<int, std::function<bool(const TapEvent&)>>> m_tapListeners;
    std::vector<std::pair<int, std::function<bool(const KeyEvent&)>>> m_keyListeners;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> m_textListeners;
    int m_nextId = 1;
    bool m_touchEnabled = true;
    int m_destroyHook = 0;
};

}  // namespace eng
