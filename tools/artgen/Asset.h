#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

/// Draws one picture (or one frame of a sheet, numbered from 0). User space is
/// the drawn size in content units with the origin at the top left corner.
using DrawFn = std::function<void(cairo_t* cr, int frame)>;

/// One image file that artgen writes, as the manifest lists it.
struct Asset {
    std::string path;        ///< relative to the asset folder
    int pxW = 0, pxH = 0;    ///< file size in pixels
    double drawnW = 0, drawnH = 0;  ///< content units (one frame for a sheet)
    int frames = 1;          ///< more than 1: a sheet of frameW x frameH cells
    int frameW = 0, frameH = 0;
    DrawFn draw;

    [[nodiscard]] bool isSheet() const { return frames > 1; }
};

/// A picture rendered at `scale` pixels per content unit.
[[nodiscard]] Asset image(std::string path, double drawnW, double drawnH, double scale, DrawFn draw);
/// A sheet of `frames` cells of frameW x frameH pixels in `cols` columns, each
/// drawn at drawnW x drawnH units.
[[nodiscard]] Asset sheet(std::string path, int frames, int cols, int frameW, int frameH,
                          double drawnW, double drawnH, DrawFn draw);

// The catalogue, by area. Each returns the assets of its screens.
[[nodiscard]] std::vector<Asset> carAssets();
[[nodiscard]] std::vector<Asset> iconAssets();
[[nodiscard]] std::vector<Asset> raceAssets();
[[nodiscard]] std::vector<Asset> sceneAssets();
[[nodiscard]] std::vector<Asset> menuAssets();

/// Everything artgen draws, in a fixed order.
[[nodiscard]] std::vector<Asset> allAssets();

} // namespace artgen
