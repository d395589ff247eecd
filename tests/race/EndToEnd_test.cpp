// A whole race, headless, against the real race server on loopback: the
// player registers and fetches the house run of world 1 track 1 as the
// opponent, a rival with a faster run joins the board, the bot drives two
// laps against the recorded ghost, and the new best goes up; the server's
// answer names the rival, who becomes the next opponent.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "RaceFixture.h"
#include "app/TrackOfTheDay.h"
#include "engine/net/Base64.h"
#include "engine/net/Http.h"
#include "online/Answers.h"
#include "online/OpponentStore.h"
#include "online/Protocol.h"
#include "online/RaceClient.h"
#include "online/Requests.h"
#include "race/Bot.h"
#include "race/Ghost.h"
#include "race/RecordedRun.h"
#include "race/Results.h"

namespace {

namespace fs = std::filesystem;
namespace key = app::key;
using Clock = std::chrono::steady_clock;

int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
        port = ntohs(a.sin_port);
    }
    ::close(fd);
    return port;
}

/// "ok" from the server's health check, over a plain socket.
bool healthy(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string ask = "GET /healthz HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(ask.size())) {
            char buf[512];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            ok = n > 0 && std::string(buf, static_cast<std::size_t>(n)).find("\r\n\r\nok") != std::string::npos;
        }
    }
    ::close(fd);
    return ok;
}

/// The real server, as a process of its own, on a free loopback port with a
/// fresh SQLite file and the given house runs.
class ServerProcess {
public:
    ServerProcess(const fs::path& folder, const fs::path& seed) : m_port(freePort()) {
        const std::string bin = std::string(SKIDLARK_BIN_DIR) + "/skidlark-server";
        const std::string listen = "127.0.0.1:" + std::to_string(m_port);
        const std::string db = "sqlite:" + (folder / "race.db").string();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execl(bin.c_str(), bin.c_str(), "--listen", listen.c_str(), "--db", db.c_str(), "--seed-dir",
                    seed.c_str(), "--rate", "0", "--register-rate", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 200 && !healthy(m_port); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ~ServerProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] bool up() const { return m_pid > 0 && healthy(m_port); }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_port;
    pid_t m_pid = -1;
};

/// The run as if its driver had waited `waitFrames` on the grid first: a
/// slower, still valid run of the same line.
race::RecordedRun delayedStart(const race::RecordedRun& run, int frames, int waitFrames) {
    // Where the recorded engine was on race frame f, between its samples.
    auto at = [&run](int f) -> eng::Vec2 {
        const int n = static_cast<int>(run.sampleCount());
        int k = std::min(race::samplesForFrames(std::max(f, 1)), n);
        const eng::Vec2 a = *run.sample(k);
        if (k == n || race::sampleFrame(k) == f) {
            return a;
        }
        const eng::Vec2 b = *run.sample(k + 1);
        const float t = static_cast<float>(f - race::sampleFrame(k)) /
                        static_cast<float>(race::sampleFrame(k + 1) - race::sampleFrame(k));
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    race::RecordedRun out;
    out.velocityX = run.velocityX;
    out.velocityY = run.velocityY;
    const int total = race::samplesForFrames(frames + waitFrames);
    for (int k = 1; k <= total; ++k) {
        const eng::Vec2 p = at(race::sampleFrame(k) - waitFrames);
        out.xs.push_back(race::roundHalfUp(p.x));
        out.ys.push_back(race::roundHalfUp(p.y));
    }
    return out;
}

/// The race frames a time took: the timer adds 2, 2 and 1 hundredths every three frames.
int framesFor(int hundredths) { return hundredths / 5 * 3 + (hundredths % 5 == 0 ? 0 : hundredths % 5 <= 2 ? 1 : 2); }

/// A rival's run that stands on one spot for `hundredths`: the server takes
/// any run whose samples fit its time.
std::string standingRun(int hundredths) {
    race::RecordedRun run;
    for (int k = 0; k < race::samplesForFrames(framesFor(hundredths)); ++k) {
        run.xs.push_back(100);
        run.ys.push_back(100);
    }
    return race::writeRunText(run);
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/skidlark-e2e.XXXXXX";
        m_folder = ::mkdtemp(pattern);
        fs::create_directories(m_folder / "seed");
        fs::create_directories(m_folder / "player");
    }
    void TearDown() override {
        m_game.reset();
        m_server.reset();
        fs::remove_all(m_folder);
    }

    /// Sends a request through the game's own network and waits (in real
    /// time: the server is real) for its answer.
    std::optional<std::string> post(const online::Request& request) {
        bool done = false;
        bool failed = false;
        std::string answer;
        m_client->send(request, [&](bool f, const std::string& a) {
            done = true;
            failed = f;
            answer = a;
        });
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!done && Clock::now() < deadline) {
            m_game->runtime().runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!done || failed) {
            return std::nullopt;
        }
        return answer;
    }
    std::optional<online::Registration> registerPlayer(const char* name, int car) {
        const auto answer = post(online::insertUser(car, name, "", 3));
        return answer ? online::parseRegistration(*answer) : std::nullopt;
    }

    fs::path m_folder;
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<app::Game> m_game;
    std::unique_ptr<online::RaceClient> m_client;
};

TEST_F(EndToEnd, AFullRaceAgainstARecordedGhostUploadsTheNewBestAndTheRivalBecomesTheOpponent) {
    // The house run of the board: a recorded run of world 1 track 1, its driver
    // five seconds late off the grid so that the bot's live run beats it.
    std::ifstream fixture(fs::path(SKIDLARK_SOURCE_DIR) / "tests/race/fixtures/ghost-w1-t1.txt");
    std::string fixtureTime;
    std::string fixtureRun;
    ASSERT_TRUE(std::getline(fixture, fixtureTime) && std::getline(fixture, fixtureRun));
    const auto recorded = race::parseRunText(fixtureRun);
    const auto recordedTime = online::parseTimeText(fixtureTime);
    ASSERT_TRUE(recorded && recordedTime);
    constexpr int kWaitFrames = 300;  // 5.00 s
    const std::string houseRun = race::writeRunText(delayedStart(*recorded, framesFor(*recordedTime), kWaitFrames));
    const int houseTime = *recordedTime + 500;
    std::ofstream(m_folder / "seed" / "nitro-w1-t1.txt")
        << online::timeText(houseTime / 100, houseTime % 100) << '\n' << houseRun;

    m_server = std::make_unique<ServerProcess>(m_folder, m_folder / "seed");
    ASSERT_TRUE(m_server->up()) << "skidlark-server did not start from " << SKIDLARK_BIN_DIR;

    app::GameOptions o;
    o.headless = true;
    o.render = false;  // the results' picture is taken in the results tests, at a fraction of the cost
    o.dataDir = m_folder / "player";
    o.serverUrl = m_server->url();
    o.gameServices = std::make_unique<eng::ScriptedGameServices>();
    m_game = std::make_unique<app::Game>(std::move(o));
    m_client = std::make_unique<online::RaceClient>(m_game->app().http, m_server->url());
    eng::Box& rec = m_game->record();

    // Registration and the opponent fetch, as the loader makes them.
    const auto me = registerPlayer("Tester", 5);
    ASSERT_TRUE(me);
    const online::Player player{me->userId, me->key};
    const auto houseAnswer = post(online::downloadAfterRegistration("", 1, 1, player, 0));
    ASSERT_TRUE(houseAnswer);
    const auto house = online::parseOpponentRecord(*houseAnswer);
    ASSERT_TRUE(house) << *houseAnswer;
    ASSERT_EQ(house->run, houseRun);
    ASSERT_TRUE(online::storeOpponentRecord(*house, rec, m_game->app().files));

    // A rival with a run faster than anything the bot can drive.
    const auto rival = registerPlayer("Quick Rival", 12);
    ASSERT_TRUE(rival);
    const std::string rivalRun = standingRun(2000);
    ASSERT_TRUE(post(online::create("", eng::base64Encode(rivalRun), "20.00", 1, 1,
                                    online::Player{rival->userId, rival->key}, 0)));

    rec.set(key::UserID, me->userId);
    rec.set(key::UserName, me->userName);
    rec.set(key::UserKey, me->key);
    rec.set(key::myURI, 3);
    rec.set(key::World, 1);
    rec.set(key::Track, 1);
    rec.set(key::GameMode, "");
    rec.set(key::Car, 5);
    rec.set(key::Nos, 3);
    rec.set(key::Coins, 0);
    rec.set(key::Wins, 0);
    rec.set(key::WinCounter, 0);
    rec.set(key::SoundOn, false);
    rec.set(key::ShowAds, false);
    rec.set(key::FirstGame, false);
    rec.set(key::FirstNos, false);
    rec.set(key::TrackOfTheDay, app::trackOfTheDay(std::time(nullptr)).number);
    ASSERT_TRUE(rec.save());
    ASSERT_EQ(rec.getText(key::MyTime), "99.99");  // no time on the board yet

    // The race, with the bot at the wheel.
    eng::Runtime& rt = m_game->runtime();
    rt.scenes().gotoScene(app::scene::game, eng::SceneEffect::None);
    rt.scenes().applyPending();
    auto* scene = dynamic_cast<race::RaceScene*>(rt.scenes().current());
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->ghost()->parked());
    race::Bot bot(race::BotPolicy::Driver);
    for (int frame = 0; frame < 120 * 60 && !scene->state().finished(); ++frame) {
        bot.act(*scene, rt);
        rt.runFrame();
    }
    ASSERT_TRUE(scene->state().finished()) << "the bot did not finish";
    const race::RaceState& s = scene->state();
    const int myTime = s.seconds * 100 + s.hundredths;
    EXPECT_LT(myTime, houseTime);
    EXPECT_GT(s.ghost.crossings, 0);  // the ghost drove its laps too
    EXPECT_LT(s.ghost.crossings, 3);  // the player crossed the line first

    // The results: the new best goes up; wait for the answer in real time.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!scene->results()->continueShown() && rt.scenes().currentName() == app::scene::game &&
           Clock::now() < deadline) {
        rt.runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(rt.scenes().currentName(), app::scene::game) << "the upload failed";
    ASSERT_TRUE(scene->results()->continueShown());
    EXPECT_TRUE(scene->results()->rewards().newBest);
    const std::string myTimeText = online::timeText(myTime / 100, myTime % 100);
    EXPECT_EQ(eng::readFile(m_folder / "player/documents/data.txt").value, scene->recorder()->runText());

    // The answer's rival is the next opponent.
    EXPECT_EQ(rec.getText(key::OpID), std::to_string(rival->userId));
    EXPECT_EQ(rec.getText(key::OpUserName), "Quick Rival");
    EXPECT_EQ(rec.getText(key::OpTime), "20.00");
    EXPECT_EQ(rec.getText(key::MyTime), myTimeText);
    EXPECT_EQ(rec.getText(key::MyRank), "2");
    EXPECT_EQ(eng::readFile(m_folder / "player/documents/race.txt").value, rivalRun);
    EXPECT_EQ(scene->results()->shownSecondButton(), race::SecondButton::Share);
}

}  // namespace
