/*
 * Runs a real server on a loopback port and shuts it down while clients are still talking to it.
 * The first test parks one request inside the handler, starts the shutdown on another thread, and
 * checks that newcomers get 503 while the parked request still completes. The second repeats
 * start, load and shutdown for 200 rounds, where surviving each round is the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "server/http/HttpServer.h"
#include "tests/server/support/LoopbackClient.h"

namespace {

using server::HttpLimits;
using server::HttpRequest;
using server::HttpResponse;
using server::HttpServer;
using testing_support::LoopbackClient;
using testing_support::Reply;

/// A gate the handler waits at, so a request can be held in flight.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    // Never set back to false, so a visitor arriving after release passes straight through.
    bool open = false;
    int waiting = 0;

    void pass() {
        std::unique_lock lock(mutex);
        ++waiting;
        changed.notify_all();
        // Waiting frees the mutex, which lets awaitVisitor and release in; the predicate also
        // ignores wakeups meant for the other waiter.
        changed.wait(lock, [&] { return open; });
    }
    void awaitVisitor() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waiting > 0; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(HttpShutdown, RequestsInFlightFinishWhileNewOnesAreTurnedAway) {
    Gate gate;
    HttpServer http(
        HttpLimits{}, nullptr,
        [&](const HttpRequest& request) {
            if (request.path == "/slow") {
                gate.pass();
            }
            return HttpResponse{200, "done"};
        },
        [](std::string_view) {});
    std::string error;
    ASSERT_TRUE(http.start("127.0.0.1:0", error)) << error;
    const int port = http.port();

    auto slow = std::async(std::launch::async, [port] { return LoopbackClient("127.0.0.1", port).get("/slow"); });
    // Shutdown may start only once the slow request is inside the handler, or that request could
    // itself be turned away.
    gate.awaitVisitor();
    auto stopping = std::async(std::launch::async, [&] { http.shutdown(std::chrono::seconds(10)); });

    // Until the held request is let go, later ones get a refusal, not a hang.
    Reply late;
    // Requests that arrive before the shutdown takes hold may still succeed, hence the retries:
    // 200 pauses of 5 ms, about one second.
    for (int tries = 0; tries < 200 && late.status != 503; ++tries) {
        late = LoopbackClient("127.0.0.1", port).get("/fast");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Not fatal on purpose: returning here with the gate closed would block in the futures'
    // destructors.
    EXPECT_EQ(late.status, 503);
    EXPECT_EQ(stopping.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    gate.release();
    const Reply held = slow.get();
    EXPECT_EQ(held.status, 200);
    EXPECT_EQ(held.body, "done");
    stopping.get();
}

TEST(HttpShutdown, StoppingUnderLoadNeverAborts) {
    // Stopping while the workers are busy once made the HTTP library abort the
    // process; stop many times with clients hammering each server.
    for (int round = 0; round < 200; ++round) {
        HttpServer http(
            HttpLimits{}, nullptr, [](const HttpRequest&) { return HttpResponse{200, "ok"}; },
            [](std::string_view) {});
        std::string error;
        ASSERT_TRUE(http.start("127.0.0.1:0", error)) << error;
        std::atomic<bool> running{true};
        std::atomic<int> answered{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < 4; ++c) {
            clients.emplace_back([&, port = http.port()] {
                LoopbackClient client("127.0.0.1", port);
                // Any status but 0 counts as answered, a refusal included.
                while (running.load() && client.get("/").status != 0) {
                    answered.fetch_add(1);
                }
            });
        }
        while (answered.load() < 20) {
            std::this_thread::yield();
        }
        http.shutdown(std::chrono::milliseconds(round % 2 == 0 ? 0 : 50));
        // Cleared only after shutdown returns, so clients keep sending throughout it.
        running.store(false);
        for (auto& client : clients) {
            client.join();
        }
    }
}

}  // namespace
