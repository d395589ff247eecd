#pragma once

#include <filesystem>
#include <string>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

/// Writes 16-bit mono PCM WAV. The file appears whole or not at all: it is
/// written beside the target and renamed over it. Samples beyond -1..1 are
/// clamped. Returns false, with the reason on stderr, on failure.
[[nodiscard]] bool writeWav(const std::filesystem::path& path, const Samples& samples, int rate);

/// Encodes with the `lame` command-line encoder at `encoder` (a path, or a
/// name looked up on PATH). Lame's info tag is kept: it records the encoder
/// delay and padding, so decoders give back exactly the samples written and a
/// looped MP3 has no gap. Also all-or-nothing; false on any failure.
[[nodiscard]] bool writeMp3(const std::filesystem::path& path, const Samples& samples, int rate,
                            const std::string& encoder);

/// Picks the format from the extension (".wav" or ".mp3").
[[nodiscard]] bool writeSound(const std::filesystem::path& path, const Samples& samples, int rate,
                              const std::string& encoder);

}  // namespace soundgen
