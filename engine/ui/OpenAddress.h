#pragma once

#include <string_view>

namespace eng {

/// Whether an address may be handed to the browser: http or https with a
/// host, valid UTF-8, no spaces or control characters.
[[nodiscard]] bool isOpenableAddress(std::string_view url);

/// Opens a web address in the desktop's browser (xdg-open, started directly
/// with the address as its one argument: no shell sees it). Other schemes and
/// malformed addresses are refused. In headless runs the address is only
/// logged. False, with the reason logged, when it cannot be opened.
bool openAddress(std::string_view url, bool headless);

}  // namespace eng
