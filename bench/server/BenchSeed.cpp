// server_bench_seed DB_TARGET RUNS PLAYERS OUT_DIR
//
// Fills a race server database for the benchmark: PLAYERS players with
// known keys and RUNS runs spread over the 90 boards with times across the
// whole 0..60 s range, then writes request bodies for wrk into OUT_DIR:
// download.txt (opponent fetches of random players) and create.txt (uploads
// that are each a new best, with genuine run texts).
//
// Stored runs carry a fixed 1 KB text: the ranks and answers do not depend on
// it, and a million real runs would be 9 GB.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "server/protocol/Secret.h"
#include "server/protocol/Wire.h"
#include "server/storage/Database.h"
#include "server/storage/Schema.h"
#include "tests/server/support/TestServer.h"

namespace {

std::string keyOf(long long player) {
    char key[40];
    std::snprintf(key, sizeof key, "%032llx", player * 2654435761LL);
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: server_bench_seed DB_TARGET RUNS PLAYERS OUT_DIR\n");
        return 2;
    }
    const std::string target = argv[1];
    const long long runs = std::atoll(argv[2]);
    const long long players = std::atoll(argv[3]);
    const std::string out = argv[4];
    std::string error;
    auto pool = target.starts_with("sqlite:") ? server::openSqlite(target.substr(7), 1, false, error)
                                              : server::openPostgres(target, 1, error);
    if (!pool) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto c = pool->acquire();
    if (!server::migrate(*c)) {
        return 1;
    }
    std::mt19937_64 random(7);
    static const char* const kPlayer =
        "INSERT INTO players (id, name, name_key, car, icon, services_id, key_hash, created_at) "
        "VALUES ($1, $2, $3, $4, $5, '0', $6, 0)";
    static const char* const kRun =
        "INSERT INTO runs (pool, world, track, player_id, time_cs, run_text, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, 0)";
    const std::string text(1024, '1');
    c->begin(true);
    for (long long p = 1; p <= players; ++p) {
        const std::string name = "Bench" + std::to_string(p);
        const std::string hash = server::hashKey(keyOf(p));
        const server::SqlParam params[] = {p + 1000, name, name, 1 + static_cast<long long>(p % 102),
                                           1 + static_cast<long long>(p % 44), hash};
        if (c->query(kPlayer, params, nullptr) != server::SqlStatus::Ok) {
            return 1;
        }
    }
    // Each player takes boards in turn so that no player has two runs on one board.
    long long made = 0;
    for (long long p = 1; made < runs; p = p % players + 1) {
        const long long board = (made / players + p) % 90;
        const long long time = 2500 + static_cast<long long>(random() % 3501);
        const server::SqlParam params[] = {board / 45, 1 + (board % 45) / 9, 1 + board % 9, p + 1000, time, text};
        if (c->query(kRun, params, nullptr) != server::SqlStatus::Ok) {
            std::fprintf(stderr, "insert failed at run %lld\n", made);
            return 1;
        }
        ++made;
    }
    // The tallies the ranks are counted from.
    const bool ok =
        c->script("UPDATE board_times SET n = g.c FROM (SELECT pool, world, track, time_cs, COUNT(*) AS c FROM runs "
                  "GROUP BY pool, world, track, time_cs) AS g WHERE board_times.pool = g.pool AND board_times.world = "
                  "g.world AND board_times.track = g.track AND board_times.time_cs = g.time_cs") &&
        c->script("UPDATE board_buckets SET n = g.c FROM (SELECT pool, world, track, time_cs / 100 AS b, COUNT(*) AS c "
                  "FROM runs GROUP BY pool, world, track, time_cs / 100) AS g WHERE board_buckets.pool = g.pool AND "
                  "board_buckets.world = g.world AND board_buckets.track = g.track AND board_buckets.bucket = g.b") &&
        c->script("INSERT INTO meta (name, value) VALUES ('house_player', '1001')") && c->commit() &&
        // PostgreSQL: a database that grew over months has been vacuumed, its
        // row versions marked visible to all, and its pages are on disk; a
        // freshly loaded one would have the first reads set hint bits, and a
        // checkpoint writing out the gigabyte just loaded while it is measured.
        (target.starts_with("sqlite:") ? c->script("ANALYZE")
                                       : c->script("VACUUM ANALYZE") && c->script("CHECKPOINT"));
    if (!ok) {
        return 1;
    }
    std::ofstream downloads(out + "/download.txt");
    for (int i = 0; i < 20000; ++i) {
        const long long p = 1 + static_cast<long long>(random() % static_cast<unsigned long long>(players));
        const long long board = static_cast<long long>(random() % 45);
        downloads << "world=" << 1 + board / 9 << "&track=" << 1 + board % 9 << "&userid=" << p + 1000
                  << "&wins=0&key=" << keyOf(p) << "\n";
    }
    // Uploads: player p improves on board (0, 1, 1) from 25.00 down, one
    // hundredth at a time, so every one is stored.
    std::ofstream creates(out + "/create.txt");
    const long long uploaders = std::min(players, 1000LL);
    for (int i = 0; i < 30000; ++i) {
        const long long p = 1 + i % uploaders;
        const int time = std::max(0, 2499 - static_cast<int>(i / uploaders));
        creates << "image_file=" << testing_support::base64(testing_support::makeRunText(time, i % 5))
                << "&image_filename=data.txt&timer=" << server::timeText(time) << "&world=1&level=1&userid="
                << p + 1000 << "&wins=" << i << "&key=" << keyOf(p) << "\n";
    }
    std::printf("seeded %lld players and %lld runs into %s\n", players, made, target.c_str());
    return 0;
}
