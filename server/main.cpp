// skidlark-server: the race server of the game.
//
//   skidlark-server [serve] [--listen 127.0.0.1:8080] [--db sqlite:PATH | --db postgresql://...]
//   skidlark-server seed DIR [--db ...]      load house runs (one file per board)
//   skidlark-server check-run POOL TIME FILE check a run file as an upload to
//                                            pool "nitro" or "x" with time TIME
//   skidlark-server --help

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "server/Config.h"
#include "server/HouseRuns.h"
#include "server/Log.h"
#include "server/ServerApp.h"
#include "server/protocol/RunCheck.h"
#include "server/protocol/Wire.h"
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
                 "       skidlark-server seed DIR [FLAGS]\n"
                 "       skidlark-server check-run nitro|x TIME FILE\n\nflags:\n%s",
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

/// Checks a run file (the run text alone, as the game writes it) as an
/// upload of `time` to the pool; says why it would be refused.
int checkRunFile(std::string_view pool, std::string_view time, const std::string& path) {
    const auto hundredths = server::readTimeText(time);
    if ((pool != "nitro" && pool != "x") || !hundredths) {
        return usage("check-run needs a pool (nitro or x) and a time text");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "skidlark-server: cannot read %s\n", path.c_str());
        return 2;
    }
    std::string text;  // one line, as the game writes it
    std::getline(in, text);
    const std::string why = server::checkRun(text, *hundredths, server::poolBoosts(pool == "nitro" ? 0 : 1));
    if (!why.empty()) {
        std::printf("refused: %s\n", why.c_str());
        return 1;
    }
    std::printf("ok\n");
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
    if (command == "check-run") {
        if (args.size() != 3) {
            return usage("check-run needs a pool, a time and a file");
        }
        return checkRunFile(args[0], args[1], std::string(args[2]));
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
