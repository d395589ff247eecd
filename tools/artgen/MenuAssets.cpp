// Pictures of the main menu and its panels, the garage, the prize spinner,
// the more-games screen and the app icon.

#include "tools/artgen/Art.h"
#include "tools/artgen/Asset.h"
#include "tools/artgen/Cars.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Paths.h"
#include "tools/artgen/Text.h"
#include "tools/artgen/Widgets.h"

#include <string>

namespace artgen {
namespace {

// Scale handed to image() for the menu pictures. The switch sheets state the same ratio by hand,
// 120 for a 60-unit tile.
constexpr double kUi = 2;
// Gradient shared by most headlines; the NEED COINS and IT'S YOURS! titles pass their own pair to
// stand apart.
const Rgb kTitleTop = Rgb::hex(0xfff36b);
const Rgb kTitleBottom = Rgb::hex(0xffa21a);

void addNitro(cairo_t* cr)
{
    // The callback draws the shape grown by g, so one outline serves for several sizes. The centre
    // is at 11 in a 24-unit picture, one above the middle, which leaves room for the depth of 1.6
    // below.
    candy(cr, [](cairo_t* c, double g) { circle(c, 12, 11, 10 + g); }, palette::green, 1.6, 1.4);
    paintGlyph(cr, Glyph::Plus, 12, 11, 6, palette::white, palette::ink, 0.16);
}

void giftTile(cairo_t* cr, Rgb base, Glyph glyph, const char* label, bool badge)
{
    tileButton(cr, 70, base, glyph, label);
    if (badge) {
        // A coin in the corner says the tile pays.
        drawCoin(cr, 58, 12, 9);
    }
}

// A switch: frame 0 shows it on, frame 1 off (greyed, with the off glyph).
void switchTile(cairo_t* cr, int frame, Glyph on, Glyph off, const char* label)
{
    // Colour, glyph and label all follow this one flag, so they cannot disagree. A frame other
    // than 0 counts as off.
    const bool isOn = frame == 0;
    tileButton(cr, 60, isOn ? palette::green : palette::grey, isOn ? on : off,
               std::string(label) + (isOn ? " ON" : " OFF"));
}

void modeTile(cairo_t* cr, bool nitro)
{
    tileButton(cr, 60, nitro ? palette::orange : palette::blue, nitro ? Glyph::Bolt : Glyph::Flag,
               nitro ? "NITRO" : "CLASSIC");
}

void buyButton(cairo_t* cr, const char* label)
{
    // The pill gets an empty label because text and coin are placed by hand. The text box runs
    // from x = 22 to 118 and the coin from 121 to 143, so a long label cannot be given more width
    // without moving the coin.
    pillButton(cr, 160, 50, palette::green, "");
    TextStyle t;
    t.outlineRel = 0.2;
    drawText(cr, label, {22, 9, 96, 26}, t, 22);
    drawCoin(cr, 132, 21, 11);
}

void lockIcon(cairo_t* cr) { drawPadlock(cr, 17.5, 17.5, 15); }

void favourite(cairo_t* cr)
{
    // Sits 30 units below the car's centre: a heart on a small ribbon.
    roundedBox(cr, 25, 27, 34, 12, 6);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    roundedBox(cr, 25, 27, 31.5, 9.5, 4.8);
    setColour(cr, palette::white);
    cairo_fill(cr);
    // The heart spans x = 4.5 to 21.5, past the ribbon's left end at 8, and the text box begins at
    // 21 to stay beside it.
    paintGlyph(cr, Glyph::Heart, 13, 26.5, 8.5, palette::pink, palette::ink, 0.16);
    const TextStyle t = plainText(palette::pink);
    drawText(cr, "FAV", {21, 23, 18, 8}, t, 9);
}

void appIcon(cairo_t* cr)
{
    roundedRect(cr, 0, 0, 144, 144, 30);
    // This clip rounds the corners of everything that follows and is still set on return. The save
    // and restore pairs below come back to it, not to the full picture.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 144, 144);
    fillLinear(cr, 0, 0, 0, 144, {{0, palette::skyLight.lighter(0.2)}, {1, palette::skyDark.darker(0.2)}});
    drawRays(cr, 72, 62, 95, 14);
    // A car sliding through a bend, skid marks behind it.
    cairo_save(cr);
    // The skid marks are drawn before the car's transform, so their width of 5 is not enlarged by
    // 1.9. They end at y = 62, where the car is then painted over them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double dx : {-9.0, 9.0}) {
        cairo_move_to(cr, 40 + dx, 130);
        cairo_curve_to(cr, 50 + dx, 100, 62 + dx, 80, 72 + dx, 62);
        setColour(cr, palette::ink, 0.45);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Cairo applies these calls to the drawing from the last to the first: the car's point (25,
    // 25) moves to the origin, is scaled and turned about there, then lands on (76, 52). Moving
    // the last translate earlier would swing the car away from that spot. A positive angle turns
    // clockwise on screen, here by about 26 degrees.
    cairo_translate(cr, 76, 52);
    cairo_rotate(cr, 0.45);
    cairo_scale(cr, 1.9, 1.9);
    cairo_translate(cr, -25, -25);
    drawCar(cr, carSpec(1));
    cairo_restore(cr);
    cairo_save(cr);
    // The title area is 136 by 52, so it has 4 units free on the left and right and ends at the
    // bottom edge, 92 + 52 = 144. It comes last to stay readable over the skid marks.
    cairo_translate(cr, 4, 92);
    drawGameTitle(cr, 136, 52);
    cairo_restore(cr);
}

} // namespace

std::vector<Asset> menuAssets()
{
    std::vector<Asset> v;
    // Shortens the entries that use kUi. The two sheets and the app icon are pushed directly, as
    // they need sheet() or another scale.
    auto add = [&](const char* path, double w, double h, DrawFn f) {
        v.push_back(image(path, w, h, kUi, std::move(f)));
    };
    add("images/cup.png", 30, 30, [](cairo_t* cr, int) { drawCup(cr, 15, 15, 13.5); });
    add("images/butaddnos.png", 24, 24, [](cairo_t* cr, int) { addNitro(cr); });
    add("images/butplay.png", 160, 50, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::green, "PLAY", Glyph::Play);
    });
    add("images/butcar.png", 70, 70, [](cairo_t* cr, int) {
        // The menu draws the current car over the upper part.
        const double m = 3.5, depth = 4.2, s = 63;
        candy(cr, [&](cairo_t* c, double g) {
            // Position moves out by g while width and height grow by 2 * g, so the shape stays
            // centred. The radius grows as well, which keeps the corners concentric.
            roundedRect(c, m - g, m - g, s + 2 * g, s - depth + 2 * g, s * 0.2 + g);
        }, palette::purple, depth, 2.8);
        TextStyle t;
        t.face = Face::CondensedBold;
        t.outlineRel = 0.2;
        // The label box runs from about y = 43.8 to 58.9, inside the face that ends at 62.3.
        drawText(cr, "GARAGE", {m + 4, m + s * 0.64, s - 8, s * 0.24}, t, s * 0.2);
    });
    add("images/buttrack.png", 70, 70, [](cairo_t* cr, int) {
        // The tile size repeats the width and height given to add(); both have to change together,
        // here and in the other buttons.
        tileButton(cr, 70, palette::teal, Glyph::Flag, "TRACKS");
    });
    add("images/butleader.png", 70, 70, [](cairo_t* cr, int) {
        tileButton(cr, 70, palette::orange, Glyph::Podium, "RANKING");
    });
    add("images/butsettings.png", 70, 70, [](cairo_t* cr, int) {
        tileButton(cr, 70, palette::grey, Glyph::Gear, "SETTINGS");
    });
    add("images/butshare.png", 70, 70, [](cairo_t* cr, int) {
        tileButton(cr, 70, palette::blue, Glyph::Share, "SHARE");
    });
    add("images/butrate.png", 70, 70, [](cairo_t* cr, int) {
        tileButton(cr, 70, palette::gold.darker(0.05), Glyph::Star, "RATE US");
    });
    add("images/butpresent.png", 70, 70, [](cairo_t* cr, int) {
        giftTile(cr, palette::pink, Glyph::Gift, "FREE GIFT", true);
    });
    add("images/butrandom.png", 70, 70, [](cairo_t* cr, int) {
        giftTile(cr, palette::red, Glyph::Question, "WIN A CAR", false);
    });
    add("images/butvideo.png", 70, 70, [](cairo_t* cr, int) {
        // The amount is painted into the picture, so a different reward needs this text changed.
        giftTile(cr, palette::purple, Glyph::Video, "+20 COINS", true);
    });
    add("images/titlesettings.png", 200, 40, [](cairo_t* cr, int) {
        headline(cr, 200, 40, "SETTINGS", kTitleTop, kTitleBottom);
    });
    add("images/butclose.png", 50, 50, [](cairo_t* cr, int) {
        roundButton(cr, 50, palette::red, Glyph::Cross);
    });
    // The plain name is the nitro picture and the name ending in x the classic one.
    add("images/butmode.png", 60, 60, [](cairo_t* cr, int) { modeTile(cr, true); });
    add("images/butmodex.png", 60, 60, [](cairo_t* cr, int) { modeTile(cr, false); });
    add("images/butname.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::teal, Glyph::Person, "NAME");
    });
    add("images/butach.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::gold.darker(0.05), Glyph::Medal, "AWARDS");
    });
    add("images/butwins.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::orange, Glyph::Trophy, "WINS");
    });
    add("images/butmore.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::purple, Glyph::Grid, "MORE");
    });
    add("images/butsocial1.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::blue, Glyph::Heart, "LIKE");
    });
    add("images/butsocial2.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::skyLight.darker(0.1), Glyph::Bubble, "FOLLOW");
    });
    add("images/butprivacy.png", 120, 30, [](cairo_t* cr, int) {
        tag(cr, 120, 30, palette::grey, "PRIVACY POLICY");
    });
    add("images/titlenitro.png", 200, 40, [](cairo_t* cr, int) {
        headline(cr, 200, 40, "GET NITRO", kTitleTop, kTitleBottom);
    });
    // The count and price are part of the picture too; the coin drawn after them stands in for the
    // word "coins".
    add("images/butbuy1.png", 160, 50, [](cairo_t* cr, int) { buyButton(cr, "1 FOR 50"); });
    add("images/butbuy3.png", 160, 50, [](cairo_t* cr, int) { buyButton(cr, "3 FOR 100"); });
    // Two frames of 120 by 120 for a tile drawn at 60 by 60. The frame number arrives as f and
    // picks on or off.
    v.push_back(sheet("images/switchsound.png", 2, 2, 120, 120, 60, 60, [](cairo_t* cr, int f) {
        switchTile(cr, f, Glyph::SpeakerOn, Glyph::SpeakerOff, "SOUND");
    }));
    v.push_back(sheet("images/switchvibe.png", 2, 2, 120, 120, 60, 60, [](cairo_t* cr, int f) {
        switchTile(cr, f, Glyph::VibrateOn, Glyph::VibrateOff, "VIBE");
    }));
    add("images/titlegarage.png", 150, 40, [](cairo_t* cr, int) {
        headline(cr, 150, 40, "GARAGE", kTitleTop, kTitleBottom);
    });
    add("images/titlegarage2.png", 150, 40, [](cairo_t* cr, int) {
        // Same 150 by 40 size as the GARAGE title, but in pink.
        headline(cr, 150, 40, "NEED COINS", Rgb::hex(0xffd0e4), palette::pink);
    });
    add("images/butback.png", 40, 40, [](cairo_t* cr, int) {
        roundButton(cr, 40, palette::blue, Glyph::ArrowLeft);
    });
    add("images/butback2.png", 40, 40, [](cairo_t* cr, int) {
        roundButton(cr, 40, palette::pink, Glyph::ArrowLeft);
    });
    add("images/lock.png", 35, 35, [](cairo_t* cr, int) { lockIcon(cr); });
    add("images/favourite.png", 50, 50, [](cairo_t* cr, int) { favourite(cr); });
    // With radius 100 about the centre, the rays reach the middle of the sides and not the
    // corners.
    add("images/rays.png", 200, 200, [](cairo_t* cr, int) { drawRays(cr, 100, 100, 100, 16); });
    add("images/titleprize.png", 300, 60, [](cairo_t* cr, int) {
        headline(cr, 300, 60, "WIN A RANDOM CAR!", kTitleTop, kTitleBottom);
    });
    add("images/titleprize2.png", 300, 60, [](cairo_t* cr, int) {
        headline(cr, 300, 60, "IT'S YOURS!", Rgb::hex(0xc8ffb0), palette::green);
    });
    add("images/butprize.png", 160, 50, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::pink, "STOP!", Glyph::Star);
    });
    add("images/titlemore.png", 250, 50, [](cairo_t* cr, int) {
        headline(cr, 250, 50, "MORE GAMES", kTitleTop, kTitleBottom);
    });
    // The scale is 1 because appIcon already draws in a 144-unit square.
    v.push_back(image("Icon-xxhdpi.png", 144, 144, 1, [](cairo_t* cr, int) { appIcon(cr); }));
    return v;
}

} // namespace artgen
