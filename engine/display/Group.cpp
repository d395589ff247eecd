/*
 * Keeps an ordered, owning list of display objects and recurses through it for bounds, hit tests
 * and drawing. The factories build a child and pass it through insert, while adopt moves an
 * existing one by first taking it from its old parent with release. The list and each child's
 * m_parent change together, so a child points back to the group holding it and a released one to
 * nothing.
 */
#include "engine/display/Group.h"

#include <algorithm>
#include <limits>

#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"

namespace eng {

Group::~Group() {
    // Children go first, top to bottom, so destroy hooks see a consistent tree.
    while (!m_children.empty()) {
        m_children.pop_back();
    }
}

Rect* Group::newRect(float cx, float cy, float w, float h) {
    Rect* r = create<Rect>(w, h);
    r->setPosition(cx, cy);
    return r;
}

Rect* Group::newRoundedRect(float cx, float cy, float w, float h, float cornerRadius) {
    Rect* r = create<Rect>(w, h, cornerRadius);
    r->setPosition(cx, cy);
    return r;
}

Circle* Group::newCircle(float cx, float cy, float radius) {
    Circle* c = create<Circle>(radius);
    c->setPosition(cx, cy);
    return c;
}

// No setPosition here, unlike the other shape factories: the points themselves say where the line
// lies.
Line* Group::newLine(std::vector<Vec2> points, float width) { return create<Line>(std::move(points), width); }

Image* Group::newImage(const std::string& path, float cx, float cy, float w, float h) {
    Image* img = create<Image>(path, w, h);
    img->setPosition(cx, cy);
    return img;
}

Text* Group::newText(const std::string& text, float cx, float cy, const TextStyle& style) {
    Text* t = create<Text>(text, style);
    t->setPosition(cx, cy);
    return t;
}

Sprite* Group::newSprite(const ImageSheet& sheet, float cx, float cy) {
    Sprite* s = create<Sprite>(sheet);
    s->setPosition(cx, cy);
    return s;
}

void Group::insert(std::unique_ptr<DisplayObject> child) {
    if (!child) {
        return;
    }
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void Group::adopt(DisplayObject& child) { adopt(child, m_children.size() + 1); }

void Group::adopt(DisplayObject& child, std::size_t index) {
    std::unique_ptr<DisplayObject> owned;
    if (child.m_parent != nullptr) {
        owned = child.m_parent->release(child);
    }
    if (!owned) {
        return;  // an object without a parent is owned elsewhere; never steal it
    }
    owned->m_parent = this;
    // Clamped only after release, since moving a child within this group has just shortened the
    // list: with 3 children, the highest index is now 2.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Group::toFront(DisplayObject& child) { adopt(child); }
void Group::toBack(DisplayObject& child) { adopt(child, 0); }

std::unique_ptr<DisplayObject> Group::release(DisplayObject& child) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == &child) {
            // Moved out before erase, which would otherwise destroy the object along with its
            // slot.
            std::unique_ptr<DisplayObject> owned = std::move(*it);
            m_children.erase(it);
            owned->m_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Group::clear() {
    while (!m_children.empty()) {
        m_children.pop_back();
    }
}

// No anchor shift, unlike the base class: x and y place the group's frame origin, whatever anchorX
// and anchorY hold.
Affine Group::localTransform() const { return Affine::trs(x, y, rotation, xScale, yScale); }

Vec2 Group::contentCentre() const {
    const Bounds b = contentBoundsLocal();
    return contentTransform().apply({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
}

Group::Bounds Group::contentBoundsLocal() const {
    if (m_children.empty()) {
        return {};
    }
    // The box starts inside out, so the first corner replaces all four values.
    Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const auto& c : m_children) {
        const Affine t = c->localTransform();
        float w = c->width();
        float h = c->height();
        float x0 = 0;
        float y0 = 0;
        // A nested group's content may begin anywhere, even at negative coordinates, so its own
        // box replaces the one starting at 0.
        if (const auto* g = dynamic_cast<const Group*>(c.get())) {
            const Bounds cb = g->contentBoundsLocal();
            x0 = cb.xMin;
            y0 = cb.yMin;
            w = cb.xMax - cb.xMin;
            h = cb.yMax - cb.yMin;
        }
        // A turned box needs all four corners: a 100 by 50 child centred on the origin and rotated
        // 90 degrees spans -25 to 25 across and -50 to 50 down.
        for (const Vec2 corner : {Vec2{x0, y0}, Vec2{x0 + w, y0}, Vec2{x0, y0 + h}, Vec2{x0 + w, y0 + h}}) {
            const Vec2 p = t.apply(corner);
            b.xMin = std::min(b.xMin, p.x);
            b.yMin = std::min(b.yMin, p.y);
            b.xMax = std::max(b.xMax, p.x);
            b.yMax = std::max(b.yMax, p.y);
        }
    }
    return b;
}

// Includes the children's scale but not the group's own, which localTransform applies.
float Group::width() const {
    const Bounds b = contentBoundsLocal();
    return b.xMax - b.xMin;
}

float Group::height() const {
    const Bounds b = contentBoundsLocal();
    return b.yMax - b.yMin;
}

bool Group::hitTest(float cx, float cy) const {
    for (const auto& c : m_children) {
        // The point stays in content coordinates, because each child undoes its whole ancestor
        // chain itself. Gaps between children do not count as hits.
        if (c->isVisible && c->hitTest(cx, cy)) {
            return true;
        }
    }
    return false;
}

void Group::draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const {
    // Opacity multiplies down the tree: 0.5 inside a 0.5 parent gives 0.25, and zero skips the
    // whole subtree.
    const float a = parentAlpha * alpha;
    if (!isVisible || a <= 0.0f) {
        return;
    }
    const Affine t = parentToContent * localTransform();
    for (const auto& c : m_children) {
        c->draw(ctx, t, a);
    }
}

}  // namespace eng
