/*
 * Turns linear progress into eased progress. The clamped input goes to a curve chosen by the enum;
 * formulas exist just for the ease-in shapes, and outOf and inOutOf derive the rest by mirroring
 * them. No state is kept between calls.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
double inQuad(double t) { return t * t; }
double inBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
// The power alone gives 2^-10 at t = 0, so the start is pinned to 0.
double inExpo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double inCirc(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }

template <class F>
double outOf(F in, double t) {
    return 1 - in(1 - t);
}

template <class F>
double inOutOf(F in, double t) {
    // The halves meet at 0.5 because in(1) is 1; inQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

double ease(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::InSine: return inSine(t);
        case Easing::OutSine: return outOf(inSine, t);
        case Easing::InOutSine: return inOutOf(inSine, t);
        case Easing::InQuad: return inQuad(t);
        case Easing::OutQuad: return outOf(inQuad, t);
        case Easing::InOutQuad: return inOutOf(inQuad, t);
        case Easing::InBack: return inBack(t);
        case Easing::OutBack: return outOf(inBack, t);
        case Easing::InOutBack: return inOutOf(inBack, t);
        case Easing::InExpo: return inExpo(t);
        case Easing::OutExpo: return t >= 1 ? 1 : outOf(inExpo, t);
        case Easing::InOutExpo: return t <= 0 ? 0 : (t >= 1 ? 1 : inOutOf(inExpo, t));
        case Easing::InCirc: return inCirc(t);
        case Easing::OutCirc: return outOf(inCirc, t);
        case Easing::InOutCirc: return inOutOf(inCirc, t);
    }
    return t;
}

}  // namespace eng
