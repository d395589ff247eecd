#pragma once

#include "tools/artgen/Colour.h"

#include <cairo.h>

#include <string>
#include <string_view>

namespace artgen {

enum class Face { Bold, Regular, CondensedBold };

/// Folder of the DejaVu fonts used for every label.
inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

/// False (with the reason in `why`) when a font file is missing.
[[nodiscard]] bool fontsAvailable(std::string& why);

/// How a label is painted: a soft drop shadow, a round-joined outline, then a
/// vertical gradient fill. Widths are fractions of the font size, so a label
/// keeps its look whatever size it is fitted to.
struct TextStyle {
    Face face = Face::Bold;
    Rgb fillTop = palette::white;
    Rgb fillBottom = palette::white;
    Rgb outline = palette::ink;
    double outlineRel = 0.14;  ///< outline width / font size; 0 for none
    double shadowRel = 0.06;   ///< shadow drop / font size; 0 for none
    double shadowAlpha = 0.35;
    double shear = 0;          ///< slant, e.g. 0.2 leans the letters right
    double lineGap = 1.05;     ///< line pitch / font size
    double letterSpacing = 0;  ///< extra advance / font size
};

/// Flat lettering in one colour: no outline, no shadow.
[[nodiscard]] inline TextStyle plainText(Rgb colour, Face face = Face::Bold)
{
    TextStyle t;
    t.face = face;
    t.fillTop = t.fillBottom = colour;
    t.outlineRel = 0;
    t.shadowRel = 0;
    return t;
}

enum class Align { Left, Centre, Right };

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

/// Draws `text` (lines split at '\n') fitted into `box`: as large as fits, at
/// most `maxSize`, centred vertically and aligned horizontally. Returns the
/// font size used.
double drawText(cairo_t* cr, std::string_view text, Box box, const TextStyle& style,
                double maxSize, Align align = Align::Centre);

/// Width that `text` takes at font size `size` (one line, no outline).
[[nodiscard]] double textWidth(cairo_t* cr, std::string_view text, Face face, double size);

} // namespace artgen
