#pragma once

#include <cstdint>
#include <random>

namespace eng {

/// The runtime's one seeded random generator (`--seed` fixes it).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}
    void seed(std::uint64_t s) { m_engine.seed(s); }
    /// A whole number drawn uniformly from lo..hi inclusive.
    [[nodiscard]] int range(int lo, int hi) {
        if (hi < lo) {
            return lo;
        }
        return std::uniform_int_distribution<int>(lo, hi)(m_engine);
    }
    /// 1..n inclusive, as game code counts.
    [[nodiscard]] int upTo(int n) { return range(1, n); }
    /// A real number in [0, 1).
    [[nodiscard]] double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace eng
