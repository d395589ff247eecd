#pragma once

#include <string>
#include <string_view>

namespace server {

/// The key player names are compared by, so that a name is unique regardless
/// of letter case: every letter folded to its lower case (simple Unicode case
/// mapping), everything else kept. `name` is valid UTF-8 (names are checked
/// before they get here); a stray byte is kept as it is.
[[nodiscard]] std::string nameKey(std::string_view name);

/// Whether the case tables behind `nameKey` loaded. Without them only ASCII
/// letters would fold, and two servers could disagree on what is taken, so
/// the server does not start.
[[nodiscard]] bool nameKeysReady();

}  // namespace server
