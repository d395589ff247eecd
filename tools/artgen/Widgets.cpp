/*
 * Paints buttons, banners, titles, labels and panels with cairo, back to front, so later layers
 * hide what should not show of earlier ones. The three buttons and the ribbon work out face, lip
 * and margins as fractions of the given size, then hand `candy` a closure that rebuilds their edge
 * at whatever growth a layer needs. Pictogram and text follow `candy`, since its gloss would
 * otherwise wash over them. `headline`, `tag` and `card` do their own layering. Nothing is kept
 * between calls.
 */
#include "tools/artgen/Widgets.h"

#include "tools/artgen/Paths.h"
#include "tools/artgen/Text.h"

#include <algorithm>

namespace artgen {

void candy(cairo_t* cr, const ShapeFn& shape, Rgb base, double depth, double outline)
{
    // The ungrown path is built only to be measured: its bounds anchor the face gradient and the
    // gloss. It is dropped before the first layer, or it would be filled along with the shadow.
    double x1, y1, x2, y2;
    cairo_new_path(cr);
    shape(cr, 0);
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    const double hh = y2 - y1;

    // Shadow on the ground, then the outline round face and lip together.
    cairo_save(cr);
    cairo_translate(cr, 0, depth * 1.7);
    shape(cr, outline * 0.5);
    setColour(cr, palette::ink, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    // Two ink silhouettes, one at the face and one `depth` lower, each half an outline too large.
    // Lip and face are later drawn half an outline too small, so a rim of the full `outline` width
    // stays visible: with 6, that is 3 units outside the nominal edge and 3 inside.
    for (double dy : {0.0, depth}) {
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        shape(cr, outline * 0.5);
        setColour(cr, palette::ink);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The lip below the face.
    cairo_save(cr);
    cairo_translate(cr, 0, depth);
    shape(cr, -outline * 0.5);
    setColour(cr, base.darker(0.4));
    cairo_fill(cr);
    cairo_restore(cr);

    // Face.
    shape(cr, -outline * 0.5);
    fillLinear(cr, 0, y1, 0, y2, {{0, base.lighter(0.38)}, {0.5, base}, {1, base.darker(0.1)}});

    // Gloss: the face shrunk, clipped to its top half.
    cairo_save(cr);
    cairo_rectangle(cr, x1, y1, x2 - x1, hh * 0.5);
    cairo_clip(cr);
    shape(cr, -outline * 0.5 - std::min(hh, x2 - x1) * 0.06);
    fillLinear(cr, 0, y1, 0, y1 + hh * 0.5, {{0, palette::white, 0.6}, {1, palette::white, 0.1}});
    cairo_restore(cr);
}

namespace {

TextStyle buttonText()
{
    TextStyle t;
    t.outlineRel = 0.2;
    t.shadowRel = 0.07;
    t.fillTop = palette::white;
    t.fillBottom = Rgb::hex(0xe8f0ff);
    return t;
}

} // namespace

void pillButton(cairo_t* cr, double w, double h, Rgb base, std::string_view label,
                std::optional<Glyph> glyph)
{
    const double m = h * 0.06;          // room for the outline
    const double depth = h * 0.08;
    // The face gives up height for both margins and the lip: h = 100 leaves 80, from 6 to 86, and
    // the lip then ends at 94. The closure below adds `g` to the corner radius too, which keeps
    // grown and shrunk edges parallel.
    const double bx = m, by = m, bw = w - 2 * m, bh = h - 2 * m - depth;
    candy(cr, [&](cairo_t* c, double g) {
        roundedRect(c, bx - g, by - g, bw + 2 * g, bh + 2 * g, bh * 0.42 + g);
    }, base, depth, h * 0.06);
    double textX = bx + bh * 0.35, textW = bw - bh * 0.7;
    const double cy = by + bh / 2;
    if (glyph) {
        const double r = bh * 0.28;
        // Measured in face heights from the left edge, the pictogram is centred at 0.55 with
        // radius 0.28 and the text starts at 0.95, ending 0.3 short of the right edge.
        paintGlyph(cr, *glyph, bx + bh * 0.55, cy, r, palette::white, palette::ink, 0.16);
        textX = bx + bh * 0.95;
        textW = bw - bh * 1.25;
    }
    drawText(cr, label, {textX, by + bh * 0.12, textW, bh * 0.76}, buttonText(), bh * 0.5);
}

void tileButton(cairo_t* cr, double size, Rgb base, Glyph glyph, std::string_view label)
{
    const double m = size * 0.05, depth = size * 0.06;
    const double s = size - 2 * m;
    // The lip comes out of the height alone: size 100 gives a face 90 wide and 84 high.
    candy(cr, [&](cairo_t* c, double g) {
        roundedRect(c, m - g, m - g, s + 2 * g, s - depth + 2 * g, s * 0.2 + g);
    }, base, depth, size * 0.04);
    const double top = m;
    paintGlyph(cr, glyph, size / 2, top + s * 0.38, s * 0.24, palette::white, palette::ink, 0.14);
    TextStyle t = buttonText();
    t.face = Face::CondensedBold;
    drawText(cr, label, {m + s * 0.07, top + s * 0.64, s * 0.86, s * 0.24}, t, s * 0.2);
}

void roundButton(cairo_t* cr, double size, Rgb base, Glyph glyph)
{
    const double m = size * 0.06, depth = size * 0.07;
    const double r = (size - 2 * m - depth) / 2;
    const double cx = size / 2, cy = m + r;
    candy(cr, [&](cairo_t* c, double g) { circle(c, cx, cy, r + g); }, base, depth, size * 0.05);
    paintGlyph(cr, glyph, cx, cy, r * 0.55, palette::white, palette::ink, 0.14);
}

void ribbon(cairo_t* cr, double w, double h, Rgb base, std::string_view text, double textLeft,
            double textRight)
{
    const double tail = h * 0.7;
    const double top = h * 0.06, bandH = h * 0.72;
    const double bx = tail * 0.55, bw = w - 2 * bx;
    // Notched tails behind both ends, dropped a little, with the dark fold
    // where they tuck under the band.
    const double ty = top + h * 0.16, tb = h * 0.96;
    for (int side : {-1, 1}) {
        auto X = [&](double fromEdge) { return side < 0 ? fromEdge : w - fromEdge; };
        const double p[] = {X(bx + tail * 0.4), ty, X(h * 0.03), ty, X(tail * 0.3), (ty + tb) / 2,
                            X(h * 0.03), tb, X(bx + tail * 0.4), tb};
        polygon(cr, p, 5);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, h * 0.07);
        cairo_stroke_preserve(cr);
        setColour(cr, base.darker(0.28));
        cairo_fill(cr);
        const double fold[] = {X(bx), top + bandH, X(bx + tail * 0.4), top + bandH, X(bx + tail * 0.4), tb};
        polygon(cr, fold, 3);
        setColour(cr, base.darker(0.6));
        cairo_fill(cr);
    }
    // Painted after the tails to cover their inner ends. Face height plus lip equals `bandH`, so
    // the band's lower edge meets the top of the folds.
    candy(cr, [&](cairo_t* c, double g) {
        roundedRect(c, bx - g, top - g, bw + 2 * g, bandH - h * 0.06 + 2 * g, h * 0.12 + g);
    }, base, h * 0.06, h * 0.05);
    // One negative bound is enough to replace both, so pass either two real limits or none.
    if (textLeft < 0 || textRight < 0) {
        textLeft = bx + h * 0.25;
        textRight = bx + bw - h * 0.25;
    }
    drawText(cr, text, {textLeft, top + h * 0.08, textRight - textLeft, bandH - h * 0.22}, buttonText(),
             h * 0.5);
}

void headline(cairo_t* cr, double w, double h, std::string_view text, Rgb top, Rgb bottom,
              double maxSize)
{
    TextStyle t;
    t.fillTop = top;
    t.fillBottom = bottom;
    t.outlineRel = 0.22;
    t.shadowRel = 0.09;
    t.shadowAlpha = 0.4;
    // A white halo outside the dark edge lifts the lettering off any backdrop.
    TextStyle halo = t;
    halo.outline = palette::white;
    halo.outlineRel = 0.36;
    halo.shadowRel = 0.09;
    halo.fillTop = halo.fillBottom = palette::white;
    const Box box{w * 0.02, h * 0.04, w * 0.96, h * 0.92};
    // Fit the haloed version, then paint the inner one at the same size.
    cairo_save(cr);
    cairo_push_group(cr);
    const double size = drawText(cr, text, box, halo, maxSize);
    // The popped pattern belongs to this function; `cairo_set_source` takes its own reference, so
    // ours is destroyed once the halo is painted.
    cairo_pattern_t* haloPattern = cairo_pop_group(cr);
    cairo_set_source(cr, haloPattern);
    cairo_paint(cr);
    cairo_pattern_destroy(haloPattern);
    cairo_restore(cr);
    // The inner text is fitted to the same size: its ink is narrower by the halo.
    const double shrink = (halo.outlineRel - t.outlineRel) * size;
    // At size 100 the halo adds 0.14 * 100 = 14, so the box loses 7 on each side. Passing `size`
    // as the maximum stops the lettering from outgrowing its halo.
    drawText(cr, text, {box.x + shrink / 2, box.y, box.w - shrink, box.h}, t, size);
}

void tag(cairo_t* cr, double w, double h, Rgb base, std::string_view text)
{
    const double m = h * 0.08;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    // Inset by a further 0.06 h inside the ink pill, and that strip is the outline: at h = 100,
    // ink runs from 8 to 92 and colour from 14 to 86.
    roundedRect(cr, m + h * 0.06, m + h * 0.06, w - 2 * m - h * 0.12, h - 2 * m - h * 0.12,
                (h - 2 * m) / 2);
    fillLinear(cr, 0, m, 0, h - m, {{0, base.lighter(0.3)}, {1, base.darker(0.1)}});
    TextStyle t;
    t.outlineRel = 0.16;
    t.shadowRel = 0.04;
    drawText(cr, text, {h * 0.35, h * 0.16, w - h * 0.7, h * 0.68}, t, h * 0.6);
}

void card(cairo_t* cr, double x, double y, double w, double h, Rgb band, double bandH)
{
    const double r = std::min(w, h) * 0.08;
    roundedRect(cr, x + 2, y + 5, w, h, r);
    setColour(cr, palette::ink, 0.3);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h, r);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, r - 2);
    // The final `true` keeps the path after filling, so the clip below can reuse the inner rounded
    // shape. The square header band thus gets rounded top corners and stays off the border.
    fillLinear(cr, 0, y, 0, y + h, {{0, palette::white}, {1, Rgb::hex(0xdfeaf7)}}, true);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, bandH);
    fillLinear(cr, 0, y, 0, y + bandH, {{0, band.lighter(0.3)}, {1, band}});
    cairo_restore(cr);
}

} // namespace artgen
