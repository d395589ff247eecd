#pragma once

#include "levels/ObjectSheet.h"
#include "tools/trackart/Cairo.h"

#include <optional>
#include <string>

namespace trackart {

/// Side of world W's decoration sheet image (2265, 1719, 2622, 2399, 2005
/// pixels); 0 for an unknown world.
[[nodiscard]] int sheetSize(int world);

/// Draws every decoration of a world at its designed size (shrunk evenly
/// until all fit), trims transparent borders and packs the frames into the
/// world's sheet. nullopt if they never fit.
[[nodiscard]] std::optional<levels::ObjectSheet> packObjectSheet(int world);

/// The object sheet module file ("objects.json") of a packed sheet.
[[nodiscard]] std::string objectSheetFile(const levels::ObjectSheet& sheet);

/// Draws world W's decoration sheet image from its object sheet module: each
/// frame's picture at its untrimmed size, placed so its trimmed rectangle
/// lands on the frame's rectangle. Null if the module is missing.
[[nodiscard]] Surface drawObjectSheet(int world);

}  // namespace trackart
