#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

Samples skidLoop() {
    // Tyre squeal: a whistling resonance on noise with its harmonic, a thin
    // stick-slip buzz at the same pitch, and road hiss, all chattering. Every
    // wobble makes whole cycles over the loop, and the base pitch is a whole
    // number of cycles too, so the loop repeats exactly.
    constexpr double kSeconds = 2.0;
    const std::size_t length = samplesFor(kSeconds);
    const Samples noise = noiseTable(length, 301);
    const Samples road = noiseTable(length, 302);
    Svf squeal, harmonic, buzzTone(3000.0, 0.7), hiss(3500.0, 0.7);
    Oscillator buzz;
    Samples out = renderLoop(length, length, [&](std::size_t t) {
        const double u = static_cast<double>(t % length) / static_cast<double>(length);
        const double f = 1050.0 + 70.0 * std::sin(kTwoPi * 2.0 * u) +
                         35.0 * std::sin(kTwoPi * 5.0 * u + 1.3) + 12.0 * std::sin(kTwoPi * 17.0 * u);
        squeal.set(f, 28.0);
        harmonic.set(2.0 * f, 30.0);
        const float n = noise[t % length];
        const float chatter = static_cast<float>(0.75 + 0.12 * std::sin(kTwoPi * 23.0 * u) +
                                                 0.08 * std::sin(kTwoPi * 41.0 * u + 0.7) +
                                                 0.05 * std::sin(kTwoPi * 67.0 * u + 2.1));
        const float tone = 4.0f * squeal.band(n) + 2.0f * harmonic.band(n) +
                           0.12f * buzzTone.low(buzz.saw(f));
        return chatter * tone + 0.12f * hiss.band(road[t % length]);
    });
    normalise(out, 0.6f);
    return out;
}

}  // namespace soundgen
