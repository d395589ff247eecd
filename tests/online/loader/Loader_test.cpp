/*
 * Plays the real game against a race server started on the loopback address, and checks what the
 * loader scene sends, stores and opens next. Each test builds a game with makeGame, then in most
 * cases calls start and steps frames with runUntilLeft until another scene has settled. The
 * transport wrapped around the network writes the POST traffic into a log that the fixture owns,
 * so a test can compare request bodies and answer fields with the game's record and documents
 * folder. The data folder outlives the game, so a second makeGame in one test acts as a later
 * start on the same device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game/Game.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlTransport.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/store/Box.h"
#include "engine/testing/Driver.h"
#include "online/Answers.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "tests/server/support/Game.h"
#include "tests/server/support/TestServer.h"

namespace {

using testing_support::TempFolder;

/// The real network, with every race-server request and its answer kept for the test to read.
class RecordingTransport final : public eng::HttpTransport {
public:
    struct Exchange {
        eng::HttpRequest request;
        std::string answer;
    };
    // The log is held by reference and must outlive the transport. It must also be empty at this
    // point, because m_ids starts empty and the two are matched by index.
    explicit RecordingTransport(std::vector<Exchange>& log) : m_inner(eng::makeCurlTransport()), m_log(log) {}

    void start(eng::RequestId id, const eng::HttpRequest& request) override {
        if (request.method == eng::HttpMethod::Post) {  // the race server's; the advert lookups are GETs
            // The id and the log entry are added together, so m_ids[k] belongs to m_log[k]. poll
            // relies on this to find the entry for an answer.
            m_ids.push_back(id);
            m_log.push_back({request, {}});
        }
        m_inner->start(id, request);
    }
    void cancel(eng::RequestId id) override { m_inner->cancel(id); }
    void poll(std::vector<eng::TransportEvent>& events) override {
        // The caller's vector may already hold events, so the scan starts at the first one this
        // poll appended.
        const std::size_t first = events.size();
        m_inner->poll(events);
        for (std::size_t i = first; i < events.size(); ++i) {
            // Other kinds of event are passed on without being logged, so a request that got no
            // response keeps an empty answer.
            if (const auto* r = std::get_if<eng::HttpResponse>(&events[i])) {
                for (std::size_t k = 0; k < m_ids.size(); ++k) {
                    if (m_ids[k] == r->id) {
                        m_log[k].answer = r->body;
                    }
                }
            }
        }
    }

private:
    std::unique_ptr<eng::HttpTransport> m_inner;
    std::vector<Exchange>& m_log;
    std::vector<eng::RequestId> m_ids;
};

// Reads the bytes unchanged. A missing file gives an empty string, just as an empty file does, so
// a test for absence has to use exists instead.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string script(const eng::HttpRequest& r) { return r.url.substr(r.url.rfind('/') + 1); }

// Field n of an answer, counted from 0. Empty fields between two separators keep their place, and
// an answer without a separator is one field. An n past the end gives an empty string, which looks
// the same as an empty field.
std::string field(const std::string& answer, std::size_t n) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = answer.find(online::kFieldSeparator, from)) != std::string::npos;
         from = at + online::kFieldSeparator.size()) {
        parts.push_back(answer.substr(from, at - from));
    }
    // The text after the last separator is a field too, and the loop does not reach it.
    parts.push_back(answer.substr(from));
    return n < parts.size() ? parts[n] : std::string();
}

// The time of the seeded runs. It goes into both the seed folder and houseRun, so the expected
// race.txt follows from the same number.
constexpr int kHouseTime = 4321;

// One server, one database and one data folder per test, with one game at a time on top. Members
// are destroyed in reverse order, so the game and its transport go before the log, the server and
// the folders they use.
class Loader : public ::testing::Test {
protected:
    // The order matters: the server's configuration needs the database target and a filled seed
    // folder, and the port is read from the running server. A failed ASSERT here skips the test
    // body but not TearDown.
    void SetUp() override {
        std::string why;
        m_db = testing_support::TestDatabase::make(testing_support::Backend::Sqlite, why);
        ASSERT_NE(m_db, nullptr) << why;
        testing_support::writeSeedFolder(m_seed.path(), kHouseTime);
        std::string error;
        auto running = testing_support::startServer(testing_support::testConfig(m_db->target(), m_seed.path()), error);
        ASSERT_TRUE(running) << error;
        m_server = std::move(*running);
        m_url = "http://127.0.0.1:" + std::to_string(m_server.app->port()) + "/";
    }
    void TearDown() override {
        // The game goes first, so that its transport is gone before the server stops. The check
        // below covers a SetUp that failed before there was a server.
        m_game.reset();
        if (m_server.app) {
            m_server.app->stop();
        }
    }

    /// A game on this test's data folder; `services` null for a desktop without game services.
    app::Game& makeGame(std::unique_ptr<eng::ScriptedGameServices> services = nullptr, std::string url = {}) {
        // The old game must be gone before the log is cleared, because its transport still refers
        // to that log. It also keeps two games from sharing the data folder.
        m_game.reset();
        m_exchanges.clear();
        // Taken before ownership moves into the options below. The pointer is good only as long as
        // the game that receives the services, and is null when none were given.
        m_services = services.get();
        app::GameOptions o;
        o.render = false;
        o.dataDir = m_data.path();
        o.serverUrl = url.empty() ? m_url : url;
        o.transport = std::make_unique<RecordingTransport>(m_exchanges);
        o.gameServices = std::move(services);
        m_game = std::make_unique<app::Game>(std::move(o));
        // Scenes other engineers' layers add: stand-ins where this build has none yet.
        for (const char* name : {"updatename", "menu", "game"}) {
            if (!m_game->runtime().scenes().isRegistered(name)) {
                m_game->runtime().scenes().registerScene(name, [] { return std::make_unique<eng::Scene>(); });
            }
        }
        return *m_game;
    }
    // The seed is fixed so that runs repeat. The tests still read the car, world and track from
    // the record instead of assuming what was drawn.
    void start() {
        app::StartUpSettings settings;
        settings.seed = 7;
        m_game->start(settings);
    }
    [[nodiscard]] std::string scene() const { return m_game->runtime().scenes().currentName(); }
    /// Runs frames, giving the server time to answer, until the loader has been left.
    bool runUntilLeft(const std::string& from = "loader") {
        // The limit is real time and not a number of frames, because the answers come over a
        // socket at their own pace. On a timeout the result is false, which the callers assert on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            m_game->driver().step();
            // A change of name is not enough: the transition must be over too, so that the caller
            // finds the new scene settled.
            if (scene() != from && !m_game->runtime().scenes().inTransition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    // Belongs to the current game. makeGame destroys it, so values needed afterwards must be
    // copied first.
    eng::Box& record() { return m_game->record(); }
    std::filesystem::path docs() const { return std::filesystem::path(m_data.path()) / "documents"; }
    // The text expected in race.txt for the track in the record. World and track are joined into
    // one number, so world 2, track 3 gives 23.
    [[nodiscard]] std::string houseRun() const {
        const int w = static_cast<int>(m_game->record().getNumber("World").value_or(0));
        const int t = static_cast<int>(m_game->record().getNumber("Track").value_or(0));
        return testing_support::makeRunText(kHouseTime, w * 10 + t);
    }
    // The start shared by the fetch bodies, built from the record as it is at the time of the
    // call, so call it after registration has stored UserID. The numbers are cast to whole ones to
    // print as "3" and not "3.000000".
    [[nodiscard]] std::string expectedDownloadStart() const {
        return "world=" + std::to_string(static_cast<int>(m_game->record().getNumber("World").value_or(0))) +
               "&track=" + std::to_string(static_cast<int>(m_game->record().getNumber("Track").value_or(0))) +
               "&userid=" + std::to_string(static_cast<long long>(m_game->record().getNumber("UserID").value_or(0)));
    }

    TempFolder m_seed;
    TempFolder m_data;
    std::unique_ptr<testing_support::TestDatabase> m_db;
    testing_support::RunningServer m_server;
    std::string m_url;
    std::vector<RecordingTransport::Exchange> m_exchanges;
    std::unique_ptr<app::Game> m_game;
    eng::ScriptedGameServices* m_services = nullptr;
};

// Without game services the name and the services id both go out as 0. The server then supplies a
// name, and the loader leads to the scene for changing it instead of the menu.
TEST_F(Loader, FirstStartWithoutGameServicesRegistersUnderZeroThenAsksForAName) {
    makeGame();
    start();
    ASSERT_EQ(scene(), "loader");
    m_game->driver().back();  // does nothing here
    ASSERT_TRUE(runUntilLeft());
    EXPECT_EQ(scene(), "updatename");

    ASSERT_EQ(m_exchanges.size(), 2u);
    const auto& reg = m_exchanges[0];
    EXPECT_EQ(script(reg.request), "insertuser.php");
    const int car = static_cast<int>(record().getNumber("Car").value_or(0));
    // The icon drawn for the player (1..25) goes out with the registration
    // and comes back as the server's field 10, kept as the text received.
    const std::string icon = record().getText("myURI").value_or("");
    EXPECT_GE(std::stoi(icon), 1);
    EXPECT_LE(std::stoi(icon), 25);
    EXPECT_EQ(reg.request.body, "game=User&carid=" + std::to_string(car) + "&username=0&gpgsid=0&gpgsimg=" + icon);

    // The server's answer is what the record keeps: id as a number, its name, the key.
    ASSERT_TRUE(record().getNumber("UserID"));
    EXPECT_EQ(std::to_string(static_cast<long long>(*record().getNumber("UserID"))), field(reg.answer, 0));
    EXPECT_EQ(record().get("UserName"), eng::Value(field(reg.answer, 1)));
    EXPECT_NE(field(reg.answer, 1), "0");
    EXPECT_EQ(record().get("UserKey"), eng::Value(field(reg.answer, 2)));

    // A new player races in the no-nitro pool; the key closes the body.
    const auto& fetch = m_exchanges[1];
    EXPECT_EQ(script(fetch.request), "xdownload.php");
    // This first fetch carries no username, gpgsid or gpgsimg, unlike the fetch of a player who
    // was registered before the start.
    EXPECT_EQ(fetch.request.body, expectedDownloadStart() + "&wins=0&key=" + field(reg.answer, 2));
    EXPECT_EQ(record().get("OpID"), eng::Value(field(fetch.answer, 0)));
    EXPECT_EQ(record().get("OpTime"), eng::Value(field(fetch.answer, 3)));
    EXPECT_EQ(record().get("MyTime"), eng::Value(field(fetch.answer, 4)));
    EXPECT_EQ(record().get("OpURI"), eng::Value(field(fetch.answer, 8)));
    EXPECT_EQ(readFile(docs() / "race.txt"), houseRun());
    EXPECT_FALSE(std::filesystem::exists(docs() / "op.png"));
}

// The apostrophe, slash and question mark are dropped, so "Ann's/Car?" is sent as "AnnsCar". With
// a name from the game services there is nothing to ask, and the menu follows directly.
TEST_F(Loader, FirstStartSignedInRegistersUnderTheCleanedNameAndOpensTheMenu) {
    auto services = std::make_unique<eng::ScriptedGameServices>();
    services->script.localPlayer = eng::ServicesPlayer{"g-ann.1", "Ann's/Car?"};
    services->script.pictures["g-ann.1"] = "me-picture";
    makeGame(std::move(services));
    start();
    ASSERT_TRUE(runUntilLeft());
    EXPECT_EQ(scene(), "menu");

    ASSERT_EQ(m_exchanges.size(), 2u);
    EXPECT_NE(m_exchanges[0].request.body.find("&username=AnnsCar&gpgsid=g-ann.1&"), std::string::npos)
        << m_exchanges[0].request.body;
    EXPECT_EQ(record().get("UserName"), eng::Value(field(m_exchanges[0].answer, 1)));
    EXPECT_EQ(readFile(docs() / "me.png"), "me-picture");
    const auto& calls = m_services->calls();
    EXPECT_EQ(calls.front(), "init");
    EXPECT_EQ(calls[1], "signIn user");
}

TEST_F(Loader, RegisteredPlayerFetchesWithNameAndIdAndStaysRegistered) {
    makeGame();
    start();
    ASSERT_TRUE(runUntilLeft());
    // Copies, because the next makeGame destroys the record they come from.
    const eng::Value id = *record().get("UserID");
    const std::string key = record().getText("UserKey").value_or("");
    const std::string name = record().getText("UserName").value_or("");

    makeGame();  // a later start on the same device
    start();
    ASSERT_EQ(scene(), "loader");
    ASSERT_TRUE(runUntilLeft());
    EXPECT_EQ(scene(), "menu");
    // makeGame emptied the log, so this single exchange belongs to the second start: a fetch and
    // no new registration.
    ASSERT_EQ(m_exchanges.size(), 1u);
    EXPECT_EQ(script(m_exchanges[0].request), "xdownload.php");
    EXPECT_EQ(m_exchanges[0].request.body,
              expectedDownloadStart() + "&username=" + name + "&gpgsid=0&gpgsimg=0&wins=0&key=" + key);
    EXPECT_EQ(record().get("UserID"), id);
    EXPECT_EQ(readFile(docs() / "race.txt"), houseRun());
}

TEST_F(Loader, OpponentWithAServicesIdBringsTheirPictureToTheMenu) {
    auto services = std::make_unique<eng::ScriptedGameServices>();
    services->script.localPlayer = eng::ServicesPlayer{"g-bea", "Bea"};
    services->script.players["g-ann"] = eng::ServicesPlayer{"g-ann", "Ann"};
    services->script.pictures["g-ann"] = "ann-picture";
    makeGame(std::move(services));
    start();
    // Meanwhile another player, known to the game services, set the best time on this track.
    const int world = static_cast<int>(record().getNumber("World").value_or(1));
    const int track = static_cast<int>(record().getNumber("Track").value_or(1));
    testing_support::Game other(*m_server.client);
    const auto reply = other.send(online::insertUser(7, "Ann", "g-ann", 3));
    const auto ann = online::parseRegistration(reply.body);
    ASSERT_TRUE(ann) << reply.body;
    // 4321 - 500 = 3821 beats the seeded run on this track, and "x" is the pool a new player races
    // in, so Ann becomes the opponent.
    ASSERT_TRUE(other.upload({{ann->userId, ann->key}, ann->userName}, "x", world, track, kHouseTime - 500));
    // An old picture is put in place to show that it gets replaced. The temporary stream closes at
    // the end of the statement, so the file is complete before the game goes on.
    std::ofstream(docs() / "op.png") << "someone-before";

    ASSERT_TRUE(runUntilLeft());
    EXPECT_EQ(scene(), "menu");
    EXPECT_EQ(record().get("OpUserName"), eng::Value("Ann"));
    EXPECT_EQ(record().get("OpGPGSID"), eng::Value("g-ann"));
    EXPECT_EQ(readFile(docs() / "op.png"), "ann-picture");
    const auto calls = m_services->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "loadPlayer g-ann"), calls.end());
    EXPECT_NE(m_game->driver().image("op.png"), nullptr);  // the menu shows it, signed in
}

TEST_F(Loader, ModeChosenAtStartDecidesThePoolAndTheInstructions) {
    makeGame();
    start();
    ASSERT_TRUE(runUntilLeft());
    // A registered player whose choice is still due sees the mode screen first.
    record().set("GoGameMode", true);
    // Saved because the next game reads the record from disk; a value set only in memory would go
    // with the old game.
    ASSERT_TRUE(record().save());
    makeGame();
    start();
    ASSERT_EQ(scene(), "gamemode");
    m_game->driver().tap(*m_game->driver().image("images/butmode1.png"));
    ASSERT_EQ(scene(), "loader");
    EXPECT_NE(m_game->driver().image("images/instructions2.png"), nullptr);
    EXPECT_EQ(m_game->driver().image("images/xinstructions2.png"), nullptr);
    ASSERT_TRUE(runUntilLeft());
    EXPECT_EQ(scene(), "menu");
    ASSERT_EQ(m_exchanges.size(), 1u);
    // The same fetch without the leading x: the chosen mode selects the other pool, just as it
    // selects instructions2 over xinstructions2.
    EXPECT_EQ(script(m_exchanges[0].request), "download.php");
}

// Numbers in the record that are no whole numbers in range (a damaged or
// hand-edited record) count as absent: never cast into nonsense ids or tracks.
TEST_F(Loader, RecordNumbersOutOfRangeOrNotWholeCountAsAbsent) {
    makeGame();
    start();
    ASSERT_TRUE(runUntilLeft());
    const eng::Value id = *record().get("UserID");
    // A whole number, but far outside what an int or long long can hold, so casting it would be
    // undefined behaviour. The request must carry 0 instead.
    record().set("Wins", -1e300);
    ASSERT_TRUE(record().save());
    makeGame();
    start();
    ASSERT_TRUE(runUntilLeft());
    ASSERT_EQ(m_exchanges.size(), 1u);
    EXPECT_NE(m_exchanges[0].request.body.find("&wins=0&"), std::string::npos) << m_exchanges[0].request.body;

    // An id that is no whole number is no registration: the player registers anew.
    record().set("UserID", std::nan(""));
    ASSERT_TRUE(record().save());
    makeGame();
    start();
    ASSERT_TRUE(runUntilLeft());
    ASSERT_FALSE(m_exchanges.empty());
    EXPECT_EQ(script(m_exchanges[0].request), "insertuser.php");
    EXPECT_NE(*record().get("UserID"), id);
}

TEST_F(Loader, FailedOrUnreadableAnswerLeadsToTheNetworkErrorSceneAndContinueRetries) {
    struct Case {
        const char* what;
        std::string url;
    };
    // The first case gets no connection at all. The second reaches the running server under a path
    // that gives no registration, so an answer arrives but cannot be used.
    const Case cases[] = {
        {"no server there", "http://127.0.0.1:9/"},
        {"an answer that is no registration", m_url + "no/such/folder/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeGame(nullptr, c.url);
        start();
        ASSERT_TRUE(runUntilLeft());
        EXPECT_EQ(scene(), "neterror");
        // The failure must not leave a half-made registration behind: with the id still 0, the
        // retry registers from the start.
        EXPECT_EQ(record().get("UserID"), eng::Value(0));
        EXPECT_EQ(record().get("errorscene"), eng::Value("loader"));

        // The server is back: Continue starts the loader over, which registers.
        m_game->app().serverUrl = m_url;
        m_game->driver().tap(*m_game->driver().image("images/butcontinue.png"));
        ASSERT_TRUE(m_game->driver().stepUntil([&] { return scene() == "loader"; }, 5));
        ASSERT_TRUE(runUntilLeft());
        EXPECT_EQ(scene(), "updatename");
        EXPECT_GT(record().getNumber("UserID").value_or(0), 0);
        // Makes the next case a first start again. With the saved UserID left in place, the loader
        // would fetch a run instead of registering. The folder itself is removed too, so it is
        // created anew.
        std::filesystem::remove_all(m_data.path());
        std::filesystem::create_directories(m_data.path());
    }
}

TEST_F(Loader, NewTrackPictureShowsOnlyOnThePassAfterTheFlagWasSet) {
    makeGame();
    start();
    auto* picture = m_game->driver().findByImage("images/loading2.png").at(0);
    EXPECT_FALSE(picture->isShown());

    record().set("LoaderImg", true);  // as a race on a new day leaves it
    m_game->runtime().scenes().gotoScene("loader", eng::SceneEffect::None);
    m_game->runtime().scenes().applyPending();
    // Looked up again because the scene was entered anew, and the earlier pointer belongs to the
    // previous pass.
    picture = m_game->driver().findByImage("images/loading2.png").at(0);
    EXPECT_TRUE(picture->isShown());
    // The picture starts small and transparent, and after 720 ms has reached full size and
    // opacity. The pass that shows it also clears the flag.
    EXPECT_FLOAT_EQ(picture->xScale, 0.1f);
    EXPECT_FLOAT_EQ(picture->alpha, 0.0f);
    m_game->driver().stepMs(720);
    EXPECT_FLOAT_EQ(picture->xScale, 1.0f);
    EXPECT_FLOAT_EQ(picture->alpha, 1.0f);
    EXPECT_EQ(record().get("LoaderImg"), eng::Value(false));

    makeGame();  // the flag was saved as false
    m_game->runtime().scenes().gotoScene("loader", eng::SceneEffect::None);
    m_game->runtime().scenes().applyPending();
    EXPECT_FALSE(m_game->driver().findByImage("images/loading2.png").at(0)->isShown());
}

}  // namespace
