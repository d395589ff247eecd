#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace eng {

class Rect;
class Circle;
class Line;
class Text;
class Image;
class Sprite;
class ImageSheet;
struct TextStyle;

/// A display group: an ordered list of children drawn first to last (so the
/// last is on top), sharing the group's transform and opacity. The group owns
/// its children; the factory functions return plain pointers to them.
class Group : public DisplayObject {
public:
    Group() = default;
    ~Group() override;

    /// Creates a child of type T at the top of this group.
    template <class T, class... Args>
    T* create(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        insert(std::move(child));
        return raw;
    }

    Group* newGroup() { return create<Group>(); }
    /// A rectangle centred on (cx, cy).
    Rect* newRect(float cx, float cy, float w, float h);
    /// A rectangle with rounded corners centred on (cx, cy).
    Rect* newRoundedRect(float cx, float cy, float w, float h, float cornerRadius);
    Circle* newCircle(float cx, float cy, float radius);
    /// A polyline through the given points (in this group's frame).
    Line* newLine(std::vector<Vec2> points, float width = 1);
    /// An image file drawn at w × h, centred on (cx, cy).
    Image* newImage(const std::string& path, float cx, float cy, float w, float h);
    Text* newText(const std::string& text, float cx, float cy, const TextStyle& style);
    /// A sprite showing frames of a sheet; see Sprite for sequences.
    Sprite* newSprite(const ImageSheet& sheet, float cx, float cy);

    /// Takes ownership of an object made elsewhere and puts it on top.
    void insert(std::unique_ptr<DisplayObject> child);
    /// Moves an existing object (from any group) into this one, on top or at index.
    void adopt(DisplayObject& child);
    void adopt(DisplayObject& child, std::size_t index);
    void toFront(DisplayObject& child);
    void toBack(DisplayObject& child);

    /// Detaches a child without destroying it; the caller now owns it.
    std::unique_ptr<DisplayObject> release(DisplayObject& child);
    /// Destroys every child.
    void clear();

    [[nodiscard]] std::size_t numChildren() const { return m_children.size(); }
    [[nodiscard]] DisplayObject& child(std::size_t i) const { return *m_children[i]; }

    [[nodiscard]] float width() const override;
    [[nodiscard]] float height() const override;
    [[nodiscard]] Affine localTransform() const override;
    [[nodiscard]] Vec2 anchorOffset() const override { return {0, 0}; }
    [[nodiscard]] Vec2 contentCentre() const override;
    [[nodiscard]] bool hitTest(float cx, float cy) const override;
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;

    /// Bounding box of the children in this group's frame (empty group: zero box).
    struct Bounds { float xMin = 0, yMin = 0, xMax = 0, yMax = 0; };
    [[nodiscard]] Bounds contentBoundsLocal() const;

private:
    std::vector<std::unique_ptr<DisplayObject>> m_children;
};

}  // namespace eng
