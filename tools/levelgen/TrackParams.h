#pragma once

namespace levelgen {

/// How one track is to be made: the counts the level data fixes for it and
/// the ranges its road is drawn from. Tracks grow from simple (1) to
/// intricate (9); each world has its own character.
struct TrackParams {
    int world = 1;
    int track = 1;
    int outlines = 2;       ///< wall bodies
    int carR = 0;           ///< start heading, 0 (up) or 90 (right)
    int decorations = 25;   ///< number of decorations
    double widthLo = 250;   ///< road width range
    double widthHi = 280;
    double radiusLo = 250;  ///< centre-line bend radius range
    double radiusHi = 500;
    int arcs = 4;           ///< bends per lap
    int counterArcs = 0;    ///< bends against the lap's turning direction
    double counterTurnLo = 0;  ///< total degrees of those bends
    double counterTurnHi = 0;
    double lapLo = 3400;    ///< centre-line length range
    double lapHi = 3700;
    double straightWeight = 1.0;  ///< how much of the lap goes to straights
    int pick = 0;           ///< which candidate road, by rank of interest, the track uses
};

[[nodiscard]] TrackParams trackParams(int world, int track);

/// Road and wall constants shared by every track (world units).
inline constexpr double kWallBand = 30.0;          ///< thickness of the wall quads along each edge
inline constexpr double kEdgeSagitta = 0.75;       ///< how far an edge polyline may leave the true curve
inline constexpr double kMinEdgeGap = 2 * kWallBand + 40.0;  ///< closest two road parts' edges may come
inline constexpr double kInnerEdgeRadiusMin = 85.0; ///< tightest curve of an edge on the island side
inline constexpr double kStartStraightMin = 430.0;  ///< the straight holding the start grid
inline constexpr double kGridOffset = 120.0;        ///< grid centre after the start straight's beginning
inline constexpr double kFirstPointAhead = 200.0;   ///< point 1 ahead of the grid centre
inline constexpr double kLastPointBehind = 70.0;    ///< last point behind the grid centre
inline constexpr double kRightTilt = 6.0;           ///< a start straight facing right climbs this many degrees
inline constexpr double kPlusXKeepOut = 5.0;        ///< no straight or chord within this many degrees of +x

}  // namespace levelgen
