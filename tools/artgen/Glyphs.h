#pragma once

#include "tools/artgen/Colour.h"

#include <cairo.h>

namespace artgen {

/// One-colour pictograms for buttons. Each builds its path in a box from
/// -1 to 1 on both axes (holes by the even-odd rule) and paints nothing.
enum class Glyph {
    House, Play, Restart, Pause, Gear, Share, Star, Heart, Trophy, Flag, Lock, Gift,
    Plus, Cross, ArrowLeft, Bubble, Medal, Grid, Video, Person, Question, SpeakerOn,
    SpeakerOff, VibrateOn, VibrateOff, Bolt, Wheel, Podium, Warning
};

void glyphPath(cairo_t* cr, Glyph g);

/// Paints a glyph centred on (cx, cy) with half-size r: a soft shadow below,
/// a dark edge, then the colour.
void paintGlyph(cairo_t* cr, Glyph g, double cx, double cy, double r, Rgb colour,
                Rgb edge = palette::ink, double edgeWidth = 0.12);

// Full-colour pictures shared by several assets, drawn centred on (cx, cy)
// with radius r.
void drawCoin(cairo_t* cr, double cx, double cy, double r);
void drawNitroBottle(cairo_t* cr, double cx, double cy, double r);
void drawCup(cairo_t* cr, double cx, double cy, double r);
void drawPadlock(cairo_t* cr, double cx, double cy, double r);

} // namespace artgen
