/*
 * Aligns display objects to the edges or the middle of a frame by writing their x and y. Each
 * single-edge method and center asks frameFor which frame applies, then works out an absolute
 * position, so repeating a call does not shift the object further. The corner and edge-middle
 * methods are built from those, and snapToParent also resizes the object first.
 */
#include "app/Magnet.h"

#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace app {

// The stage is kept by reference, so it must outlive the Magnet and its copies.
Magnet::Magnet(const eng::DisplayObject& stage, ScreenFrame screen) : m_stage(stage), m_screen(screen) {}

Magnet::Frame Magnet::frameFor(const eng::DisplayObject& obj, const eng::DisplayObject* ref) const {
    const eng::Group* parent = obj.parent();
    if (ref != nullptr) {
        // The reference's centre, brought into the object's parent frame.
        // (Local coordinates of localToContent start at the anchor point.)
        const eng::Vec2 c =
            ref->localToContent((0.5f - ref->anchorX) * ref->width(), (0.5f - ref->anchorY) * ref->height());
        // Positions are relative to the parent, so the content point goes through the inverse of
        // the parent's transform. An object without a parent uses content coordinates directly.
        const eng::Vec2 local = parent != nullptr ? parent->contentTransform().inverse().apply(c) : c;
        return {local.x, local.y, ref->width(), ref->height(), false};
    }
    if (parent != nullptr && parent != &m_stage) {
        // A group's own origin is taken as its centre, so its edges lie half its size either side
        // of 0.
        return {0, 0, parent->width(), parent->height(), false};
    }
    // The zeros are only fillers: with screen set, callers must use m_screen instead.
    return {0, 0, 0, 0, true};
}

void Magnet::top(eng::DisplayObject& obj, float margin, const eng::DisplayObject* ref) const {
    const Frame f = frameFor(obj, ref);
    // Adding anchorY times the height puts the top edge, not the anchor, at the margin. With the
    // edge at 0, margin 4, height 40 and anchorY 0.5, y is 24.
    obj.y = (f.screen ? m_screen.originY : f.centreY - f.height / 2) + margin + obj.anchorY * obj.height();
}

void Magnet::bottom(eng::DisplayObject& obj, float margin, const eng::DisplayObject* ref) const {
    const Frame f = frameFor(obj, ref);
    // The height includes the bars at both ends, so taking off one bar gives the lower edge in
    // content units. With height 568 and originY -44 that edge is 524.
    obj.y = (f.screen ? m_screen.height - std::abs(m_screen.originY) : f.centreY + f.height / 2) -
            (margin + obj.anchorY * obj.height());
}

void Magnet::left(eng::DisplayObject& obj, float margin, const eng::DisplayObject* ref) const {
    const Frame f = frameFor(obj, ref);
    obj.x = (f.screen ? m_screen.originX : f.centreX - f.width / 2) + margin + obj.anchorX * obj.width();
}

void Magnet::right(eng::DisplayObject& obj, float margin, const eng::DisplayObject* ref) const {
    const Frame f = frameFor(obj, ref);
    // The same reckoning as in bottom, along x.
    obj.x = (f.screen ? m_screen.width - std::abs(m_screen.originX) : f.centreX + f.width / 2) -
            (margin + obj.anchorX * obj.width());
}

void Magnet::center(eng::DisplayObject& obj, float dx, float dy, const eng::DisplayObject* ref) const {
    const Frame f = frameFor(obj, ref);
    if (f.screen) {
        // Letterbox bars lie evenly on both sides, so the screen's middle is the content centre.
        obj.x = m_screen.originX + m_screen.width / 2;
        obj.y = m_screen.originY + m_screen.height / 2;
    } else {
        obj.x = f.centreX;
        obj.y = f.centreY;
    }
    obj.x += dx;
    obj.y += dy;
}

void Magnet::topLeft(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref) const {
    left(obj, mx, ref);
    top(obj, my, ref);
}

void Magnet::topRight(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref) const {
    right(obj, mx, ref);
    top(obj, my, ref);
}

void Magnet::bottomLeft(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref) const {
    left(obj, mx, ref);
    bottom(obj, my, ref);
}

void Magnet::bottomRight(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref) const {
    right(obj, mx, ref);
    bottom(obj, my, ref);
}

void Magnet::topCenter(eng::DisplayObject& obj, float dx, float margin, const eng::DisplayObject* ref) const {
    // center writes both axes, so it must run first; top then replaces y and leaves x alone.
    center(obj, dx, 0, ref);
    top(obj, margin, ref);
}

void Magnet::bottomCenter(eng::DisplayObject& obj, float dx, float margin, const eng::DisplayObject* ref) const {
    center(obj, dx, 0, ref);
    bottom(obj, margin, ref);
}

void Magnet::centerLeft(eng::DisplayObject& obj, float margin, float dy, const eng::DisplayObject* ref) const {
    // Here center supplies y, and left replaces the x it wrote.
    center(obj, 0, dy, ref);
    left(obj, margin, ref);
}

void Magnet::centerRight(eng::DisplayObject& obj, float margin, float dy, const eng::DisplayObject* ref) const {
    center(obj, 0, dy, ref);
    right(obj, margin, ref);
}

void Magnet::snapToParent(eng::DisplayObject& obj, float top, float right, float bottom, float left,
                          const eng::DisplayObject* ref) const {
    const eng::Group* parent = obj.parent();
    const bool inGroup = parent != nullptr && parent != &m_stage;  // the reference does not count here
    const float w = inGroup ? parent->width() : m_screen.width;
    const float h = inGroup ? parent->height() : m_screen.height;
    // The size must be set before topLeft, which multiplies the anchor by the object's current
    // width and height.
    obj.setSize(w - left - right, h - top - bottom);
    topLeft(obj, left, top, ref);
}

}  // namespace app
