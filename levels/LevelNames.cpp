/*
 * Builds level file names and paths by joining strings, with no range check on the numbers:
 * trackPicturePath(2, 7) gives "images/world2/track7.png". The paths take their folder from
 * worldFolder, so a change there reaches them all.
 */
#include "levels/LevelNames.h"

namespace levels {

std::string worldFolder(int world) { return "world" + std::to_string(world); }

std::string trackDataModuleName(int track) { return "track" + std::to_string(track) + "data"; }

std::string outlineModuleName(int track) { return "track" + std::to_string(track); }

std::string trackPicturePath(int world, int track)
{
    return "images/" + worldFolder(world) + "/track" + std::to_string(track) + ".png";
}

std::string trackMapPath(int world, int track)
{
    return "images/" + worldFolder(world) + "/map" + std::to_string(track) + ".png";
}

std::string trackTitlePath(int world, int track)
{
    return "images/" + worldFolder(world) + "/title" + std::to_string(track) + ".png";
}

std::string objectSheetPath(int world) { return worldFolder(world) + "/objects.png"; }

}  // namespace levels
