/*
 * Draws the cars from above, each one derived from its number alone. carAssets makes one picture
 * per number, whose callback turns the number into a CarSpec with carSpec and passes it to
 * drawCar; that puts the origin in the middle of the cell and picks a painter by body. The
 * painters work from the ground up: shadow, tyres, painted body with livery, then glass, lamps and
 * trim. The nose points to negative y, and x runs across the car. Helpers hand shapes on through
 * the context's current path, so a path-building call must come directly before the call that
 * paints it.
 */
#include "tools/artgen/Cars.h"

#include "tools/artgen/Asset.h"
#include "tools/artgen/Paths.h"
#include "tools/artgen/Text.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

struct Pt {
    double x, y;
};

// ---------------------------------------------------------------- paint

constexpr std::array<Rgb, 17> kPaints = {
    Rgb::hex(0xe8322e), Rgb::hex(0x1e6ff0), Rgb::hex(0xffc21a), Rgb::hex(0x22b24c), Rgb::hex(0xff7a14),
    Rgb::hex(0xf4f4f0), Rgb::hex(0x2a2f3a), Rgb::hex(0x9b3de0), Rgb::hex(0x12c2d8), Rgb::hex(0xff4fa3),
    Rgb::hex(0x8fd12b), Rgb::hex(0x0c3f8f), Rgb::hex(0xa0a8b4), Rgb::hex(0x8a1e2a), Rgb::hex(0x0e8f7a),
    Rgb::hex(0xd9b48a), Rgb::hex(0x5a2ca0)};

// Picks a livery colour that stands out from the paint, judged by brightness from 0 to 1.
// paintIndex must be a valid index into kPaints.
Rgb accentFor(int paintIndex, int n)
{
    const Rgb p = kPaints[static_cast<size_t>(paintIndex)];
    const double lum = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
    // Alternate between a light and a bold accent so neighbours differ.
    if (n % 3 == 0) {
        return lum > 0.6 ? Rgb::hex(0x1a1d26) : palette::white;
    }
    const Rgb bold[] = {Rgb::hex(0xffd21a), Rgb::hex(0x1a1d26), palette::white, Rgb::hex(0xe8322e),
                        Rgb::hex(0x1e6ff0)};
    // n / 3 moves to the next bold colour after every third number, so cars 1 and 2 start from the
    // same one and cars 4 and 5 from the next.
    Rgb a = bold[(n / 3) % 5];
    // A colour too close in brightness is replaced by near-black or white. Dark blue paint at
    // about 0.22 offered red at about 0.41 differs by 0.19, so it gets white.
    if (std::abs((0.3 * a.r + 0.59 * a.g + 0.11 * a.b) - lum) < 0.2) {
        a = lum > 0.5 ? Rgb::hex(0x1a1d26) : palette::white;
    }
    return a;
}

// ---------------------------------------------------------------- paths

// A smooth symmetric outline from its right half, listed from the nose
// (x 0) round to the tail (x 0).
void profilePath(cairo_t* cr, const std::vector<Pt>& half)
{
    std::vector<Pt> pts = half;
    // Adds the left half by walking back from the tail. The first and last points lie on the axis
    // and are left out, or they would appear twice: 9 points become 9 + 7 = 16. The half needs at
    // least its nose and tail point.
    for (size_t i = half.size() - 1; i-- > 1;) {
        pts.push_back({-half[i].x, half[i].y});
    }
    const size_t n = pts.size();
    // The curve runs through the middles of the sides, and the listed points only pull on it as
    // control points. A corner in the list is therefore rounded off, and the drawn body is a
    // little smaller than its numbers.
    auto mid = [&](size_t i) {
        const Pt a = pts[i % n], b = pts[(i + 1) % n];
        return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    cairo_new_sub_path(cr);
    Pt start = mid(0);
    cairo_move_to(cr, start.x, start.y);
    // Runs up to n inclusive: the last piece bends round point 0 and ends at mid(n), which wraps
    // to mid(0), where the outline began.
    for (size_t i = 1; i <= n; ++i) {
        const Pt c = pts[i % n], e = mid(i);
        const Pt p0 = mid(i - 1);
        // Quadratic through the corner point, as a cubic.
        cairo_curve_to(cr, p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y),
                       e.x + 2.0 / 3 * (c.x - e.x), e.y + 2.0 / 3 * (c.y - e.y), e.x, e.y);
    }
    cairo_close_path(cr);
}

// A trapezoid between y1 (half width w1) and y2 (half width w2).
void trapezoid(cairo_t* cr, double y1, double w1, double y2, double w2)
{
    // The corners go round the shape; listed left, right, left, right they would make a bow tie.
    const double p[] = {-w1, y1, w1, y1, w2, y2, -w2, y2};
    polygon(cr, p, 4);
}

// ---------------------------------------------------------------- parts

const Rgb kTyre = Rgb::hex(0x1b1d22);
const Rgb kInk = Rgb::hex(0x101218);

void tyre(cairo_t* cr, double cx, double cy, double w, double h)
{
    roundedBox(cr, cx, cy, w, h, w * 0.35);
    fillStroke(cr, kTyre, kInk, 0.5);
    // Three tread lines at the quarters of the length; a tyre 8 long has them at -2, 0 and 2 from
    // its middle.
    for (int i = 1; i < 4; ++i) {
        const double y = cy - h / 2 + h * i / 4;
        cairo_move_to(cr, cx - w * 0.32, y);
        cairo_line_to(cr, cx + w * 0.32, y);
    }
    setColour(cr, Rgb::hex(0x3a3e48));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

// Paints whatever path is current. The extents are taken before the fill, so the gradient runs
// corner to corner of that pane, and the path has to outlast the fill for the stroke that draws
// its rim.
void glass(cairo_t* cr)
{
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    fillLinear(cr, x1, y1, x2, y2, {{0, Rgb::hex(0x8fd0ff)}, {0.45, Rgb::hex(0x2c4f7a)}, {1, Rgb::hex(0x16243a)}}, true);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void lights(cairo_t* cr, double frontY, double frontX, double rearY, double rearX)
{
    for (int s : {-1, 1}) {
        ellipse(cr, s * frontX, frontY, 2.2, 1.3);
        fillStroke(cr, Rgb::hex(0xfff6c2), kInk, 0.4);
        roundedBox(cr, s * rearX, rearY, 4.0, 1.4, 0.6);
        fillStroke(cr, Rgb::hex(0xff2d2d), kInk, 0.4);
    }
}

void spoiler(cairo_t* cr, double y, double halfW, Rgb colour)
{
    roundedBox(cr, 0, y, halfW * 2, 3.2, 1.2);
    fillStroke(cr, colour, kInk, 0.6);
    for (int s : {-1, 1}) {
        // The sign applies to the strut's centre and the 0.8 is taken off afterwards, so both
        // struts are centred at halfW - 3 from the axis.
        cairo_rectangle(cr, s * (halfW - 3) - 0.8, y - 3, 1.6, 2.4);
        setColour(cr, kInk);
        cairo_fill(cr);
    }
}

void mirrors(cairo_t* cr, double y, double halfW, Rgb colour)
{
    for (int s : {-1, 1}) {
        // The centre lies 1.2 beyond halfW and the ellipse reaches 1.6, so its inner 0.4 tucks in
        // over the edge given.
        ellipse(cr, s * (halfW + 1.2), y, 1.6, 1.0);
        fillStroke(cr, colour, kInk, 0.4);
    }
}

void numberRoundel(cairo_t* cr, double cx, double cy, double r, int n, Rgb ink)
{
    circle(cr, cx, cy, r);
    fillStroke(cr, palette::white, kInk, 0.5);
    const TextStyle t = plainText(ink, Face::CondensedBold);
    // The text box has a half diagonal of about 0.98 r, so its corners still lie inside the disc.
    drawText(cr, std::to_string(n), {cx - r * 0.78, cy - r * 0.6, r * 1.56, r * 1.2}, t, r * 1.4);
}

// ---------------------------------------------------------------- bodies

/// Where the shared parts of a closed body sit.
struct Layout {
    std::vector<Pt> half;        // outline
    double wheelX, wheelFront, wheelRear, wheelW, wheelH;
    double screenTop, screenTopW, screenBottom, screenBottomW;  // windscreen
    double rearTop, rearTopW, rearBottom, rearBottomW;          // rear window
    double lightFront, lightFrontX, lightRear, lightRearX;
    double roofX;                // half width of the roof, for side windows
};

// The values are matched to Layout by position, so a field added or moved there shifts the numbers
// in each of these lists. Bodies without an entry of their own leave the switch and get the shared
// one at the end; the open cars borrow it too.
Layout layoutOf(Body b)
{
    switch (b) {
    case Body::Coupe:
        return {{{0, -21.5}, {6, -21.5}, {9.5, -18}, {11, -10}, {12.3, -2}, {12.6, 10}, {12, 19}, {8, 21}, {0, 21}},
                12, -12.5, 12.5, 5, 9,
                -6, 8.5, -1, 9.8, 10, 9.5, 13.5, 8.2,
                -19.5, 6.5, 20, 8.5, 8.5};
    case Body::Muscle:
        return {{{0, -22}, {10, -22}, {11.8, -20}, {12, -6}, {12, 14}, {11.8, 20.5}, {10, 21.5}, {0, 21.5}},
                12, -13, 13.5, 5.2, 9.5,
                -3, 9.5, 2, 10.3, 12, 10, 15, 9,
                -20.5, 8, 20.5, 8.5, 9};
    case Body::Pickup:
        return {{{0, -21.5}, {9.5, -21.5}, {11.8, -19}, {12, -8}, {12, 18}, {11.5, 21}, {0, 21}},
                12, -13, 13, 5, 9.5,
                -11, 9.8, -6, 10.5, -1, 10.5, 1.5, 10.2,
                -20, 7.5, 20, 9, 9.6};
    case Body::Van:
        return {{{0, -21.5}, {10, -21.5}, {12, -19.5}, {12.2, -10}, {12.2, 19}, {11.5, 21.5}, {0, 21.5}},
                12.3, -14, 14, 5, 9,
                -19, 10, -14, 11, 17, 10.5, 19.5, 10,
                -20.8, 8, 20.8, 9, 11};
    case Body::Bubble:
        return {{{0, -21}, {6.5, -20.5}, {11.5, -17}, {10.5, -9}, {11, -2}, {12.6, 8}, {12.5, 16}, {8, 21}, {0, 21.5}},
                11.5, -13.5, 13, 5, 8.5,
                -9, 8, -4.5, 9.8, 6.5, 9.8, 10, 8,
                -19, 5.5, 20, 6.5, 9.5};
    case Body::Wedge:
        return {{{0, -22.5}, {4, -22}, {9, -17}, {12.5, -6}, {13, 8}, {12.8, 19}, {10, 21.5}, {0, 21.5}},
                12.5, -12, 13, 5.4, 9.5,
                -8, 7.5, -2, 9.5, 6, 9, 9, 8,
                -19.5, 5.5, 20.5, 9, 8.5};
    case Body::Rally:
        return {{{0, -21.5}, {9, -21.5}, {11.8, -19}, {12.4, -8}, {12.4, 17}, {11.5, 20.5}, {0, 21}},
                12.4, -13, 12.5, 5.4, 9.5,
                -9, 9.5, -4, 10.5, 9.5, 10.2, 13, 9.4,
                -20, 7.5, 20, 8.8, 9.7};
    case Body::Jeep:
        return {{{0, -21}, {10.5, -21}, {12, -19.5}, {12, 19.5}, {10.5, 21}, {0, 21}},
                12.2, -13, 12.5, 5.6, 10,
                -9, 10, -5, 10.5, 12, 10, 14, 9.5,
                -20, 8, 20, 9, 10};
    case Body::Hatch:
    case Body::Formula:
    case Body::Buggy:
    case Body::Roadster:
        break;
    }
    return {{{0, -21}, {8.5, -21}, {11.2, -18.5}, {11.8, -10}, {12, 8}, {11.6, 18.5}, {9, 20.5}, {0, 20.5}},
            11.8, -12.5, 12, 5, 9,
            -8, 9.3, -3, 10.4, 10, 10, 13.5, 9,
            -19.6, 7.5, 19.5, 8.5, 9.8};
}

// ---------------------------------------------------------------- livery

void drawLivery(cairo_t* cr, const CarSpec& s, const Layout& l)
{
    const Rgb a = s.accent;
    switch (s.livery) {
    case Livery::Number:
        break;  // the roundel is drawn on the roof later
    case Livery::TwinStripes:
        for (int side : {-1, 1}) {
            cairo_rectangle(cr, side * 3.3 - 1.4, -24, 2.8, 48);
        }
        setColour(cr, a);
        cairo_fill(cr);
        break;
    case Livery::WideStripe:
        cairo_rectangle(cr, -4.2, -24, 8.4, 48);
        setColour(cr, a);
        cairo_fill(cr);
        for (int side : {-1, 1}) {
            cairo_rectangle(cr, side * 5.3 - 0.5, -24, 1.0, 48);
        }
        // Thin lines in a colour halfway between paint and accent. They span 4.8 to 5.8, which
        // leaves 0.6 of paint beside the wide stripe that ends at 4.2.
        setColour(cr, s.paint.mix(a, 0.5));
        cairo_fill(cr);
        break;
    case Livery::EdgeStripes:
        for (int side : {-1, 1}) {
            // Placed 2.2 inside the wheel line. This is the one layout value the liveries use, and
            // the reason the open cars set wheelX before they call paintBody.
            cairo_rectangle(cr, side * (l.wheelX - 2.2) - 1.2, -24, 2.4, 48);
        }
        setColour(cr, a);
        cairo_fill(cr);
        break;
    case Livery::TwoTone: {
        // The front part takes the accent, with a slanting border from y 2 on the left to -6 on
        // the right.
        const double p[] = {-14, -24, 14, -24, 14, -6, -14, 2};
        polygon(cr, p, 4);
        setColour(cr, a);
        cairo_fill(cr);
        break;
    }
    case Livery::Chequer: {
        const double sq = 2.6;
        for (int r = 0; r < 3; ++r) {
            for (int c = -6; c < 6; ++c) {
                // For negative c the remainder may be -1, so the test is against 0, which picks
                // alternate squares on both sides of the axis.
                if ((r + c) % 2 == 0) {
                    cairo_rectangle(cr, c * sq, -17 + r * sq, sq, sq);
                }
            }
        }
        setColour(cr, a);
        cairo_fill(cr);
        break;
    }
    case Livery::Flames: {
        // Tongues of fire licking back from the nose, a hot core inside.
        auto tongues = [&](double reach, double spread) {
            cairo_new_path(cr);
            cairo_move_to(cr, -14, -24);
            const double tips[] = {-2, 5, -4, 8, 1, -3, 6};
            for (int i = 0; i < 7; ++i) {
                const double x = -12 + i * 4;
                // Larger tip values reach further towards the tail, and reach scales them: a value
                // of 8 ends at -4 for the outer flames but at -8.4 for the core, which so stays
                // shorter.
                const double tip = -12 + tips[i] * reach;
                cairo_curve_to(cr, x - spread, -18, x - 1.2, tip - 2, x + 0.6, tip);
                cairo_curve_to(cr, x + 0.2, tip - 4, x + spread, -17, x + 2, -19);
            }
            cairo_line_to(cr, 14, -24);
            cairo_close_path(cr);
        };
        tongues(1.0, 1.6);
        setColour(cr, a);
        cairo_fill(cr);
        tongues(0.45, 1.0);
        setColour(cr, a.mix(Rgb::hex(0xffe14a), 0.6));
        cairo_fill(cr);
        break;
    }
    case Livery::Sash: {
        const double p[] = {-14, 6, 14, -10, 14, -3, -14, 13};
        polygon(cr, p, 4);
        setColour(cr, a);
        cairo_fill(cr);
        break;
    }
    case Livery::Stars:
        for (int i = 0; i < 7; ++i) {
            // Stars change sides with i % 2 and are nudged by i % 3, so the two rows do not look
            // ruled: the first three lie at -7, 5.5 and -4.
            const double x = (i % 2 ? 5.5 : -5.5) + (i % 3 - 1) * 1.5;
            const double y = -17 + i * 5.6;
            star(cr, x, y, 2.3, 5, 0.45, i * 11.0);
        }
        setColour(cr, a);
        cairo_fill(cr);
        break;
    }
}

// Paint, livery and shading of a closed body whose outline is on the path.
void paintBody(cairo_t* cr, const CarSpec& s, const Layout& l)
{
    // Clipping and filling use the path up, so a copy is kept for the ink line at the end.
    cairo_path_t* outline = cairo_copy_path(cr);
    setColour(cr, s.paint);
    cairo_fill_preserve(cr);
    // A clip can only be made smaller, so the restore is what lifts it. The ink line is stroked
    // after that; inside the clip its outer half would be cut away.
    cairo_save(cr);
    cairo_clip(cr);
    drawLivery(cr, s, l);
    // Round the body off: dark at the flanks, a highlight down the spine.
    cairo_pattern_t* g = cairo_pattern_create_linear(-13, 0, 13, 0);
    addStop(g, 0, Rgb{}, 0.4);
    addStop(g, 0.22, Rgb{}, 0.05);
    // The highlight sits at 0.42 of the way from -13 to 13, about x -2, slightly to the left of
    // the spine.
    addStop(g, 0.42, palette::white, 0.22);
    addStop(g, 0.6, palette::white, 0.05);
    addStop(g, 0.85, Rgb{}, 0.12);
    addStop(g, 1, Rgb{}, 0.45);
    cairo_rectangle(cr, -14, -24, 28, 48);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
}

// A soft contact shadow, nearly centred: the picture turns with the car, so a
// long offset would swing round with the heading.
void shadow(cairo_t* cr, const std::vector<Pt>& half)
{
    cairo_save(cr);
    cairo_translate(cr, 0, 0.9);
    profilePath(cr, half);
    setColour(cr, Rgb{}, 0.12);
    // The faint stroke reaches 1.5 beyond the outline and gives the darker fill a soft rim.
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, Rgb{}, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cabin(cairo_t* cr, const Layout& l)
{
    trapezoid(cr, l.screenTop, l.screenTopW, l.screenBottom, l.screenBottomW);
    glass(cr);
    trapezoid(cr, l.rearTop, l.rearTopW, l.rearBottom, l.rearBottomW);
    glass(cr);
    // Side windows between the two.
    for (int side : {-1, 1}) {
        // The pane starts just behind the windscreen and ends just before the rear window, so
        // rearTop has to lie well behind screenBottom. On the pickup, with -6 and -1, it runs from
        // -5.2 to -1.6.
        const double p[] = {side * (l.screenBottomW + 0.3), l.screenBottom + 0.8, side * (l.roofX + 1.6),
                            l.screenBottom + 1.5, side * (l.roofX + 1.6), l.rearTop - 1.0,
                            side * (l.rearTopW + 0.3), l.rearTop - 0.6};
        polygon(cr, p, 4);
        glass(cr);
    }
}

// Paints a body with a roof in layers. The first switch adds parts that glass and lamps may cover,
// the second adds parts that lie on top of them.
void closedCar(cairo_t* cr, const CarSpec& s)
{
    const Layout l = layoutOf(s.body);
    shadow(cr, l.half);
    for (int side : {-1, 1}) {
        // Tyres go down before the body, which hides their inner part: on the coupe they span 9.5
        // to 14.5 while the body is about 12 wide there.
        tyre(cr, side * l.wheelX, l.wheelFront, l.wheelW, l.wheelH);
        tyre(cr, side * l.wheelX, l.wheelRear, l.wheelW, l.wheelH);
    }
    profilePath(cr, l.half);
    paintBody(cr, s, l);

    switch (s.body) {
    case Body::Pickup:
        // Load bed with rails behind the cab.
        roundedBox(cr, 0, 11.5, 19, 17, 1.5);
        fillStroke(cr, s.paint.darker(0.45), kInk, 0.6);
        // The bed spans 3 to 20, behind the rear window that ends at 1.5, and the rails at 5, 9,
        // 13 and 17 lie inside it.
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, -8.5, 5 + i * 4, 17, 0.8);
        }
        setColour(cr, s.paint.darker(0.6));
        cairo_fill(cr);
        break;
    case Body::Van:
        // The roof ribs run from -8 to 14, in the space between windscreen and rear window.
        for (int i = 0; i < 5; ++i) {
            roundedBox(cr, 0, -8 + i * 5.5, 17, 1.2, 0.5);
            setColour(cr, s.paint.darker(0.22));
            cairo_fill(cr);
        }
        break;
    case Body::Muscle:
        roundedBox(cr, 0, -13, 6, 7, 1.5);  // bonnet scoop
        fillStroke(cr, Rgb::hex(0x2a2d35), kInk, 0.5);
        break;
    case Body::Jeep:
        // Spare wheel on the tail and bars over the roof.
        for (double y : {0.0, 4.5, 9.0}) {
            cairo_rectangle(cr, -9.5, y - 0.6, 19, 1.2);
        }
        setColour(cr, Rgb::hex(0x2a2d35));
        cairo_fill(cr);
        circle(cr, 0, 19.2, 3.6);
        fillStroke(cr, kTyre, kInk, 0.5);
        circle(cr, 0, 19.2, 1.7);
        setColour(cr, Rgb::hex(0xa0a8b4));
        cairo_fill(cr);
        break;
    case Body::Wedge:
        for (int side : {-1, 1}) {
            const double p[] = {side * 9.5, 4, side * 12.0, 6, side * 12.0, 12, side * 9.5, 10};
            polygon(cr, p, 4);  // side intakes
            setColour(cr, Rgb::hex(0x16181d));
            cairo_fill(cr);
        }
        break;
    default:
        break;
    }
    // The van gets the same two panes but no side windows.
    if (s.body != Body::Van) {
        cabin(cr, l);
    } else {
        trapezoid(cr, l.screenTop, l.screenTopW, l.screenBottom, l.screenBottomW);
        glass(cr);
        trapezoid(cr, l.rearTop, l.rearTopW, l.rearBottom, l.rearBottomW);
        glass(cr);
    }
    lights(cr, l.lightFront, l.lightFrontX, l.lightRear, l.lightRearX);
    mirrors(cr, l.screenBottom - 0.5, l.screenBottomW + 1.2, s.paint);

    switch (s.body) {
    case Body::Rally:
        // Roof scoop, light pod on the bonnet and a big wing.
        roundedBox(cr, 0, 2.5, 4, 4, 1);
        fillStroke(cr, Rgb::hex(0x2a2d35), kInk, 0.4);
        roundedBox(cr, 0, -16.5, 18, 4, 1.8);
        fillStroke(cr, Rgb::hex(0x1b1d22), kInk, 0.4);
        for (int i = 0; i < 4; ++i) {
            // Lamps at -6.6, -2.2, 2.2 and 6.6, evenly spaced about the axis.
            circle(cr, -6.6 + i * 4.4, -16.5, 1.5);
            setColour(cr, Rgb::hex(0xfff6c2));
            cairo_fill(cr);
        }
        spoiler(cr, 19.5, 12.5, s.accent);
        break;
    case Body::Hatch:
        spoiler(cr, 18.5, 10.5, s.paint.darker(0.2));
        break;
    case Body::Coupe:
        roundedBox(cr, 0, 19.8, 20, 1.8, 0.8);  // lip spoiler
        fillStroke(cr, kInk, kInk, 0.3);
        break;
    case Body::Wedge:
        spoiler(cr, 19, 12, s.accent);
        break;
    default:
        break;
    }
    if (s.livery == Livery::Number) {
        const Layout lay = l;
        // Middle of the roof, between the windscreen's lower edge and the rear window: 4.5 on the
        // coupe. The pickup's roof is only 5 long, too short for a disc 9.2 across, so its number
        // goes on the bonnet.
        const double roofY = (lay.screenBottom + lay.rearTop) / 2;
        numberRoundel(cr, 0, s.body == Body::Pickup ? -12 : roofY, 4.6, s.number, Rgb::hex(0x14213d));
    }
}

// ---- open cars: the driver shows

void helmet(cairo_t* cr, double cx, double cy, Rgb colour)
{
    circle(cr, cx, cy, 3.6);
    fillStroke(cr, colour, kInk, 0.6);
    // The visor is set 1.6 towards the nose, so the driver looks ahead.
    roundedBox(cr, cx, cy - 1.6, 4.6, 1.6, 0.7);
    setColour(cr, Rgb::hex(0x16243a));
    cairo_fill(cr);
}

void formula(cairo_t* cr, const CarSpec& s)
{
    const std::vector<Pt> half = {{0, -22.5}, {2.5, -22}, {3.5, -12}, {5, -6}, {8.5, -2}, {9, 8},
                                  {7, 15}, {5, 19}, {0, 19.5}};
    shadow(cr, half);
    // Wheels stand free of the body.
    for (int side : {-1, 1}) {
        tyre(cr, side * 10.5, -13, 5, 8);
        tyre(cr, side * 10.5, 12.5, 6.2, 9.5);
        // Axles run out to 8: the front tyre's inner edge is exactly there, and the rear one at
        // 7.4 is overlapped a little.
        cairo_move_to(cr, side * 3, -13);
        cairo_line_to(cr, side * 8, -13);
        cairo_move_to(cr, side * 7, 12.5);
        cairo_line_to(cr, side * 8, 12.5);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    Layout l = layoutOf(Body::Hatch);
    // The borrowed layout is for a wider body. Only the edge stripes read wheelX; at 7 they are
    // centred 4.8 from the axis, on the narrow hull, while the tyres above use their own numbers.
    l.wheelX = 7;
    profilePath(cr, half);
    paintBody(cr, s, l);
    // Front and rear wings.
    roundedBox(cr, 0, -20.5, 24, 3.4, 1.2);
    fillStroke(cr, s.accent, kInk, 0.6);
    for (int side : {-1, 1}) {
        ellipse(cr, side * 10.5, -20.5, 1.5, 1.1);  // wing-tip lamps
        fillStroke(cr, Rgb::hex(0xfff6c2), kInk, 0.4);
    }
    roundedBox(cr, 0, 19.5, 21, 4, 1.2);
    fillStroke(cr, s.accent, kInk, 0.6);
    // Cockpit and driver.
    roundedBox(cr, 0, 1, 6.5, 10, 3);
    fillStroke(cr, Rgb::hex(0x1b1d22), kInk, 0.5);
    helmet(cr, 0, 1.5, s.accent);
    if (s.livery == Livery::Number) {
        // At 10 the disc starts at 6.4, just behind the cockpit that ends at 6.
        numberRoundel(cr, 0, 10, 3.6, s.number, Rgb::hex(0x14213d));
    }
}

void buggy(cairo_t* cr, const CarSpec& s)
{
    const std::vector<Pt> half = {{0, -19.5}, {6.5, -19.5}, {8.5, -15}, {9, 0}, {9.5, 14}, {7, 19}, {0, 19.5}};
    shadow(cr, half);
    for (int side : {-1, 1}) {
        tyre(cr, side * 11, -13, 6, 9.5);
        tyre(cr, side * 11, 13, 7, 10.5);
    }
    Layout l = layoutOf(Body::Hatch);
    // Moves the edge stripes to 6.3 from the axis, inside the hull; the real wheels stand further
    // out at 11.
    l.wheelX = 8.5;
    profilePath(cr, half);
    paintBody(cr, s, l);
    // Seats, then the roll cage over them.
    roundedBox(cr, 0, 1.5, 13, 11, 2.5);
    fillStroke(cr, Rgb::hex(0x2a2d35), kInk, 0.5);
    helmet(cr, -3, 1.5, s.accent);
    helmet(cr, 3, 1.5, palette::white);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, Rgb::hex(0x1b1d22));
    // The cage box spans -8 to 8 across and -6.5 to 9.5 along, and the two bars join its corners.
    // The moves start new pieces of the same path, so one stroke draws it all, over the helmets.
    roundedBox(cr, 0, 1.5, 16, 16, 2.5);
    cairo_move_to(cr, -8, -6.5);
    cairo_line_to(cr, 8, 9.5);
    cairo_move_to(cr, 8, -6.5);
    cairo_line_to(cr, -8, 9.5);
    cairo_stroke(cr);
    lights(cr, -18.5, 5.5, 18.5, 6);
    if (s.livery == Livery::Number) {
        numberRoundel(cr, 0, -12.5, 4, s.number, Rgb::hex(0x14213d));
    }
}

void roadster(cairo_t* cr, const CarSpec& s)
{
    const std::vector<Pt> half = {{0, -21.5}, {7, -21}, {10.5, -18}, {11.8, -8}, {11.5, 4}, {12.3, 14},
                                  {11, 20}, {0, 21}};
    shadow(cr, half);
    Layout l = layoutOf(Body::Hatch);
    for (int side : {-1, 1}) {
        tyre(cr, side * 11.8, -13, 5, 8.5);
        tyre(cr, side * 12.2, 13, 5.4, 9);
    }
    profilePath(cr, half);
    paintBody(cr, s, l);
    // Windscreen frame, open cockpit with two seats and roll hoops.
    trapezoid(cr, -6.5, 9, -4.5, 10);
    glass(cr);
    roundedBox(cr, 0, 2.5, 17, 11, 3.5);
    fillStroke(cr, Rgb::hex(0x3b2a20), kInk, 0.5);
    for (int side : {-1, 1}) {
        roundedBox(cr, side * 4.2, 3.5, 6.2, 7, 2.2);
        fillStroke(cr, Rgb::hex(0x7a4a2a), kInk, 0.4);
        // An arc is joined by a line to the current point if there is one, so the path is cleared
        // first. From pi to 2 pi the hoop bulges towards the nose, as y grows downwards.
        cairo_new_path(cr);
        cairo_arc(cr, side * 4.2, 8.8, 2.6, kPi, 2 * kPi);
        setColour(cr, Rgb::hex(0xc8ced8));
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    helmet(cr, -4.2, 2.5, s.accent);
    lights(cr, -19.5, 6.8, 20, 8);
    mirrors(cr, -5.5, 10.5, s.paint);
    if (s.livery == Livery::Number) {
        numberRoundel(cr, 0, -13.5, 4.2, s.number, Rgb::hex(0x14213d));
    }
}

} // namespace

// Derives the looks from the number alone, so a car comes out the same each time. Numbers start at
// 1; 0 would make i negative and with it the paint index.
CarSpec carSpec(int n)
{
    const int i = n - 1;
    CarSpec s;
    s.body = static_cast<Body>(i % kBodyCount);
    // The livery changes only after a full round of bodies, so a body comes back with another
    // livery.
    s.livery = static_cast<Livery>((i / kBodyCount) % kLiveryCount);
    // 5 shares no factor with the 17 paints, so neighbours in a round differ; the second term
    // shifts the next round. Car 2 gets index 5, almost white. accentFor offers it yellow, finds
    // the brightness within 0.2, and returns near-black.
    const int paint = (i * 5 + (i / kBodyCount) * 3) % static_cast<int>(kPaints.size());
    s.paint = kPaints[static_cast<size_t>(paint)];
    s.accent = accentFor(paint, n);
    s.number = n;
    return s;
}

void drawCar(cairo_t* cr, const CarSpec& spec)
{
    cairo_save(cr);
    // The painters draw round the origin, and this puts it in the middle of the 50 x 50 cell that
    // carAssets declares.
    cairo_translate(cr, 25, 25);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (spec.body) {
    case Body::Formula: formula(cr, spec); break;
    case Body::Buggy: buggy(cr, spec); break;
    case Body::Roadster: roadster(cr, spec); break;
    default: closedCar(cr, spec); break;
    }
    cairo_restore(cr);
}

std::vector<Asset> carAssets()
{
    std::vector<Asset> v;
    for (int n = 1; n <= kCarCount; ++n) {
        // n is captured by value because the callback is run after this loop has ended. At 2.8
        // pixels per unit the 50 units become 140 pixels.
        v.push_back(image("images/car" + std::to_string(n) + ".png", 50, 50, 2.8,
                          [n](cairo_t* cr, int) { drawCar(cr, carSpec(n)); }));
    }
    return v;
}

} // namespace artgen
