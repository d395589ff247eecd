#pragma once

#include <string>
#include <string_view>

namespace server {

/// The key player names are compared by, so that no two players hold names
/// that could be mistaken for each other: the shared name rule's key
/// (letter case and look-alike letters folded, hidden characters ignored).
[[nodiscard]] std::string nameKey(std::string_view name);

/// Whether the Unicode data behind `nameKey` loaded. Without it look-alike
/// names would not clash, and two servers could disagree on what is taken,
/// so the server does not start.
[[nodiscard]] bool nameKeysReady();

}  // namespace server
