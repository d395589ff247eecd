/*
 * Loads a world's decoration sheet from embedded JSON. loadObjectSheet reads the sheet size, has
 * parseFrame turn each entry into a SheetFrame, and stores its name with the number that
 * getFrameIndex later looks up. One bad entry rejects the whole sheet, so callers never get a
 * partly filled one.
 */
#include "levels/ObjectSheet.h"

#include "levels/LevelNames.h"
#include "levels/detail/JsonRead.h"

namespace levels {

std::optional<int> ObjectSheet::getFrameIndex(std::string_view name) const
{
    // This map's default ordering cannot search by string_view, hence the temporary string.
    const auto it = frameIndex.find(std::string(name));
    if (it == frameIndex.end()) {
        return std::nullopt;
    }
    return it->second;
}

namespace {

std::optional<SheetFrame> parseFrame(const nlohmann::json& item)
{
    using detail::readInt;
    const auto x = readInt(item, "x");
    const auto y = readInt(item, "y");
    const auto width = readInt(item, "width");
    const auto height = readInt(item, "height");
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    SheetFrame frame{*x, *y, *width, *height, std::nullopt};
    const auto sourceX = readInt(item, "sourceX");
    const auto sourceY = readInt(item, "sourceY");
    const auto sourceWidth = readInt(item, "sourceWidth");
    const auto sourceHeight = readInt(item, "sourceHeight");
    // Adds the four flags as 0 or 1. The source fields belong together: four mean a trimmed frame,
    // none an untrimmed one, and one to three make the entry invalid.
    const int present = sourceX.has_value() + sourceY.has_value() + sourceWidth.has_value() + sourceHeight.has_value();
    if (present == 4) {
        frame.source = FrameSource{*sourceX, *sourceY, *sourceWidth, *sourceHeight};
    } else if (present != 0) {
        return std::nullopt;
    }
    return frame;
}

}  // namespace

// File form: {"sheetContentWidth": w, "sheetContentHeight": h, "frames": [{"name":
// ..., "x": ..., "y": ..., "width": ..., "height": ... [, "sourceX" ...]}, ...]}.
std::optional<ObjectSheet> loadObjectSheet(int world)
{
    if (world < 1 || world > kWorldCount) {
        return std::nullopt;
    }
    const auto json = detail::parseEmbedded(worldFolder(world) + "/objects.json");
    if (!json) {
        return std::nullopt;
    }
    const auto width = detail::readInt(*json, "sheetContentWidth");
    const auto height = detail::readInt(*json, "sheetContentHeight");
    // On a JSON value that is not an object find returns end, so such a document is refused below.
    const auto frames = json->find("frames");
    if (!width || !height || frames == json->end() || !frames->is_array()) {
        return std::nullopt;
    }
    ObjectSheet sheet;
    sheet.sheet.sheetContentWidth = *width;
    sheet.sheet.sheetContentHeight = *height;
    for (const nlohmann::json& item : *frames) {
        auto frame = parseFrame(item);
        const auto name = item.find("name");
        if (!frame || name == item.end() || !name->is_string()) {
            return std::nullopt;
        }
        sheet.sheet.frames.push_back(*frame);
        // Read after push_back, so the first frame gets number 1; its place in frames is number -
        // 1.
        const int number = static_cast<int>(sheet.sheet.frames.size());
        // emplace does not replace an existing key, which is how a repeated name shows.
        // Overwriting would leave the earlier frame out of reach by name.
        if (!sheet.frameIndex.emplace(name->get<std::string>(), number).second) {
            return std::nullopt;  // two frames of one name
        }
    }
    return sheet;
}

}  // namespace levels
