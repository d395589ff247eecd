#pragma once

#include <cstdint>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

// Synthesised drums. Noisy ones take a seed so each hit differs a little, as
// real hits do, yet every build renders the same.

/// Sine body with a fast pitch drop and a click on top.
[[nodiscard]] Samples kick(float velocity);

/// Two body tones under band-passed noise for the wires.
[[nodiscard]] Samples snare(float velocity, std::uint64_t seed);

/// Metallic squares at inharmonic ratios plus noise, high-passed.
[[nodiscard]] Samples hiHat(bool open, float velocity, std::uint64_t seed);

/// A crash cymbal ringing for about `seconds`.
[[nodiscard]] Samples cymbal(float velocity, double seconds, std::uint64_t seed);

/// A pitched tom for fills and the jingle's timpani-like hits.
[[nodiscard]] Samples tom(double hz, float velocity);

}  // namespace soundgen
