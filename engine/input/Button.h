#pragma once

#include <functional>

namespace eng {

class DisplayObject;
class Input;

/// How a display object behaves as a button.
struct ButtonBehaviour {
    /// The press counts when the finger lifts within this box about the
    /// button's centre (content units, in the button's parent frame).
    float halfWidth = 80;
    float halfHeight = 30;
    float pressedScale = 0.9f;
    std::function<void()> onDown;     ///< touch went down on the button
    std::function<void()> onRelease;  ///< a counted press (lifted inside the box)
};

/// Makes obj a button: on touch-down it shrinks and takes the touch's focus;
/// while the finger moves it stays shrunk inside the box and returns to full
/// size outside it; on release the focus goes back and the press counts only
/// inside the box. Replaces obj.onTouch.
void makeButton(DisplayObject& obj, Input& input, ButtonBehaviour behaviour);

}  // namespace eng
