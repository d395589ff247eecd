/*
 * Draws the two small menu pictures of a track. The map scales the road's outline to a fixed
 * square and works in world units from then on, layering road, start line and arrow in that order.
 * The title works directly in pixels, measuring its text before placing it. Both return null when
 * their input or the image is unavailable.
 */
#include "tools/trackart/TrackBadges.h"

#include "levels/Road.h"
#include "levels/TrackData.h"
#include "levels/WorldTheme.h"
#include "tools/trackart/Palette.h"
#include "tools/trackart/Shapes.h"
#include "tools/trackart/TrackNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace trackart {

using levels::Vec2;

Surface drawTrackMap(int world, int track)
{
    const auto road = levels::loadRoad(world, track);
    const auto data = levels::loadTrackData(world, track);
    Surface surface = makeImage(kMapPixels, kMapPixels);
    if (!road || !data || !surface) {
        return nullptr;
    }
    Vec2 lo{1e18, 1e18};
    Vec2 hi{-1e18, -1e18};
    for (const Vec2 p : road->outer) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Fit the road, with its white rim, inside the disc the menus draw behind.
    const double inner = kMapPixels * 0.74;
    // Pixels per world unit. The longer side of the road fills 103.6 of the 140 pixels, which
    // leaves 18.2 at each end for the rim.
    const double k = inner / std::max(hi.x - lo.x, hi.y - lo.y);
    Context context = makeContext(surface);
    cairo_t* cr = context.get();
    // Cairo applies these to a point in reverse order: the road's middle moves to the origin, is
    // scaled, then moves to the middle of the picture.
    cairo_translate(cr, kMapPixels / 2.0, kMapPixels / 2.0);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(lo.x + hi.x) / 2.0, -(lo.y + hi.y) / 2.0);
    const WorldPalette& palette = worldPalette(world);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double w = road->width;
    const double px = 1.0 / k;  // one map pixel in world units
    struct Layer {
        double width;
        Rgb colour;
    };
    for (const Layer layer : {Layer{w + 12 * px, {255, 255, 255}}, Layer{w + 5 * px, darker(palette.road, 0.45)},
                              Layer{w, palette.road}}) {
        addPolyline(cr, road->centre, true);
        setColour(cr, layer.colour);
        cairo_set_line_width(cr, layer.width);
        cairo_stroke(cr);
    }
    // Chequered start line across the road.
    const Vec2 car{static_cast<double>(data->CarX), static_cast<double>(data->CarY)};
    const bool up = data->CarR == 0;
    // 50 units ahead of the car. y grows downwards, so up is negative; any CarR other than 0 is
    // taken as heading right.
    const Vec2 line = up ? car + Vec2{0, -50} : car + Vec2{50, 0};
    cairo_save(cr);
    cairo_translate(cr, line.x, line.y);
    // The squares are laid out for a car heading up, so a road heading right needs them turned by
    // a quarter.
    if (!up) {
        cairo_rotate(cr, std::numbers::pi / 2);
    }
    // Six squares span the road's width exactly, and the two rows lie on either side of the line.
    const double cell = w / 6.0;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 6; ++col) {
            cairo_rectangle(cr, -w / 2 + col * cell, -cell + row * cell, cell, cell);
            setColour(cr, (row + col) % 2 == 0 ? Rgb{255, 255, 255} : Rgb{30, 30, 36});
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // An arrow a little way along the lap from the start.
    const std::size_t n = road->centre.size();
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (levels::length(road->centre[i] - line) < levels::length(road->centre[nearest] - line)) {
            nearest = i;
        }
    }
    // The arrow follows the order of the centre points, an eighth of them past the start.
    const Vec2 tip = road->centre[(nearest + n / 8) % n];
    // Six points before the tip, which evens out the direction. Adding n first keeps the unsigned
    // sum from going below zero: with n = 40 and nearest = 0, 5 + 40 - 6 gives point 39.
    const Vec2 back = road->centre[(nearest + n / 8 + n - 6) % n];
    const Vec2 d = levels::normalized(tip - back);
    const Vec2 side{-d.y, d.x};
    const double s = w * 0.42;
    // A notched arrowhead. Its wings reach 0.7 * 0.42 of the road's width to each side, about 59%
    // in all, so it stays on the road.
    cairo_move_to(cr, tip.x + d.x * s * 0.6, tip.y + d.y * s * 0.6);
    cairo_line_to(cr, tip.x - d.x * s * 0.6 + side.x * s * 0.7, tip.y - d.y * s * 0.6 + side.y * s * 0.7);
    cairo_line_to(cr, tip.x - d.x * s * 0.25, tip.y - d.y * s * 0.25);
    cairo_line_to(cr, tip.x - d.x * s * 0.6 - side.x * s * 0.7, tip.y - d.y * s * 0.6 - side.y * s * 0.7);
    cairo_close_path(cr);
    setColour(cr, palette.paint);
    cairo_fill(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

Surface drawTrackTitle(int world, int track)
{
    Surface surface = makeImage(kTitleWidth, kTitleHeight);
    // The world must be checked before it indexes kDiscs below.
    if (world < 1 || world > 5 || !surface) {
        return nullptr;
    }
    Context context = makeContext(surface);
    cairo_t* cr = context.get();
    const double h = kTitleHeight;
    // The number on a disc in a deeper shade of the world's colour, so the
    // white figure reads on every world.
    static constexpr Rgb kDiscs[] = {{40, 190, 30}, {90, 170, 250}, {245, 150, 60}, {230, 70, 20}, {220, 160, 60}};
    const Rgb disc = kDiscs[world - 1];
    circlePath(cr, h / 2, h / 2, h * 0.44);
    fill(cr, darker(disc, 0.35));
    circlePath(cr, h / 2, h / 2, h * 0.38);
    fill(cr, disc);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const std::string number = std::to_string(track);
    cairo_set_font_size(cr, h * 0.5);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, number.c_str(), &ext);
    // Text is placed by its pen position, not its box, so the bearings are taken off to centre the
    // ink. A figure 22 high with y_bearing -22 gets its baseline at 30 - 11 + 22 = 41.
    cairo_move_to(cr, h / 2 - ext.width / 2 - ext.x_bearing, h / 2 - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, number.c_str());
    setColour(cr, darker(disc, 0.5));
    cairo_set_line_width(cr, h * 0.06);
    // Outline first, keeping the path; the white fill then covers the stroke's inner half.
    cairo_stroke_preserve(cr);
    fill(cr, {255, 255, 255});
    // The name, shrunk to fit beside the disc.
    const char* name = trackName(world, track);
    const double left = h + 4;
    const double room = kTitleWidth - left - 6;
    double size = h * 0.5;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, name, &ext);
    // At the full size of 30 there is room for 170 pixels. An advance of 212.5 brings the size
    // down to 24, and the text is measured again because the baseline depends on its height.
    if (ext.x_advance > room) {
        size *= room / ext.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, name, &ext);
    }
    const double baseline = h / 2 - ext.height / 2 - ext.y_bearing;
    // A faint shadow, drawn first so the name covers most of it. Filling empties the path, so the
    // name's path is built again afterwards.
    cairo_move_to(cr, left + 2, baseline + 3);
    cairo_text_path(cr, name);
    fill(cr, {0, 0, 0}, 0.3);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, name);
    // Round joins keep the thick outline from growing spikes at sharp letter corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, darker(disc, 0.55));
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    fill(cr, {255, 255, 255});
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace trackart
