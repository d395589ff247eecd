/*
 * Sends real HTTP requests through eng::Http and the curl transport to a LoopbackServer inside the
 * same process, then checks what comes back. The route function picks an answer by path and runs
 * on the server's threads, while the test thread starts a request and keeps calling poll until the
 * callback has run or the wait is over. The fixture gives each test its own server, client and
 * temporary folder. What the server recorded is compared with what was sent, and the folder shows
 * what downloads leave on disk.
 */
#include "engine/net/CurlTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "tests/engine/net/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// Answers by path: what the tests below need of a race server and a file host.
LoopAnswer route(const LoopRequest& request) {
    // Uses nothing but locals, because several connection threads may run it at once and a test
    // also calls it directly. The path is compared whole, query included, so "/echo?game=skidlark"
    // matches no branch and gets the default answer, status 200 with an empty body.
    LoopAnswer answer;
    if (request.path == "/echo") {
        answer.body = request.method + " " + request.body;
    } else if (request.path == "/missing") {
        answer.status = 404;
        answer.body = "no such script";
    } else if (request.path == "/slow") {
        // Longer than the 200 ms limit of the timeout case and shorter than the 1800 ms that the
        // cancel test waits, so both outcomes are really exercised.
        answer.delayMs = 1500;
        answer.body = "late";
    } else if (request.path == "/hangup") {
        answer.hangUp = true;
    } else if (request.path == "/to-file") {
        answer.status = 302;
        answer.headers = {{"Location", "file:///etc/hostname"}};
    } else if (request.path == "/big") {
        answer.body = std::string(5000, 'b');
    } else if (request.path == "/picture") {
        // The pattern repeats every 251 bytes, which does not divide the 16384-byte pieces, so a
        // lost, repeated or swapped piece changes the content and fails the comparison.
        for (int i = 0; i < 256 * 1024; ++i) {
            answer.body += static_cast<char>(i * 7 % 251);
        }
        // 262144 bytes make 16 pieces with 3 ms after each, about 48 ms in all, which leaves time
        // for several progress reports.
        answer.chunkBytes = 16 * 1024;
        answer.chunkDelayMs = 3;
    } else if (request.path == "/cut") {
        answer.body = std::string(1000, 'c');
        // The header still announces 1000 bytes, so the client can tell that the 10 it received
        // are not the whole body.
        answer.cutAfter = 10;
    }
    return answer;
}

class CurlTransportTest : public ::testing::Test {
protected:
    CurlTransportTest() : m_server(route) {
        eng::CurlConfig config;
        // 1048576 bytes, well above the largest body route sends (262144), so this limit does not
        // interfere. The test of the limit builds a client of its own.
        config.maxAnswerBytes = 1 << 20;
        m_http = std::make_unique<eng::Http>(eng::makeCurlTransport(config));
        // The process id keeps test processes that run side by side out of each other's folder.
        m_dir = fs::temp_directory_path() / ("skidlark-curl-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        eng::setLogQuiet(true);
    }
    ~CurlTransportTest() override {
        eng::setLogQuiet(false);
        fs::remove_all(m_dir);
    }

    eng::HttpRequest get(const std::string& url, int timeoutMs = 5000) {
        eng::HttpRequest request;
        request.url = url;
        request.timeoutMs = timeoutMs;
        return request;
    }

    // Polls as the frame loop would until every request has ended.
    void pollUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (m_http->pendingCount() > 0 && std::chrono::steady_clock::now() < until) {
            m_http->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT_EQ returns from this function alone, so after a timeout the test is marked failed
        // but the caller carries on.
        ASSERT_EQ(m_http->pendingCount(), 0U) << "requests still pending";
    }

    eng::HttpResponse fetch(const eng::HttpRequest& request) {
        eng::HttpResponse result;
        // The callback writes into a local variable by reference, so the request has to end before
        // this function returns. That is why polling happens here and not in the caller.
        m_http->request(request, [&](const eng::HttpResponse& r) { result = r; });
        pollUntilIdle();
        return result;
    }

    std::vector<fs::path> leftovers() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            if (entry.path().string().find(".part") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Members are destroyed in reverse order, so the client goes before the server, whose
    // destructor waits for its connection threads.
    LoopbackServer m_server;
    std::unique_ptr<eng::Http> m_http;
    fs::path m_dir;
};

TEST_F(CurlTransportTest, PostBodiesAndHeadersArriveUntouched) {
    eng::HttpRequest post = get(m_server.url("/echo"));
    post.method = eng::HttpMethod::Post;
    // Base64 runs travel unescaped: "+", "/" and "=" must survive.
    post.body = "image_file=MTIs+LT/Mse==&image_filename=data.txt&timer=09.40";
    post.headers = {{"X-Skidlark", "yes"}};
    const auto response = fetch(post);
    EXPECT_FALSE(response.isError) << response.errorText;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "POST " + post.body);

    // The server records a request before it answers, so once fetch has returned the entry is
    // there.
    const auto seen = m_server.requests();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].body, post.body);
    // Looked up in lower case because the server folds header names. The value keeps its case.
    EXPECT_EQ(seen[0].headers.at("x-skidlark"), "yes");
    EXPECT_EQ(seen[0].headers.at("content-length"), std::to_string(post.body.size()));

    const auto plain = fetch(get(m_server.url("/echo?game=skidlark")));
    EXPECT_EQ(m_server.requests().back().path, "/echo?game=skidlark");
    EXPECT_EQ(m_server.requests().back().method, "GET");
}

TEST_F(CurlTransportTest, AnyStatusIsAnAnswer) {
    const auto response = fetch(get(m_server.url("/missing")));
    EXPECT_FALSE(response.isError);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "no such script");
}

TEST_F(CurlTransportTest, RequestsThatCannotCompleteAreErrors) {
    struct Case {
        const char* why;
        std::string url;
        int timeoutMs;
        const char* textHas;
    };
    // The expected texts lack their first letter, so "onnect" is found in both "Connect" and
    // "connect". The redirect case looks for the quoted scheme name, which shows that the refusal
    // was about the scheme.
    const Case cases[] = {
        {"nothing listens", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", 5000,
         "onnect"},
        {"time limit", m_server.url("/slow"), 200, "imed out"},
        {"server hangs up", m_server.url("/hangup"), 5000, "mpty reply"},
        {"redirect to a local file", m_server.url("/to-file"), 5000, "\"file\""},
        {"answer too large", m_server.url("/big"), 5000, "larger than 1000"},
    };
    // Replaces the fixture's client by one that accepts 1000 bytes, so the 5000-byte answer of
    // "/big" is too large while the other cases stay below the limit.
    eng::CurlConfig small;
    small.maxAnswerBytes = 1000;
    m_http = std::make_unique<eng::Http>(eng::makeCurlTransport(small));
    for (const Case& c : cases) {
        const auto response = fetch(get(c.url, c.timeoutMs));
        EXPECT_TRUE(response.isError) << c.why;
        EXPECT_FALSE(response.errorText.empty()) << c.why;
        EXPECT_NE(response.errorText.find(c.textHas), std::string::npos) << c.why << ": " << response.errorText;
    }
}

TEST_F(CurlTransportTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    const auto id = m_http->request(get(m_server.url("/slow")), [&](const eng::HttpResponse&) { called = true; });
    // One poll before the cancel gives the transport a chance to start the transfer, so a request
    // already under way is cancelled.
    m_http->poll();
    EXPECT_TRUE(m_http->cancel(id));
    // The server answers after 1500 ms. Polling for 1800 ms covers that moment, so a late callback
    // would be noticed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1800);
    while (std::chrono::steady_clock::now() < until) {
        m_http->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
    // The transport still works afterwards.
    EXPECT_EQ(fetch(get(m_server.url("/echo"))).body, "GET ");
}

TEST_F(CurlTransportTest, DownloadGoesToTheFileWithProgress) {
    std::vector<eng::HttpProgress> progress;
    eng::HttpResponse done;
    const fs::path file = m_dir / "banner.png";
    m_http->download(get(m_server.url("/picture")), file, [&](const eng::HttpResponse& r) { done = r; },
                     [&](const eng::HttpProgress& p) {
                         progress.push_back(p);
                         // Without an estimate value_or gives 0 and the check is skipped. With
                         // one, every report short of the total must come before the file exists
                         // under its final name.
                         if (p.bytesTransferred < p.bytesEstimated.value_or(0)) {
                             EXPECT_FALSE(fs::exists(file)) << "the file appears only once complete";
                         }
                     });
    pollUntilIdle();
    ASSERT_FALSE(done.isError) << done.errorText;
    EXPECT_EQ(done.file, file);
    EXPECT_TRUE(done.body.empty());
    // Calling the handler directly rebuilds the exact bytes the server sent, so the pattern is
    // written down once.
    const std::string expected = route({"GET", "/picture", {}, {}}).body;
    EXPECT_EQ(*eng::readFile(file), expected);
    ASSERT_GE(progress.size(), 3U) << "a slow download reports as it goes";
    for (std::size_t i = 1; i < progress.size(); ++i) {
        // Strictly greater, so a report that repeats the previous count fails too.
        EXPECT_GT(progress[i].bytesTransferred, progress[i - 1].bytesTransferred);
    }
    EXPECT_EQ(progress.back().bytesTransferred, expected.size());
    EXPECT_EQ(progress.back().bytesEstimated, expected.size());
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(CurlTransportTest, FailedDownloadLeavesTheOldFile) {
    const fs::path file = m_dir / "op.png";
    ASSERT_TRUE(eng::writeFile(file, "old picture"));
    std::vector<eng::HttpResponse> done;
    auto record = [&](const eng::HttpResponse& r) { done.push_back(r); };
    // Both downloads are pending together and fail for different reasons: one loses its connection
    // after 10 bytes, the other has no folder to write into.
    m_http->download(get(m_server.url("/cut")), file, record);
    m_http->download(get(m_server.url("/picture")), m_dir / "no-such-folder" / "op.png", record);
    pollUntilIdle();
    ASSERT_EQ(done.size(), 2U);
    for (const auto& response : done) {
        EXPECT_TRUE(response.isError);
    }
    // The two failures may arrive in either order, so the response is told apart by its file. This
    // relies on a failed response still carrying the file it was meant for.
    const auto& missingFolder = done[0].file == file ? done[1] : done[0];
    EXPECT_NE(missingFolder.errorText.find("No such file or directory"), std::string::npos)
        << missingFolder.errorText;
    EXPECT_EQ(*eng::readFile(file), "old picture");
    EXPECT_TRUE(leftovers().empty());
}

}  // namespace
