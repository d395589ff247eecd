/*
 * Turns shapes and pictures into triangles and hands them to the render context. The outline
 * functions write local-frame points to a list the caller owns; a fill or stroke then moves them
 * through the transform and gathers vertices in one shared buffer. Each fill or stroke clears that
 * buffer first and submits it before returning, so such calls must not overlap. Quads use a fixed
 * array instead.
 */
#include "engine/display/detail/Tessellate.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

constexpr float kPi = 3.14159265358979f;

// Pieces for a full turn grow with the radius in pixels, held to 12..96, and the sweep takes its
// share. Radius 20 at 2 pixels per unit gives 40 * 0.8 = 32, so a quarter turn gets 8.
int arcSegments(float radius, float pixelsPerUnit, float sweep) {
    const float px = radius * pixelsPerUnit;
    const int full = std::clamp(static_cast<int>(px * 0.8f), 12, 96);
    return std::max(2, static_cast<int>(static_cast<float>(full) * sweep / (2 * kPi)));
}

void band(std::vector<Vertex>& v, const Affine& t, Vec2 a, Vec2 b, float width, Color c) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Equal points give no direction and would divide by zero below, so they add nothing.
    if (len <= 0.0f) {
        return;
    }
    // Half the width, at right angles to a-b. It is found before the transform, so a scale in t
    // scales the stroke too. From (0,0) to (10,0) with width 4, ny is 2 and the band spans y from
    // -2 to 2.
    const float nx = -dy / len * width * 0.5f;
    const float ny = dx / len * width * 0.5f;
    const Vec2 p0 = t.apply({a.x + nx, a.y + ny});
    const Vec2 p1 = t.apply({b.x + nx, b.y + ny});
    const Vec2 p2 = t.apply({b.x - nx, b.y - ny});
    const Vec2 p3 = t.apply({a.x - nx, a.y - ny});
    v.push_back({p0, c});
    v.push_back({p1, c});
    v.push_back({p2, c});
    v.push_back({p0, c});
    v.push_back({p2, c});
    v.push_back({p3, c});
}

}  // namespace

std::vector<Vertex>& scratchVertices() {
    static std::vector<Vertex> buffer;
    return buffer;
}

void roundedRectOutline(float w, float h, float radius, float pixelsPerUnit, std::vector<Vec2>& out) {
    out.clear();
    // Past half the shorter side the corner arcs would overlap: a 100 by 40 box asked for 30 gets
    // 20.
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    if (radius <= 0.0f) {
        out.insert(out.end(), {{0, 0}, {w, 0}, {w, h}, {0, h}});
        return;
    }
    const int n = arcSegments(radius, pixelsPerUnit, kPi / 2);
    const Vec2 centres[4] = {{w - radius, radius}, {w - radius, h - radius}, {radius, h - radius}, {radius, radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        // Both arc ends are included, so each straight side runs from the last point of one corner
        // to the first of the next.
        for (int i = 0; i <= n; ++i) {
            const float ang = start + static_cast<float>(i) / static_cast<float>(n) * kPi / 2;
            out.push_back({centres[corner].x + radius * std::cos(ang), centres[corner].y + radius * std::sin(ang)});
        }
    }
}

void circleOutline(float cx, float cy, float r, float pixelsPerUnit, std::vector<Vec2>& out) {
    out.clear();
    const int n = arcSegments(r, pixelsPerUnit, 2 * kPi);
    // Stops before i == n, which would repeat the first point.
    for (int i = 0; i < n; ++i) {
        const float ang = static_cast<float>(i) / static_cast<float>(n) * 2 * kPi;
        out.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
}

void fillConvex(RenderContext& ctx, const std::vector<Vec2>& outline, const Affine& t, Color c) {
    if (outline.size() < 3 || c.a <= 0.0f) {
        return;
    }
    auto& v = scratchVertices();
    v.clear();
    const Vec2 first = t.apply(outline[0]);
    // Each triangle shares outline[0], so n points give n - 2 triangles. A concave outline would
    // be filled outside its edge.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        v.push_back({first, c});
        v.push_back({t.apply(outline[i]), c});
        v.push_back({t.apply(outline[i + 1]), c});
    }
    ctx.triangles(v.data(), static_cast<int>(v.size()), nullptr);
}

void fillConvexTextured(RenderContext& ctx, const std::vector<Vec2>& outline, const Affine& t, Color c,
                        const TextureRef& tex, float w, float h) {
    if (outline.size() < 3 || w <= 0 || h <= 0) {
        return;
    }
    auto& v = scratchVertices();
    v.clear();
    // Texture coordinates come from the point before the transform, so the picture turns and
    // scales with the shape. With w = 200, x = 50 gives u = 0.25.
    auto vert = [&](Vec2 p) { return Vertex{t.apply(p), c, p.x / w, p.y / h}; };
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        v.push_back(vert(outline[0]));
        v.push_back(vert(outline[i]));
        v.push_back(vert(outline[i + 1]));
    }
    ctx.triangles(v.data(), static_cast<int>(v.size()), &tex);
}

void strokeClosed(RenderContext& ctx, const std::vector<Vec2>& outline, const Affine& t, float width, Color c) {
    if (outline.size() < 2 || width <= 0 || c.a <= 0) {
        return;
    }
    auto& v = scratchVertices();
    v.clear();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point back to the first.
        band(v, t, outline[i], outline[(i + 1) % outline.size()], width, c);
    }
    ctx.triangles(v.data(), static_cast<int>(v.size()), nullptr);
}

void strokeOpen(RenderContext& ctx, const std::vector<Vec2>& points, const Affine& t, float width, Color c) {
    if (points.size() < 2 || width <= 0 || c.a <= 0) {
        return;
    }
    auto& v = scratchVertices();
    v.clear();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        band(v, t, points[i], points[i + 1], width, c);
    }
    ctx.triangles(v.data(), static_cast<int>(v.size()), nullptr);
}

void texturedQuad(RenderContext& ctx, const Affine& t, float x0, float y0, float x1, float y1, float u0,
                  float v0, float u1, float v1, Color c, const TextureRef& tex, BlendMode blend) {
    const Vertex q[6] = {{t.apply({x0, y0}), c, u0, v0}, {t.apply({x1, y0}), c, u1, v0},
                         {t.apply({x1, y1}), c, u1, v1}, {t.apply({x0, y0}), c, u0, v0},
                         {t.apply({x1, y1}), c, u1, v1}, {t.apply({x0, y1}), c, u0, v1}};
    ctx.triangles(q, 6, &tex, blend);
}

void pictureQuad(RenderContext& ctx, const Affine& t, float w, float h, Color c, const TextureRef& tex,
                 BlendMode blend) {
    if (tex.tiles == nullptr) {
        texturedQuad(ctx, t, 0, 0, w, h, 0, 0, 1, 1, c, tex, blend);
        return;
    }
    // Neighbouring tiles compute their shared corners alike: no seam opens.
    for (const PictureTile& tile : *tex.tiles) {
        // u0..v1 place the tile as fractions of the whole picture, while tu0..tv1 locate it in the
        // texture. With w = 200, a tile from 0.5 to 1 covers x from 100 to 200.
        texturedQuad(ctx, t, tile.u0 * w, tile.v0 * h, tile.u1 * w, tile.v1 * h, tile.tu0, tile.tv0, tile.tu1,
                     tile.tv1, c, tex, blend);
    }
}

}  // namespace eng::detail
