#pragma once

#include "levels/Geometry.h"

#include <vector>

namespace levelgen {

using levels::Vec2;

/// One piece of the centre line: a straight of `length`, or an arc of
/// `radius` turning by `turnDeg` (positive: clockwise on screen).
struct Segment {
    double length = 0.0;
    double radius = 0.0;
    double turnDeg = 0.0;

    [[nodiscard]] bool isArc() const { return turnDeg != 0.0; }
    [[nodiscard]] double arcLength() const;
};

/// A closed road: centre line from `start` at `startHeading` (degrees, 0 up,
/// 90 right) through the segments back to the start, `width` wide.
struct RoadLayout {
    Vec2 start;
    double startHeading = 0.0;
    double width = 0.0;
    std::vector<Segment> segments;  ///< segment 0 is the straight holding the start grid

    [[nodiscard]] double lapLength() const;
    /// +1 when the lap turns clockwise on screen (the island on the right), -1 otherwise.
    [[nodiscard]] int turnDirection() const;
};

/// A point of the centre line.
struct CentrePoint {
    Vec2 p;
    double heading = 0.0;   ///< degrees
    double s = 0.0;         ///< distance along the lap from the start
    int segment = 0;
    double curvature = 0.0; ///< signed 1/radius, positive turning clockwise; 0 on straights
};

/// The centre-line point at lap distance s (taken modulo the lap).
[[nodiscard]] CentrePoint pointAt(const RoadLayout& road, double s);
/// Centre-line points about `step` apart, every segment's start included.
[[nodiscard]] std::vector<CentrePoint> sampleCentre(const RoadLayout& road, double step);
/// Closed polyline of one road edge: side +1 the right of the driving
/// direction, -1 the left. Arcs are split so the polyline stays within
/// kEdgeSagitta of the true curve and never crosses into the road.
[[nodiscard]] std::vector<Vec2> edgePolyline(const RoadLayout& road, int side);
/// Removes repeated and collinear corners of a closed polyline.
[[nodiscard]] std::vector<Vec2> cleanPolygon(std::vector<Vec2> polygon, double minSine = 1e-4);

}  // namespace levelgen
