/*
 * Tests the rules eng::Http itself keeps, with a fake transport in place of the network. A test
 * queues answers or failures by URL on the fake, sends requests through Http, and calls poll to
 * have the callbacks run. Callbacks append to m_done in the order they run, so its size and order
 * show what was delivered and when. The fake's list of sent requests shows what got past Http's
 * own checks.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/FakeHttpTransport.h"

namespace {

constexpr const char* base = "http://127.0.0.1:8080/";

class HttpFakeTest : public ::testing::Test {
protected:
    HttpFakeTest() {
        auto fake = std::make_unique<eng::FakeHttpTransport>();
        // The raw pointer is taken before the move, because afterwards Http owns the fake. It
        // stays valid as long as m_http is not replaced.
        m_fake = fake.get();
        m_http = std::make_unique<eng::Http>(std::move(fake));
        eng::setLogQuiet(true);
    }
    ~HttpFakeTest() override { eng::setLogQuiet(false); }

    eng::HttpRequest post(const std::string& script, std::string body) {
        eng::HttpRequest request;
        request.method = eng::HttpMethod::Post;
        request.url = base + script;
        request.body = std::move(body);
        return request;
    }

    eng::FakeHttpTransport* m_fake = nullptr;
    std::unique_ptr<eng::Http> m_http;
    std::vector<eng::HttpResponse> m_done;
    eng::HttpCompletion record() {
        // The callback keeps a pointer to the fixture, so it must not outlive it. Responses are
        // copied, which lets a test look at them after poll has returned.
        return [this](const eng::HttpResponse& response) { m_done.push_back(response); };
    }
};

TEST_F(HttpFakeTest, AnswersArriveOnlyFromPollAndReachTheirOwnCallback) {
    // Answers are queued before the requests exist and wait under their URL. Nothing is queued for
    // insertuser.php yet, so that request stays open through the first two polls.
    m_fake->answer(std::string(base) + "download.php", "1<splitter>Ann");
    m_fake->fail(std::string(base) + "getwins.php", "Operation timed out");
    const auto first = m_http->request(post("download.php", "world=1&track=2"), record());
    const auto second = m_http->request(post("getwins.php", "userid=5"), record());
    const auto third = m_http->request(post("insertuser.php", "game=User"), record());
    EXPECT_TRUE(m_done.empty()) << "nothing is answered before poll";

    m_http->poll();
    ASSERT_EQ(m_done.size(), 2U);
    EXPECT_EQ(m_done[0].id, first);
    EXPECT_FALSE(m_done[0].isError);
    EXPECT_EQ(m_done[0].status, 200);
    EXPECT_EQ(m_done[0].body, "1<splitter>Ann");
    EXPECT_EQ(m_done[1].id, second);
    EXPECT_TRUE(m_done[1].isError);
    EXPECT_EQ(m_done[1].errorText, "Operation timed out");
    // Three requests were sent and two ended, one by an answer and one by a failure. Both kinds of
    // ending stop counting as pending.
    EXPECT_EQ(m_http->pendingCount(), 1U);

    // The unanswered one waits until an answer is queued.
    m_http->poll();
    EXPECT_EQ(m_done.size(), 2U);
    m_fake->answer(std::string(base) + "insertuser.php", "oops", 500);
    m_http->poll();
    ASSERT_EQ(m_done.size(), 3U);
    EXPECT_EQ(m_done[2].id, third);
    EXPECT_FALSE(m_done[2].isError) << "a status is an answer, not a failure";
    EXPECT_EQ(m_done[2].status, 500);

    const auto* sent = m_fake->lastSentTo(std::string(base) + "download.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->request.method, eng::HttpMethod::Post);
    EXPECT_EQ(sent->request.body, "world=1&track=2");
}

TEST_F(HttpFakeTest, CancelledRequestsNeverCallBack) {
    const std::string url = std::string(base) + "create.php";
    // Three answers wait for three requests, so no request here lacks a callback for want of an
    // answer.
    m_fake->answer(url, "a");
    m_fake->answer(url, "b");
    m_fake->answer(url, "c");
    const auto early = m_http->request(post("create.php", "1"), record());
    EXPECT_TRUE(m_http->cancel(early)) << "cancelled with its answer already queued";
    EXPECT_FALSE(m_http->cancel(early));

    // One callback cancels the other request of the same poll.
    eng::RequestId victim = 0;
    // The callback reads victim through a reference when it runs inside poll. By then the
    // assignment below has happened, although the id does not exist yet when this request is sent.
    m_http->request(post("create.php", "2"), [&](const eng::HttpResponse& r) {
        m_done.push_back(r);
        m_http->cancel(victim);
    });
    victim = m_http->request(post("create.php", "3"), record());
    m_http->poll();
    ASSERT_EQ(m_done.size(), 1U);
    // The body is "a", the first queued answer, so the request cancelled before poll used none up.
    EXPECT_EQ(m_done[0].body, "a");
    EXPECT_EQ(m_http->pendingCount(), 0U);
    EXPECT_TRUE(m_fake->sent()[0].cancelled);
    EXPECT_EQ(m_fake->waitingCount(), 0U);
}

TEST_F(HttpFakeTest, CallbacksMaySendTheNextRequest) {
    const std::string url = std::string(base) + "download.php";
    m_fake->answer(url, "first");
    m_fake->answer(url, "second");
    m_http->request(post("download.php", ""), [&](const eng::HttpResponse& r) {
        m_done.push_back(r);
        // Sends from inside a callback, while poll is still working through its answers. The
        // second poll gives the new request its turn, so "second" must have arrived by then.
        m_http->request(post("download.php", ""), record());
    });
    m_http->poll();
    m_http->poll();
    ASSERT_EQ(m_done.size(), 2U);
    EXPECT_EQ(m_done[1].body, "second");
}

TEST_F(HttpFakeTest, UnsafeRequestsAreRefusedThroughTheCallback) {
    struct Case {
        const char* why;
        eng::HttpRequest request;
    };
    eng::HttpRequest file;
    file.url = "file:///etc/passwd";
    eng::HttpRequest scheme;
    scheme.url = "ftp://127.0.0.1/x";
    eng::HttpRequest brokenUrl;
    // A line break inside the URL would end the request line early, and the rest would be read as
    // a header of its own.
    brokenUrl.url = std::string(base) + "a\r\nHost: elsewhere";
    eng::HttpRequest smuggled;
    smuggled.url = base;
    // The same with a header value: everything after the line break would go out as a separate
    // Cookie header.
    smuggled.headers = {{"X-Test", "1\r\nCookie: stolen"}};
    eng::HttpRequest badName;
    badName.url = base;
    // The first colon ends a header name, so a receiver would read this as the name "X" with the
    // value "Y: 1".
    badName.headers = {{"X:Y", "1"}};
    const Case cases[] = {{"file", file}, {"scheme", scheme}, {"url", brokenUrl},
                          {"header value", smuggled}, {"header name", badName}};
    for (const Case& c : cases) {
        m_done.clear();
        m_http->request(c.request, record());
        // A refusal is not reported from within request but waits for poll like an answer, so
        // callers need to handle just one path.
        EXPECT_TRUE(m_done.empty()) << c.why;
        m_http->poll();
        ASSERT_EQ(m_done.size(), 1U) << c.why;
        EXPECT_TRUE(m_done[0].isError) << c.why;
    }
    EXPECT_TRUE(m_fake->sent().empty()) << "nothing unsafe reaches the transport";

    eng::HttpRequest upper;
    upper.url = "HTTPS://127.0.0.1/ok";
    m_http->request(upper, record());
    // Counted before any poll: an accepted request is handed to the transport at once. The five
    // refused ones added nothing, hence exactly 1.
    EXPECT_EQ(m_fake->sent().size(), 1U) << "the scheme is not case-sensitive";
}

TEST_F(HttpFakeTest, DownloadsWriteTheFileAndReportProgress) {
    const auto dir = std::filesystem::temp_directory_path() / ("skidlark-http-fake-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string url = "http://127.0.0.1/is_eu";
    const std::string answer = R"({"is_request_in_eea_or_unknown":true})";
    // Both outcomes are queued under one URL and used in order, so the first download succeeds and
    // the second fails. They share a target file, which shows whether the failure disturbs what
    // the success wrote.
    m_fake->answer(url, answer);
    m_fake->fail(url, "Could not resolve host");
    std::vector<eng::HttpProgress> progress;
    eng::HttpRequest get;
    get.url = url;
    m_http->download(get, dir / "is_eu.json", record(),
                     [&](const eng::HttpProgress& p) { progress.push_back(p); });
    m_http->download(get, dir / "is_eu.json", record());
    m_http->poll();
    ASSERT_EQ(m_done.size(), 2U);
    EXPECT_FALSE(m_done[0].isError);
    EXPECT_EQ(m_done[0].file, dir / "is_eu.json");
    // The content went to the file, so the body stays empty and a caller has to read the file
    // instead.
    EXPECT_TRUE(m_done[0].body.empty());
    ASSERT_EQ(progress.size(), 1U);
    // The fake reports progress once, with the full size of the answer.
    EXPECT_EQ(progress[0].bytesTransferred, answer.size());
    EXPECT_TRUE(m_done[1].isError);
    EXPECT_EQ(*eng::readFile(dir / "is_eu.json"), answer)
        << "a failed download leaves the file as it was";

    m_http->download(get, "", record());
    m_http->poll();
    ASSERT_EQ(m_done.size(), 3U);
    EXPECT_TRUE(m_done[2].isError) << "a download needs a file";
    // Still the two earlier downloads: the one with an empty file name was refused before it
    // reached the transport.
    EXPECT_EQ(m_fake->sent().size(), 2U);
    std::filesystem::remove_all(dir);
}

}  // namespace
