#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace levels::detail {

/// One committed level data file compiled into the library.
struct EmbeddedFile {
    const char* path;  ///< relative to levels/, e.g. "world1/track1data.json"
    const char* text;
    std::size_t size;
};

/// The text of a committed level data file, by its path relative to levels/;
/// nullopt when the build embedded no such file.
[[nodiscard]] std::optional<std::string_view> embeddedFile(std::string_view path);

}  // namespace levels::detail
