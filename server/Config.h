#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/HttpServer.h"

namespace server {

/// Everything the server is told from outside. Each flag has an environment
/// twin (SKIDLARK_ + the flag in upper case, "-" as "_"); flags win.
struct ServerConfig {
    std::string listen = "127.0.0.1:8080";
    std::string database = "sqlite:skidlark.db";
    std::string basePath = "/";
    std::string seedDir;  ///< house runs loaded into an empty database
    HttpLimits http;
    double ratePerSecond = 20;        ///< requests per address, steady
    double rateBurst = 60;            ///< requests per address, at once
    double registrationsPerMinute = 6;
    double registrationBurst = 20;
    int databaseConnections = 0;      ///< 0: one per HTTP thread
    bool durableCommits = true;       ///< SQLite: every answered write is on disk
    bool metricsPublic = false;       ///< else /metrics answers loopback clients only
    bool logRequests = false;
    int drainMs = 10000;              ///< how long shutdown waits for requests in flight
};

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

/// Reads flags (`args` without the program name and command) over the
/// environment over the defaults. Nothing, with `error` set, on a bad value.
[[nodiscard]] std::optional<ServerConfig> parseConfig(const std::vector<std::string_view>& args,
                                                      const EnvLookup& env, std::string& error);

/// The flags with their meaning, for --help.
[[nodiscard]] std::string configHelp();

}  // namespace server
