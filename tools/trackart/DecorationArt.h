#pragma once

#include "tools/levelgen/DecorationDesigns.h"

#include <cairo.h>

#include <cstdint>

namespace trackart {

/// Draws a decoration centred in a picture of width x height pixels, with
/// its soft drop shadow towards the bottom right as the game shows it (in a
/// mirrored world the picture is drawn flipped, so its shadow falls the other
/// way in the picture). A full-bleed design fills the picture to its edges;
/// every other one keeps a transparent border. `seed` varies the details.
void drawDecoration(cairo_t* cr, const levelgen::DecorationDesign& design, double width, double height,
                    bool mirrored, std::uint64_t seed);

}  // namespace trackart
