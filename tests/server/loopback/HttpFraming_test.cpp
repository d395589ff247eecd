// The HTTP layer against requests a proxy and the server could read two
// ways, paths that decode to control bytes, and clients that send slowly:
// each is refused plainly, or cut off, long before the idle timeout.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "server/http/HttpServer.h"

namespace {

using namespace std::chrono_literals;
using server::HttpLimits;
using server::HttpRequest;
using server::HttpResponse;
using server::HttpServer;
using Clock = std::chrono::steady_clock;

/// What came back on one raw connection, and whether the server closed it.
struct Seen {
    std::string bytes;
    bool closed = false;
    Clock::duration took{};

    [[nodiscard]] int status() const { return bytes.size() > 12 ? std::atoi(bytes.c_str() + 9) : 0; }
};

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// Reads until the server closes or `wait` passes without a byte.
void readOut(int fd, Seen& seen, std::chrono::milliseconds wait) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) {
            return;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            seen.closed = true;
            return;
        }
        seen.bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

/// Sends `request` at once and reads what comes back for up to `wait`.
Seen exchange(int port, const std::string& request, std::chrono::milliseconds wait = 1500ms) {
    Seen seen;
    const int fd = connectTo(port);
    if (fd < 0) {
        return seen;
    }
    const auto start = Clock::now();
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    readOut(fd, seen, wait);
    seen.took = Clock::now() - start;
    ::close(fd);
    return seen;
}

/// Sends `request` a byte every `every` until the server closes the
/// connection or everything is sent, then reads the rest.
Seen trickle(int port, const std::string& request, std::chrono::milliseconds every) {
    Seen seen;
    const int fd = connectTo(port);
    const auto start = Clock::now();
    for (char c : request) {
        if (::send(fd, &c, 1, MSG_NOSIGNAL) != 1) {
            seen.closed = true;
            break;
        }
        readOut(fd, seen, every);
        if (seen.closed) {
            break;
        }
    }
    if (!seen.closed) {
        readOut(fd, seen, 1500ms);
    }
    seen.took = Clock::now() - start;
    ::close(fd);
    return seen;
}

class HttpFraming : public ::testing::Test {
protected:
    void SetUp() override {
        HttpLimits limits;
        limits.threads = 2;
        limits.idleTimeoutSeconds = 60;  // far beyond every deadline below
        limits.headerDeadlineSeconds = 1;
        limits.bodyDeadlineSeconds = 2;
        m_server = std::make_unique<HttpServer>(
            limits, nullptr,
            [](const HttpRequest& r) {
                return HttpResponse{200, std::string(r.path) + "|" + std::string(r.body)};
            },
            [](std::string_view) {});
        std::string error;
        ASSERT_TRUE(m_server->start("127.0.0.1:0", error)) << error;
    }

    int port() const { return m_server->port(); }

    std::unique_ptr<HttpServer> m_server;
};

TEST_F(HttpFraming, AmbiguousFramingAndControlBytesAreRefusedAndTheConnectionClosed) {
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const std::string post = "POST /getwins.php HTTP/1.1\r\nHost: x\r\n";
    const Case cases[] = {
        {"two lengths", post + "Content-Length: 8\r\nContent-Length: 3\r\n\r\nuserid=1", 400},
        {"length and chunks", post + "Content-Length: 8\r\nTransfer-Encoding: chunked\r\n\r\n8\r\nuserid=1\r\n0\r\n\r\n",
         400},
        {"chunks and length", post + "Transfer-Encoding: chunked\r\nContent-Length: 8\r\n\r\n8\r\nuserid=1\r\n0\r\n\r\n",
         400},
        {"a length that is no number", post + "Content-Length: 8, 8\r\n\r\nuserid=1", 400},
        {"an unknown coding", post + "Transfer-Encoding: gzip, chunked\r\n\r\n8\r\nuserid=1\r\n0\r\n\r\n", 501},
        {"only an unknown coding", post + "Transfer-Encoding: gzip\r\n\r\nuserid=1", 501},
        {"NUL before a suffix", "POST /getwins.php%00.txt HTTP/1.1\r\nHost: x\r\nContent-Length: 8\r\n\r\nuserid=1",
         400},
        {"NUL before a dot-dot", "GET /healthz%00/../x HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"escaped line break", "GET /healthz%0d%0aX:%20y HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"escaped DEL", "GET /healthz%7F HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"a request line of two words", "FOO BAR\r\n\r\n", 400},
        {"a request line of four words", "GET /healthz HTTP/1.1 more\r\nHost: x\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        const Seen seen = exchange(port(), c.request);
        EXPECT_EQ(seen.status(), c.status) << c.what << ": " << seen.bytes;
        EXPECT_TRUE(seen.closed) << c.what;
        EXPECT_EQ(seen.bytes.find("userid=1"), std::string::npos) << c.what << ": the body was read";
    }
}

TEST_F(HttpFraming, PlainRequestsStillReadTheirBodyAndDecodeThePath) {
    const std::string post = "POST /getwins.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    EXPECT_NE(exchange(port(), post + "Content-Length: 8\r\nContent-Length: 8\r\n\r\nuserid=1").bytes.find(
                  "/getwins.php|userid=1"),
              std::string::npos);
    EXPECT_NE(exchange(port(), post + "Transfer-Encoding: Chunked\r\n\r\n8\r\nuserid=1\r\n0\r\n\r\n")
                  .bytes.find("/getwins.php|userid=1"),
              std::string::npos);
    EXPECT_NE(exchange(port(), "GET /heal%74hz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").bytes.find("/healthz|"),
              std::string::npos);
}

TEST_F(HttpFraming, AGarbledRequestLineEndsTheConnectionAtOnce) {
    // One word and no version: the HTTP library drops the connection
    // without an answer, but never waits for the idle timeout.
    for (const char* line : {"GARBAGE\r\n\r\n", "GARBAGE\r\n"}) {
        const Seen seen = exchange(port(), line, 5000ms);
        EXPECT_TRUE(seen.closed) << line;
        EXPECT_LT(seen.took, 4s) << line;
    }
}

TEST_F(HttpFraming, SlowHeadersAndSlowBodiesAreCutOffAtTheirDeadlines) {
    // Each byte comes well inside the idle timeout, so only a deadline ends these.
    const std::string headers = "POST /getwins.php HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(40, 'a') +
                                "\r\nContent-Length: 8\r\n\r\nuserid=1";
    const Seen slowHeaders = trickle(port(), headers, 100ms);
    EXPECT_TRUE(slowHeaders.closed);
    EXPECT_EQ(slowHeaders.bytes.find("userid=1"), std::string::npos);
    EXPECT_LT(slowHeaders.took, 4s);

    const std::string body = "POST /getwins.php HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n\r\n";
    Seen slowBody;
    const int fd = connectTo(port());
    ::send(fd, body.data(), body.size(), MSG_NOSIGNAL);
    const auto start = Clock::now();
    for (int i = 0; i < 40 && !slowBody.closed; ++i) {
        if (::send(fd, "a", 1, MSG_NOSIGNAL) != 1) {
            slowBody.closed = true;
        }
        readOut(fd, slowBody, 150ms);
    }
    ::close(fd);
    EXPECT_TRUE(slowBody.closed);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(slowBody.bytes.find("/getwins.php|"), std::string::npos);

    // An idle connection that was kept alive waits no longer than a request's headers may take.
    const Seen idle = exchange(port(), "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n", 5000ms);
    EXPECT_EQ(idle.status(), 200);
    EXPECT_TRUE(idle.closed);
    EXPECT_LT(idle.took, 4s);
}

}  // namespace
