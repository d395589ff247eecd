#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

/// Where a trimmed frame's rectangle lies in its untrimmed picture, and the
/// untrimmed size, which is the size the frame is drawn at.
struct FrameSource {
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    friend bool operator==(const FrameSource&, const FrameSource&) = default;
};

/// One frame of a decoration sheet: its rectangle in the sheet image, in pixels.
struct SheetFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::optional<FrameSource> source;  ///< set for a frame whose transparent border was trimmed

    /// Size the frame is drawn at before scaling.
    [[nodiscard]] int drawnWidth() const { return source ? source->sourceWidth : width; }
    [[nodiscard]] int drawnHeight() const { return source ? source->sourceHeight : height; }
    friend bool operator==(const SheetFrame&, const SheetFrame&) = default;
};

/// The options for cutting a decoration sheet image into frames.
struct SheetOptions {
    std::vector<SheetFrame> frames;  ///< in frame-number order (frame 1 first)
    int sheetContentWidth = 0;       ///< size of the sheet image, in pixels
    int sheetContentHeight = 0;
};

/// A world's object sheet module, "objects" of folder "world" + W: the frames
/// of its decoration sheet image "world" + W + "/objects.png".
struct ObjectSheet {
    SheetOptions sheet;
    std::map<std::string, int> frameIndex;  ///< decoration name -> frame number (1-based)

    [[nodiscard]] const SheetOptions& getSheet() const { return sheet; }
    /// The frame number of a decoration name; nullopt for an unknown name.
    [[nodiscard]] std::optional<int> getFrameIndex(std::string_view name) const;
};

/// Loads the object sheet module of world 1..5; nullopt for any other number
/// or damaged data.
[[nodiscard]] std::optional<ObjectSheet> loadObjectSheet(int world);

}  // namespace levels
