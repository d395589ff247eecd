/*
 * Supplies repeatable noise: a seeded generator, a filter that tints its white output pink, and a
 * table for loops. The same seed and order of calls give the same values.
 */
#include "tools/soundgen/dsp/Noise.h"

namespace soundgen {

std::uint64_t Random::next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::uniform(double lo, double hi) {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so `unit`
    // stays below 1.
    const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
}

int Random::range(int lo, int hi) {
    // Returns without drawing, so the generator's sequence does not move on.
    if (hi <= lo) {
        return lo;
    }
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

float PinkFilter::process(float white) {
    m_b0 = 0.99886f * m_b0 + white * 0.0555179f;
    m_b1 = 0.99332f * m_b1 + white * 0.0750759f;
    m_b2 = 0.96900f * m_b2 + white * 0.1538520f;
    m_b3 = 0.86650f * m_b3 + white * 0.3104856f;
    m_b4 = 0.55000f * m_b4 + white * 0.5329522f;
    m_b5 = -0.7616f * m_b5 - white * 0.0168980f;
    // m_b6 is read before it is updated, so it adds a share of the previous white sample.
    const float pink = m_b0 + m_b1 + m_b2 + m_b3 + m_b4 + m_b5 + m_b6 + white * 0.5362f;
    m_b6 = white * 0.115926f;
    return pink * 0.11f;
}

Samples noiseTable(std::size_t length, std::uint64_t seed) {
    Random random(seed);
    Samples table(length);
    for (float& x : table) {
        x = random.white();
    }
    return table;
}

}  // namespace soundgen
