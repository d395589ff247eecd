#pragma once

#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace server {

/// One house run file of a seed folder. The file is named
/// "<pool>-w<world>-t<track>.txt" ("nitro" for the "" pool, "x" for the other)
/// and holds two lines: the run's time text ("47.35") and the run text, as the
/// game writes "data.txt".
struct HouseRunFile {
    Board board;
    std::string path;
};

/// The name of a board's file.
[[nodiscard]] std::string houseRunFileName(const Board& board);

/// Every file of `folder` that is named like a house run.
[[nodiscard]] std::vector<HouseRunFile> listHouseRuns(const std::string& folder);

/// Loads the folder's runs as the house player's, each checked like an upload
/// and kept when it beats the house run already there. Returns how many were
/// stored; refused files are logged and skipped.
int seedHouseRuns(Storage& storage, const std::string& folder);

}  // namespace server
