#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

/// Every sound of the game is mono at this rate: crisp enough for hats and
/// coins, and OpenAL resamples the engine loop for its pitch anyway.
inline constexpr int kSampleRate = 44100;

/// A mono signal, nominally within -1..1.
using Samples = std::vector<float>;

[[nodiscard]] std::size_t samplesFor(double seconds);
[[nodiscard]] double secondsOf(std::size_t samples);

/// Adds `src` times `gain` into `dst` from index `at`, growing `dst` when
/// `src` runs past its end, so a ringing note is never cut off with a click.
void mixInto(Samples& dst, const Samples& src, std::size_t at, float gain = 1.0f);

/// Adds `src` into `dst` from index `at`, wrapping past the end to the start, so
/// a note that rings over the end of a loop sounds again at its beginning.
void mixWrapped(Samples& dst, const Samples& src, std::size_t at, float gain = 1.0f);

[[nodiscard]] float peakOf(const Samples& samples);
[[nodiscard]] float rmsOf(const Samples& samples);

/// Scales so that the largest magnitude is `peak` (silence stays silence).
void normalise(Samples& samples, float peak);

/// Tames peaks: scales to a peak of 1, then bends the signal through tanh
/// with `drive` (higher squeezes more), keeping a peak of 1. Raises the
/// loudness of spiky sounds without hard clipping.
void softLimit(Samples& samples, float drive);

/// Linear ramps over the first / last `seconds` of the signal.
void fadeIn(Samples& samples, double seconds);
void fadeOut(Samples& samples, double seconds);

/// Cuts trailing samples quieter than `threshold`, keeping `tailSeconds` of ramp
/// after the last louder one, so one-shots end when they fall silent.
void trimTail(Samples& samples, float threshold, double tailSeconds);

/// Runs a stateful effect over a loop twice and keeps the second pass: the
/// effect's state at the start then is what the end of the loop leaves, so
/// echoes and reverb tails cross the seam as they would in endless play.
template <class Effect>
[[nodiscard]] Samples processLooped(const Samples& in, Effect& effect) {
    for (float x : in) {
        (void)effect.process(x);
    }
    Samples out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        out[i] = effect.process(in[i]);
    }
    return out;
}

/// Renders a loop of `length` samples from a stateful voice whose sources all
/// repeat every `length` samples (`next(t)` is called for t = 0, 1, 2...).
/// The first `warmup` samples are discarded so that filter state at the seam
/// matches the end of the loop, and the loop joins without a click.
template <class Voice>
[[nodiscard]] Samples renderLoop(std::size_t length, std::size_t warmup, Voice&& next) {
    Samples out(length);
    for (std::size_t t = 0; t < warmup + length; ++t) {
        const float y = next(t);
        if (t >= warmup) {
            out[t - warmup] = y;
        }
    }
    return out;
}

}  // namespace soundgen
