/*
 * Works on mono sample buffers: converting times to sample counts, mixing, measuring, scaling,
 * fading and trimming. The functions keep no state, and those that modify a buffer do so in place.
 * The larger ones build on the smaller: limiting starts with normalising, which needs the peak,
 * and trimming ends with a fade.
 */
#include "tools/soundgen/dsp/Buffer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Half a second gives 22050. Negative times are caught first because the result is unsigned.
std::size_t samplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double secondsOf(std::size_t samples) {
    return static_cast<double>(samples) / kSampleRate;
}

void mixInto(Samples& dst, const Samples& src, std::size_t at, float gain) {
    if (at + src.size() > dst.size()) {
        dst.resize(at + src.size(), 0.0f);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[at + i] += src[i] * gain;
    }
}

void mixWrapped(Samples& dst, const Samples& src, std::size_t at, float gain) {
    if (dst.empty()) {
        return;
    }
    // An offset past the end wraps as well: 6 in a loop of 4 starts at index 2. A source longer
    // than the loop goes round again and adds onto itself.
    std::size_t j = at % dst.size();
    for (float x : src) {
        dst[j] += x * gain;
        if (++j == dst.size()) {
            j = 0;
        }
    }
}

float peakOf(const Samples& samples) {
    float peak = 0.0f;
    for (float x : samples) {
        peak = std::max(peak, std::fabs(x));
    }
    return peak;
}

float rmsOf(const Samples& samples) {
    if (samples.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (float x : samples) {
        sum += static_cast<double>(x) * x;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void normalise(Samples& samples, float peak) {
    const float current = peakOf(samples);
    // Silence has no peak to divide by.
    if (current <= 0.0f) {
        return;
    }
    const float gain = peak / current;
    for (float& x : samples) {
        x *= gain;
    }
}

void softLimit(Samples& samples, float drive) {
    normalise(samples, 1.0f);
    // Dividing by tanh(drive) brings the peak of 1 back to 1, while quieter samples rise: with a
    // drive of 2, 0.5 becomes about 0.79.
    const float scale = 1.0f / std::tanh(drive);
    for (float& x : samples) {
        x = std::tanh(drive * x) * scale;
    }
}

void fadeIn(Samples& samples, double seconds) {
    const std::size_t n = std::min(samplesFor(seconds), samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

void fadeOut(Samples& samples, double seconds) {
    const std::size_t n = std::min(samplesFor(seconds), samples.size());
    const std::size_t start = samples.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // The ramp starts at 1 and ends at 1/n, not 0: four samples are scaled by 1, 0.75, 0.5 and
        // 0.25.
        samples[start + i] *= static_cast<float>(n - i) / static_cast<float>(n);
    }
}

void trimTail(Samples& samples, float threshold, double tailSeconds) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) >= threshold) {
            last = i;
        }
    }
    // If no sample reaches the threshold, `last` is still 0 and only the first sample plus the
    // tail remains. The cut must precede the fade, which works from the new end.
    const std::size_t keep = std::min(samples.size(), last + 1 + samplesFor(tailSeconds));
    samples.resize(keep);
    fadeOut(samples, tailSeconds);
}

}  // namespace soundgen
