#pragma once

#include <optional>

#include "engine/store/Value.h"

struct sqlite3_stmt;

namespace eng::detail {

// A box row is (key, type, value): the type column keeps the value's kind,
// so a text of digits stays a text and false stays false.

/// Binds the value's type to parameter `typeIndex` and the value to the next one.
[[nodiscard]] int bindRowValue(sqlite3_stmt* stmt, int typeIndex, const Value& value);
/// Reads the value from the type column and the one after it; nothing when
/// the two do not agree.
[[nodiscard]] std::optional<Value> readRowValue(sqlite3_stmt* stmt, int typeColumn);

}  // namespace eng::detail
