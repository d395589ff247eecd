#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace soundgen::testing {

/// A decoded sound file, as the game's loader would see it through libsndfile.
struct Decoded {
    std::vector<float> samples;  ///< first channel
    int rate = 0;
    int channels = 0;
};

inline std::optional<Decoded> decode(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return std::nullopt;
    }
    Decoded out;
    out.rate = info.samplerate;
    out.channels = info.channels;
    std::vector<float> frames(4096 * static_cast<std::size_t>(std::max(1, info.channels)));
    for (;;) {
        const sf_count_t got = sf_readf_float(file, frames.data(), 4096);
        if (got <= 0) {
            break;
        }
        for (sf_count_t f = 0; f < got; ++f) {
            out.samples.push_back(frames[static_cast<std::size_t>(f * info.channels)]);
        }
    }
    sf_close(file);
    return out;
}

inline double rmsOf(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(x[i]) * x[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

inline double decibels(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

/// How much the step from the last sample back to the first stands out
/// against the steps around it (their RMS over `span` samples each side).
/// A clean loop scores about 1; a click scores many times that.
inline double seamStepRatio(const std::vector<float>& x, std::size_t span = 64) {
    const std::size_t n = x.size();
    auto at = [&](std::ptrdiff_t i) { return x[static_cast<std::size_t>((i + static_cast<std::ptrdiff_t>(n)) % static_cast<std::ptrdiff_t>(n))]; };
    double sum = 0.0;
    std::size_t count = 0;
    for (std::ptrdiff_t i = -static_cast<std::ptrdiff_t>(span); i < static_cast<std::ptrdiff_t>(span); ++i) {
        if (i == -1) {
            continue;  // the seam itself
        }
        const double step = at(i + 1) - at(i);
        sum += step * step;
        ++count;
    }
    const double typical = std::sqrt(sum / static_cast<double>(count));
    const double seam = std::fabs(static_cast<double>(x.front()) - x.back());
    return seam / std::max(typical, 1e-6);
}

}  // namespace soundgen::testing
