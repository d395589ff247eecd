// Load on the real server over loopback: many players uploading and fetching
// for a fixed time, the server killed with SIGKILL under load and started
// again: every upload that was answered must still be there. Bounded in time
// and in requests; loopback only.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "server/protocol/Wire.h"
#include "tests/server/support/LoopbackClient.h"
#include "tests/server/support/TestServer.h"

namespace {

using namespace testing_support;
using Clock = std::chrono::steady_clock;

// Runs a forked server process against a crowd of client threads, then compares what the clients
// were told with what the database gives back. Each thread registers a player, alternates
// downloads and uploads on random boards, and records an upload in a shared map only once a 200
// has come back. The main thread kills the server, joins the threads and starts a second process
// on the same database, seed folder and port. It then downloads each recorded board and accepts
// the recorded time or a slightly better one. The map is read without its lock there, which is
// valid only after the joins.
constexpr int kPlayers = 32;
constexpr auto kLoadTime = std::chrono::seconds(6);
constexpr int kMaxRequestsPerPlayer = 800;

// Returns the child's pid at once, before the server can answer, so each call is followed by
// waitHealthy. The test needs the pid later for kill and waitpid.
pid_t startServerProcess(const std::string& database, const std::string& seed, int port) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        execl(SKIDLARK_SERVER_BIN, SKIDLARK_SERVER_BIN, "--listen", listen.c_str(), "--db", database.c_str(),
              "--seed-dir", seed.c_str(), "--rate", "0", "--register-rate", "0", "--threads", "8",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the test process's
        // exit handlers or flushing its copied stdio buffers.
        _exit(127);
    }
    return pid;
}

// A failed connection while the server is starting is just one more try. 1200 tries with 50 ms
// pauses give it about 60 seconds, plus the time the requests take.
bool waitHealthy(int port) {
    LoopbackClient client("127.0.0.1", port);
    // Generous: a fresh PostgreSQL schema fills its tallies first, slowly on a busy machine.
    for (int i = 0; i < 1200; ++i) {
        if (client.get("/healthz").body == "ok") {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int freePort() {
    // Any port the kernel hands out on loopback; the server binds it right after.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves the port at 0, which asks bind to pick a free one; getsockname then writes
    // the chosen port back into the same struct.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

// One player's board. The key string is carried along for the download after the restart but left
// out of the ordering, so it never makes two entries of one board.
struct Key {
    long long player;
    std::string key;
    int pool;
    int world;
    int track;
    bool operator<(const Key& o) const {
        return std::tie(player, pool, world, track) < std::tie(o.player, o.pool, o.world, o.track);
    }
};

class LoadAndKill : public ::testing::TestWithParam<Backend> {};

TEST_P(LoadAndKill, AnsweredUploadsSurviveSigkill) {
    std::string why;
    auto db = TestDatabase::make(GetParam(), why);
    if (!db) {
        GTEST_SKIP() << why;
    }
    TempFolder seed;
    writeSeedFolder(seed.path(), 5900);
    const int port = freePort();
    pid_t server = startServerProcess(db->target(), seed.path(), port);
    ASSERT_TRUE(waitHealthy(port));

    std::mutex mutex;
    std::map<Key, int> answered;  // the best answered time per player and board
    std::atomic<long long> uploads{0}, downloads{0}, refused{0}, unanswered{0};
    std::atomic<bool> killed{false};
    const auto until = Clock::now() + kLoadTime;
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            LoopbackClient client("127.0.0.1", port);
            // Seeded with the player's number, so a player draws the same boards and time steps in
            // every run, while the interleaving of the threads still varies.
            std::mt19937 random(static_cast<unsigned>(p));
            const auto reg = client.post("/insertuser.php", "game=User&carid=5&username=Load" + std::to_string(p) +
                                                                "&gpgsid=0&gpgsimg=1");
            const auto fields = reg.body.find("<splitter>");
            if (reg.status != 200 || fields == std::string::npos) {
                ++unanswered;
                return;
            }
            // The id is the first field of the reply and the key the last; 10 is the length of
            // "<splitter>".
            const std::string id = reg.body.substr(0, fields);
            const std::string key = reg.body.substr(reg.body.rfind("<splitter>") + 10);
            std::map<std::tuple<int, int, int>, int> last;
            for (int i = 0; i < kMaxRequestsPerPlayer && !killed; ++i) {
                const int pool = static_cast<int>(random() % 2);
                const int world = 1 + static_cast<int>(random() % 5);
                const int track = 1 + static_cast<int>(random() % 9);
                const std::string prefix = pool ? "x" : "";
                const std::string board = "world=" + std::to_string(world) + "&track=" + std::to_string(track);
                if (Clock::now() >= until) {
                    break;
                }
                // Even turns download and odd turns upload, so 800 requests hold at most 400
                // uploads.
                if (i % 2 == 0) {
                    const auto r = client.post("/" + prefix + "download.php", board + "&userid=" + id + "&key=" + key);
                    (r.status == 200 ? downloads : unanswered)++;
                    continue;
                }
                // try_emplace sets 5800 only on the first visit to a board and otherwise returns
                // the stored time. Each upload then takes off 5 to 24 hundredths, so a player's
                // times on a board strictly fall, for example 5800, 5788, 5770.
                int& time = last.try_emplace({pool, world, track}, 5800).first->second;
                time -= 5 + static_cast<int>(random() % 20);
                const std::string run = base64(makeRunText(time, p));
                const std::string body = "image_file=" + run + "&image_filename=data.txt&timer=" +
                                         server::timeText(time) + "&world=" + std::to_string(world) +
                                         "&level=" + std::to_string(track) + "&userid=" + id + "&wins=" +
                                         std::to_string(i) + "&key=" + key;
                const auto r = client.post("/" + prefix + "create.php", body);
                if (r.status == 200) {
                    ++uploads;
                    std::lock_guard lock(mutex);
                    // Overwriting keeps the best time, because times only fall and this thread
                    // waits for each answer before it sends the next run.
                    answered[{std::stoll(id), key, pool, world, track}] = time;
                } else if (r.status == 0) {
                    ++unanswered;
                } else {
                    ++refused;
                }
            }
        });
    }
    // Kill it under load, a little before the clients stop.
    std::this_thread::sleep_until(until - std::chrono::milliseconds(500));
    ::kill(server, SIGKILL);
    // Set after the signal, so that clients are still sending when the server dies.
    killed = true;
    ::waitpid(server, nullptr, 0);
    for (auto& t : players) {
        t.join();
    }
    EXPECT_EQ(refused.load(), 0);
    // Without enough answered uploads the checks after the restart would pass while proving
    // little.
    ASSERT_GT(uploads.load(), 100);

    server = startServerProcess(db->target(), seed.path(), port);
    ASSERT_TRUE(waitHealthy(port));
    LoopbackClient client("127.0.0.1", port);
    long long verified = 0;
    for (const auto& [k, time] : answered) {
        const std::string body = "world=" + std::to_string(k.world) + "&track=" + std::to_string(k.track) +
                                 "&userid=" + std::to_string(k.player) + "&key=" + k.key;
        const auto r = client.post(std::string("/") + (k.pool ? "x" : "") + "download.php", body);
        ASSERT_EQ(r.status, 200);
        // Field 5 is the player's best: the answered time, or a later one
        // that was stored just before the kill but never answered.
        std::size_t at = 0;
        // Skipping four separators leaves the position on the first character of field 5, whose
        // time is five characters long, such as "57.70".
        for (int f = 0; f < 4; ++f) {
            at = r.body.find("<splitter>", at) + 10;
        }
        const auto best = server::readTimeText(r.body.substr(at, 5));
        ASSERT_TRUE(best);
        EXPECT_LE(*best, time) << "player " << k.player;
        // A player has one request in flight at the kill, and a step is at most 24. With 5770
        // answered, the unanswered run can be no better than 5746, which is inside the bound of
        // 5745.
        EXPECT_GE(*best, time - 25) << "player " << k.player;
        ++verified;
    }
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    std::printf("load: %d players for %lld s; %lld uploads and %lld downloads answered, %lld unanswered "
                "around the kill; %lld player boards checked after restart, all kept\n",
                kPlayers, static_cast<long long>(kLoadTime.count()), uploads.load(), downloads.load(),
                unanswered.load(), verified);
}

INSTANTIATE_TEST_SUITE_P(Storage, LoadAndKill, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& param) {
                             return param.param == Backend::Sqlite ? std::string("Sqlite") : std::string("Postgres");
                         });

}  // namespace
