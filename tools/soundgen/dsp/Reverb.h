#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

/// A mono Schroeder-Moorer reverb in the manner of Jezar's Freeverb: eight
/// damped feedback combs in parallel into four allpasses. `process` returns
/// the wet signal only; the caller mixes it with the dry one.
class Reverb {
public:
    /// roomSize and damping are 0..1.
    Reverb(double roomSize, double damping);

    [[nodiscard]] float process(float x);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };

    std::vector<Comb> m_combs;
    std::vector<Allpass> m_allpasses;
    float m_feedback;
    float m_damping;
};

/// A feedback echo with a darkening loop. `process` returns the echoes only.
class Echo {
public:
    Echo(std::size_t delaySamples, double feedback, double toneHz);

    [[nodiscard]] float process(float x);

private:
    std::vector<float> m_buffer;
    std::size_t m_index = 0;
    float m_feedback;
    float m_coeff;
    float m_state = 0.0f;
};

}  // namespace soundgen
