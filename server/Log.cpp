/*
 * Turns events into JSON lines on stderr. An event below the shared minimum level is dropped
 * before any formatting; otherwise the whole line is built in memory, with names and values
 * escaped, and written in one call.
 */
#include "server/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace server {
namespace {

// Atomic, so the level can be changed while other threads are logging.
std::atomic<int> g_minimum{static_cast<int>(LogLevel::Info)};

void appendJson(std::string& out, std::string_view text) {
    out += '"';
    // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the
    // test for control characters and be escaped wrongly.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void setLogLevel(LogLevel level) { g_minimum = static_cast<int>(level); }

void logEvent(LogLevel level, std::string_view event, std::initializer_list<LogField> fields) {
    if (static_cast<int>(level) < g_minimum) {
        return;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part within the current second: 1500 ms since the epoch gives 500.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // gmtime_r fills a local struct; plain gmtime shares one buffer between threads.
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    std::string line = "{\"time\":\"";
    line += stamp;
    line += "\",\"level\":\"";
    line += levelName(level);
    line += "\",\"event\":";
    appendJson(line, event);
    for (const auto& [name, value] : fields) {
        line += ',';
        appendJson(line, name);
        line += ':';
        appendJson(line, value);
    }
    line += "}\n";
    // One fwrite for the whole line, as stdio locks the stream per call and lines from several
    // threads therefore do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace server
