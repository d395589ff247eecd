#pragma once

#include "tools/artgen/Colour.h"

#include <cairo.h>

namespace artgen {

/// Body shapes of the garage; each looks different from above.
enum class Body { Hatch, Coupe, Muscle, Formula, Buggy, Pickup, Van, Bubble, Wedge, Rally, Jeep, Roadster };
inline constexpr int kBodyCount = 12;

/// Paint schemes laid over a body.
enum class Livery { Number, TwinStripes, WideStripe, EdgeStripes, TwoTone, Chequer, Flames, Sash, Stars };
inline constexpr int kLiveryCount = 9;

/// What car n looks like. Built by `carSpec`; no two cars share body and livery.
struct CarSpec {
    Body body = Body::Hatch;
    Livery livery = Livery::Number;
    Rgb paint;
    Rgb accent;
    int number = 0;  ///< race number painted on the car
};

inline constexpr int kCarCount = 102;

/// The look of car n (1..102).
[[nodiscard]] CarSpec carSpec(int n);

/// Draws a car top-down, nose up, centred in a 50 x 50 unit box whose top
/// left corner is the origin. The body covers the 24 x 40 box that the race
/// collides with.
void drawCar(cairo_t* cr, const CarSpec& spec);

} // namespace artgen
