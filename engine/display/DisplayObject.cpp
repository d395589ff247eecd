/*
 * Maps points between an object's own frame and the stage, and answers hit tests through the same
 * mapping. localTransform is the single step to the parent, and contentTransform chains such steps
 * along the m_parent links. Nothing is cached, so a changed position or scale shows in the next
 * query.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/Group.h"
#include "engine/display/Lifetime.h"

namespace eng {

DisplayObject::~DisplayObject() { detail::notifyDestroyed(this); }

Affine DisplayObject::localTransform() const {
    Affine t = Affine::trs(x, y, rotation, xScale, yScale);
    // Shifts the origin from the anchor to the top-left corner: a 100 by 50 object centred at
    // (160, 240), unturned and unscaled, gets tx 110 and ty 215.
    t.tx += t.a * (-anchorX * width()) + t.c * (-anchorY * height());
    t.ty += t.b * (-anchorX * width()) + t.d * (-anchorY * height());
    return t;
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    for (const Group* g = m_parent; g != nullptr; g = g->parent()) {
        t = g->localTransform() * t;
    }
    return t;
}

Vec2 DisplayObject::localToContent(float lx, float ly) const {
    const Vec2 a = anchorOffset();
    return contentTransform().apply({lx + a.x, ly + a.y});
}

Vec2 DisplayObject::contentToLocal(float cx, float cy) const {
    const Vec2 p = contentTransform().inverse().apply({cx, cy});
    const Vec2 a = anchorOffset();
    return {p.x - a.x, p.y - a.y};
}

Vec2 DisplayObject::contentCentre() const { return contentTransform().apply({width() / 2, height() / 2}); }

Vec2 DisplayObject::contentPosition() const { return localToContent(0, 0); }

bool DisplayObject::hitTest(float cx, float cy) const {
    const Vec2 p = contentTransform().inverse().apply({cx, cy});
    return p.x >= 0 && p.y >= 0 && p.x <= width() && p.y <= height();
}

bool DisplayObject::isShown() const {
    for (const DisplayObject* o = this; o != nullptr; o = o->parent()) {
        if (!o->isVisible) {
            return false;
        }
    }
    return true;
}

void DisplayObject::removeSelf() {
    if (m_parent != nullptr) {
        // release hands over ownership and reset destroys this object, so no member may be touched
        // afterwards.
        m_parent->release(*this).reset();
    }
}

void DisplayObject::draw(RenderContext&, const Affine&, float) const {}

}  // namespace eng
