#include "engine/ui/detail/ClipGroup.h"

#include <algorithm>

#include "engine/display/RenderContext.h"

namespace eng::detail {

ClipGroup::ClipGroup(float w, float h) : m_clipW(w), m_clipH(h) { alpha = 0; }

void ClipGroup::setClipSize(float w, float h) {
    m_clipW = w;
    m_clipH = h;
}

bool ClipGroup::hitTest(float cx, float cy) const {
    const Vec2 p = contentTransform().inverse().apply({cx, cy});
    return p.x >= 0 && p.y >= 0 && p.x <= m_clipW && p.y <= m_clipH;
}

void ClipGroup::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    if (!isVisible || parentAlpha <= 0.0f || m_clipW <= 0 || m_clipH <= 0) {
        return;
    }
    const Affine t = parentToContent * localTransform();
    // The renderer clips to upright rectangles: a turned box clips to its bounding box.
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({m_clipW, 0}), t.apply({0, m_clipH}),
                            t.apply({m_clipW, m_clipH})};
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    ctx.pushClip(x0, y0, x1 - x0, y1 - y0);
    for (std::size_t i = 0; i < numChildren(); ++i) {
        child(i).draw(ctx, t, parentAlpha);
    }
    ctx.popClip();
}

}  // namespace eng::detail
