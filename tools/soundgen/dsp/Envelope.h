#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace soundgen {

/// exp(-t / tau) from t = 0; 0 before.
[[nodiscard]] float decay(double t, double tau);

/// A struck sound: linear rise to 1 over `attack` seconds, then exp decay.
[[nodiscard]] float strike(double t, double attack, double tau);

/// Attack-decay-sustain-release shape for a note held for `gate` seconds.
struct Adsr {
    double attack;   ///< seconds
    double decay;    ///< seconds, time constant toward sustain
    float sustain;   ///< level 0..1
    double release;  ///< seconds, linear
    [[nodiscard]] float at(double t, double gate) const;
};

/// A piecewise-linear curve through (time, value) points, held flat outside
/// them: pitch sweeps, rev profiles, swell shapes.
class Curve {
public:
    Curve(std::initializer_list<std::pair<double, double>> points) : m_points(points) {}
    [[nodiscard]] double at(double t) const;

private:
    std::vector<std::pair<double, double>> m_points;
};

}  // namespace soundgen
