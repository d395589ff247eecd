#pragma once

#include "levels/Geometry.h"
#include "levels/WorldTheme.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <span>

namespace trackart {

/// Owning handles for Cairo objects.
struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

/// A transparent ARGB image of the given size; null if Cairo could not make it.
[[nodiscard]] Surface makeImage(int width, int height);
[[nodiscard]] Context makeContext(const Surface& surface);

/// Writes a surface as PNG; false with a message on stderr on failure.
bool writePng(const Surface& surface, const std::filesystem::path& path);

void setColour(cairo_t* cr, levels::Rgb c, double alpha = 1.0);
/// Adds a closed polygon to the current path.
void addPolygon(cairo_t* cr, std::span<const levels::Vec2> points);
/// Adds an open polyline to the current path.
void addPolyline(cairo_t* cr, std::span<const levels::Vec2> points, bool closed);

}  // namespace trackart
