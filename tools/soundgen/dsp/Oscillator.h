#pragma once

namespace soundgen {

/// A phase-accumulating oscillator. Each call advances the phase by
/// freqHz / sample rate, so the frequency may change every sample without a
/// jump in the waveform. Saw and square are band-limited with polyBLEP so
/// bright notes and fast engine firing do not alias.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : m_phase(phase) {}

    [[nodiscard]] float sine(double freqHz);
    [[nodiscard]] float saw(double freqHz);
    /// `width` is the part of the cycle spent high, 0..1.
    [[nodiscard]] float square(double freqHz, double width = 0.5);
    [[nodiscard]] float triangle(double freqHz);

    /// Phase in cycles, 0..1.
    [[nodiscard]] double phase() const { return m_phase; }

private:
    /// Advances the phase and returns the increment; m_last holds the phase before.
    double advance(double freqHz);

    double m_phase;
    double m_last = 0.0;
};

/// polyBLEP residual for a unit step at phase 0 of a cycle advancing by dt.
[[nodiscard]] double polyBlep(double phase, double dt);

/// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
[[nodiscard]] double midiToHz(double note);

}  // namespace soundgen
