/*
 * Maps a time in seconds to a level or value, for shaping notes and sweeps. Nothing is remembered
 * between calls, so times may be asked for in any order.
 */
#include "tools/soundgen/dsp/Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

float decay(double t, double tau) {
    return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}

float strike(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0f;
    }
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    return decay(t - attack, tau);
}

float Adsr::at(double t, double gate) const {
    if (t < 0.0) {
        return 0.0f;
    }
    // The level while the note is held. The release scales held(gate), so a note let go early
    // falls from where it had got to: with an attack of 0.1 and a gate of 0.05 it starts at 0.5.
    auto held = [this](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (decay <= 0.0) {
            return static_cast<double>(sustain);
        }
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < gate) {
        return static_cast<float>(held(t));
    }
    const double fall = release > 0.0 ? 1.0 - (t - gate) / release : 0.0;
    return static_cast<float>(held(gate) * std::max(0.0, fall));
}

double Curve::at(double t) const {
    if (m_points.empty()) {
        return 0.0;
    }
    if (t <= m_points.front().first) {
        return m_points.front().second;
    }
    // Takes the first segment ending at or after t, so points must be listed in ascending time.
    // Between (0, 100) and (2, 300), t = 0.5 gives 150.
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const auto& [t1, v1] = m_points[i];
        if (t <= t1) {
            const auto& [t0, v0] = m_points[i - 1];
            const double span = t1 - t0;
            return span <= 0.0 ? v1 : v0 + (v1 - v0) * (t - t0) / span;
        }
    }
    return m_points.back().second;
}

}  // namespace soundgen
