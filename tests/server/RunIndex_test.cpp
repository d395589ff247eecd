// The in-memory boards against a plain sorted list of runs, and the indexed
// SQLite store against the same database read with SQL alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "server/storage/Database.h"
#include "server/storage/RunIndex.h"
#include "server/storage/SqlStorage.h"
#include "tests/server/support/TestServer.h"

namespace {

using namespace server;

/// A board as a sorted set: (time, race id, player).
using Reference = std::set<std::tuple<int, long long, long long>>;

// The set's order gives the expected answers: time first, then race id, so of two runs with equal
// times the one with the lower id ranks higher. The run at place i must have rank i + 1. A failed
// ASSERT leaves this helper alone, and the calling test goes on.
void expectSameBoard(const RunIndex& index, const Board& board, const Reference& ref) {
    ASSERT_EQ(index.total(board), static_cast<long long>(ref.size()));
    std::vector<std::tuple<int, long long, long long>> order(ref.begin(), ref.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto [time, race, player] = order[i];
        const long long rank = static_cast<long long>(i) + 1;
        EXPECT_EQ(index.rank(board, {race, time}), rank);
        // Rank and key must lead to each other: the rank found from a key has to give back that
        // same key and its player.
        const auto at = index.atRank(board, rank);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->key, (RunKey{race, time}));
        EXPECT_EQ(at->playerId, player);
        // Holds because a player has at most one run on a board, so any run met on this walk is
        // its player's best.
        EXPECT_EQ(index.best(board, player), (RunKey{race, time}));

        std::vector<IndexedRun> got;
        // The nearest faster run comes first, so the expected list runs backwards from i - 1. At i
        // = 2 two runs are due: order[1], then order[0].
        index.before(board, {race, time}, 3, got);
        ASSERT_EQ(got.size(), std::min<std::size_t>(3, i));
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].key.raceId, std::get<1>(order[i - 1 - k]));
        }
        index.after(board, {race, time}, 3, got);
        // The vector still holds the runs from before, so this size also shows that the call
        // replaces its contents rather than adding to them. At the last place nothing follows and
        // 0 is expected.
        ASSERT_EQ(got.size(), std::min<std::size_t>(3, order.size() - i - 1));
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].key.raceId, std::get<1>(order[i + 1 + k]));
        }
    }
    // Ranks start at 1, so 0 and one past the total name no run. On an empty board these are ranks
    // 0 and 1.
    EXPECT_FALSE(index.atRank(board, 0));
    EXPECT_FALSE(index.atRank(board, static_cast<long long>(ref.size()) + 1));
    std::vector<IndexedRun> top;
    index.top(board, 5, top);
    ASSERT_EQ(top.size(), std::min<std::size_t>(5, order.size()));
    for (std::size_t k = 0; k < top.size(); ++k) {
        EXPECT_EQ(top[k].key.raceId, std::get<1>(order[k]));
    }
}

// Random uploads go to the index and to plain sets side by side, with the store's rule of one best
// run per player and board applied here by hand. The two are compared at intervals, while runs are
// still being replaced.
TEST(RunIndex, MatchesASortedListThroughRandomUploads) {
    RunIndex index;
    // Pool, world, track. The boards spread over both pools, and the second is the last track of
    // its world.
    const Board boards[] = {{0, 1, 1}, {1, 5, 9}, {0, 3, 4}};
    std::map<int, Reference> refs;
    std::map<std::pair<int, long long>, std::pair<int, long long>> bests;  // (board, player) -> (time, race)
    // A fixed seed gives the same uploads on each run, so a failure can be repeated.
    std::mt19937 random(11);
    // Few players and few distinct times: ties, replacements and both ends of the range.
    const int times[] = {0, 1, 2, 99, 100, 101, 2500, 5999, 6000};
    // Ids only rise, so among equal times the earlier upload keeps the better rank.
    long long nextRace = 1;
    for (int step = 0; step < 1500; ++step) {
        const int b = static_cast<int>(random() % 3);
        const long long player = 1 + static_cast<long long>(random() % 40);
        const int time = times[random() % std::size(times)];
        const auto found = bests.find({b, player});
        // An equal time is skipped too: a tie with the player's own best does not replace it.
        if (found != bests.end() && found->second.first <= time) {
            continue;  // the store keeps only a better run
        }
        if (found != bests.end()) {
            const auto [oldTime, oldRace] = found->second;
            // The old run must go before the new one is added, since the index refuses a second
            // run of a player on the same board. Mind the order of the parts: a RunKey is race
            // then time, while the sets hold time then race.
            ASSERT_TRUE(index.remove(boards[b], {oldRace, oldTime}, player));
            refs[b].erase({oldTime, oldRace, player});
        }
        const long long race = nextRace++;
        ASSERT_TRUE(index.add(boards[b], {race, time}, player));
        refs[b].insert({time, race, player});
        bests[{b, player}] = {time, race};
        if (step % 300 == 299) {
            for (int k = 0; k < 3; ++k) {
                expectSameBoard(index, boards[k], refs[k]);
            }
        }
    }
    long long all = 0;
    for (const auto& [b, ref] : refs) {
        all += static_cast<long long>(ref.size());
    }
    EXPECT_EQ(index.runCount(), all);
    // Positions: the ranks of the player's bests in the pool, world-major.
    for (long long player = 1; player <= 40; ++player) {
        // A position's place in the list is (world - 1) * 9 + (track - 1). World 3, track 4 is at
        // 2 * 9 + 3 = 21, and world 5, track 9 at 4 * 9 + 8 = 44. A board without a run of the
        // player reads 0, which is free for this because ranks start at 1.
        const auto nitro = index.positions(0, player);
        const auto x = index.positions(1, player);
        const auto best11 = index.best(boards[0], player);
        EXPECT_EQ(nitro[0], best11 ? index.rank(boards[0], *best11) : 0);
        const auto best34 = index.best(boards[2], player);
        EXPECT_EQ(nitro[2 * 9 + 3], best34 ? index.rank(boards[2], *best34) : 0);
        const auto best59 = index.best(boards[1], player);
        EXPECT_EQ(x[44], best59 ? index.rank(boards[1], *best59) : 0);
        // No other slot may be filled. The run on world 5 belongs to the other pool and must not
        // show up here.
        EXPECT_EQ(std::count_if(nitro.begin(), nitro.end(), [](long long p) { return p != 0; }),
                  (best11 ? 1 : 0) + (best34 ? 1 : 0));
    }
}

// A refused add or remove has to leave the index as it was, which the run count of 1 confirms
// after the whole series.
TEST(RunIndex, RefusesWhatNoBoardHolds) {
    RunIndex index;
    EXPECT_TRUE(index.add({0, 1, 1}, {1, 500}, 7));
    EXPECT_FALSE(index.add({0, 1, 1}, {2, 400}, 7));  // one run per player and board
    // From here each add breaks one bound: pool, world, track, then a time on either side of 0 to
    // 6000. Player 7 has no run on these boards, so the one-run rule cannot be what refuses them.
    EXPECT_FALSE(index.add({2, 1, 1}, {3, 400}, 7));
    EXPECT_FALSE(index.add({0, 0, 1}, {3, 400}, 7));
    EXPECT_FALSE(index.add({0, 1, 10}, {3, 400}, 7));
    EXPECT_FALSE(index.add({0, 1, 2}, {3, 6001}, 7));
    EXPECT_FALSE(index.add({0, 1, 2}, {3, -1}, 7));
    // A removal must match both player and time. Race 1 is on the board, but it belongs to player
    // 7 and has time 500.
    EXPECT_FALSE(index.remove({0, 1, 1}, {1, 500}, 8));  // someone else's
    EXPECT_FALSE(index.remove({0, 1, 1}, {1, 501}, 7));
    EXPECT_EQ(index.runCount(), 1);
    EXPECT_TRUE(index.remove({0, 1, 1}, {1, 500}, 7));
    EXPECT_EQ(index.runCount(), 0);
    EXPECT_FALSE(index.best({0, 1, 1}, 7));
}

// --- The indexed store against SQL on the same file ----------------------------

void expectSameAnswers(Storage& indexed, Storage& sql, const std::vector<long long>& players) {
    // SQL gives the reference here: its total sets how many ranks are walked. Worlds and tracks 1
    // and 2 are the ones the test below writes to.
    for (int pool = 0; pool < kPools; ++pool) {
        for (int world = 1; world <= 2; ++world) {
            for (int track = 1; track <= 2; ++track) {
                const Board b{pool, world, track};
                const auto total = sql.boardTotal(b);
                ASSERT_TRUE(total);
                ASSERT_EQ(indexed.boardTotal(b), total);
                for (long long r = 1; r <= *total; ++r) {
                    const auto mine = indexed.runAtRank(b, r);
                    const auto theirs = sql.runAtRank(b, r);
                    ASSERT_TRUE(mine && theirs);
                    EXPECT_EQ(mine->key, theirs->key);
                    EXPECT_EQ(mine->playerId, theirs->playerId);
                    EXPECT_EQ(mine->name, theirs->name);
                    EXPECT_EQ(mine->car, theirs->car);
                    EXPECT_EQ(indexed.rank(b, mine->key), sql.rank(b, theirs->key));
                    for (int read = 0; read < 2; ++read) {  // the second from the text cache
                        const auto text = indexed.run(mine->key.raceId);
                        const auto textSql = sql.run(theirs->key.raceId);
                        ASSERT_TRUE(text && textSql);
                        EXPECT_EQ(text->text, textSql->text);
                        EXPECT_EQ(text->board, textSql->board);
                        EXPECT_EQ(text->entry.name, textSql->entry.name);
                    }
                    // Order counts as well as content, since the lists are compared place by
                    // place.
                    const auto near = indexed.runsBefore(b, mine->key, 2);
                    const auto nearSql = sql.runsBefore(b, theirs->key, 2);
                    ASSERT_EQ(near.size(), nearSql.size());
                    for (std::size_t k = 0; k < near.size(); ++k) {
                        EXPECT_EQ(near[k].key, nearSql[k].key);
                    }
                    // The rival just faster, as is and with the nearest one to be avoided.
                    for (const long long avoid : {0LL, near.empty() ? 0LL : near[0].key.raceId}) {
                        // At rank 1 nobody is faster, so near is empty and both rounds pass 0.
                        // From rank 2 on, the second round names the race of the nearest faster
                        // run, and both stores must settle on the same other rival or on none.
                        const auto rival = indexed.fasterRival(b, mine->key, mine->playerId, avoid);
                        const auto rivalSql = sql.fasterRival(b, theirs->key, theirs->playerId, avoid);
                        ASSERT_EQ(rival.has_value(), rivalSql.has_value()) << r;
                        if (rival) {
                            EXPECT_EQ(rival->run.entry.key, rivalSql->run.entry.key);
                            EXPECT_EQ(rival->passed, rivalSql->passed);
                            EXPECT_EQ(rival->run.text, rivalSql->run.text);
                            EXPECT_EQ(rival->run.entry.name, rivalSql->run.entry.name);
                        }
                    }
                }
                for (long long p : players) {
                    const auto best = indexed.rankedBest(b, p);
                    const auto bestSql = sql.rankedBest(b, p);
                    // There are two layers: the outer optional must be set for the answer to
                    // count, and the inner one is empty when the player has no run on this board.
                    ASSERT_TRUE(best && bestSql);
                    ASSERT_EQ(best->has_value(), bestSql->has_value());
                    if (*best) {
                        EXPECT_EQ((*best)->key, (*bestSql)->key);
                        EXPECT_EQ((*best)->rank, (*bestSql)->rank);
                    }
                }
            }
        }
    }
    for (long long p : players) {
        EXPECT_EQ(indexed.positions(0, p), sql.positions(0, p));
        EXPECT_EQ(indexed.positions(1, p), sql.positions(1, p));
        const auto a = indexed.player(p);
        const auto b = sql.player(p);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(std::tie(a->name, a->car, a->icon, a->servicesId, a->wins),
                  std::tie(b->name, b->car, b->icon, b->servicesId, b->wins));
    }
    EXPECT_EQ(indexed.runCount(), sql.runCount());
    EXPECT_EQ(indexed.playerCount(), sql.playerCount());
}

// The index is kept up to date write by write, then built afresh from the file when the store is
// reopened. Both ways must give what SQL reads from the same rows.
TEST(IndexedStorage, AnswersAsSqlDoesAfterWritesAndAfterARestart) {
    testing_support::TempFolder folder;
    const std::string path = folder.path() + "/race.db";
    std::string error;
    auto indexed = openStorage("sqlite:" + path, 2, false, error);
    ASSERT_TRUE(indexed) << error;
    // The same file read with SQL alone (the lock file guards against other
    // servers, not against this check).
    auto sql = makeSqlStorage(openSqlite(path, 1, false, error));
    ASSERT_TRUE(sql) << error;

    std::vector<long long> players;
    for (int i = 0; i < 12; ++i) {
        NewPlayer p;
        // Players 0, 3, 6 and 9 have no name, so an empty name must be accepted more than once.
        p.name = i % 3 == 0 ? "" : "Racer" + std::to_string(i);
        p.car = 1 + i;
        p.keyHash = "h";
        const auto made = indexed->createPlayer(p);
        ASSERT_TRUE(made);
        players.push_back(made->id);
    }
    std::mt19937 random(5);
    for (int step = 0; step < 400; ++step) {
        const long long p = players[random() % players.size()];
        const Board b{static_cast<int>(random() % 2), 1 + static_cast<int>(random() % 2),
                      1 + static_cast<int>(random() % 2)};
        const int time = 3000 + static_cast<int>(random() % 40) * 10;  // ties on purpose
        // With 12 players on 8 boards there are 96 pairs, so at least 304 of the 400 uploads come
        // from a player who has already raced there. One that is no improvement must still return
        // a result.
        ASSERT_TRUE(indexed->storeRun(b, p, time, "run " + std::to_string(step)));
        // Changes to players are mixed in between the uploads, so names and cars on boards already
        // filled must follow them. The step in the name keeps the new names distinct.
        if (step % 50 == 0) {
            ASSERT_TRUE(indexed->setCar(p, 1 + step % 102));
            ASSERT_EQ(indexed->setName(p, "Renamed" + std::to_string(step), 4), NameChange::Done);
            ASSERT_TRUE(indexed->raiseWins(p, step));
        }
    }
    expectSameAnswers(*indexed, *sql, players);

    // Rebuilt from the database, it is still the same.
    indexed.reset();
    // The old store has to be gone before this: while it is open, its lock on the file would turn
    // a second one away.
    indexed = openStorage("sqlite:" + path, 2, false, error);
    ASSERT_TRUE(indexed) << error;
    expectSameAnswers(*indexed, *sql, players);
}

}  // namespace

namespace {

// Texts are cached under a race id, and an id can come back for another run. A text left in the
// cache would then be served as the new run's, with the wrong path for its time.
TEST(IndexedStorage, ACachedTextNeverOutlivesItsRun) {
    testing_support::TempFolder folder;
    std::string error;
    auto storage = openStorage("sqlite:" + folder.path() + "/race.db", 2, false, error);
    ASSERT_TRUE(storage) << error;
    NewPlayer p;
    p.name = "Ann";
    const auto ann = storage->createPlayer(p);
    ASSERT_TRUE(ann);
    const Board b{0, 1, 1};
    const auto first = storage->storeRun(b, ann->id, 5000, "first");
    ASSERT_TRUE(first);
    ASSERT_EQ(storage->run(first->best.raceId)->text, "first");  // now cached
    // The newest run is replaced: SQLite hands the freed id to the new one.
    const auto second = storage->storeRun(b, ann->id, 4000, "second");
    ASSERT_TRUE(second);
    const auto again = storage->run(second->best.raceId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, "second");
    EXPECT_EQ(again->entry.key.timeCs, 4000);
    // If the id was handed on, the first id now names the second run and is rightly found. Only
    // when the ids differ must the first be gone.
    if (second->best.raceId != first->best.raceId) {
        EXPECT_FALSE(storage->run(first->best.raceId));
    }
}

}  // namespace
