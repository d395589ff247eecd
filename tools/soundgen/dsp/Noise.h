#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

/// A small seeded generator (SplitMix64), so every sound renders the same on
/// every machine and build.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    [[nodiscard]] std::uint64_t next();
    /// Uniform in [lo, hi).
    [[nodiscard]] double uniform(double lo, double hi);
    /// Uniform whole number in [lo, hi].
    [[nodiscard]] int range(int lo, int hi);
    /// White noise sample in [-1, 1).
    [[nodiscard]] float white() { return static_cast<float>(uniform(-1.0, 1.0)); }

private:
    std::uint64_t m_state;
};

/// Pink noise (-3 dB an octave) from white, after Paul Kellet's filter:
/// softer and more natural than white for wind, crowds and roar.
class PinkFilter {
public:
    [[nodiscard]] float process(float white);

private:
    float m_b0 = 0, m_b1 = 0, m_b2 = 0, m_b3 = 0, m_b4 = 0, m_b5 = 0, m_b6 = 0;
};

/// `length` samples of white noise. Read at t % length it is a noise source
/// that repeats exactly with a loop of that length.
[[nodiscard]] Samples noiseTable(std::size_t length, std::uint64_t seed);

}  // namespace soundgen
