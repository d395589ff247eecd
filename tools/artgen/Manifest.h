#pragma once

#include "tools/artgen/Asset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

/// One line of assets/manifest.txt: `KIND PATH [key=value ...] [# note]`.
struct ManifestEntry {
    std::string kind;   ///< image, sheet, sound or font
    std::string path;   ///< relative to the asset folder
    int pxW = 0, pxH = 0;          ///< 0: any size
    double drawnW = 0, drawnH = 0; ///< 0: not stated
    int frames = 1;
    int frameW = 0, frameH = 0;    ///< 0: frames of their own sizes
    int line = 0;                  ///< 1-based line in the file
};

/// Parses the manifest; on a malformed line returns nothing and puts
/// "line N: reason" in `error`. Unknown keys are kept out of the entry but
/// accepted, so other generators can add their own.
[[nodiscard]] std::optional<std::vector<ManifestEntry>> parseManifest(std::string_view text,
                                                                      std::string& error);

/// The manifest line that describes `asset`.
[[nodiscard]] std::string manifestLine(const Asset& asset);

} // namespace artgen
