/*
 * Generates periodic waveforms from a running phase measured in cycles. Each waveform call
 * advances the phase once and computes its sample from the value before the step, so mixing
 * waveforms on one oscillator moves the shared phase each time.
 */
#include "tools/soundgen/dsp/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

double polyBlep(double phase, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    // Only the samples within one step of the wrap are corrected. At phase 0 this returns -1, so a
    // saw yields -1 + 1 = 0, the middle of its jump.
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Oscillator::advance(double freqHz) {
    const double dt = freqHz / kSampleRate;
    m_last = m_phase;
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    return dt;
}

float Oscillator::sine(double freqHz) {
    advance(freqHz);
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * m_last));
}

float Oscillator::saw(double freqHz) {
    const double dt = advance(freqHz);
    return static_cast<float>(2.0 * m_last - 1.0 - polyBlep(m_last, dt));
}

float Oscillator::square(double freqHz, double width) {
    const double dt = advance(freqHz);
    const double t = m_last;
    double y = t < width ? 1.0 : -1.0;
    y += polyBlep(t, dt);
    // Shifts the phase so the falling edge sits at 0, where polyBlep expects a step: with a width
    // of 0.25, t = 0.25 gives 1, wrapped to 0.
    double falling = t + 1.0 - width;
    falling -= std::floor(falling);
    y -= polyBlep(falling, dt);
    return static_cast<float>(y);
}

float Oscillator::triangle(double freqHz) {
    advance(freqHz);
    // Harmonics fall as 1/n^2, so the plain shape hardly aliases.
    return static_cast<float>(1.0 - 4.0 * std::fabs(m_last - 0.5));
}

}  // namespace soundgen
