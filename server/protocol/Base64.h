#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Decodes standard-alphabet base64 with "=" padding and no line breaks;
/// nothing for any other text.
[[nodiscard]] std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace server
