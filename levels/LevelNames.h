#pragma once

#include <string>

namespace levels {

/// Worlds are numbered 1..kWorldCount, tracks within a world 1..kTrackCount.
inline constexpr int kWorldCount = 5;
inline constexpr int kTrackCount = 9;

/// True for a world 1..5 and a track 1..9.
[[nodiscard]] constexpr bool validTrack(int world, int track)
{
    return world >= 1 && world <= kWorldCount && track >= 1 && track <= kTrackCount;
}

/// Folder of a world's modules: "world" + W.
[[nodiscard]] std::string worldFolder(int world);
/// Track data module: "track" + T + "data".
[[nodiscard]] std::string trackDataModuleName(int track);
/// Outline module: "track" + T.
[[nodiscard]] std::string outlineModuleName(int track);
/// Track picture: "images/world" + W + "/track" + T + ".png".
[[nodiscard]] std::string trackPicturePath(int world, int track);
/// Track map shown on the menus: "images/world" + W + "/map" + T + ".png".
[[nodiscard]] std::string trackMapPath(int world, int track);
/// Track title: "images/world" + W + "/title" + T + ".png".
[[nodiscard]] std::string trackTitlePath(int world, int track);
/// Decoration sheet image: "world" + W + "/objects.png" (no "images/" in front).
[[nodiscard]] std::string objectSheetPath(int world);

}  // namespace levels
