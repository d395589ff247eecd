/*
 * Makes test sounds as 16-bit PCM WAV files. tones computes mono float samples, write turns
 * samples into integers and puts a 44-byte header before them, and putLe lays out each number low
 * byte first, as the format asks, whatever the machine's own byte order.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

/// Writes 16-bit PCM WAV files for the audio tests.
namespace testwav {

inline void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xff);
    }
}

/// `samples` are interleaved, -1..1.
inline void write(const std::filesystem::path& path, const std::vector<float>& samples, int rate, int channels) {
    std::string data;
    for (float s : samples) {
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        putLe(data, static_cast<std::uint16_t>(v), 2);
    }
    std::string out = "RIFF";
    // The RIFF size leaves out the 8 bytes up to its own end: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    putLe(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, static_cast<std::uint32_t>(channels), 2);
    putLe(out, static_cast<std::uint32_t>(rate), 4);
    putLe(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    putLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out += data;
    std::ofstream(path, std::ios::binary) << out;
}

/// A mono sine made of segments, each {frequency Hz, seconds}.
inline std::vector<float> tones(const std::vector<std::pair<double, double>>& segments, int rate,
                                float amplitude = 0.5f) {
    std::vector<float> samples;
    double phase = 0;
    for (const auto& [hz, seconds] : segments) {
        const auto count = static_cast<std::size_t>(seconds * rate);
        for (std::size_t i = 0; i < count; ++i) {
            samples.push_back(amplitude * static_cast<float>(std::sin(phase)));
            // The phase runs on across segments, so a change of frequency makes no jump in the
            // wave.
            phase += 2 * std::numbers::pi * hz / rate;
        }
    }
    return samples;
}

}  // namespace testwav
