#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The boost's roar: a deep saturated rumble, the flame's low-passed pink
/// noise, a top hiss and a turbine whistle. The start sound sweeps it open; the loop
/// holds it where the start ends.
class RoarVoice {
public:
    struct Settings {
        double flameHz;    ///< centre of the roar's band
        double whistleHz;  ///< turbine whistle
        float whistle;     ///< its level
        float hiss;        ///< level of the top hiss
        float flutter;     ///< 0..1 combustion flutter
        double flutterPhase;
    };

    float next(float noise, float air, const Settings& s) {
        m_flame.set(s.flameHz, 0.8);
        const float rumble = std::tanh(4.0f * m_rumble.low(noise));
        const float flame = 2.5f * m_body.high(m_flame.low(m_pink.process(noise)));
        const float top = m_hiss.band(air);
        const float flutter =
            1.0f - s.flutter * 0.5f * (1.0f + static_cast<float>(std::sin(kTwoPi * s.flutterPhase)));
        return flutter * (0.3f * rumble + 1.1f * flame) + s.hiss * top +
               s.whistle * m_whistle.sine(s.whistleHz);
    }

private:
    Svf m_rumble{150.0, 0.8}, m_flame, m_hiss{5000.0, 0.8};
    PinkFilter m_pink;
    OnePole m_body{120.0};
    Oscillator m_whistle;
};

}  // namespace

Samples jetStart() {
    // Ignition: a dull boom, then the roar sweeps open and settles into the
    // loop's sound, fading out as the loop takes over a second later.
    const std::size_t length = samplesFor(1.4);
    Random random(601), air(602);
    RoarVoice roar;
    Oscillator boom;
    const Curve flame{{0.0, 300.0}, {0.4, 2600.0}, {0.8, 2000.0}};
    const Curve whistle{{0.0, 600.0}, {0.6, 1900.0}, {1.0, 1800.0}};
    const Curve level{{0.0, 0.0}, {0.02, 1.0}, {0.35, 0.95}, {0.9, 0.75}, {1.4, 0.0}};
    Samples out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = secondsOf(i);
        const RoarVoice::Settings settings{flame.at(t), whistle.at(t), 0.05f,
                                           static_cast<float>(0.05 + 0.1 * std::min(1.0, t / 0.5)),
                                           0.25f, 11.0 * t};
        const float body = roar.next(random.white(), air.white(), settings);
        const float bang = std::tanh(2.0f * boom.sine(80.0 - 40.0 * std::min(1.0, t / 0.2))) *
                           strike(t, 0.002, 0.12);
        out[i] = body * static_cast<float>(level.at(t)) + 0.8f * bang;
    }
    normalise(out, 0.8f);
    return out;
}

Samples jetLoop() {
    // Two seconds of steady roar. The flutter and the whistle's wobble make
    // whole cycles over the loop; noise comes from loop-length tables.
    const std::size_t length = samplesFor(2.0);
    const Samples noise = noiseTable(length, 611);
    const Samples air = noiseTable(length, 612);
    RoarVoice roar;
    Samples out = renderLoop(length, length, [&](std::size_t t) {
        const double u = static_cast<double>(t % length) / static_cast<double>(length);
        // 1800 Hz makes 3600 whole cycles in the loop; the wobble integrates to zero.
        const RoarVoice::Settings settings{2000.0 + 150.0 * std::sin(kTwoPi * 3.0 * u),
                                           1800.0 + 25.0 * std::sin(kTwoPi * 4.0 * u), 0.05f, 0.15f,
                                           0.25f, 22.0 * u};
        return roar.next(noise[t % length], air[t % length], settings);
    });
    normalise(out, 0.7f);
    return out;
}

}  // namespace soundgen
