#pragma once

#include <box2d/b2_math.h>

namespace eng::detail {

// Content units and degrees in the game, metres and radians in Box2D. With y
// pointing down, Box2D's positive (counter-clockwise) angle shows clockwise.
inline constexpr float kUnitsPerMetre = 30.0f;
inline constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

inline float toMetres(float units) { return units / kUnitsPerMetre; }
inline float toUnits(float metres) { return metres * kUnitsPerMetre; }
inline b2Vec2 toMetres(float x, float y) { return {toMetres(x), toMetres(y)}; }
inline float toRadians(float degrees) { return degrees * kRadiansPerDegree; }
inline float toDegrees(float radians) { return radians / kRadiansPerDegree; }

}  // namespace eng::detail
