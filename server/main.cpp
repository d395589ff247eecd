// skidlark-server: the race server of the game.
//
//   skidlark-server [serve] [--listen 127.0.0.1:8080] [--db sqlite:PATH | --db postgresql://...]
//   skidlark-server seed DIR [--db ...]      load house runs (one file per board)
//   skidlark-server --help

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/Config.h"
#include "server/HouseRuns.h"
#include "server/Log.h"
#include "server/ServerApp.h"
#include "server/storage/Storage.h"

#ifndef SKIDLARK_SEED_DIR
#define SKIDLARK_SEED_DIR ""
#endif

namespace {

std::optional<std::string> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

int usage(const char* error) {
    if (error != nullptr) {
        std::fprintf(stderr, "skidlark-server: %s\n", error);
    }
    std::fprintf(stderr,
                 "usage: skidlark-server [serve] [FLAGS]\n"
                 "       skidlark-server seed DIR [FLAGS]\n\nflags:\n%s",
                 server::configHelp().c_str());
    return error ? 2 : 0;
}

int serve(server::ServerConfig config) {
    // The signals are taken by this thread alone; every thread started
    // below inherits the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    if (config.seedDir.empty()) {
        config.seedDir = SKIDLARK_SEED_DIR;
    }
    server::ServerApp app(std::move(config));
    std::string error;
    if (!app.start(error)) {
        server::logEvent(server::LogLevel::Error, "start_failed", {{"reason", error}});
        return 1;
    }
    int received = 0;
    sigwait(&signals, &received);
    server::logEvent(server::LogLevel::Info, "signal", {{"signal", received == SIGINT ? "INT" : "TERM"}});
    app.stop();
    return 0;
}

int seed(const std::string& folder, const server::ServerConfig& config) {
    std::string error;
    auto storage = server::openStorage(config.database, 1, config.durableCommits, error);
    if (!storage) {
        server::logEvent(server::LogLevel::Error, "seed_failed", {{"reason", error}});
        return 1;
    }
    if (server::listHouseRuns(folder).empty()) {
        server::logEvent(server::LogLevel::Error, "seed_failed", {{"reason", "no house run files"}});
        return 1;
    }
    server::seedHouseRuns(*storage, folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string command = "serve";
    if (!args.empty() && !args.front().starts_with("-")) {
        command = args.front();
        args.erase(args.begin());
    }
    for (auto arg : args) {
        if (arg == "--help" || arg == "-h") {
            return usage(nullptr);
        }
    }
    std::string folder;
    if (command == "seed") {
        if (args.empty() || args.front().starts_with("-")) {
            return usage("seed needs a folder");
        }
        folder = args.front();
        args.erase(args.begin());
    } else if (command != "serve") {
        return usage("unknown command");
    }
    std::string error;
    const auto config = server::parseConfig(args, fromEnvironment, error);
    if (!config) {
        return usage(error.c_str());
    }
    return command == "seed" ? seed(folder, *config) : serve(*config);
}
