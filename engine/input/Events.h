#pragma once

#include <string>

namespace eng {

class DisplayObject;

/// Phase of a touch, as a finger goes down, moves and lifts.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One touch event, in content coordinates (320 × 480 frame).
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;            ///< where the finger is now
    float xStart = 0, yStart = 0;  ///< where it went down
    int id = 0;                    ///< finger id; stable from Began to Ended
    double timeMs = 0;             ///< runtime clock
    DisplayObject* target = nullptr;
};

/// A tap: a touch that went down and up without moving far, delivered after Ended.
struct TapEvent {
    float x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

/// Repeat: the key is still held and the system repeats it (only typing uses it).
enum class KeyPhase { Down, Repeat, Up };

/// A key event; keyName is "back", "menu", "escape", "a", ... as the platform
/// names it. The desktop names Backspace "back" (it also erases typing) and
/// Esc "escape"; both are the back key.
struct KeyEvent {
    std::string keyName;
    KeyPhase phase = KeyPhase::Down;

    [[nodiscard]] bool isBack() const { return keyName == "back" || keyName == "escape"; }
};

}  // namespace eng
