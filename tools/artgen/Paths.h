#pragma once

#include <cairo.h>

namespace artgen {

// Path builders: each starts a new sub-path and leaves it on the context.

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Rounded rectangle given by its centre.
void roundedBox(cairo_t* cr, double cx, double cy, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Star with `points` tips; inner radius as a fraction of the outer one.
void star(cairo_t* cr, double cx, double cy, double r, int points = 5, double inner = 0.45,
          double turnDeg = 0);
void polygon(cairo_t* cr, const double* xy, int corners);

} // namespace artgen
