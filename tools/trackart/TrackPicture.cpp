#include "tools/trackart/TrackPicture.h"

#include "levels/Road.h"
#include "levels/TrackData.h"
#include "levels/TrackFrame.h"
#include "tools/levelgen/WallBuilder.h"
#include "tools/trackart/Palette.h"

#include <algorithm>
#include <cmath>

namespace trackart {

using levels::Vec2;

namespace {

/// Lengths along a closed polyline: out[i] is the distance from corner 0 to corner i.
std::vector<double> cumulative(const std::vector<Vec2>& line)
{
    std::vector<double> out{0.0};
    for (std::size_t i = 0; i < line.size(); ++i) {
        out.push_back(out.back() + levels::length(line[(i + 1) % line.size()] - line[i]));
    }
    return out;
}

/// Point at distance s along side i of a closed polyline whose corners pair
/// up with those of `other` (same count): the matching point on both.
std::pair<Vec2, Vec2> pairAt(const std::vector<Vec2>& line, const std::vector<Vec2>& other,
                             const std::vector<double>& along, std::size_t i, double s)
{
    const std::size_t j = (i + 1) % line.size();
    const double len = along[i + 1] - along[i];
    const double t = len > 0 ? std::clamp((s - along[i]) / len, 0.0, 1.0) : 0.0;
    return {line[i] + (line[j] - line[i]) * t, other[i] + (other[j] - other[i]) * t};
}

/// Kerb along one road edge: a band in kerbB from just inside the road to
/// kKerbWidth into the wall, with kerbA stripes across it.
void drawKerb(cairo_t* cr, const std::vector<Vec2>& edge, bool wallInside, const WorldPalette& palette)
{
    // Starting the band a unit inside the road lets the road, drawn later,
    // end on it with a clean anti-aliased edge exactly on the wall line.
    const std::vector<Vec2> near = levelgen::offsetEdge(edge, wallInside, -1.0);
    const std::vector<Vec2> far = levelgen::offsetEdge(edge, wallInside, kKerbWidth);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    addPolygon(cr, near);
    addPolygon(cr, far);
    setColour(cr, palette.kerbB);
    cairo_fill(cr);

    const std::vector<double> along = cumulative(near);
    const double total = along.back();
    int stripes = std::max(2, static_cast<int>(std::lround(total / kKerbStripe)));
    stripes += stripes % 2;  // an even count meets itself seamlessly
    const double stripe = total / stripes;
    setColour(cr, palette.kerbA);
    std::size_t side = 0;
    for (int k = 0; k < stripes; k += 2) {
        const double from = k * stripe;
        const double to = from + stripe;
        while (side + 1 < near.size() && along[side + 1] <= from) {
            ++side;
        }
        std::vector<Vec2> front;
        std::vector<Vec2> back;
        auto [a, b] = pairAt(near, far, along, side, from);
        front.push_back(a);
        back.push_back(b);
        std::size_t i = side;
        while (i + 1 < near.size() && along[i + 1] < to) {
            front.push_back(near[i + 1]);
            back.push_back(far[i + 1]);
            ++i;
        }
        auto [c, d] = pairAt(near, far, along, i, to);
        front.push_back(c);
        back.push_back(d);
        std::reverse(back.begin(), back.end());
        front.insert(front.end(), back.begin(), back.end());
        addPolygon(cr, front);
        cairo_fill(cr);
    }
    // A thin rim along the kerb's outer side keeps the white stripes from
    // melting into a pale ground (the snow).
    addPolygon(cr, far);
    setColour(cr, palette.kerbA);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

void addRoadPath(cairo_t* cr, const levels::Road& road)
{
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    addPolygon(cr, road.outer);
    addPolygon(cr, road.inner);
}

/// Darker tyre lines where the cars slide wide in bends.
void drawTyreMarks(cairo_t* cr, const levels::Road& road, const WorldPalette& palette)
{
    const std::vector<Vec2>& c = road.centre;
    const std::size_t n = c.size();
    std::vector<double> turn(n);  // signed turn per unit length at each centre point
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = c[(i + n - 1) % n];
        const Vec2 b = c[i];
        const Vec2 d = c[(i + 1) % n];
        const double angle = std::atan2(levels::cross(b - a, d - b), levels::dot(b - a, d - b));
        turn[i] = angle / std::max(1e-9, levels::length(d - a) / 2.0);
    }
    setColour(cr, palette.roadDark, 0.7);
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double lane : {0.22, 0.30}) {
        bool drawing = false;
        for (std::size_t i = 0; i <= n; ++i) {
            const std::size_t k = i % n;
            const bool bend = std::abs(turn[k]) > 1.0 / 520.0;
            if (bend) {
                const Vec2 d = levels::normalized(c[(k + 1) % n] - c[(k + n - 1) % n]);
                const double outward = turn[k] > 0 ? -1.0 : 1.0;  // away from the bend's centre
                const Vec2 normal{-d.y * outward, d.x * outward};
                const Vec2 p = c[k] + normal * (lane * road.width);
                drawing ? cairo_line_to(cr, p.x, p.y) : cairo_move_to(cr, p.x, p.y);
                drawing = true;
            } else if (drawing) {
                cairo_stroke(cr);
                drawing = false;
            }
        }
        if (drawing) {
            cairo_stroke(cr);
        }
    }
}

/// Painted boxes in front of both grid slots.
void drawGrid(cairo_t* cr, const levels::TrackData& data, const WorldPalette& palette)
{
    const bool up = data.CarR == 0;
    const Vec2 ahead = up ? Vec2{0, -1} : Vec2{1, 0};
    const Vec2 across = up ? Vec2{1, 0} : Vec2{0, 1};
    const Vec2 centre{static_cast<double>(data.CarX), static_cast<double>(data.CarY)};
    setColour(cr, palette.paint);
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const double slot : {-30.0, 30.0}) {
        const Vec2 c = centre + across * slot;
        const Vec2 front = c + ahead * 30.0;
        const Vec2 l = front - across * 20.0;
        const Vec2 r = front + across * 20.0;
        const Vec2 lb = l - ahead * 18.0;
        const Vec2 rb = r - ahead * 18.0;
        cairo_move_to(cr, lb.x, lb.y);
        cairo_line_to(cr, l.x, l.y);
        cairo_line_to(cr, r.x, r.y);
        cairo_line_to(cr, rb.x, rb.y);
        cairo_stroke(cr);
    }
}

}  // namespace

Surface drawTrackPicture(int world, int track)
{
    const std::optional<levels::Road> road = levels::loadRoad(world, track);
    const std::optional<levels::TrackData> data = levels::loadTrackData(world, track);
    if (!road || !data) {
        return nullptr;
    }
    Surface surface = makeImage(kPicturePixels, kPicturePixels);
    if (!surface) {
        return nullptr;
    }
    Context context = makeContext(surface);
    cairo_t* cr = context.get();
    // World point (x, y) lands on pixel (x - left, y - top).
    cairo_translate(cr, levels::kPictureSize / 2.0 - levels::kPictureCentreX,
                    levels::kPictureSize / 2.0 - levels::kPictureCentreY);
    const WorldPalette& palette = worldPalette(world);

    drawKerb(cr, road->inner, true, palette);
    drawKerb(cr, road->outer, false, palette);

    addRoadPath(cr, *road);
    setColour(cr, palette.road);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Shade along both edges, inside the road only.
    setColour(cr, palette.roadDark);
    cairo_set_line_width(cr, 14.0);
    addPolygon(cr, road->inner);
    cairo_stroke(cr);
    addPolygon(cr, road->outer);
    cairo_stroke(cr);
    drawTyreMarks(cr, *road, palette);
    if (palette.centreDashes) {
        setColour(cr, palette.roadLight);
        cairo_set_line_width(cr, 6.0);
        const double dashes[] = {42.0, 48.0};
        cairo_set_dash(cr, dashes, 2, 0.0);
        addPolyline(cr, road->centre, true);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
    drawGrid(cr, *data, palette);
    cairo_restore(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace trackart
