// The game's request sender: scripted answers for the error flag, then the
// real race server on loopback through libcurl, its answers parsed and
// stored as the game does.

#include "online/RaceClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/Base64.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/store/Store.h"
#include "online/Answers.h"
#include "online/OpponentStore.h"
#include "server/HouseRuns.h"
#include "tests/server/support/TestServer.h"

namespace {

using namespace online;

/// What one handler call brought.
struct Outcome {
    // Counted rather than flagged, so that a handler run twice is caught as well as one that did
    // not run.
    int calls = 0;
    bool failed = false;
    std::string answer;
};

TEST(RaceClient, PostsTheBodyAndHandsOverFlagAndText) {
    struct Case {
        const char* what;
        bool completes;
        int status;
        std::string body;
        bool failed;
    };
    // A status such as 403 or 500 sets the flag, yet the answer's text is still handed over.
    // Without a connection the text is empty.
    const Case cases[] = {
        {"an answer", true, 200, "12<splitter>Ann", false},
        {"a server error did nothing", true, 500, "error", true},
        {"a refusal did nothing", true, 403, "error", true},
        {"too many requests", true, 429, "error", true},
        {"no connection", false, 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto transport = std::make_unique<eng::FakeHttpTransport>();
        // Taken before the move below. Moving the unique_ptr leaves the transport itself in place,
        // so the reference stays good while http lives.
        eng::FakeHttpTransport& fake = *transport;
        eng::Http http(std::move(transport));
        RaceClient client(http, "http://race.test/v1/");
        const std::string url = "http://race.test/v1/xdownload.php";
        if (c.completes) {
            fake.answer(url, c.body, c.status);
        } else {
            fake.fail(url);
        }
        Outcome got;
        client.send({"xdownload.php", "world=1&track=2&userid=5&key=k"}, [&](bool failed, const std::string& answer) {
            ++got.calls;
            got.failed = failed;
            got.answer = answer;
        });
        EXPECT_EQ(got.calls, 0);  // answers come from the frame loop's poll
        http.poll();
        EXPECT_EQ(got.calls, 1);
        EXPECT_EQ(got.failed, c.failed);
        EXPECT_EQ(got.answer, c.body);
        const auto* sent = fake.lastSentTo(url);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->request.method, eng::HttpMethod::Post);
        EXPECT_EQ(sent->request.body, "world=1&track=2&userid=5&key=k");  // as built, nothing escaped
    }
}

// Runs the race server in this process on a SQLite test database and talks to it over real
// sockets. The game's own files and record live in a folder of their own, so a test can follow an
// answer from the server into what the game stores.
class RaceClientLoopback : public ::testing::Test {
protected:
    // In hundredths of a second, so it appears in answers as "55.00".
    static constexpr int kHouseTime = 5500;

    void SetUp() override {
        std::string why;
        m_db = testing_support::TestDatabase::make(testing_support::Backend::Sqlite, why);
        ASSERT_TRUE(m_db) << why;
        // The seed folder is filled before the server starts, because the server's configuration
        // points at it.
        testing_support::writeSeedFolder(m_seed.path(), kHouseTime);
        std::string error;
        auto running = testing_support::startServer(testing_support::testConfig(m_db->target(), m_seed.path()), error);
        ASSERT_TRUE(running) << error;
        m_server = std::move(*running);
        // Here requests go through libcurl, unlike the scripted transport above.
        m_http = std::make_unique<eng::Http>(eng::makeCurlTransport());
        m_files = eng::Files::create({m_seed.path() + "/game"});
        ASSERT_TRUE(m_files);
        m_store = eng::Store::create({m_seed.path() + "/game/record.db"});
        ASSERT_TRUE(m_store);
        m_record = m_store->open("scores");
        ASSERT_NE(m_record, nullptr);
    }

    /// Sends through the client and polls the way the frame loop does, for at most 10 s.
    Outcome send(const std::string& baseUrl, const Request& request) {
        RaceClient client(*m_http, baseUrl);
        Outcome got;
        // The handler fills a local, so the loop below has to wait for it before this function
        // returns.
        client.send(request, [&got](bool failed, const std::string& answer) {
            ++got.calls;
            got.failed = failed;
            got.answer = answer;
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // When the time runs out, calls is still 0 and failed is still false, so a test that has
        // to tell a timeout from an answer checks calls as well.
        while (got.calls == 0 && std::chrono::steady_clock::now() < until) {
            m_http->poll();
            // A short sleep between polls keeps the loop from taking a whole core and gives the
            // server's threads time to run.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    }
    Outcome send(const Request& request) { return send(baseUrl(), request); }
    // The port is asked of the running server, so this needs m_server.app to be set.
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_server.app->port()) + "/"; }

    // Members are destroyed in reverse order: the store and the HTTP client go first, then the
    // server, and last the folder and database the server was started on. Keep this order when
    // adding members.
    std::unique_ptr<testing_support::TestDatabase> m_db;
    testing_support::TempFolder m_seed;
    testing_support::RunningServer m_server;
    std::unique_ptr<eng::Http> m_http;
    std::optional<eng::Files> m_files;
    std::unique_ptr<eng::Store> m_store;
    // Owned by m_store and valid only as long as it is.
    eng::Box* m_record = nullptr;
};

TEST_F(RaceClientLoopback, RegisterFetchStoreAndUpload) {
    const Outcome reg = send(insertUser(7, "Loop Ann", "0", 3));
    ASSERT_EQ(reg.calls, 1);
    ASSERT_FALSE(reg.failed);
    const auto registration = parseRegistration(reg.answer);
    ASSERT_TRUE(registration) << reg.answer;
    // The later requests use the id and key the server has just given out, not fixed ones.
    const Player player{registration->userId, registration->key};

    const Outcome fetched = send(downloadAfterRegistration("x", 2, 4, player, 0));
    ASSERT_FALSE(fetched.failed);
    const auto opponent = parseOpponentRecord(fetched.answer);
    ASSERT_TRUE(opponent) << fetched.answer;
    ASSERT_TRUE(storeOpponentRecord(*opponent, *m_record, *m_files));
    EXPECT_EQ(m_record->getText("OpUserName"), "Skidlark Rookie");
    EXPECT_EQ(m_record->getText("OpTime"), "55.00");
    // The icon registered above comes back in the opponent record and is stored as my own.
    EXPECT_EQ(m_record->getText("myURI"), "3");
    // "race.txt" holds the house run the server shipped for that board.
    const auto house = eng::readFile(m_seed.path() + "/" + server::houseRunFileName({1, 2, 4}, 1));
    ASSERT_TRUE(house);
    // The house run's file has a first line that is not part of the run, so the comparison starts
    // after the first line break.
    EXPECT_EQ(m_files->read("race.txt", eng::Dir::Documents).value, house->substr(house->find('\n') + 1));

    // Every answer cut short at a field boundary counts as no answer.
    for (std::size_t at = fetched.answer.find("<splitter>"); at != std::string::npos;
         at = fetched.answer.find("<splitter>", at + 1)) {
        // Eleven fields have ten splitters between them, so the cuts leave one to ten fields, each
        // time too few for a record.
        EXPECT_FALSE(parseOpponentRecord(fetched.answer.substr(0, at))) << at;
    }

    // A new best goes up as the game encodes "data.txt" and brings back the next record.
    const std::string run = testing_support::makeRunText(4000, 2);
    // The run lasts 4000 hundredths, matching the "40.00" sent with it. That beats the house run's
    // 55.00 on the same world and track, which is why my rank is 1 and the opponent's is 2 below.
    const Outcome uploaded = send(create("x", eng::base64Encode(run), "40.00", 2, 4, player, 3));
    ASSERT_FALSE(uploaded.failed);
    const auto next = parseOpponentRecord(uploaded.answer);
    ASSERT_TRUE(next) << uploaded.answer;
    EXPECT_EQ(next->myTime, "40.00");
    EXPECT_EQ(next->myRank, "1");
    EXPECT_EQ(next->opRank, "2");
}

TEST_F(RaceClientLoopback, NoServerGivesTheErrorFlag) {
    // Read while the server still runs, since its port cannot be asked for afterwards.
    const std::string gone = baseUrl();
    m_server = {};  // stopped: nothing listens on its port any more
    const Outcome got = send(gone, downloadForTrack("", 1, 1, Player{5, "k"}));
    // A refused connection also reaches the handler, exactly once, so a caller waiting for an
    // answer is not left hanging.
    ASSERT_EQ(got.calls, 1);
    EXPECT_TRUE(got.failed);
}

}  // namespace
