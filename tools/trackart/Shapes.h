#pragma once

#include "levels/WorldTheme.h"
#include "tools/levelgen/Random.h"

#include <cairo.h>

namespace trackart {

using levels::Rgb;

// Small drawing helpers for the decoration pictures. Sizes are pixels of the
// picture being drawn; every helper leaves the current path empty.

[[nodiscard]] Rgb mix(Rgb a, Rgb b, double t);
[[nodiscard]] Rgb lighter(Rgb c, double t);  ///< towards white by t (0..1)
[[nodiscard]] Rgb darker(Rgb c, double t);   ///< towards black by t (0..1)

void fill(cairo_t* cr, Rgb c, double alpha = 1.0);
void stroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

void circlePath(cairo_t* cr, double x, double y, double r);
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0.0);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
/// A smooth closed blob round (x, y): `lobes` bumps, each radius varied by up to `wobble` (share).
void blobPath(cairo_t* cr, double x, double y, double rx, double ry, levelgen::Random& random, int lobes,
              double wobble);
/// A lumpy polygon for rocks: `corners` corners, radius varied by `wobble`.
void rockPath(cairo_t* cr, double x, double y, double rx, double ry, levelgen::Random& random, int corners,
              double wobble);

/// Fills the current path with a soft top-left highlight over base.
void fillShaded(cairo_t* cr, Rgb base, double x, double y, double r);
/// A shaded ball: darker rim, lighter top left.
void ball(cairo_t* cr, double x, double y, double r, Rgb base);

}  // namespace trackart
