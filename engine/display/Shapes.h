#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"

namespace eng {

/// What fills a shape: a colour, or an image stretched over it.
struct Paint {
    Color color{1, 1, 1, 1};
    std::string imagePath;  ///< empty: plain colour
    BaseDir imageBase = BaseDir::Resource;
};

/// Shared fill and stroke of the vector shapes.
class Shape : public DisplayObject {
public:
    void setFillColor(Color c) { fill.color = c; fill.imagePath.clear(); }
    void setFillColor(float r, float g, float b, float a = 1) { setFillColor(Color{r, g, b, a}); }
    void setFillImage(const std::string& path, BaseDir base = BaseDir::Resource) {
        fill.imagePath = path;
        fill.imageBase = base;
        fill.color = {1, 1, 1, 1};
    }
    void setStrokeColor(Color c) { strokeColor = c; }
    void setStrokeColor(float r, float g, float b, float a = 1) { strokeColor = {r, g, b, a}; }

    Paint fill;
    Color strokeColor{1, 1, 1, 1};
    float strokeWidth = 0;

    [[nodiscard]] std::string imagePath() const override { return fill.imagePath; }
};

/// A rectangle (optionally with rounded corners).
class Rect : public Shape {
public:
    Rect(float w, float h, float radius = 0) : cornerRadius(radius) { setSize(w, h); }
    float cornerRadius;
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;
};

/// A circle; its width and height are the diameter.
class Circle : public Shape {
public:
    explicit Circle(float radius) { setRadius(radius); }
    void setRadius(float r) { m_radius = r; setSize(2 * r, 2 * r); }
    [[nodiscard]] float radius() const { return m_radius; }
    [[nodiscard]] bool hitTest(float cx, float cy) const override;
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;

private:
    float m_radius = 0;
};

/// A polyline. Its points are in its own frame; x, y move it. Anchors do not apply.
class Line : public DisplayObject {
public:
    Line(std::vector<Vec2> pts, float w) : points(std::move(pts)), width_(w) {}
    void append(Vec2 p) { points.push_back(p); }
    void setStrokeColor(Color c) { color = c; }
    void setStrokeColor(float r, float g, float b, float a = 1) { color = {r, g, b, a}; }

    std::vector<Vec2> points;
    float width_;
    Color color{1, 1, 1, 1};

    [[nodiscard]] Affine localTransform() const override;
    [[nodiscard]] Vec2 anchorOffset() const override { return {0, 0}; }
    [[nodiscard]] bool hitTest(float, float) const override { return false; }
    void draw(RenderContext& ctx, const Affine& parentToContent, float parentAlpha) const override;
};

}  // namespace eng
