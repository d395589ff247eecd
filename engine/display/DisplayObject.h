#pragma once

#include <functional>
#include <string>

#include "engine/display/Transform.h"
#include "engine/input/Events.h"

namespace eng {

class Group;
class RenderContext;

/// Something drawn on the stage. Made by a Group's factory functions and
/// owned by that group; game code keeps plain, non-owning pointers.
///
/// x, y place the anchor point in the parent's frame; rotation (degrees,
/// clockwise) and scale act about the anchor. anchorX/Y run 0..1 over the
/// object's width and height (0.5 is the centre).
class DisplayObject {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    float x = 0;
    float y = 0;
    float rotation = 0;  ///< degrees, clockwise
    float xScale = 1;
    float yScale = 1;
    float alpha = 1;
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    bool isVisible = true;
    /// Touch and tap hit-testing also see invisible/transparent objects when set.
    bool isHitTestable = false;
    /// A free label for finding objects in tests and tools.
    std::string name;

    /// Handlers; return true to consume the event.
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;

    void setPosition(float px, float py) { x = px; y = py; }
    void scale(float sx, float sy) { xScale *= sx; yScale *= sy; }

    /// Content size before scaling.
    [[nodiscard]] virtual float width() const { return m_width; }
    [[nodiscard]] virtual float height() const { return m_height; }
    virtual void setSize(float w, float h) { m_width = w; m_height = h; }

    [[nodiscard]] Group* parent() const { return m_parent; }

    /// Transform from this object's local frame (origin at its top-left
    /// corner for sized objects, at its origin for groups) to the parent's.
    [[nodiscard]] virtual Affine localTransform() const;
    /// Transform from the local frame to the stage (content) frame.
    [[nodiscard]] Affine contentTransform() const;
    /// Local coordinates of the anchor point: games place things relative to it.
    [[nodiscard]] Vec2 localToContent(float lx, float ly) const;
    [[nodiscard]] Vec2 contentToLocal(float cx, float cy) const;
    /// Position of the anchor point in content coordinates.
    [[nodiscard]] Vec2 contentPosition() const;
    /// Where the anchor lies in the local frame: anchor × size for sized
    /// objects, the origin for groups and lines (their frame starts there).
    [[nodiscard]] virtual Vec2 anchorOffset() const { return {anchorX * width(), anchorY * height()}; }
    /// Centre of what the object shows, in content coordinates.
    [[nodiscard]] virtual Vec2 contentCentre() const;

    /// Whether a content-frame point lies on this object (its box, or for
    /// groups, any child).
    [[nodiscard]] virtual bool hitTest(float cx, float cy) const;
    /// Effective visibility: this object and every ancestor visible.
    [[nodiscard]] bool isShown() const;

    /// Removes this object from its parent and destroys it. Pointers to it
    /// (and to its children) become invalid.
    void removeSelf();

    /// Image path or text shown, for finding objects in tests ("" if none).
    [[nodiscard]] virtual std::string imagePath() const { return {}; }
    [[nodiscard]] virtual std::string textContent() const { return {}; }

    /// Draws the object with the accumulated parent transform and alpha.
    virtual void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const;

protected:
    float m_width = 0;
    float m_height = 0;

private:
    friend class Group;
    Group* m_parent = nullptr;
};

}  // namespace eng
