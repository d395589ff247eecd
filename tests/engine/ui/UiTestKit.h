#pragma once

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/input/Button.h"

namespace uitest {

inline eng::RuntimeConfig headless(bool render = false) {
    eng::RuntimeConfig c;
    c.headless = true;
    c.render = render;
    return c;
}

/// Makes obj a button with a box of 2·hw × 2·hh that counts its releases.
inline void button(eng::DisplayObject& obj, eng::Runtime& rt, float hw, float hh, std::function<void()> onRelease,
                   std::function<void()> onDown = {}) {
    eng::ButtonBehaviour b;
    b.halfWidth = hw;
    b.halfHeight = hh;
    b.onRelease = std::move(onRelease);
    b.onDown = std::move(onDown);
    eng::makeButton(obj, rt.input(), std::move(b));
}

}  // namespace uitest
