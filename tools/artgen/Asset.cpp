/*
 * Builds the Asset records: image and sheet work out the pixel size of a file, and allAssets joins
 * the five area lists in the order written there.
 */
#include "tools/artgen/Asset.h"

#include <cmath>
#include <utility>

namespace artgen {

Asset image(std::string path, double drawnW, double drawnH, double scale, DrawFn draw)
{
    Asset a;
    a.path = std::move(path);
    a.drawnW = drawnW;
    a.drawnH = drawnH;
    a.pxW = static_cast<int>(std::lround(drawnW * scale));
    a.pxH = static_cast<int>(std::lround(drawnH * scale));
    a.draw = std::move(draw);
    return a;
}

Asset sheet(std::string path, int frames, int cols, int frameW, int frameH, double drawnW,
            double drawnH, DrawFn draw)
{
    Asset a;
    a.path = std::move(path);
    a.frames = frames;
    a.frameW = frameW;
    a.frameH = frameH;
    a.pxW = cols * frameW;
    // Rounds the number of rows up: 10 frames in 4 columns give 13 / 4 = 3 rows. cols must be at
    // least 1.
    a.pxH = (frames + cols - 1) / cols * frameH;
    a.drawnW = drawnW;
    a.drawnH = drawnH;
    a.draw = std::move(draw);
    return a;
}

std::vector<Asset> allAssets()
{
    std::vector<Asset> all;
    for (auto part : {carAssets, iconAssets, raceAssets, sceneAssets, menuAssets}) {
        for (Asset& a : part()) {
            all.push_back(std::move(a));
        }
    }
    return all;
}

} // namespace artgen
