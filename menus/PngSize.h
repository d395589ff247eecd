#pragma once

#include <filesystem>
#include <optional>

namespace menus {

/// Pixel size of a picture.
struct PixelSize {
    int width = 0;
    int height = 0;
};

/// The size a PNG file declares in its header; nothing for a file that is
/// missing, short or not a PNG.
[[nodiscard]] std::optional<PixelSize> pngSize(const std::filesystem::path& file);

}  // namespace menus
