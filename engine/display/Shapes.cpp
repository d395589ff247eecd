/*
 * Turns rectangles, circles and lines into triangles for the renderer. Rectangles and circles
 * build a closed outline in their own frame and hand it to a shared routine, which fills it with a
 * colour or an image and then strokes it, so the stroke lies on top. A line strokes its points
 * directly.
 */
#include "engine/display/Shapes.h"

#include "engine/display/RenderContext.h"
#include "engine/display/detail/Tessellate.h"

#include <cmath>

namespace eng {
namespace {

Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

void drawShape(RenderContext& ctx, const Shape& shape, const std::vector<Vec2>& outline, const Affine& t,
               float a) {
    // An image that cannot be loaded leaves the shape unfilled, without falling back to the plain
    // colour; the stroke is still drawn.
    if (!shape.fill.imagePath.empty()) {
        if (const TextureRef* tex = ctx.texture(shape.fill.imagePath, shape.fill.imageBase)) {
            detail::fillConvexTextured(ctx, outline, t, withAlpha(shape.fill.color, a), *tex, shape.width(),
                                       shape.height());
        }
    } else {
        detail::fillConvex(ctx, outline, t, withAlpha(shape.fill.color, a));
    }
    detail::strokeClosed(ctx, outline, t, shape.strokeWidth, withAlpha(shape.strokeColor, a));
}

// One buffer serves both outline shapes, which saves a new vector per draw. Its contents last only
// until the next shape is drawn, and drawing must stay on one thread.
std::vector<Vec2>& scratchOutline() {
    static std::vector<Vec2> outline;
    return outline;
}

}  // namespace

void Rect::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    // Alpha multiplies down the tree: 0.5 from the parent and 0.5 here give 0.25.
    const float a = parentAlpha * alpha;
    if (!isVisible || a <= 0.0f) {
        return;
    }
    auto& outline = scratchOutline();
    detail::roundedRectOutline(width(), height(), cornerRadius, ctx.pixelsPerUnit(), outline);
    drawShape(ctx, *this, outline, parentToContent * localTransform(), a);
}

bool Circle::hitTest(float cx, float cy) const {
    const Vec2 p = contentToLocal(cx, cy);
    return p.x * p.x + p.y * p.y <= m_radius * m_radius;
}

void Circle::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    const float a = parentAlpha * alpha;
    if (!isVisible || a <= 0.0f) {
        return;
    }
    const Affine t = parentToContent * localTransform();
    auto& outline = scratchOutline();
    detail::circleOutline(m_radius, m_radius, m_radius, ctx.pixelsPerUnit() * std::abs(t.a + t.d) * 0.5f, outline);
    drawShape(ctx, *this, outline, t, a);
}

Affine Line::localTransform() const { return Affine::trs(x, y, rotation, xScale, yScale); }

void Line::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    const float a = parentAlpha * alpha;
    if (!isVisible || a <= 0.0f) {
        return;
    }
    detail::strokeOpen(ctx, points, parentToContent * localTransform(), width_, withAlpha(color, a));
}

}  // namespace eng
