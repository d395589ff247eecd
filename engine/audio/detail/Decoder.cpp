/*
 * Reads sound files through libsndfile and hands them out as 16-bit frames. open checks the format
 * before a Decoder exists, so read and rewind work on a handle that stays open until the
 * destructor closes it.
 */
#include "engine/audio/detail/Decoder.h"

#include <sndfile.h>

namespace eng::detail {

std::unique_ptr<Decoder> Decoder::open(const std::filesystem::path& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // With no handle to ask, a null argument makes libsndfile tell why the last open failed.
        error = path.string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        error = path.string() + ": " + std::to_string(info.channels) + " channels, only 1 or 2 are played";
        sf_close(file);
        return nullptr;
    }
    // Float files are scaled into the 16-bit range instead of clipping.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    return std::unique_ptr<Decoder>(new Decoder(file, info.channels, info.samplerate));
}

Decoder::~Decoder() { sf_close(static_cast<SNDFILE*>(m_file)); }

// Counts are in frames, not samples: 1024 stereo frames fill 2048 values of out.
std::size_t Decoder::read(std::int16_t* out, std::size_t frames) {
    const sf_count_t got = sf_readf_short(static_cast<SNDFILE*>(m_file), out, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool Decoder::rewind() { return sf_seek(static_cast<SNDFILE*>(m_file), 0, SEEK_SET) == 0; }

}  // namespace eng::detail
