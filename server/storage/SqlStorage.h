#pragma once

#include <memory>

#include "server/storage/Database.h"
#include "server/storage/NameKey.h"
#include "server/storage/Storage.h"

namespace server {

/// Hears of each write a SQL store has committed, in commit order and before
/// the writer is answered, so that memory can follow the database exactly.
/// Called on the store's writing thread.
class CommitListener {
public:
    virtual ~CommitListener() = default;
    /// A run that replaced the player's best (or was the first there).
    virtual void runStored(const Board& board, long long playerId, const StoredRun& stored) = 0;
    /// A player's row as it is after the write.
    virtual void playerStored(const PlayerRecord& player) = 0;
};

/// The storage on a SQL database: the same statements serve SQLite and
/// PostgreSQL, written with numbered parameters and portable SQL. On SQLite
/// with a pool of three or more, every write goes through one commit queue
/// (group commit), which takes two of the pool's connections for itself. `lockFd`, when not -1, is a file
/// lock held for the storage's lifetime; `listener` (not owned) hears of the
/// committed writes.
[[nodiscard]] std::unique_ptr<Storage> makeSqlStorage(std::unique_ptr<SqlPool> pool, int lockFd = -1,
                                                      CommitListener* listener = nullptr);

/// The fallback name of a player: "Player" followed by 100 + id.
[[nodiscard]] std::string fallbackName(long long playerId);

}  // namespace server
