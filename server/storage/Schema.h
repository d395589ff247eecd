#pragma once

#include "server/storage/Database.h"

namespace server {

/// Brings the database up to the newest schema, one numbered migration at a
/// time, each in its own transaction. Safe when several servers start at
/// once on one PostgreSQL database.
[[nodiscard]] bool migrate(SqlConnection& connection);

/// The newest schema version this build knows.
[[nodiscard]] int schemaVersion();

}  // namespace server
