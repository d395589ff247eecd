#pragma once

#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace server {

/// One house run file of a seed folder. The file is named
/// "<pool>-w<world>-t<track>-<rung>.txt" ("nitro" for the "" pool, "x" for
/// the other; rung 1 the slowest, up to kHouseRungs), or without "-<rung>"
/// for rung 1, as single-run folders were named. It holds two lines: the
/// run's time text ("47.35") and the run text, as the game writes "data.txt".
struct HouseRunFile {
    Board board;
    int rung = 1;
    std::string path;
};

/// The name of a rung's file.
[[nodiscard]] std::string houseRunFileName(const Board& board, int rung);

/// Every file of `folder` that is named like a house run, by board and rung.
/// A rung-1 file under both names counts once, under the newer name.
[[nodiscard]] std::vector<HouseRunFile> listHouseRuns(const std::string& folder);

/// Loads the folder's runs, each rung as its own house player's, each
/// checked like an upload and kept when it beats that player's run there.
/// Returns how many were stored; refused files are logged and skipped.
int seedHouseRuns(Storage& storage, const std::string& folder);

}  // namespace server
