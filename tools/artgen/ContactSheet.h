#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace artgen {

struct ContactSheetResult {
    int cells = 0;  ///< pictures the page has room for
    int found = 0;  ///< of those, how many were found and drawn
};

/// Draws the 45 track maps, the 102 cars, the 44 icons and the five decoration
/// sheets found under `assetDir` on one page `widthPx` wide and writes it to
/// `file`. A picture that is missing or unreadable gets a marked cell; only a
/// failure to write the page fails (reason in `why`).
[[nodiscard]] std::optional<ContactSheetResult> writeContactSheet(
    const std::filesystem::path& assetDir, const std::filesystem::path& file, int widthPx,
    std::string& why);

} // namespace artgen
