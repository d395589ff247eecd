#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// The platform log: diagnostic lines only, never shown to the player.
/// Lines go to stderr unless a sink is installed (tests capture them).
void log(std::string_view line);

/// Joins the parts with a tab, as the game writes tagged lines ("GDPR", "...").
void log(std::string_view tag, std::string_view message);

using LogSink = std::function<void(std::string_view line)>;

/// Replaces where log lines go; an empty sink restores stderr. Returns the old sink.
LogSink setLogSink(LogSink sink);

/// Silences stderr output (the sink, if any, still receives lines).
void setLogQuiet(bool quiet);

}  // namespace eng
