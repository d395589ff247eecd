#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// A new player secret: 128 random bits from the kernel as 32 hex digits.
[[nodiscard]] std::optional<std::string> newPlayerKey();

/// Hex SHA-256 of a key. The key is random and long, so a plain hash is as
/// strong as a slow one here, and the database never holds the key itself.
[[nodiscard]] std::string hashKey(std::string_view key);

/// Compares two hashes without an early exit.
[[nodiscard]] bool sameHash(std::string_view a, std::string_view b);

}  // namespace server
