#pragma once

#include <span>
#include <string_view>

#include "tools/soundgen/dsp/Buffer.h"

namespace soundgen {

/// One file of the game's audio folder and the function that renders it.
struct SoundEntry {
    std::string_view file;  ///< name under audio/, its extension the format
    Samples (*render)();
};

/// Every sound the game loads, the costliest first so a pool of workers
/// finishes soonest.
[[nodiscard]] std::span<const SoundEntry> catalogue();

}  // namespace soundgen
