#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace server {

enum class LogLevel { Debug, Info, Warn, Error };

using LogField = std::pair<std::string_view, std::string_view>;

/// Writes one JSON object per line to stderr: time, level, event and the
/// fields. Callers never pass bodies, keys or database passwords.
void logEvent(LogLevel level, std::string_view event, std::initializer_list<LogField> fields = {});

/// Lines below this level are dropped (default Info).
void setLogLevel(LogLevel level);

}  // namespace server
