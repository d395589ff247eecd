#pragma once

#include <cstdint>

namespace levelgen {

/// Deterministic random numbers (xoshiro256**), identical on every platform and
/// standard library, so the same seed always yields the same tracks.
class Random {
public:
    explicit Random(std::uint64_t seed);

    [[nodiscard]] std::uint64_t next();
    /// Uniform in [0, 1).
    [[nodiscard]] double unit();
    /// Uniform in [lo, hi).
    [[nodiscard]] double range(double lo, double hi);
    /// Uniform whole number in [lo, hi].
    [[nodiscard]] int between(int lo, int hi);
    /// True with probability p.
    [[nodiscard]] bool chance(double p);

private:
    std::uint64_t m_state[4];
};

/// Mixes several numbers into one seed.
[[nodiscard]] std::uint64_t seedOf(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0, std::uint64_t d = 0);

}  // namespace levelgen
