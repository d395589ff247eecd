#include "engine/ui/detail/ClipGroup.h"

#include <algorithm>
#include <typeinfo>

#include "engine/display/RenderContext.h"
#include "engine/ui/detail/BoxHit.h"

namespace eng::detail {
namespace {

// Objects can draw a little outside their box (strokes are centred on the outline).
constexpr float kCullMargin = 8;

struct Box {
    float x0, y0, x1, y1;
};

Box boundsOf(const Affine& t, float w, float h) {
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// Draws as Group::draw does, but skips sized objects that lie wholly outside
// the clip: a long list then costs what its visible rows cost. Objects without
// a size (lines) and groups of their own kind draw as usual.
void drawCulled(const DisplayObject& o, RenderContext& ctx, const Affine& parentToContent, float parentAlpha,
                const Box& clip) {
    if (typeid(o) == typeid(Group)) {
        const auto& g = static_cast<const Group&>(o);
        const float a = parentAlpha * g.alpha;
        if (!g.isVisible || a <= 0.0f) {
            return;
        }
        const Affine t = parentToContent * g.localTransform();
        for (std::size_t i = 0; i < g.numChildren(); ++i) {
            drawCulled(g.child(i), ctx, t, a, clip);
        }
        return;
    }
    if (o.width() > 0 && o.height() > 0) {
        const Box b = boundsOf(parentToContent * o.localTransform(), o.width(), o.height());
        if (b.x1 < clip.x0 - kCullMargin || b.x0 > clip.x1 + kCullMargin || b.y1 < clip.y0 - kCullMargin ||
            b.y0 > clip.y1 + kCullMargin) {
            return;
        }
    }
    o.draw(ctx, parentToContent, parentAlpha);
}

}  // namespace

ClipGroup::ClipGroup(float w, float h) : m_clipW(w), m_clipH(h) { alpha = 0; }

void ClipGroup::setClipSize(float w, float h) {
    m_clipW = w;
    m_clipH = h;
}

bool ClipGroup::hitTest(float cx, float cy) const {
    return detail::hitsBox(*this, cx, cy, m_clipW, m_clipH);
}

void ClipGroup::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    if (!isVisible || parentAlpha <= 0.0f || m_clipW <= 0 || m_clipH <= 0) {
        return;
    }
    const Affine t = parentToContent * localTransform();
    // The renderer clips to upright rectangles: a turned box clips to its bounding box.
    const Box clip = boundsOf(t, m_clipW, m_clipH);
    ctx.pushClip(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
    for (std::size_t i = 0; i < numChildren(); ++i) {
        drawCulled(child(i), ctx, t, parentAlpha, clip);
    }
    ctx.popClip();
}

}  // namespace eng::detail
