#pragma once

#include "tools/artgen/Colour.h"
#include "tools/artgen/Glyphs.h"

#include <cairo.h>

#include <functional>
#include <optional>
#include <string_view>

namespace artgen {

/// Builds a shape's path; `grow` widens it on every side (negative shrinks).
using ShapeFn = std::function<void(cairo_t*, double grow)>;

/// The house look of every control: a drop shadow, a dark lip at the bottom,
/// a lit face with a gloss on its upper half and a dark outline. `depth` is
/// the height of the lip in units.
void candy(cairo_t* cr, const ShapeFn& shape, Rgb base, double depth, double outline);

/// Wide rounded button filling a w x h box, with a label and an optional
/// pictogram before it.
void pillButton(cairo_t* cr, double w, double h, Rgb base, std::string_view label,
                std::optional<Glyph> glyph = std::nullopt);

/// Square menu tile: a pictogram above a label.
void tileButton(cairo_t* cr, double size, Rgb base, Glyph glyph, std::string_view label);

/// Round icon button filling a size x size box.
void roundButton(cairo_t* cr, double size, Rgb base, Glyph glyph);

/// Ribbon banner with folded ends filling w x h; the text is centred in
/// [textLeft, textRight] (whole width when both are negative).
void ribbon(cairo_t* cr, double w, double h, Rgb base, std::string_view text,
            double textLeft = -1, double textRight = -1);

/// Big outlined lettering filling w x h, for screen titles.
void headline(cairo_t* cr, double w, double h, std::string_view text, Rgb top, Rgb bottom,
              double maxSize = 1000);

/// Small rounded label.
void tag(cairo_t* cr, double w, double h, Rgb base, std::string_view text);

/// Rounded white card with a coloured header band, for panels.
void card(cairo_t* cr, double x, double y, double w, double h, Rgb band, double bandH);

} // namespace artgen
