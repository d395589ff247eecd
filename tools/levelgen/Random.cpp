/*
 * Turns a 64-bit seed into repeatable numbers: splitMix expands the seed into the four state words
 * and next() steps them. The other draws each use up exactly one next(), so the order of calls
 * decides every later value.
 */
#include "tools/levelgen/Random.h"

#include <initializer_list>

namespace levelgen {

namespace {

std::uint64_t splitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed)
{
    for (std::uint64_t& s : m_state) {
        s = splitMix(seed);
    }
}

std::uint64_t Random::next()
{
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// never rounds up to 1.
double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Random::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

int Random::between(int lo, int hi)
{
    // between(3, 5) has span 3, so remainders 0 to 2 give 3 to 5. hi must not be below lo.
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(next() % span);
}

bool Random::chance(double p) { return unit() < p; }

std::uint64_t seedOf(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d)
{
    std::uint64_t x = 0x5EED5EED5EEDull;
    std::uint64_t h = splitMix(x);
    for (const std::uint64_t v : {a, b, c, d}) {
        // The running hash goes into each step, so swapping two arguments gives another seed.
        x ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h = splitMix(x);
    }
    return h;
}

}  // namespace levelgen
