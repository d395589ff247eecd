/*
 * Sends each log line to the sink, if there is one, and also to stderr unless quiet; one mutex
 * guards these settings and keeps lines from different threads whole.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace eng {
namespace {

std::mutex g_logMutex;  // background workers (HTTP, audio) may log too
LogSink g_sink;
bool g_quiet = false;

}  // namespace

void log(std::string_view line) {
    // The lock is not recursive and is held while the sink runs, so a sink must not log or call
    // the setters itself.
    std::lock_guard lock(g_logMutex);
    if (g_sink) {
        g_sink(line);
    }
    if (!g_quiet) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void log(std::string_view tag, std::string_view message) {
    std::string line(tag);
    line += '\t';
    line += message;
    log(std::string_view(line));
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(g_logMutex);
    return std::exchange(g_sink, std::move(sink));
}

void setLogQuiet(bool quiet) {
    std::lock_guard lock(g_logMutex);
    g_quiet = quiet;
}

}  // namespace eng
