// server_rank_cost DB_TARGET...: the cost of one rank lookup (the query every
// opponent fetch makes) on each database, as microseconds per rank over
// random runs of its boards.

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string error;
        auto storage = server::openStorage(argv[i], 1, false, error);
        if (!storage) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 1;
        }
        std::mt19937 random(3);
        std::vector<std::pair<server::Board, server::RunKey>> picks;
        for (int k = 0; k < 2000; ++k) {
            const server::Board board{static_cast<int>(random() % 2), 1 + static_cast<int>(random() % 5),
                                      1 + static_cast<int>(random() % 9)};
            const auto total = storage->boardTotal(board).value_or(0);
            if (total == 0) continue;
            if (auto run = storage->runAtRank(board, 1 + static_cast<long long>(random() % total))) {
                picks.push_back({board, run->key});
            }
        }
        for (int warm = 0; warm < 2; ++warm) {
            const auto start = std::chrono::steady_clock::now();
            long long checksum = 0;
            for (const auto& [board, key] : picks) {
                checksum += storage->rank(board, key).value_or(0);
            }
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (warm == 1) {
                std::printf("%s: %lld runs, %.1f us per rank (%zu ranks, checksum %lld)\n", argv[i],
                            storage->runCount().value_or(-1), us / static_cast<double>(picks.size()), picks.size(),
                            checksum);
            }
        }
    }
    return 0;
}
