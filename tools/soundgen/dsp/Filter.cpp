/*
 * Filters a signal one sample per call. State carries over between calls, so each signal needs its
 * own filter object and its samples in order. Setting a cutoff changes only the coefficients and
 * keeps that state.
 */
#include "tools/soundgen/dsp/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

void Svf::set(double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 5.0, 0.49 * kSampleRate);
    // The tangent makes up for the frequency warping of the digital form. The clamp above keeps
    // its argument short of pi/2, where it would blow up.
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    m_k = 1.0 / std::max(q, 0.05);
    m_a1 = 1.0 / (1.0 + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

Svf::Out Svf::process(float x) {
    const double v3 = x - m_ic2;
    const double v1 = m_a1 * m_ic1 + m_a2 * v3;
    const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    // The high output is what the low and scaled band outputs leave of x, so the three add up to
    // the input.
    return {static_cast<float>(v2), static_cast<float>(m_k * v1),
            static_cast<float>(x - m_k * v1 - v2)};
}

void OnePole::set(double cutoffHz) {
    const double fc = std::clamp(cutoffHz, 1.0, 0.49 * kSampleRate);
    m_coeff = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / kSampleRate);
}

float OnePole::low(float x) {
    m_state += m_coeff * (x - m_state);
    return static_cast<float>(m_state);
}

float DcBlocker::process(float x) {
    // Pole at 0.9995: about 3.5 Hz at 44.1 kHz.
    const double y = x - m_x1 + 0.9995 * m_y1;
    m_x1 = x;
    m_y1 = y;
    return static_cast<float>(y);
}

}  // namespace soundgen
