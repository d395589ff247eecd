/*
 * Adds reverb and echo with circular delay buffers, one sample per call. Each buffer is read at
 * its index before being overwritten there, so the delay equals the buffer's length. What is
 * written back contains a reduced share of what was read, which makes the tail.
 */
#include "tools/soundgen/dsp/Reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

namespace {

// Freeverb's tunings, in samples at 44.1 kHz; mutually prime so the combs'
// echoes never line up into a pitch.
constexpr std::size_t kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllpassLengths[] = {556, 441, 341, 225};
constexpr float kInputGain = 0.015f;

// The minimum of 1 keeps a buffer from being empty, which the indexing in `process` depends on.
std::size_t scaled(std::size_t length) {
    return std::max<std::size_t>(1, length * kSampleRate / 44100);
}

}  // namespace

// Room sizes 0 to 1 give a comb feedback of 0.7 to 0.98, so 0.5 gives 0.84. Staying below 1 is
// what lets the tail die away.
Reverb::Reverb(double roomSize, double damping)
    : m_feedback(static_cast<float>(0.7 + 0.28 * roomSize)),
      m_damping(static_cast<float>(0.4 * damping)) {
    for (std::size_t length : kCombLengths) {
        m_combs.push_back({std::vector<float>(scaled(length), 0.0f)});
    }
    for (std::size_t length : kAllpassLengths) {
        m_allpasses.push_back({std::vector<float>(scaled(length), 0.0f)});
    }
}

float Reverb::process(float x) {
    const float in = x * kInputGain;
    float out = 0.0f;
    for (Comb& comb : m_combs) {
        const float y = comb.buffer[comb.index];
        // A low-pass inside the loop: high frequencies lose more on each round, so the tail
        // darkens as it fades.
        comb.store = y * (1.0f - m_damping) + comb.store * m_damping;
        comb.buffer[comb.index] = in + comb.store * m_feedback;
        if (++comb.index == comb.buffer.size()) {
            comb.index = 0;
        }
        out += y;
    }
    for (Allpass& allpass : m_allpasses) {
        const float delayed = allpass.buffer[allpass.index];
        // The buffer must be written first, since the next line replaces `out`, the input of this
        // stage.
        allpass.buffer[allpass.index] = out + delayed * 0.5f;
        out = delayed - out;
        if (++allpass.index == allpass.buffer.size()) {
            allpass.index = 0;
        }
    }
    // Freeverb's wet scaling: brings the tail back to about the dry level.
    return out * 3.0f;
}

// A delay of 0 is raised to one sample. `m_coeff` is the one-pole smoothing factor for a cutoff of
// toneHz.
Echo::Echo(std::size_t delaySamples, double feedback, double toneHz)
    : m_buffer(std::max<std::size_t>(1, delaySamples), 0.0f),
      m_feedback(static_cast<float>(feedback)),
      m_coeff(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * toneHz / kSampleRate))) {}

float Echo::process(float x) {
    const float delayed = m_buffer[m_index];
    m_state += m_coeff * (delayed - m_state);
    // The first echo comes back at full level and unfiltered; each later one has passed the
    // low-pass and the feedback gain once more.
    m_buffer[m_index] = x + m_state * m_feedback;
    if (++m_index == m_buffer.size()) {
        m_index = 0;
    }
    return delayed;
}

}  // namespace soundgen
