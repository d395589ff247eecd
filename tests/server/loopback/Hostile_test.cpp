// Hostile input against the real server: every refusal is clean, the server
// stays up and nothing is stored.

#include <gtest/gtest.h>

#include "engine/core/Split.h"
#include "names/PlayerName.h"
#include "tests/server/support/Game.h"
#include "tests/server/support/TestServer.h"

namespace {

using namespace testing_support;

// Drives a server, started afresh for each test, with bad field values, forged runs, oversized
// bodies and too many requests, once per storage backend. The fixture registers one player with a
// stored best of 30.00 and gives that player's id and key to the tests, so a bad request usually
// differs from a good one in a single place. Tests that must leave the data alone take a snapshot
// through the protocol before and after and compare the two. The rate limit test replaces the
// fixture's server with its own, since the limits are set at start.
const char* const kHostile[] = {
    "1' OR '1'='1", "1; DROP TABLE players;--", "0) UNION SELECT key_hash FROM players--",
    "\"<splitter>9", "%27%3B", "\\x00", "1e9", "-1", "$1", "?", "",
};

// Reads one value from the metrics text, or -1 if the name is not there. The leading newline ties
// the match to the start of a line and the trailing space keeps a longer name with the same
// beginning from matching; those two characters are the 2 added to the offset.
long long gauge(LoopbackClient& client, std::string_view name) {
    const auto body = client.get("/metrics").body;
    const auto at = body.find(std::string("\n") + std::string(name) + " ");
    return at == std::string::npos ? -1 : std::stoll(body.substr(at + name.size() + 2));
}

class Hostile : public ::testing::TestWithParam<Backend> {
protected:
    // The order is fixed: the server needs the database and seed folder, and the game needs the
    // server's client. A skip or a failed assertion here also keeps the test body from running.
    void SetUp() override {
        std::string why;
        m_db = TestDatabase::make(GetParam(), why);
        if (!m_db) {
            GTEST_SKIP() << why;
        }
        writeSeedFolder(m_seed.path(), 5000);
        auto config = testConfig(m_db->target(), m_seed.path());
        // 64 KiB, a small limit that OversizedAndMalformedRequests can pass with little data.
        config.http.maxBodyBytes = 64 * 1024;
        std::string error;
        auto running = startServer(config, error);
        ASSERT_TRUE(running) << error;
        m_server = std::move(*running);
        m_game = std::make_unique<Game>(*m_server.client);
        auto owner = m_game->registerPlayer("Owner");
        ASSERT_TRUE(owner);
        m_owner = *owner;
        // This 30.00 is the best time later tests compare with: a slower run must not replace it,
        // and a faster one that got through would show in the snapshot.
        ASSERT_TRUE(m_game->upload(m_owner, "", 1, 1, 3000));
    }

    /// What must not change, read through the protocol.
    std::string snapshot() {
        auto& c = *m_server.client;
        // The player count comes first, so a test that registers players can cut it off at the
        // first slash and compare the rest.
        return std::to_string(gauge(c, "skidlark_players")) + "/" + std::to_string(gauge(c, "skidlark_runs")) +
               "/" + m_game->send(online::getRaces2("", 1, 1, m_owner.id)).body + "/" +
               m_game->send(online::getWins(m_owner.id)).body;
    }

    void expectAlive() { EXPECT_EQ(m_server.client->get("/healthz").body, "ok"); }

    // Members are destroyed in reverse order: the game goes before the server whose client it was
    // built on, and the server before its seed folder and database.
    std::unique_ptr<TestDatabase> m_db;
    TempFolder m_seed;
    RunningServer m_server;
    std::unique_ptr<Game> m_game;
    GamePlayer m_owner;
};

// Takes valid requests apart at "&" and sends each one again with one field at a time replaced by
// each hostile text. The other fields stay valid, so the outcome hangs on the replaced field
// alone.
TEST_P(Hostile, MetacharactersInEveryFieldOfEveryScript) {
    const online::Player& me = m_owner.id;
    const std::string run = base64(makeRunText(3500));  // slower than the stored best
    const online::Request requests[] = {
        online::downloadFromLoader("", 1, 1, me, "Owner", "g1", 0),
        online::download2("", "2"),
        online::getRaces2("x", 1, 1, me),
        online::getWins(me),
        online::getPos(me, "x"),
        online::create("", run, "35.00", 1, 1, me, 0),
        online::updateCar(7, me),
        online::updateUserName(me, "Owner", 3),
        online::insertUser(3, "Someone", "g2", 2),
    };
    // Free texts may be taken as they are; every other field must be refused.
    const auto isText = [](const std::string& field) {
        return field == "username" || field == "gpgsid" || field == "image_filename" || field == "game";
    };
    // Reads may answer 200 to a changed field without failing the test, as they are judged only by
    // the snapshot at the end.
    const auto isRead = [](const std::string& script) {
        return script.find("download") != std::string::npos || script.rfind("get", 0) == 0 ||
               script.rfind("xget", 0) == 0;
    };
    const std::string before = snapshot();
    const long long playersBefore = gauge(*m_server.client, "skidlark_players");
    int registered = 0;
    for (const auto& request : requests) {
        const auto fields = eng::split(request.body, "&");
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const std::string name = fields[f].substr(0, fields[f].find('='));
            for (const char* hostile : kHostile) {
                std::string body;
                for (std::size_t k = 0; k < fields.size(); ++k) {
                    body += (k ? "&" : "") + (k == f ? name + "=" + hostile : fields[k]);
                }
                const auto reply = m_server.client->post("/" + request.script, body);
                const std::string where = request.script + " " + name + "=" + hostile;
                // Status 0 means no HTTP answer came back, so the test stops here rather than fail
                // on every request that follows.
                ASSERT_NE(reply.status, 0) << where;
                EXPECT_LT(reply.status, 500) << where;
                // A 200 alone does not mean the request was accepted: some scripts report a
                // refusal as a body of "1" or "2".
                const bool taken = reply.status == 200 && reply.body != "1" && reply.body != "2";
                if (taken && request.script == "insertuser.php") {
                    const auto r = online::parseRegistration(reply.body);
                    ASSERT_TRUE(r) << where;
                    const bool fallback = r->userName.rfind("Player", 0) == 0;
                    // "Someone" is taken after the first one: later ones fall back too. A
                    // registration keeps what the name rule makes of the name.
                    EXPECT_TRUE(fallback || r->userName == (name == "username" ? names::clean(hostile) : "Someone"))
                        << where;
                    // Counted so that the player total can be checked exactly at the end.
                    ++registered;
                } else if (taken && request.script == "updateusername.php") {
                    // Kept as the very text sent (or the fallback for an empty one), then undone.
                    EXPECT_TRUE(isText(name)) << where;
                    const auto row = m_game->board(m_owner, "", 1, 1)->rows.front().name;
                    const std::string sent = name == "username" ? hostile : "Owner";
                    EXPECT_TRUE(row == sent || (sent.empty() && row.rfind("Player", 0) == 0)) << where << " -> " << row;
                    // Puts the name back, so that the next hostile value and the final snapshot
                    // start from the same state.
                    ASSERT_EQ(m_game->send(online::updateUserName(me, "Owner", 3)).body, "0");
                } else if (taken && !isRead(request.script)) {
                    EXPECT_TRUE(isText(name)) << where;
                }
            }
        }
    }
    expectAlive();
    EXPECT_EQ(gauge(*m_server.client, "skidlark_players"), playersBefore + registered);
    const std::string after = snapshot();
    // Leaves out the player count, which rose with the registrations; runs, races and wins must
    // match exactly.
    EXPECT_EQ(after.substr(after.find('/')), before.substr(before.find('/')));
    const auto op = m_game->download(m_owner, "", 1, 1);
    ASSERT_TRUE(op);
    // An upload with a hostile file name may be accepted, but its 35.00 is slower than the stored
    // 30.00 and must not replace it.
    EXPECT_EQ(op->myTime, "30.00");
}

TEST_P(Hostile, BadNumbersAreRefused) {
    // Only plain decimals without sign, leading zero, space or fraction may pass. "0" is well
    // formed but still refused, and the twenty nines do not fit in 64 bits.
    const char* const bad[] = {"0", "01", "-1", "+1", "1.0", "1e1", " 1", "99999999999999999999", "0x1", ""};
    const std::string before = snapshot();
    for (const char* n : bad) {
        for (const std::string& body :
             {"world=" + std::string(n) + "&track=1&userid=2", "world=1&track=" + std::string(n) + "&userid=2",
              "world=1&track=1&userid=" + std::string(n)}) {
            EXPECT_EQ(m_server.client->post("/download.php", body).status, 400) << body;
        }
        // Carries the owner's real id and key, so the car number is the only thing left to refuse.
        const std::string car = "carid=" + std::string(n) + "&userid=" + std::to_string(m_owner.id.userId) +
                                "&key=" + m_owner.id.key;
        EXPECT_EQ(m_server.client->post("/updatecar.php", car).status, 400) << car;
    }
    // One past the last world and one past the last track.
    EXPECT_EQ(m_server.client->post("/download.php", "world=6&track=1&userid=2").status, 400);
    EXPECT_EQ(m_server.client->post("/download.php", "world=1&track=10&userid=2").status, 400);
    // Here a bad icon is answered with the body "2", not with the status 400 that a bad car number
    // gets.
    for (const char* icon : {"0", "45", "x"}) {
        const auto reply = m_game->send(
            {"updateusername.php", "userid=" + std::to_string(m_owner.id.userId) + "&game=User&username=Z&icon=" +
                                       icon + "&key=" + m_owner.id.key});
        EXPECT_EQ(reply.body, "2") << icon;
    }
    EXPECT_EQ(m_game->send({"insertuser.php", "game=User&carid=103&username=0&gpgsid=0&gpgsimg=1"}).status, 400);
    EXPECT_EQ(snapshot(), before);
    expectAlive();
}

TEST_P(Hostile, MalformedAndForgedRunsStoreNothing) {
    // At 25.00 this run beats the owner's 30.00, so any variant that was stored would change the
    // snapshot.
    const std::string genuine = makeRunText(2500);
    std::string teleport = genuine;
    // Overwrites the run's first number, up to the first comma, and leaves the rest as it was.
    teleport.replace(0, teleport.find(','), "1400");
    struct Case {
        const char* what;
        std::string imageFile;
        std::string timer;
    };
    // Each case spoils either the run or the timer. "15.00", for example, is a valid time that
    // does not match the 25.00 run sent with it.
    const Case cases[] = {
        {"not base64", "!!notbase64!!", "25.00"},
        {"base64 of garbage", base64("\x01\x02garbage"), "25.00"},
        {"base64 with spaces for plus", base64(genuine).replace(4, 1, " "), "25.00"},
        {"claims a faster time", base64(genuine), "15.00"},
        {"a teleport", base64(teleport), "25.00"},
        {"time past the limit", base64(genuine), "60.01"},
        {"time not a time", base64(genuine), "25"},
        {"an empty run", "", "25.00"},
    };
    const std::string before = snapshot();
    for (const auto& c : cases) {
        const auto reply = m_game->send(online::create("", c.imageFile, c.timer, 1, 1, m_owner.id, 50));
        // Both statuses count as a refusal, but the body must be "error" in either case.
        EXPECT_TRUE(reply.status == 400 || reply.status == 422) << c.what << " " << reply.status;
        EXPECT_EQ(reply.body, "error") << c.what;
    }
    EXPECT_EQ(snapshot(), before);
    // The file name the game sends is carried, never used as a path.
    const auto reply = m_game->send({"create.php", "image_file=" + base64(genuine) +
                                                       "&image_filename=../../etc/passwd&timer=25.00&world=1&level=1"
                                                       "&userid=" + std::to_string(m_owner.id.userId) +
                                                       "&wins=0&key=" + m_owner.id.key});
    // The same run with its true timer is accepted, which shows that the refusals above came from
    // what was changed in each case.
    EXPECT_EQ(reply.status, 200);
    expectAlive();
}

TEST_P(Hostile, OversizedAndMalformedRequests) {
    auto& client = *m_server.client;
    // Refused on the declared length, before the body is read.
    auto reply = client.raw("POST /create.php HTTP/1.1\r\nHost: x\r\nContent-Length: 50000000\r\n\r\n");
    EXPECT_EQ(reply.status, 413);
    // No length given: cut off at the limit.
    std::string chunked = "POST /create.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each chunk is 0x1000, or 4096, bytes. Sixteen reach the limit of 65536 exactly, and forty
    // come to 163840.
    for (int i = 0; i < 40; ++i) {
        chunked += "1000\r\n" + std::string(0x1000, 'a') + "\r\n";
    }
    // The closing chunk makes the request complete, so its size is the only reason to refuse it.
    chunked += "0\r\n\r\n";
    EXPECT_EQ(client.raw(chunked).status, 413);
    EXPECT_EQ(client.post("/create.php", std::string(64 * 1024 + 1, 'a')).status, 413);

    struct Case {
        std::string path;
        std::string body;
        int status;
    };
    // The first body is built with an explicit length of 5, because it begins with a zero byte and
    // would otherwise come out empty.
    const Case cases[] = {
        {"/download.php", std::string("\x00\xff\x01=\x02", 5), 400},
        {"/download.php", "world", 400},
        {"/download.php", "world=1&world=2&track=1&userid=2", 400},
        {"/xinsertuser.php", "game=User", 404},
        {"/xgetwins.php", "userid=2", 404},
        {"/../etc/passwd", "", 404},
        {"/insertuser.php?carid=1", "", 400},  // the query string is no body
        {"/updateusername.php", "garbage", 400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(client.post(c.path, c.body).status, c.status) << c.path << " " << c.body;
    }
    // The path exists, so the wrong method gives 405 and not 404.
    EXPECT_EQ(client.get("/download.php").status, 405);
    expectAlive();
}

TEST_P(Hostile, RateLimitsPerAddress) {
    // Lets go of the fixture's server before a second one is started on the same database. m_game
    // was built on the old client, so this test makes its own Game.
    m_server = {};
    auto config = testConfig(m_db->target(), m_seed.path());
    config.ratePerSecond = 1;
    config.rateBurst = 5;
    config.registrationsPerMinute = 1;
    config.registrationBurst = 2;
    std::string error;
    auto running = startServer(config, error);
    ASSERT_TRUE(running) << error;
    Game game(*running->client);
    EXPECT_TRUE(game.registerPlayer());
    EXPECT_TRUE(game.registerPlayer());
    // The burst of 2 is used up, and at one registration per minute no new one is due yet.
    EXPECT_EQ(game.send(online::insertUser(1, "", "", 1)).status, 429);  // registrations: 2 at once
    int limited = 0;
    for (int i = 0; i < 6; ++i) {
        limited += running->client->post("/getwins.php", "userid=2").status == 429 ? 1 : 0;
    }
    // Counting one request for each registration above, two of the burst of 5 are left, so four of
    // these six would be refused. Asking for three leaves room for one request regained at 1 per
    // second.
    EXPECT_GE(limited, 3);
    EXPECT_EQ(running->client->get("/healthz").status, 429);  // everything from the address counts
}

// Runs every test above once per backend, with the backend's name at the end of the test name. A
// backend whose database cannot be made is skipped with the reason.
INSTANTIATE_TEST_SUITE_P(Storage, Hostile, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& param) {
                             return param.param == Backend::Sqlite ? std::string("Sqlite") : std::string("Postgres");
                         });

}  // namespace
