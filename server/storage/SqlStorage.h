#pragma once

#include <memory>

#include "server/storage/Database.h"
#include "server/storage/Storage.h"

namespace server {

/// The storage on a SQL database: the same statements serve SQLite and
/// PostgreSQL, written with numbered parameters and portable SQL.
/// `lockFd`, when not -1, is a file lock held for the storage's lifetime.
[[nodiscard]] std::unique_ptr<Storage> makeSqlStorage(std::unique_ptr<SqlPool> pool, int lockFd = -1);

/// The fallback name of a player: "Player" followed by 100 + id.
[[nodiscard]] std::string fallbackName(long long playerId);

/// The key names are compared by: ASCII letters folded to lower case.
[[nodiscard]] std::string nameKey(std::string_view name);

}  // namespace server
