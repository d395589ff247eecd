#pragma once

#include "engine/display/DisplayObject.h"

namespace eng::detail {

/// Whether a content-frame point lies in the box (0, 0)-(w, h) of o's own frame.
[[nodiscard]] inline bool hitsBox(const DisplayObject& o, float cx, float cy, float w, float h) {
    const Vec2 p = o.contentTransform().inverse().apply({cx, cy});
    return p.x >= 0 && p.y >= 0 && p.x <= w && p.y <= h;
}

}  // namespace eng::detail
