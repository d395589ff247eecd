#pragma once

#include <cairo.h>

namespace artgen {

// Larger pictures that several assets share.

/// The game's name lettering, filling w x h.
void drawGameTitle(cairo_t* cr, double w, double h);

/// Sky, sun rays, clouds and far hills filling w x h.
void drawSky(cairo_t* cr, double w, double h);

/// Gold sunburst rays round (cx, cy), fading out at radius r.
void drawRays(cairo_t* cr, double cx, double cy, double r, int count);

/// A small closed road loop in a box of half-size r round (cx, cy).
void drawRoadLoop(cairo_t* cr, double cx, double cy, double r);

} // namespace artgen
