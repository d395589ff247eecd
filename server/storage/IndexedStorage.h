#pragma once

#include <memory>
#include <string>

#include "server/storage/Storage.h"

namespace server {

/// Puts the hot read data of a single-process store in memory: the boards
/// (tallies, runs per hundredth, each player's best) and the players. Reads
/// of them never reach the database; run texts and the wins table still do.
/// Writes go to `database` first and reach memory only once it has committed
/// them, one writer at a time, so memory follows the database's commit order
/// exactly. Only for a database no other process writes: SQLite behind its
/// lock file. Nothing (with `error`) when the database cannot be read.
[[nodiscard]] std::unique_ptr<Storage> makeIndexedStorage(std::unique_ptr<Storage> database,
                                                          std::string& error);

}  // namespace server
