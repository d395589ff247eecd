#pragma once

#include "tools/artgen/Asset.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct GenerateResult {
    int written = 0;
    std::uintmax_t bytes = 0;
    std::vector<std::string> errors;  ///< one line per asset that failed
};

/// Renders `assets` into `outDir` on `threads` worker threads (at least 1).
[[nodiscard]] GenerateResult generate(const std::vector<Asset>& assets,
                                      const std::filesystem::path& outDir, int threads);

} // namespace artgen
