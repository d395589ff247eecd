#pragma once

namespace soundgen {

/// A state-variable filter in Zavalishin's topology-preserving form. It stays
/// stable and click-free while its cutoff moves every sample, which sweeps,
/// whooshes and the engine's resonances rely on.
class Svf {
public:
    struct Out {
        float low;
        float band;  ///< unity gain at the cutoff, whatever the Q
        float high;
    };

    Svf() { set(1000.0, 0.7071); }
    Svf(double cutoffHz, double q) { set(cutoffHz, q); }

    /// Cutoff in Hz (clamped below Nyquist), q > 0 (0.7071 is flattest).
    void set(double cutoffHz, double q);
    [[nodiscard]] Out process(float x);

    [[nodiscard]] float low(float x) { return process(x).low; }
    [[nodiscard]] float band(float x) { return process(x).band; }
    [[nodiscard]] float high(float x) { return process(x).high; }

private:
    double m_k = 1.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0;
    double m_ic1 = 0.0, m_ic2 = 0.0;
};

/// A one-pole low-pass, for smoothing and gentle tone shaping.
class OnePole {
public:
    explicit OnePole(double cutoffHz = 1000.0) { set(cutoffHz); }
    void set(double cutoffHz);
    [[nodiscard]] float low(float x);
    [[nodiscard]] float high(float x) { return x - low(x); }

private:
    double m_coeff = 0.0;
    double m_state = 0.0;
};

/// Removes DC so offsets from asymmetric waveforms never reach the speaker.
class DcBlocker {
public:
    [[nodiscard]] float process(float x);

private:
    double m_x1 = 0.0, m_y1 = 0.0;
};

}  // namespace soundgen
