#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/storage/SqlStorage.h"
#include "server/storage/Storage.h"

namespace server {

/// Makes the database store that reports its commits to the listener.
using DatabaseMaker = std::function<std::unique_ptr<Storage>(CommitListener& listener)>;

/// Puts the hot read data of a single-process store in memory: the boards
/// (tallies, runs per hundredth, each player's best) and the players. Reads
/// of them never reach the database; run texts and the wins table still do.
/// Writes go to the database, and reach memory from its commit listener:
/// once committed, in commit order, before the writer is answered. Only for
/// a database no other process writes: SQLite behind its lock file. Nothing
/// (with `error`) when the database cannot be read.
[[nodiscard]] std::unique_ptr<Storage> makeIndexedStorage(const DatabaseMaker& makeDatabase, std::string& error);

}  // namespace server
