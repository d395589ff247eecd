#pragma once

#include <span>
#include <string_view>

namespace levelgen {

/// What a track is built around. Every character is a recipe of corners
/// with straights between them; the severe corners (hairpins at the
/// tightest radius the road allows, fed by a straight at full speed) are
/// where letting go of the throttle pays.
enum class Character {
    Hook,              ///< one long hairpin at the end of a fast sweep
    HairpinPair,       ///< two hairpins at the ends of a slanted stadium
    SweeperHairpin,    ///< a sweeper, a long burst into a hairpin, a counter kink
    Keyhole,           ///< a wide loop with one hairpin and a counter kink
    TighteningSpiral,  ///< a bend that tightens into a hairpin, then another
    Paperclip,         ///< two hairpins on one side, a chicane on the other
    Trombone,          ///< two hairpins joined by a counter bend
    DoubleApex,        ///< a hairpin, a short burst, and a second hairpin
    Staircase,         ///< two hairpins stepped apart by a counter bend
};

[[nodiscard]] std::string_view characterName(Character character);

/// One leg of a recipe: a straight, then a corner. A corner of radius 0 is
/// severe: as tight as the road allows. A straight with minimum 0 may vanish.
struct Leg {
    double straight = 0.0;     ///< nominal length
    double minStraight = 0.0;  ///< the closure may shorten it no further
    double turnDeg = 0.0;      ///< the corner, positive with the lap's turning
    double radius = 0.0;       ///< centre-line radius, 0 for severe
};

/// A leg's straight length that marks no straight at all: its corner runs on
/// from the one before, making one compound bend.
inline constexpr double kJoinedStraight = -1.0;

/// A character's legs in driving order, leg 0 holding the start straight.
/// The corners turn once round (360 degrees in all).
[[nodiscard]] std::span<const Leg> recipe(Character character);

/// How one track is to be made: the counts the level data fixes for it, its
/// character and the lap its straights are solved for.
struct TrackParams {
    int world = 1;
    int track = 1;
    int outlines = 2;       ///< wall bodies
    int carR = 0;           ///< start heading, 0 (up) or 90 (right)
    int decorations = 25;   ///< number of decorations
    Character character = Character::Hook;
    int direction = 1;      ///< +1: the lap turns clockwise on screen
    double width = 240;     ///< road width
    double severeSlack = 0; ///< severe corners' inner edge radius above the tightest allowed
    double lap = 3400;      ///< centre-line length the straights are solved for
    int variant = 0;        ///< which of the roads that close, in the order built, the track uses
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
inline constexpr double kLapMin = 3150.0;           ///< laps the two-lap race suits
inline constexpr double kLapMax = 4300.0;

}  // namespace levelgen
