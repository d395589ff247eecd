#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace levels::detail {

// Readers that never throw: a missing key or a value of the wrong type gives
// nullopt, so a damaged data file is reported instead of crashing the game.

/// Parses the embedded file at path; nullopt when it is absent or not JSON.
[[nodiscard]] std::optional<nlohmann::json> parseEmbedded(std::string_view path);

[[nodiscard]] std::optional<int> readInt(const nlohmann::json& object, const char* key);
[[nodiscard]] std::optional<double> readNumber(const nlohmann::json& object, const char* key);
[[nodiscard]] std::optional<std::vector<int>> readIntList(const nlohmann::json& object, const char* key);
[[nodiscard]] std::optional<std::vector<double>> readNumberList(const nlohmann::json& value);
[[nodiscard]] std::optional<std::vector<double>> readNumberList(const nlohmann::json& object, const char* key);

}  // namespace levels::detail
