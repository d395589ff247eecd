/*
 * Tests whether a candidate road is usable: one check samples the centre line for stretches that
 * come too close, the other looks at the edge polygons for crossings and nesting. Both compare
 * pairs, so their cost grows with the square of the point count.
 */
#include "tools/levelgen/RoadCheck.h"

#include "tools/levelgen/TrackParams.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

bool roadKeepsApart(const RoadLayout& road)
{
    constexpr double kStep = 10.0;
    const std::vector<CentrePoint> points = sampleCentre(road, kStep);
    const double lap = road.lapLength();
    // Half a width on each side adds up to one full width; the extra kStep allows for the closest
    // spots falling between samples.
    const double need = road.width + kMinEdgeGap + kStep;
    // Stretches this close along the lap are the same bend or straight.
    const double local = 2.0 * need;
    const double need2 = need * need;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const double along = points[j].s - points[i].s;
            // The shorter way round the loop counts: on a lap of 5000, points at 100 and 4900 are
            // 200 apart.
            if (std::min(along, lap - along) <= local) {
                continue;
            }
            const Vec2 d = points[j].p - points[i].p;
            if (d.x * d.x + d.y * d.y < need2) {
                return false;
            }
        }
    }
    return true;
}

bool edgesAreSimple(const std::vector<Vec2>& inner, const std::vector<Vec2>& outer)
{
    if (!levels::isSimplePolygon(inner) || !levels::isSimplePolygon(outer)) {
        return false;
    }
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const Vec2 a = inner[i];
        const Vec2 b = inner[(i + 1) % inner.size()];
        for (std::size_t j = 0; j < outer.size(); ++j) {
            if (levels::segmentsIntersect(a, b, outer[j], outer[(j + 1) % outer.size()])) {
                return false;
            }
        }
    }
    // Without crossings, one inner corner inside the outer polygon puts the whole inner polygon
    // inside.
    return levels::pointInPolygon(outer, inner.front());
}

}  // namespace levelgen
