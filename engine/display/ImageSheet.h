#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// One frame of an image sheet, in pixels of the sheet image.
struct SheetFrame {
    int x = 0, y = 0, width = 0, height = 0;
    /// For a frame whose transparent border was trimmed: where the trimmed
    /// rectangle lies in the untrimmed picture, and the untrimmed size.
    bool trimmed = false;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;

    /// Size the frame is drawn at (the untrimmed size for trimmed frames).
    [[nodiscard]] int drawnWidth() const { return trimmed ? sourceWidth : width; }
    [[nodiscard]] int drawnHeight() const { return trimmed ? sourceHeight : height; }
};

/// Options for cutting a sheet image into frames.
struct SheetOptions {
    std::vector<SheetFrame> frames;
    int sheetContentWidth = 0;   ///< size of the sheet image the frames refer to
    int sheetContentHeight = 0;  ///< (0: the image's own size)

    /// A grid of equal frames, left to right then top to bottom.
    [[nodiscard]] static SheetOptions grid(int frameWidth, int frameHeight, int numFrames, int columns);
};

/// An image cut into numbered frames (1-based, as the game counts them).
class ImageSheet {
public:
    ImageSheet() = default;
    ImageSheet(std::string path, SheetOptions options);

    [[nodiscard]] const std::string& path() const { return m_data->path; }
    [[nodiscard]] int frameCount() const { return static_cast<int>(m_data->options.frames.size()); }
    /// Frame n, 1-based; frame 1 for an out-of-range n.
    [[nodiscard]] const SheetFrame& frame(int n) const;
    [[nodiscard]] const SheetOptions& options() const { return m_data->options; }
    [[nodiscard]] bool valid() const { return m_data && !m_data->options.frames.empty(); }

private:
    struct Data {
        std::string path;
        SheetOptions options;
    };
    std::shared_ptr<const Data> m_data = std::make_shared<Data>();
};

}  // namespace eng
