// Pictures of the race scene: track furniture, effects, the HUD, the results
// and the pause panel.

#include "tools/artgen/Asset.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Paths.h"
#include "tools/artgen/Text.h"
#include "tools/artgen/Widgets.h"

#include <cmath>
#include <numbers>
#include <random>

namespace artgen {
namespace {

constexpr double kUi = 2;
constexpr double kPi = std::numbers::pi;

// Chequered strip of 3 columns by 20 rows. Both cell sides come to 100/9, about 11.1 units, so the
// cells are square and fill the picture raceAssets() registers for it.
void startLine(cairo_t* cr)
{
    const double cw = (100.0 / 3) / 3, ch = (2000.0 / 9) / 20;
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The extra 0.05 makes neighbouring cells overlap, so no antialiased seam shows
            // between them.
            cairo_rectangle(cr, c * cw, r * ch, cw + 0.05, ch + 0.05);
            setColour(cr, (r + c) % 2 ? Rgb::hex(0x16181d) : Rgb::hex(0xf7f7f2));
            cairo_fill(cr);
        }
    }
}

// Fills a disc with a radial gradient that starts a fifth of the radius above the centre, so the
// light spot sits high. The last stop has alpha 0 at radius r, so the edge of the circle doesn't
// show and blobs can overlap softly.
void softBlob(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - r * 0.2, 0, cx, cy, r);
    addStop(g, 0, inner, alpha);
    addStop(g, 0.55, outer, alpha * 0.75);
    addStop(g, 1, outer, 0);
    circle(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source, so this gives up
    // only ours.
    cairo_pattern_destroy(g);
}

void smoke(cairo_t* cr)
{
    softBlob(cr, 16, 22, 14, Rgb::hex(0xf4f4f4), Rgb::hex(0xb9bec6), 0.8);
    softBlob(cr, 11, 15, 9, Rgb::hex(0xffffff), Rgb::hex(0xc8ccd2), 0.7);
    softBlob(cr, 21, 14, 9, Rgb::hex(0xffffff), Rgb::hex(0xc8ccd2), 0.7);
    softBlob(cr, 16, 29, 9, Rgb::hex(0xf0f0f0), Rgb::hex(0xb0b5bd), 0.6);
}

void skidMark(cairo_t* cr)
{
    // Two tyre tracks at the rear wheels, fading at both ends so that marks
    // laid frame after frame run together.
    for (double x : {5.5, 26.5}) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 40);
        addStop(g, 0, Rgb::hex(0x141414), 0);
        addStop(g, 0.25, Rgb::hex(0x141414), 0.85);
        addStop(g, 0.75, Rgb::hex(0x141414), 0.85);
        addStop(g, 1, Rgb::hex(0x141414), 0);
        roundedRect(cr, x - 3, 0, 6, 40, 2);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        for (int i = 1; i < 10; ++i) {
            cairo_rectangle(cr, x - 2.2, i * 4.0, 4.4, 0.9);
            setColour(cr, Rgb::hex(0x000000), 0.25);
            cairo_fill(cr);
        }
    }
}

void puff(cairo_t* cr)
{
    // Rows are x, y and radius. softBlob() is transparent at its rim, so the radius is raised by a
    // quarter: the first row's 20 becomes 25 and the blob spans x 5 to 55 of the 60 wide picture.
    const double b[][3] = {{30, 33, 20}, {19, 26, 13}, {41, 25, 13}, {30, 18, 13}, {20, 39, 12}, {41, 40, 12}};
    for (const auto& c : b) {
        softBlob(cr, c[0], c[1], c[2] * 1.25, Rgb::hex(0xffffff), Rgb::hex(0xd7d2c8), 0.95);
    }
}

// Icon disc with a 2.5 wide ink rim, and two lines of text beside it. Size 19 is only the upper
// limit for drawText(), so a long line can come out smaller than a short one.
void hint(cairo_t* cr, Glyph glyph, Rgb glyphColour, const char* line1, const char* line2)
{
    circle(cr, 25, 25, 19);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    circle(cr, 25, 25, 16.5);
    setColour(cr, glyphColour);
    cairo_fill(cr);
    paintGlyph(cr, glyph, 25, 25, 10, palette::white);
    TextStyle t;
    t.outlineRel = 0.18;
    drawText(cr, line1, {52, 3, 244, 22}, t, 19, Align::Left);
    t.fillTop = Rgb::hex(0xfff36b);
    t.fillBottom = palette::gold;
    drawText(cr, line2, {52, 25, 244, 22}, t, 19, Align::Left);
}

void loadRingTurning(cairo_t* cr)
{
    // A bright comet chasing round the still ring.
    const int steps = 40;
    for (int i = 0; i < steps; ++i) {
        // The comet covers three quarters of a turn in 40 arcs of 6.75 degrees, starting at the
        // top and running clockwise, as y points down. Each arc runs 0.02 radians further to hide
        // the joint.
        const double a0 = -kPi / 2 + i * (1.5 * kPi / steps);
        cairo_new_path(cr);
        cairo_arc(cr, 25, 25, 19, a0, a0 + 1.5 * kPi / steps + 0.02);
        // Opacity climbs from about 0.004 on the first arc, 1/40 to the power 1.5, to 1 on the
        // last, which gives the tail its fade.
        setColour(cr, palette::white, std::pow((i + 1.0) / steps, 1.5));
        cairo_set_line_width(cr, 6);
        // makeContext() sets round caps. On these short translucent arcs they would overlap and
        // show as beads, so flat ends are needed.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    // Angle where the last arc ends: -90 + 270 = 180 degrees, so the round head sits at the left,
    // at (6, 25).
    const double a = -kPi / 2 + 1.5 * kPi;
    circle(cr, 25 + 19 * std::cos(a), 25 + 19 * std::sin(a), 4.2);
    setColour(cr, palette::white);
    cairo_fill(cr);
}

void loadRingStill(cairo_t* cr)
{
    // With the even-odd rule the two circles in one path leave a ring, from radius 14.5 to 23.5.
    // The turning arcs, 6 wide at radius 19, run along the middle of it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, 25, 25, 23.5);
    circle(cr, 25, 25, 14.5);
    setColour(cr, palette::ink, 0.55);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paintGlyph(cr, Glyph::Wheel, 25, 25, 9, palette::white);
}

void chequeredTick(cairo_t* cr)
{
    roundedRect(cr, 1, 1, 18, 58, 3);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    // Save and restore bracket the clip, so it ends with this function. It rounds the outer
    // corners of the cells, which fill 15 by 55 exactly: 2 x 7.5 and 8 x 6.875.
    cairo_save(cr);
    roundedRect(cr, 2.5, 2.5, 15, 55, 2);
    cairo_clip(cr);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 2; ++c) {
            cairo_rectangle(cr, 2.5 + c * 7.5, 2.5 + r * 6.875, 7.5, 6.875);
            setColour(cr, (r + c) % 2 ? Rgb::hex(0x16181d) : palette::white);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void avatarBacking(cairo_t* cr)
{
    circle(cr, 25, 26, 24);
    setColour(cr, palette::ink, 0.3);
    cairo_fill(cr);
    circle(cr, 25, 25, 24);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    circle(cr, 25, 25, 22.3);
    setColour(cr, palette::white);
    cairo_fill(cr);
    circle(cr, 25, 25, 20.5);
    fillLinear(cr, 0, 5, 0, 45, {{0, palette::skyLight.lighter(0.3)}, {1, palette::skyDark}});
}

void helmetFrame(cairo_t* cr, Rgb shell)
{
    // An opaque shell over the square picture with the face window cut out.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 0.5, 0.5, 49, 49, 7);
    roundedRect(cr, 8, 14, 34, 25, 10);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    // The coloured layer is inset by 1.5 on the outside and its window is 1.5 larger on every
    // side, so the ink layer below stays visible as a line around both edges.
    roundedRect(cr, 2, 2, 46, 46, 6);
    roundedRect(cr, 6.5, 12.5, 37, 28, 11.5);
    fillLinear(cr, 0, 0, 0, 50, {{0, shell.lighter(0.35)}, {0.6, shell}, {1, shell.darker(0.25)}});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Crown stripe and a gloss.
    roundedRect(cr, 20, 2, 10, 10, 2);
    setColour(cr, palette::white);
    cairo_fill(cr);
    ellipse(cr, 13, 6.5, 6, 2.2);
    setColour(cr, palette::white, 0.45);
    cairo_fill(cr);
    // Chin vents.
    for (double x : {18.0, 25.0, 32.0}) {
        roundedBox(cr, x, 44, 4, 3, 1);
        setColour(cr, palette::ink, 0.6);
        cairo_fill(cr);
    }
}

void placeStar(cairo_t* cr, const char* n, Rgb top, Rgb bottom)
{
    star(cr, 21, 23, 20, 5, 0.55);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 3);
    // Keeps the star's path for the gradient fill, which covers the inner half of the 3 wide
    // stroke and leaves a 1.5 outline.
    cairo_stroke_preserve(cr);
    fillLinear(cr, 0, 3, 0, 40, {{0, top}, {1, bottom}});
    TextStyle t;
    t.outlineRel = 0.22;
    drawText(cr, n, {13, 13, 16, 20}, t, 20);
}

// spout is the x of the coin in the banner's own units, not on the screen. The value handed to
// ribbon() lies 3 units left of the coin's edge, as 16 is the radius of 13 plus 3.
void bonus(cairo_t* cr, const char* text, double spout)
{
    ribbon(cr, 300, 50, palette::purple, text, 30, spout - 16);
    drawCoin(cr, spout, 23, 13);
}

void nitroFlame(cairo_t* cr, int frame)
{
    // Hangs from the top edge, where the car's centre is; the car's rear is
    // 80 pixels down, so the flame starts there.
    const double len[] = {118, 104, 126};
    const double wob[] = {0, 4, -3};
    // frame indexes three-entry tables, so it must be 0 to 2, which matches the three frames
    // raceAssets() gives nitro.png.
    const double L = len[frame], w = wob[frame];
    // Leaves one closed shape as the current path. Only the tip and the control points near it
    // move by w, so the flame flickers sideways while its root stays put.
    auto flame = [&](double halfW, double tipY, double root) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40 - halfW * 0.6, root);
        cairo_curve_to(cr, 40 - halfW * 1.1, root + 25, 40 - halfW * 0.5 + w, tipY - 40, 40 + w, tipY);
        cairo_curve_to(cr, 40 + halfW * 0.5 + w, tipY - 40, 40 + halfW * 1.1, root + 25, 40 + halfW * 0.6, root);
        cairo_close_path(cr);
    };
    // Outer glow, hot middle and a blue-white core, each shorter than the last.
    flame(30, 70 + L, 70);
    // The gradient reaches alpha 0 at the tip, so the flame melts away. The longest frame ends at
    // 70 + 126 = 196, just inside the 200 high frame.
    fillLinear(cr, 0, 70, 0, 70 + L, {{0, Rgb::hex(0xff5a00), 0.95}, {1, Rgb::hex(0xff2a00), 0}});
    flame(20, 72 + L * 0.75, 72);
    fillLinear(cr, 0, 72, 0, 72 + L * 0.75, {{0, Rgb::hex(0xffe14a)}, {1, Rgb::hex(0xffa000), 0}});
    flame(11, 74 + L * 0.45, 74);
    fillLinear(cr, 0, 74, 0, 74 + L * 0.45,
               {{0, Rgb::hex(0xffffff)}, {0.5, Rgb::hex(0x9fe3ff), 0.9}, {1, Rgb::hex(0x40b0ff), 0}});
}

// Frames 0 to 2 light one, two and three red lamps from the left; frame 3 turns all four green.
void startLights(cairo_t* cr, int frame)
{
    roundedRect(cr, 12, 14, 476, 80, 38);
    setColour(cr, palette::ink, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 10, 8, 480, 82, 38);
    setColour(cr, Rgb::hex(0x0c0f16));
    cairo_fill(cr);
    roundedRect(cr, 15, 13, 470, 72, 33);
    fillLinear(cr, 0, 13, 0, 85, {{0, Rgb::hex(0x4a5263)}, {1, Rgb::hex(0x1e222c)}});
    const bool go = frame == 3;
    for (int i = 0; i < 4; ++i) {
        const double cx = 72 + i * 118.7, cy = 49, r = 29;
        const bool lit = go || i <= frame;
        const Rgb on = go ? Rgb::hex(0x2dff5a) : Rgb::hex(0xff2a2a);
        circle(cr, cx, cy, r + 3);
        setColour(cr, Rgb::hex(0x07090d));
        cairo_fill(cr);
        // The small start circle sits up and left of the centre, which makes the lamp look round.
        // The pattern depends on cx, so each lamp needs its own.
        cairo_pattern_t* lamp = cairo_pattern_create_radial(cx - 8, cy - 10, 2, cx, cy, r);
        if (lit) {
            addStop(lamp, 0, palette::white);
            addStop(lamp, 0.35, on.lighter(0.35));
            addStop(lamp, 1, on.darker(0.2));
        } else {
            addStop(lamp, 0, Rgb::hex(0x5a3a3a));
            addStop(lamp, 1, Rgb::hex(0x241818));
        }
        circle(cr, cx, cy, r);
        cairo_set_source(cr, lamp);
        cairo_fill(cr);
        cairo_pattern_destroy(lamp);
        ellipse(cr, cx - 7, cy - 14, 11, 5);
        setColour(cr, palette::white, lit ? 0.55 : 0.18);
        cairo_fill(cr);
    }
}

// Sparks spray backwards and outwards (toward -x and +y) from the frame's
// centre; the race mirrors the sprite for the other side. Particles wrap
// round 19 frames so "hit" loops without a seam; frame 20 stays empty.
void sparks(cairo_t* cr, int frame)
{
    constexpr int kLoop = 19;
    if (frame >= kLoop) {
        return;
    }
    // The fixed seed gives the same 64 particles in every frame, so only their age differs between
    // frames. The four random values are drawn before any continue; skipping them for a dead
    // particle would shift the values of those after it and make the sparks jump.
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> u(0, 1);
    std::normal_distribution<double> spread(0, 0.42);
    const double ox = 100, oy = 100;
    for (int p = 0; p < 64; ++p) {
        const double birth = u(rng) * kLoop;
        const double life = 4 + u(rng) * 5;
        const double speed = 10 + u(rng) * 9;
        const double angle = kPi * 0.75 + spread(rng);
        // Wraps a particle born late in the loop into the next round: born at 17, frame 1 gives
        // -16, then 3. A life is at most 9 frames, below the 19 of the loop, so it has burnt out
        // before it is born again.
        double age = frame - birth;
        if (age < 0) {
            age += kLoop;
        }
        if (age >= life) {
            continue;
        }
        // Slows the spark down: at the end of its life it has gone two thirds of speed x age. The
        // speed has fallen to a third by then, so it doesn't turn back.
        const double dist = speed * age * (1 - age / (life * 3));
        const double dx = std::cos(angle), dy = std::sin(angle);
        const double x = ox + dx * dist, y = oy + dy * dist;
        const double tailLen = speed * 1.6;
        const double fade = 1 - age / life;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - dx * tailLen, y - dy * tailLen);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, Rgb::hex(0xff7a00), 0.8 * fade);
        cairo_set_line_width(cr, 6.5);
        cairo_stroke(cr);
        // cairo_stroke() clears the path, so the spark is laid again for a shorter, thinner and
        // paler core over the orange one.
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - dx * tailLen * 0.7, y - dy * tailLen * 0.7);
        setColour(cr, Rgb::hex(0xfff3a0), fade);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The hot spot where metal meets the wall.
    const double pulse = 0.7 + 0.3 * std::sin(frame * 1.9);
    // pulse stays within 0.4 and 1, so the glow's radius runs from 10.4 to 26. A circle smaller
    // than the gradient would cut the glow off with a hard edge.
    cairo_pattern_t* glow = cairo_pattern_create_radial(ox, oy, 0, ox, oy, 26 * pulse);
    addStop(glow, 0, palette::white, 0.95);
    addStop(glow, 0.35, Rgb::hex(0xffd24a), 0.7);
    addStop(glow, 1, Rgb::hex(0xff6a00), 0);
    circle(cr, ox, oy, 26 * pulse);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

} // namespace

// Lists the pictures with their size and a draw function; nothing is drawn here. render() later
// calls the function, and the small lambdas drop the frame number for pictures that have a single
// frame.
std::vector<Asset> raceAssets()
{
    std::vector<Asset> v;
    auto add = [&](const char* path, double w, double h, double scale, DrawFn f) {
        v.push_back(image(path, w, h, scale, std::move(f)));
    };
    add("images/start.png", 100.0 / 3, 2000.0 / 9, 1.8, [](cairo_t* cr, int) { startLine(cr); });
    add("images/smoke.png", 32, 40, kUi, [](cairo_t* cr, int) { smoke(cr); });
    add("images/skidmark.png", 32, 40, kUi, [](cairo_t* cr, int) { skidMark(cr); });
    add("fire.png", 60, 60, 128.0 / 60, [](cairo_t* cr, int) { puff(cr); });
    add("images/instructions.png", 300, 50, kUi, [](cairo_t* cr, int) {
        hint(cr, Glyph::Warning, palette::orange, "TOO FAST! LET GO", "BEFORE BENDS TO SLOW DOWN");
    });
    add("images/instructions2.png", 300, 50, kUi, [](cairo_t* cr, int) {
        hint(cr, Glyph::Bolt, palette::pink, "HOLD TO DRIVE, LET GO TO SLOW", "SWIPE UP FOR A NITRO BOOST!");
    });
    add("images/xinstructions2.png", 300, 50, kUi, [](cairo_t* cr, int) {
        hint(cr, Glyph::Play, palette::green, "HOLD TO DRIVE, LET GO TO SLOW", "THE CAR STEERS BY ITSELF!");
    });
    add("images/menucoin.png", 20, 20, 3.2, [](cairo_t* cr, int) { drawCoin(cr, 10, 10, 9.7); });
    add("images/nos.png", 60, 60, kUi, [](cairo_t* cr, int) { drawNitroBottle(cr, 30, 27, 27); });
    add("images/butpause.png", 30, 30, kUi, [](cairo_t* cr, int) {
        roundButton(cr, 30, palette::blue, Glyph::Pause);
    });
    add("images/butres.png", 30, 30, kUi, [](cairo_t* cr, int) {
        roundButton(cr, 30, palette::orange, Glyph::Restart);
    });
    add("images/finallap.png", 150, 50, kUi, [](cairo_t* cr, int) {
        ribbon(cr, 150, 50, palette::red, "FINAL LAP!");
    });
    add("images/loadcirc1.png", 50, 50, kUi, [](cairo_t* cr, int) { loadRingTurning(cr); });
    add("images/loadcirc2.png", 50, 50, kUi, [](cairo_t* cr, int) { loadRingStill(cr); });
    add("images/check.png", 20, 60, kUi, [](cairo_t* cr, int) { chequeredTick(cr); });
    add("images/iconbg.png", 50, 50, kUi, [](cairo_t* cr, int) { avatarBacking(cr); });
    add("images/iconhelmet2.png", 50, 50, kUi, [](cairo_t* cr, int) { helmetFrame(cr, palette::blue); });
    add("images/iconhelmet3.png", 50, 50, kUi, [](cairo_t* cr, int) { helmetFrame(cr, palette::ownPink); });
    add("images/star1.png", 42, 42, kUi, [](cairo_t* cr, int) {
        placeStar(cr, "1", Rgb::hex(0xfff27a), palette::goldDeep);
    });
    add("images/star2.png", 42, 42, kUi, [](cairo_t* cr, int) {
        placeStar(cr, "2", Rgb::hex(0xffffff), Rgb::hex(0x9aa6b8));
    });
    add("images/winlose1.png", 300, 50, kUi, [](cairo_t* cr, int) {
        ribbon(cr, 300, 50, palette::green, "YOU WIN!");
    });
    add("images/winlose2.png", 300, 50, kUi, [](cairo_t* cr, int) {
        ribbon(cr, 300, 50, Rgb::hex(0x6b7a99), "YOU LOSE");
    });
    // Coin spouts sit at screen x 225, 262 and 244; the banners span 10..310.
    add("images/bonus1.png", 300, 50, kUi, [](cairo_t* cr, int) { bonus(cr, "FINISH BONUS +3", 215); });
    add("images/bonus2.png", 300, 50, kUi, [](cairo_t* cr, int) { bonus(cr, "NEW BEST TIME +5", 252); });
    add("images/bonus3.png", 300, 50, kUi, [](cairo_t* cr, int) { bonus(cr, "YOU BEAT THEM +10", 234); });
    add("images/butcontinue.png", 160, 50, kUi, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::green, "CONTINUE", Glyph::Play);
    });
    add("images/butrestart.png", 160, 50, kUi, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::orange, "RESTART", Glyph::Restart);
    });
    add("images/butshare2.png", 160, 50, kUi, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::blue, "SHARE", Glyph::Share);
    });
    add("images/butunlock3.png", 160, 50, kUi, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::pink, "WIN A CAR", Glyph::Gift);
    });
    add("images/butmenu1.png", 50, 50, kUi, [](cairo_t* cr, int) {
        roundButton(cr, 50, palette::blue, Glyph::House);
    });
    add("images/butcontinue2.png", 50, 50, kUi, [](cairo_t* cr, int) {
        roundButton(cr, 50, palette::green, Glyph::Play);
    });
    add("images/butrestart2.png", 50, 50, kUi, [](cairo_t* cr, int) {
        roundButton(cr, 50, palette::orange, Glyph::Restart);
    });
    // The frame counts must match the draw functions: nitroFlame() reads tables of three,
    // startLights() goes green at frame 3, and sparks() leaves the last of its 20 frames empty.
    v.push_back(sheet("images/nitro.png", 3, 3, 80, 200, 80, 200, nitroFlame));
    v.push_back(sheet("images/startlight.png", 4, 1, 500, 100, 500, 100, startLights));
    v.push_back(sheet("images/spark.png", 20, 4, 200, 200, 200, 200, sparks));
    return v;
}

} // namespace artgen
