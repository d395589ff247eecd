// The race server over loopback, spoken to with the game's own request
// builders and answer parsers, on SQLite and on PostgreSQL.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "names/PlayerName.h"
#include "server/HouseRuns.h"
#include "server/protocol/Wire.h"
#include "server/storage/Database.h"
#include "tests/server/support/Game.h"
#include "tests/server/support/TestServer.h"

namespace {

using namespace testing_support;

constexpr int kHouseTime = 5500;

class RaceServer : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string why;
        m_db = TestDatabase::make(GetParam(), why);
        if (!m_db) {
            GTEST_SKIP() << why;
        }
        writeSeedFolder(m_seed.path(), kHouseTime);
        start();
    }

    void start() {
        std::string error;
        auto running = startServer(testConfig(m_db->target(), m_seed.path()), error);
        ASSERT_TRUE(running) << error;
        m_server = std::move(*running);
        m_game = std::make_unique<Game>(*m_server.client);
    }

    void restart() {
        m_game.reset();
        m_server = {};
        start();
    }

    /// Stops the server and opens its database directly, to leave it as an
    /// older server did; null (a failure added) when it cannot be opened.
    std::unique_ptr<server::SqlPool> stopAndOpenDatabase() {
        m_game.reset();
        m_server = {};
        const std::string& target = m_db->target();
        std::string error;
        auto pool = target.starts_with("sqlite:") ? server::openSqlite(target.substr(7), 1, true, error)
                                                  : server::openPostgres(target, 1, error);
        EXPECT_TRUE(pool) << error;
        return pool;
    }

    GamePlayer newPlayer(std::string_view name = "") {
        auto p = m_game->registerPlayer(name);
        EXPECT_TRUE(p);
        return p.value_or(GamePlayer{});
    }

    std::unique_ptr<TestDatabase> m_db;
    TempFolder m_seed;
    RunningServer m_server;
    std::unique_ptr<Game> m_game;
};

TEST_P(RaceServer, RegistrationGivesIdFallbackNameAndKey) {
    const auto anonymous = newPlayer();
    EXPECT_GT(anonymous.id.userId, 0);
    EXPECT_EQ(anonymous.name, "Player" + std::to_string(100 + anonymous.id.userId));
    EXPECT_EQ(anonymous.id.key.size(), 32u);

    const auto named = newPlayer("Rally Ann");
    EXPECT_EQ(named.name, "Rally Ann");
    EXPECT_NE(named.id.key, anonymous.id.key);
    // A services name that is already held, in another case, falls back.
    const auto clash = newPlayer("rally ANN");
    EXPECT_EQ(clash.name, "Player" + std::to_string(100 + clash.id.userId));
    // The house players' names are the house's, taken or not yet.
    for (const char* house : {"Skidlark Rookie", "SKIDLARK CHAMPION", "Skidlark Fan"}) {
        const auto imitator = newPlayer(house);
        EXPECT_EQ(imitator.name, "Player" + std::to_string(100 + imitator.id.userId)) << house;
    }
}

TEST_P(RaceServer, LookAlikeUntidyAndLongNamesRegisterAndNeverPoseAsAnother) {
    ASSERT_EQ(newPlayer("Bob").name, "Bob");
    ASSERT_EQ(newPlayer("Zo\xC3\xAB").name, "Zo\xC3\xAB");
    // As an older game or a hostile client sends them: past the game's cleaning.
    const auto registerAs = [&](const std::string& name) {
        const auto reply = m_game->send(
            {"insertuser.php", "game=User&carid=7&username=" + name + "&gpgsid=0&gpgsimg=3"});
        EXPECT_EQ(reply.status, 200) << name;
        const auto r = online::parseRegistration(reply.body);
        return r ? std::pair{r->userName, "Player" + std::to_string(100 + r->userId)}
                 : std::pair{std::string("?"), std::string("!")};
    };
    std::string cjk22;
    std::string cjk30;
    for (int i = 0; i < 30; ++i) {
        (i < 22 ? cjk22 : cjk30) += "\xE6\x97\xA5";
    }
    cjk30 = cjk22 + cjk30;
    for (const std::string& poser : {std::string("Bob "), std::string(" Bob"), std::string("B\xE2\x80\x8B" "ob"),
                                     std::string("\xEF\xBB\xBF" "Bob"), std::string("B\xD0\xBE" "b"),
                                     std::string("\xE2\x80\xAE" "boB"), std::string("BOB"),
                                     std::string("Zoe\xCC\x88"), cjk30}) {
        const auto [held, fallback] = registerAs(poser);
        EXPECT_EQ(held, fallback) << poser;
    }
    // A name that is free is kept as the name rule makes it, however many bytes.
    EXPECT_EQ(registerAs("  Zoe\xCC\x88 Two ").first, "Zo\xC3\xAB Two");
    EXPECT_EQ(registerAs(cjk22).first, cjk22);
}

TEST_P(RaceServer, FreshServerHasAHouseRunOnEveryBoardOfBothPools) {
    const auto p = newPlayer();
    std::set<std::string> runs;
    for (std::string_view mode : {"", "x"}) {
        for (int world = 1; world <= 5; ++world) {
            for (int track = 1; track <= 9; ++track) {
                const auto op = m_game->download(p, mode, world, track);
                ASSERT_TRUE(op) << mode << world << track;
                EXPECT_EQ(op->opUserName, "Skidlark Rookie");
                EXPECT_EQ(op->opTime, server::timeText(kHouseTime));
                EXPECT_EQ(op->myTime, "99.99");  // no time yet: any finish is a best
                EXPECT_EQ(op->opRank, "1");
                EXPECT_EQ(op->myRank, "0");
                EXPECT_EQ(op->myIcon, "3");
                runs.insert(op->run);
            }
        }
    }
    EXPECT_EQ(runs.size(), 45u);  // each board its own run; the pools share the shipped ones
    // A restart does not load the house runs a second time.
    restart();
    const auto page = m_game->board(p, "", 1, 1);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 1);
}

// The house runs as a ladder: four rungs a board, each its own house
// player's, 55.00 down to 52.00; one board still in the single-run name.
TEST_P(RaceServer, EveryBoardCarriesTheHouseLadderAndBeatingARungHandsOutTheNext) {
    std::string why;
    auto db = TestDatabase::make(GetParam(), why);
    ASSERT_TRUE(db) << why;
    TempFolder seed;
    writeSeedFolder(seed.path(), 5500, 4, 100);
    std::filesystem::rename(seed.path() + "/" + server::houseRunFileName({1, 2, 2}, 1), seed.path() + "/x-w2-t2.txt");
    std::string error;
    auto running = startServer(testConfig(db->target(), seed.path()), error);
    ASSERT_TRUE(running) << error;
    Game game(*running->client);
    const auto p = game.registerPlayer("Climber");
    ASSERT_TRUE(p);
    const std::vector<std::string> ladder{"Skidlark Ace", "Skidlark Racer", "Skidlark Cruiser", "Skidlark Rookie"};
    for (std::string_view mode : {"", "x"}) {
        for (int world = 1; world <= 5; ++world) {
            for (int track = 1; track <= 9; ++track) {
                const auto page = game.board(*p, mode, world, track);
                ASSERT_TRUE(page) << mode << world << track;
                ASSERT_EQ(page->total, 4) << mode << world << track;
                std::vector<std::string> names;
                for (const auto& row : page->rows) {
                    if (row.car != 0) {
                        names.push_back(row.name);
                    }
                }
                EXPECT_EQ(names, ladder) << mode << world << track;
            }
        }
    }
    // A fresh player meets a house rung (the middle of the board); each rung
    // beaten hands out the next faster one; past the top, someone behind
    // other than the rung just beaten.
    auto op = game.download(*p, "x", 3, 5);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->opUserName, "Skidlark Racer");
    op = game.upload(*p, "x", 3, 5, 5550);  // behind them all: the beginner's ghost
    ASSERT_TRUE(op);
    EXPECT_EQ(op->opUserName, "Skidlark Rookie");
    struct Step {
        int time;
        const char* rival;
    };
    const Step climb[] = {{5450, "Skidlark Cruiser"}, {5350, "Skidlark Racer"}, {5250, "Skidlark Ace"},
                          {5150, "Skidlark Racer"}};
    for (const auto& step : climb) {
        op = game.upload(*p, "x", 3, 5, step.time);
        ASSERT_TRUE(op) << step.time;
        EXPECT_EQ(op->opUserName, step.rival) << step.time;
    }
    EXPECT_EQ(op->myRank, "1");
}

// Every run stored before today's driving was driven under the old one: a
// database of that schema loses its runs and seeds the house ladder again;
// players keep their names and wins.
TEST_P(RaceServer, RunsOfTheOldDrivingAreClearedAndTheHouseRunsSeedAgain) {
    const auto racer = newPlayer("Racer");
    for (int race = 0; race < 7; ++race) {
        ASSERT_TRUE(m_game->download(racer, "", 1, 2));
    }
    ASSERT_TRUE(m_game->upload(racer, "", 1, 2, 3000, 7));
    ASSERT_TRUE(m_game->upload(racer, "x", 3, 4, 3100));
    auto pool = stopAndOpenDatabase();
    ASSERT_TRUE(pool);
    {
        // As such a database was: one house player, named plainly.
        auto c = pool->acquire();
        ASSERT_TRUE(c->script(
            "DELETE FROM meta WHERE name LIKE 'house_player%';"
            "UPDATE players SET name = 'Skidlark', name_key = 'skidlark' WHERE name = 'Skidlark Rookie';"
            "INSERT INTO meta (name, value) SELECT 'house_player', CAST(id AS TEXT) FROM players "
            "WHERE name = 'Skidlark';"
            "UPDATE meta SET value = '3' WHERE name = 'schema_version';"));
    }
    start();
    for (const auto& [mode, world, track] : {std::tuple{"", 1, 2}, std::tuple{"x", 3, 4}}) {
        const auto page = m_game->board(racer, mode, world, track);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->total, 1);
        EXPECT_EQ(page->rows.front().name, "Skidlark Rookie");
    }
    auto c = pool->acquire();
    server::SqlRows rows;
    const server::SqlParam id[] = {racer.id.userId};
    ASSERT_EQ(c->query("SELECT name, wins FROM players WHERE id = $1", id, &rows), server::SqlStatus::Ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(0, 0), "Racer");
    EXPECT_EQ(rows.number(0, 1), 7);
    ASSERT_EQ(c->query("SELECT COUNT(*) FROM players WHERE name LIKE 'Skidlark%'", {}, &rows),
              server::SqlStatus::Ok);
    EXPECT_EQ(rows.number(0, 0), 1);  // the old house player went; the new rung came
    ASSERT_EQ(c->query("SELECT COALESCE(SUM(n), 0) FROM board_times", {}, &rows), server::SqlStatus::Ok);
    EXPECT_EQ(rows.number(0, 0), 90);  // the tallies count the seeded runs alone
}

TEST_P(RaceServer, RivalIsTheRunJustFasterAndChangesWhenBeaten) {
    const auto a = newPlayer("A");
    const auto b = newPlayer("B");
    const auto c = newPlayer("C");
    ASSERT_TRUE(m_game->upload(a, "", 2, 3, 4000));
    ASSERT_TRUE(m_game->upload(b, "", 2, 3, 4500));
    ASSERT_TRUE(m_game->upload(c, "", 2, 3, 5000));
    const auto d = newPlayer("D");

    // No time yet: the middle of A, B, C and the house run.
    auto op = m_game->download(d, "", 2, 3);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->opUserName, "B");
    EXPECT_EQ(op->opRank, "2");

    // A best behind B keeps B as the rival.
    op = m_game->upload(d, "", 2, 3, 4700);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->opUserName, "B");
    EXPECT_EQ(op->myTime, "47.00");
    EXPECT_EQ(op->myRank, "3");

    // Beating B: the next one up.
    op = m_game->upload(d, "", 2, 3, 4200);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->opUserName, "A");
    EXPECT_EQ(op->opTime, "40.00");
    EXPECT_EQ(op->myRank, "2");
    EXPECT_EQ(op->opRank, "1");

    // Beating A to the top: someone other than A again.
    op = m_game->upload(d, "", 2, 3, 3900);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->myRank, "1");
    EXPECT_EQ(op->opUserName, "B");
    EXPECT_EQ(op->opRank, "3");

    // A slower upload changes nothing stored.
    op = m_game->upload(d, "", 2, 3, 4400);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->myTime, "39.00");
    EXPECT_NE(op->opId, std::to_string(d.id.userId));
}

TEST_P(RaceServer, PoolsAreKeptApart) {
    const auto p = newPlayer("Ann");
    ASSERT_TRUE(m_game->upload(p, "x", 4, 4, 3000));
    const auto xPage = m_game->board(p, "x", 4, 4);
    const auto nitroPage = m_game->board(p, "", 4, 4);
    ASSERT_TRUE(xPage && nitroPage);
    EXPECT_EQ(xPage->total, 2);
    EXPECT_EQ(nitroPage->total, 1);
    EXPECT_EQ(m_game->download(p, "", 4, 4)->myTime, "99.99");
    EXPECT_EQ(m_game->download(p, "x", 4, 4)->myTime, "30.00");
    // A race id of one pool is not handed out through the other.
    const std::string raceId = xPage->rows.front().raceId;
    EXPECT_TRUE(online::parsePickedRace(m_game->send(online::download2("x", raceId)).body));
    EXPECT_EQ(m_game->send(online::download2("", raceId)).status, 404);
}

TEST_P(RaceServer, PickedRaceCarriesDriverAndRun) {
    const auto p = newPlayer("Picker");
    const auto page = m_game->board(p, "", 1, 2);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows.size(), 1u);
    const auto picked = online::parsePickedRace(m_game->send(online::download2("", page->rows[0].raceId)).body);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->servicesId, "0");
    EXPECT_EQ(picked->run, m_game->download(p, "", 1, 2)->run);
}

TEST_P(RaceServer, BoardPageWithAndWithoutDivider) {
    std::vector<GamePlayer> players;
    for (int i = 0; i < 24; ++i) {
        players.push_back(newPlayer("Driver" + std::to_string(i)));
        // Times 30.00, 30.50, ... and one tie: driver 6 equals driver 5.
        const int time = 3000 + 50 * (i == 6 ? 5 : i);
        ASSERT_TRUE(m_game->upload(players.back(), "", 3, 5, time));
    }
    // Near the top: one run of rows, no divider, down to four past the player.
    auto page = m_game->board(players[2], "", 3, 5);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 25);
    ASSERT_EQ(page->rows.size(), 10u);
    for (std::size_t i = 0; i < page->rows.size(); ++i) {
        EXPECT_FALSE(page->rows[i].divider);
        EXPECT_EQ(page->rows[i].rank, static_cast<long long>(i + 1));
    }
    // Ties: who set the time first comes first.
    EXPECT_EQ(page->rows[5].name, "Driver5");
    EXPECT_EQ(page->rows[6].name, "Driver6");
    EXPECT_EQ(page->rows[5].value, page->rows[6].value);

    // Far down: the top ten, a divider, then four either side of the player.
    page = m_game->board(players[20], "", 3, 5);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows.size(), 10u + 1 + 4 + 1 + 4);
    EXPECT_TRUE(page->rows[10].divider);
    EXPECT_EQ(page->rows[11].rank, 17);
    EXPECT_EQ(page->rows[15].userId, players[20].id.userId);
    EXPECT_EQ(page->rows[15].rank, 21);
    EXPECT_EQ(page->rows[15].value, "40.00");
    EXPECT_EQ(page->rows[19].rank, 25);
    EXPECT_EQ(page->rows[19].name, "Skidlark Rookie");
}

TEST_P(RaceServer, PositionsOnAllBoardsOfThePool) {
    const auto fast = newPlayer("Fast");
    const auto p = newPlayer("Pos");
    ASSERT_TRUE(m_game->upload(fast, "", 5, 9, 2000));
    ASSERT_TRUE(m_game->upload(p, "", 5, 9, 2500));
    ASSERT_TRUE(m_game->upload(p, "", 1, 1, 6000));  // a run at the limit still places
    ASSERT_TRUE(m_game->upload(p, "x", 2, 1, 2500));
    const auto nitro = online::parsePositions(m_game->send(online::getPos(p.id, "")).body);
    const auto x = online::parsePositions(m_game->send(online::getPos(p.id, "x")).body);
    ASSERT_TRUE(nitro && x);
    for (int i = 0; i < 45; ++i) {
        const long long want = i == 44 ? 2 : i == 0 ? 2 : 0;
        EXPECT_EQ((*nitro)[static_cast<std::size_t>(i)], want) << i;
        EXPECT_EQ((*x)[static_cast<std::size_t>(i)], i == 9 ? 1 : 0) << i;
    }
}

TEST_P(RaceServer, CarAndNameUpdates) {
    const auto p = newPlayer();
    const auto viewer = newPlayer();
    EXPECT_EQ(m_game->send(online::updateUserName(newPlayer().id, "Zoë Ångström", 3)).body, "0");
    EXPECT_EQ(m_game->send(online::updateCar(88, p.id)).body, "0");
    EXPECT_EQ(m_game->send(online::updateUserName(p.id, "Zed", 44)).body, "0");
    ASSERT_TRUE(m_game->upload(p, "", 1, 3, 2000));
    const auto op = m_game->download(viewer, "", 1, 3);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->opUserName, "Zed");
    EXPECT_EQ(op->opCar, "88");
    EXPECT_EQ(op->opIcon, "44");

    struct Case {
        std::string name;
        std::string answer;
    };
    // Sent as they are here, past the game's own cleaning: "1" taken, "2" a
    // name the game would never send (the game tells the player why first).
    const Case cases[] = {
        {"zED", "1"},                                                        // taken, any case
        {"ZOË åNGSTRÖM", "1"},                                               // any case of any letter
        {"S\xE2\x84\xAAidlark", "2"},                                        // a Kelvin sign: normal form K
        {"Z\xD0\xB5" "d", "1"},                                              // a Cyrillic e is an e
        {"Zoe Angstrom", "0"},                                               // other letters are other names
        {"Skidlark", "1"},                                                   // the house players'
        {"SKIDLARK ACE", "1"},
        {"Sk\xC4\xB1" "dlark", "1"},                                          // ... with a dotless i
        {"Skid Lark", "0"},                                                  // another name
        {"Player" + std::to_string(100 + p.id.userId), "1"},                 // another's fallback
        {"PIayer" + std::to_string(100 + p.id.userId), "1"},                 // ... with a capital I
        {"Player" + std::to_string(100 + viewer.id.userId), "0"},            // one's own fallback
        {std::string(names::kMaxChars + 1, 'n'), "2"},                       // too long
        {"  skidlark ace", "2"},                                             // untrimmed
        {"Zed\xE2\x80\x8B", "2"},                                           // a zero-width space
        {"Zoe\xCC\x88", "2"},                                                // decomposed
        {"Bob <splitter>", "2"},                                             // would break answers
        {"", "0"},                                                           // empty: the fallback
    };
    for (const auto& c : cases) {
        const std::string body = "userid=" + std::to_string(viewer.id.userId) + "&game=User&username=" + c.name +
                                 "&icon=2&key=" + viewer.id.key;
        EXPECT_EQ(m_game->send({"updateusername.php", body}).body, c.answer) << c.name;
    }
    const auto page = m_game->board(viewer, "", 1, 3);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rows.front().name, "Zed");
}

TEST_P(RaceServer, TallyUpdatesStayOnTheirPageOnPostgres) {
    const std::string& target = m_db->target();
    if (target.starts_with("sqlite:")) {
        GTEST_SKIP() << "SQLite updates rows where they are";
    }
    std::string error;
    auto pool = server::openPostgres(target, 1, error);
    ASSERT_TRUE(pool) << error;
    auto c = pool->acquire();
    // The statistics of the running transaction count its heap-only updates exactly.
    ASSERT_TRUE(c->begin(true));
    ASSERT_TRUE(c->script("UPDATE board_times SET n = n + 1 WHERE pool = 0 AND world = 2 AND track = 3 "
                          "AND time_cs BETWEEN 3000 AND 3399"));
    server::SqlRows rows;
    ASSERT_EQ(c->query("SELECT n_tup_upd, n_tup_hot_upd FROM pg_stat_xact_user_tables "
                       "WHERE relid = 'board_times'::regclass",
                       {}, &rows),
              server::SqlStatus::Ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.number(0, 0), 400);
    EXPECT_EQ(rows.number(0, 1), 400) << "every tally update heap-only, with no new index entry";
    c->rollback();
}

TEST_P(RaceServer, OlderDatabasesGetNameKeysThatFoldEveryLetter) {
    // Before schema version 2 only A..Z folded. Make two such players by hand,
    // one whose new key is already another player's.
    const auto elan = newPlayer("ÉLAN");
    const auto elanLower = newPlayer("Élan2");
    const auto ore = newPlayer("ØRE");
    {
        auto pool = stopAndOpenDatabase();
        ASSERT_TRUE(pool);
        auto c = pool->acquire();
        ASSERT_TRUE(c->script("UPDATE players SET name_key = 'Élan' WHERE name = 'ÉLAN';"
                              "UPDATE players SET name = 'élan', name_key = 'élan' WHERE name = 'Élan2';"
                              "UPDATE players SET name_key = 'Øre' WHERE name = 'ØRE';"
                              "UPDATE meta SET value = '1' WHERE name = 'schema_version';"));
    }
    start();
    const auto newcomer = newPlayer();
    struct Case {
        const char* name;
        const char* answer;
    };
    const Case cases[] = {
        {"øre", "1"},   // refolded: taken in any case now
        {"Élan", "1"},  // the lower-case player's key
        {"ÉLAN", "1"},  // the old key kept, so still taken as written
        {"Ore", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_game->send(online::updateUserName(newcomer.id, c.name, 2)).body, c.answer) << c.name;
    }
    // Nobody lost a name: each still renames itself to its own name.
    EXPECT_EQ(m_game->send(online::updateUserName(elan.id, "ÉLAN", 2)).body, "0");
    EXPECT_EQ(m_game->send(online::updateUserName(elanLower.id, "élan", 2)).body, "0");
    EXPECT_EQ(m_game->send(online::updateUserName(ore.id, "Øre", 2)).body, "0");
}

TEST_P(RaceServer, OlderDatabasesGetNameKeysThatFoldLookAlikes) {
    // Before schema version 5 keys folded letter case only: names in
    // Cyrillic letters that look Latin were names of their own.
    const auto bob = newPlayer("Bob");
    const auto bobPoser = newPlayer("Dana");
    ASSERT_EQ(newPlayer("Cleo").name, "Cleo");
    auto pool = stopAndOpenDatabase();
    ASSERT_TRUE(pool);
    {
        auto c = pool->acquire();
        // As the older server stored them: keys of the lower-cased name.
        ASSERT_TRUE(c->script(
            "UPDATE players SET name = 'B\xD0\xBE" "b', name_key = 'b\xD0\xBE" "b' WHERE name = 'Dana';"
            "UPDATE players SET name = '\xD0\x90nn', name_key = '\xD0\xB0nn' WHERE name = 'Cleo';"
            "UPDATE meta SET value = '4' WHERE name = 'schema_version';"));
    }
    start();
    const auto newcomer = newPlayer();
    for (const char* name : {"Ann", "ANN", "\xD0\x90nn", "Bob", "B\xD0\xBE" "b"}) {
        EXPECT_EQ(m_game->send(online::updateUserName(newcomer.id, name, 2)).body, "1") << name;
    }
    // Bob, the earlier, holds the new key; the later look-alike kept its old key, and its name.
    EXPECT_EQ(m_game->send(online::updateUserName(bob.id, "BOB", 2)).body, "0");
    auto c = pool->acquire();
    server::SqlRows rows;
    const server::SqlParam id[] = {bobPoser.id.userId};
    ASSERT_EQ(c->query("SELECT name, name_key FROM players WHERE id = $1", id, &rows), server::SqlStatus::Ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(0, 0), "B\xD0\xBE" "b");
    EXPECT_EQ(rows.at(0, 1), "b\xD0\xBE" "b");
}

TEST_P(RaceServer, WritesNeedTheRightKey) {
    const auto owner = newPlayer("Owner");
    const auto other = newPlayer("Other");
    ASSERT_TRUE(m_game->upload(owner, "", 1, 4, 3000));

    online::Player forged{owner.id.userId, other.id.key};
    const std::string run = makeRunText(2000);
    const auto create = m_game->send(online::create("", base64(run), "20.00", 1, 4, forged, 9));
    EXPECT_EQ(create.status, 403);
    EXPECT_EQ(m_game->send(online::updateCar(5, forged)).status, 403);
    EXPECT_EQ(m_game->send(online::updateUserName(forged, "Hijack", 1)).body, "2");
    online::Player keyless{owner.id.userId, ""};
    EXPECT_EQ(m_game->send(online::create("", base64(run), "20.00", 1, 4, keyless, 9)).status, 403);

    const auto op = m_game->download(other, "", 1, 4);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->opUserName, "Owner");
    EXPECT_EQ(op->opTime, "30.00");
    EXPECT_EQ(op->opCar, "7");
    const auto wins = online::parseLeaderboardPage(m_game->send(online::getWins(other.id)).body);
    ASSERT_TRUE(wins);
    EXPECT_EQ(wins->total, 0);
}

TEST_P(RaceServer, WinsTableFromUploadsAndFetches) {
    const auto a = newPlayer("Winner");
    const auto b = newPlayer("Second");
    const auto c = newPlayer("Nobody");
    // Each opponent handed out is a race that could have been won.
    for (int race = 0; race < 12; ++race) {
        ASSERT_TRUE(m_game->download(a, "", 1, 1 + race % 9));
    }
    for (int race = 0; race < 5; ++race) {
        ASSERT_TRUE(m_game->download(b, "x", 2, 1));
    }
    ASSERT_TRUE(m_game->upload(a, "", 1, 1, 3000, 12));
    EXPECT_TRUE(online::parseOpponentRecord(
        m_game->send(online::downloadAfterRegistration("x", 1, 1, b.id, 5)).body));
    // Without the key the count is not taken.
    online::Player noKey{c.id.userId, ""};
    m_game->send(online::downloadAfterRegistration("", 1, 1, noKey, 999));

    const auto page = online::parseLeaderboardPage(m_game->send(online::getWins(b.id)).body);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 2);
    ASSERT_EQ(page->rows.size(), 2u);
    EXPECT_EQ(page->rows[0].name, "Winner");
    EXPECT_EQ(page->rows[0].value, "12");
    EXPECT_EQ(page->rows[1].userId, b.id.userId);
    EXPECT_EQ(page->rows[1].rank, 2);
}

TEST_P(RaceServer, WinsGrowByNoMoreThanTheOpponentsHandedOutSinceTheLastReport) {
    const auto p = newPlayer("Counter");
    const auto winsOf = [&] {
        const auto page = online::parseLeaderboardPage(m_game->send(online::getWins(p.id)).body);
        return page && !page->rows.empty() ? page->rows.front().value : std::string("none");
    };
    const auto report = [&](long long wins) {
        return m_game->send(online::downloadFromLoader("", 1, 1, p.id, "Counter", "0", wins)).status;
    };
    // No opponent yet: a count out of nowhere is not taken, up to the most a request may carry.
    EXPECT_EQ(report(1'000'000'000), 200);
    EXPECT_EQ(winsOf(), "none");
    // That fetch handed out one opponent: one win at most.
    ASSERT_TRUE(m_game->upload(p, "", 1, 2, 3000, 1'000'000));
    EXPECT_EQ(winsOf(), "1");
    // The upload's answer is an opponent too, and three more fetches: four races.
    for (int race = 0; race < 3; ++race) {
        ASSERT_TRUE(m_game->download(p, "x", 1, 3));
    }
    EXPECT_EQ(report(1000), 200);
    EXPECT_EQ(winsOf(), "5");
    // An honest count within the races run is taken as it is; a smaller one changes nothing.
    EXPECT_EQ(report(6), 200);
    EXPECT_EQ(winsOf(), "6");
    EXPECT_EQ(report(2), 200);
    EXPECT_EQ(winsOf(), "6");
}

TEST_P(RaceServer, AnUploadToABoardWithNobodyElseIsAnsweredAsStored) {
    std::string why;
    auto empty = TestDatabase::make(GetParam(), why);
    ASSERT_TRUE(empty) << why;
    TempFolder noSeeds;
    std::string error;
    auto running = startServer(testConfig(empty->target(), noSeeds.path()), error);
    ASSERT_TRUE(running) << error;
    Game game(*running->client);
    const auto p = game.registerPlayer("Pioneer");
    ASSERT_TRUE(p);
    const auto record = game.upload(*p, "", 3, 3, 4000);
    ASSERT_TRUE(record) << "the run is stored, so the upload succeeded";
    EXPECT_EQ(record->opId, std::to_string(p->id.userId));
    EXPECT_EQ(record->opTime, "40.00");
    EXPECT_EQ(record->myTime, "40.00");
    EXPECT_EQ(record->opRank, "1");
    EXPECT_EQ(record->run, makeRunText(4000, static_cast<int>(p->id.userId % 7)));
    const auto page = game.board(*p, "", 3, 3);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 1);
}

TEST_P(RaceServer, BasePathAndHealth) {
    m_server = {};
    auto config = testConfig(m_db->target(), m_seed.path());
    config.basePath = "/race/v1/";
    std::string error;
    auto running = startServer(config, error);
    ASSERT_TRUE(running) << error;
    Game game(*running->client, "/race/v1/");
    EXPECT_TRUE(game.registerPlayer("Based"));
    EXPECT_EQ(running->client->post("/insertuser.php", "game=User&carid=1&username=0&gpgsid=0&gpgsimg=1").status, 404);
    EXPECT_EQ(running->client->get("/healthz").body, "ok");
    const auto metrics = running->client->get("/metrics");
    EXPECT_EQ(metrics.status, 200);
    EXPECT_NE(metrics.body.find("skidlark_requests_total{script=\"insertuser.php\"} 1"), std::string::npos);
    EXPECT_NE(metrics.body.find("skidlark_runs 90"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Storage, RaceServer, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& param) {
                             return param.param == Backend::Sqlite ? std::string("Sqlite")
                                                                  : std::string("Postgres");
                         });

}  // namespace
