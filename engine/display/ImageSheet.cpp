/*
 * Computes the frame rectangles of a regular grid and looks frames up by their 1-based number.
 */
#include "engine/display/ImageSheet.h"

namespace eng {

SheetOptions SheetOptions::grid(int frameWidth, int frameHeight, int numFrames, int columns) {
    SheetOptions o;
    columns = columns > 0 ? columns : 1;
    for (int i = 0; i < numFrames; ++i) {
        SheetFrame f;
        f.x = (i % columns) * frameWidth;
        f.y = (i / columns) * frameHeight;
        f.width = frameWidth;
        f.height = frameHeight;
        o.frames.push_back(f);
    }
    o.sheetContentWidth = columns * frameWidth;
    // Rounds up so that a partly filled last row counts: 10 frames in 4 columns give (10 + 3) / 4
    // = 3 rows.
    o.sheetContentHeight = ((numFrames + columns - 1) / columns) * frameHeight;
    return o;
}

ImageSheet::ImageSheet(std::string path, SheetOptions options)
    : m_data(std::make_shared<Data>(Data{std::move(path), std::move(options)})) {}

const SheetFrame& ImageSheet::frame(int n) const {
    // Static because a reference to it is returned.
    static const SheetFrame empty{};
    const auto& frames = m_data->options.frames;
    if (frames.empty()) {
        return empty;
    }
    if (n < 1 || n > static_cast<int>(frames.size())) {
        n = 1;
    }
    return frames[static_cast<std::size_t>(n - 1)];
}

}  // namespace eng
