#pragma once

#include <vector>

#include "engine/display/RenderContext.h"

namespace eng::detail {

/// Reused vertex buffer: drawing allocates nothing once it has grown.
std::vector<Vertex>& scratchVertices();

/// Convex outline of a rectangle with optional rounded corners, local frame.
void roundedRectOutline(float w, float h, float radius, float pixelsPerUnit, std::vector<Vec2>& out);
/// Outline of a circle of radius r centred on (cx, cy).
void circleOutline(float cx, float cy, float r, float pixelsPerUnit, std::vector<Vec2>& out);

/// Fills a convex polygon (a triangle fan) through transform t.
void fillConvex(RenderContext& ctx, const std::vector<Vec2>& outline, const Affine& t, Color c);
/// Fills a convex polygon with a texture mapped over its bounding box [0,w]×[0,h].
void fillConvexTextured(RenderContext& ctx, const std::vector<Vec2>& outline, const Affine& t, Color c,
                        const TextureRef& tex, float w, float h);
/// Strokes a closed outline with a band of the given width centred on it.
void strokeClosed(RenderContext& ctx, const std::vector<Vec2>& outline, const Affine& t, float width, Color c);
/// Strokes an open polyline.
void strokeOpen(RenderContext& ctx, const std::vector<Vec2>& points, const Affine& t, float width, Color c);
/// A textured quad: local rectangle (x0,y0)-(x1,y1), texture sub-rectangle in 0..1.
void texturedQuad(RenderContext& ctx, const Affine& t, float x0, float y0, float x1, float y1, float u0,
                  float v0, float u1, float v1, Color c, const TextureRef& tex,
                  BlendMode blend = BlendMode::Normal);
/// A whole picture on the local rectangle (0,0)-(w,h): tile by tile when it
/// is held in tiles.
void pictureQuad(RenderContext& ctx, const Affine& t, float w, float h, Color c, const TextureRef& tex,
                 BlendMode blend = BlendMode::Normal);

}  // namespace eng::detail
