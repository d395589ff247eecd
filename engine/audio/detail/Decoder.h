#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace eng::detail {

/// Decodes a sound file (WAV, MP3, anything libsndfile reads) to 16-bit
/// interleaved frames of one or two channels. Made by Decoder::open.
class Decoder {
public:
    /// Nothing, with the reason in `error`, when the file is missing,
    /// undecodable or has more than two channels.
    [[nodiscard]] static std::unique_ptr<Decoder> open(const std::filesystem::path& path, std::string& error);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    [[nodiscard]] int channels() const { return m_channels; }
    [[nodiscard]] int sampleRate() const { return m_sampleRate; }

    /// Reads up to `frames` frames into out (frames × channels samples);
    /// returns how many were read, 0 at the end.
    [[nodiscard]] std::size_t read(std::int16_t* out, std::size_t frames);
    /// Goes back to the first frame.
    [[nodiscard]] bool rewind();

private:
    Decoder(void* file, int channels, int sampleRate)
        : m_file(file), m_channels(channels), m_sampleRate(sampleRate) {}

    void* m_file;  ///< SNDFILE*, kept opaque so the header needs no libsndfile
    int m_channels;
    int m_sampleRate;
};

}  // namespace eng::detail
