/*
 * Finds house run files in a folder and loads them into storage. The listing asks for one expected
 * name per board and rung instead of reading the directory, so other names are ignored and the
 * order is fixed. Seeding splits each file into time and run text, checks both, and leaves it to
 * storage whether the run replaces the present one. A refused file is skipped, while a missing
 * house player ends the whole seeding.
 */
#include "server/HouseRuns.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/Log.h"
#include "server/protocol/RunCheck.h"
#include "server/protocol/Wire.h"

namespace server {

// Pool 0, world 2, track 3 and rung 1 give "nitro-w2-t3-1.txt".
std::string houseRunFileName(const Board& board, int rung) {
    return std::string(board.pool == 0 ? "nitro" : "x") + "-w" + std::to_string(board.world) + "-t" +
           std::to_string(board.track) + "-" + std::to_string(rung) + ".txt";
}

std::vector<HouseRunFile> listHouseRuns(const std::string& folder) {
    std::vector<HouseRunFile> files;
    for (int pool = 0; pool < kPools; ++pool) {
        for (int world = 1; world <= kWorlds; ++world) {
            for (int track = 1; track <= kTracks; ++track) {
                const Board board{pool, world, track};
                for (int rung = 1; rung <= kHouseRungs; ++rung) {
                    auto path = std::filesystem::path(folder) / houseRunFileName(board, rung);
                    // Passing an error code keeps the test from throwing: a missing or unreadable
                    // folder just yields no files.
                    std::error_code ignored;
                    if (rung == 1 && !std::filesystem::is_regular_file(path, ignored)) {
                        std::string single = houseRunFileName(board, rung);
                        // Erasing two characters is enough because this branch runs for rung 1, so
                        // the last dash is followed by a single digit.
                        single.erase(single.rfind('-'), 2);  // "...-t3-1.txt" was "...-t3.txt"
                        path = std::filesystem::path(folder) / single;
                    }
                    if (std::filesystem::is_regular_file(path, ignored)) {
                        files.push_back({board, rung, path.string()});
                    }
                }
            }
        }
    }
    return files;
}

int seedHouseRuns(Storage& storage, const std::string& folder) {
    int stored = 0;
    for (const auto& file : listHouseRuns(folder)) {
        const auto house = storage.housePlayer(file.rung);
        if (!house) {
            logEvent(LogLevel::Error, "seed_failed", {{"reason", "no house player"}});
            return stored;
        }
        std::ifstream in(file.path, std::ios::binary);
        std::string timeLine;
        std::string runLine;
        std::getline(in, timeLine);
        std::getline(in, runLine);
        // The file is read as binary and getline drops the "\n" alone, so a file with Windows line
        // ends would otherwise hand a trailing "\r" to the check and to storage.
        while (!runLine.empty() && (runLine.back() == '\r' || runLine.back() == '\n')) {
            runLine.pop_back();
        }
        if (!timeLine.empty() && timeLine.back() == '\r') {
            timeLine.pop_back();
        }
        const auto time = readTimeText(timeLine);
        // An empty reason means accepted. A time that did not parse gives a reason here, which is
        // why the dereference further down is reached with a value.
        const std::string why = time ? checkRun(runLine, *time, poolBoosts(file.board.pool)) : "no time line";
        if (!why.empty()) {
            logEvent(LogLevel::Warn, "seed_file_refused", {{"file", file.path}, {"reason", why}});
            continue;
        }
        const auto result = storage.storeRun(file.board, *house, *time, runLine);
        if (!result) {
            logEvent(LogLevel::Error, "seed_store_failed", {{"file", file.path}});
            continue;
        }
        stored += result->replaced ? 1 : 0;
    }
    logEvent(LogLevel::Info, "seeded", {{"folder", folder}, {"stored", std::to_string(stored)}});
    return stored;
}

}  // namespace server
