// server_rank_cost DB_TARGET...: the cost of one rank lookup (the query every
// opponent fetch makes) on each database, as microseconds per rank over
// random runs of its boards. A SQLite file is measured twice: through the
// store the server runs (boards in memory) and through SQL alone (the
// per-board tallies, as PostgreSQL answers it).

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/SqlStorage.h"
#include "server/storage/Storage.h"

namespace {

void measure(const char* label, server::Storage& storage) {
    std::mt19937 random(3);
    std::vector<std::pair<server::Board, server::RunKey>> picks;
    for (int k = 0; k < 2000; ++k) {
        const server::Board board{static_cast<int>(random() % 2), 1 + static_cast<int>(random() % 5),
                                  1 + static_cast<int>(random() % 9)};
        const auto total = storage.boardTotal(board).value_or(0);
        if (total == 0) continue;
        if (auto run = storage.runAtRank(board, 1 + static_cast<long long>(random() % total))) {
            picks.push_back({board, run->key});
        }
    }
    if (picks.empty()) {
        std::printf("%s: no runs\n", label);
        return;
    }
    // Enough rounds for a steady figure: the in-memory ranks take well under a microsecond.
    for (int round = 0; round < 2; ++round) {
        const int repeats = round == 0 ? 1 : 20;
        const auto start = std::chrono::steady_clock::now();
        long long checksum = 0;
        for (int r = 0; r < repeats; ++r) {
            for (const auto& [board, key] : picks) {
                checksum += storage.rank(board, key).value_or(0);
            }
        }
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        if (round == 1) {
            std::printf("%s: %lld runs, %.3f us per rank (%zu ranks x %d, checksum %lld)\n", label,
                        storage.runCount().value_or(-1), us / static_cast<double>(picks.size() * repeats),
                        picks.size(), repeats, checksum);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string target = argv[i];
        std::string error;
        auto storage = server::openStorage(target, 1, false, error);
        if (!storage) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 1;
        }
        const bool sqlite = target.starts_with("sqlite:");
        measure((target + (sqlite ? " (in memory)" : "")).c_str(), *storage);
        if (sqlite) {
            auto sql = server::makeSqlStorage(server::openSqlite(target.substr(7), 1, false, error));
            if (!sql) {
                std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
                return 1;
            }
            measure((target + " (SQL tallies)").c_str(), *sql);
        }
    }
    return 0;
}
