/*
 * Accepts connections on a loopback port, reads one request from each, lets a handler decide the
 * answer and sends it back, slowed, cut short or withheld as the answer says. An acceptor thread
 * starts one worker thread per connection, so the handler may run on several threads at once and
 * must cope with that. Workers append to a request list under a mutex, and tests read a copy of
 * it. Stopping works through an atomic flag that all waiting loops check, after which the
 * destructor joins the acceptor and then the workers.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A request as the loopback server read it; header names in lower case.
struct LoopRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;
    std::string body;
};

/// What the loopback server sends back.
struct LoopAnswer {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;             ///< wait before answering
    bool hangUp = false;         ///< close without a word
    std::size_t cutAfter = 0;    ///< when set: announce the whole body, send this many bytes, close
    std::size_t chunkBytes = 0;  ///< when set: send the body in pieces...
    int chunkDelayMs = 0;        ///< ...with this pause between them
};

/// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for tests: one thread
/// per connection, one request per connection, answers from a handler.
class LoopbackServer {
public:
    explicit LoopbackServer(std::function<LoopAnswer(const LoopRequest&)> handler)
        : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers in parallel tests do not clash.
        // getsockname below reads back which one it was.
        address.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 64);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, in the body and not in the initialiser list, so the port is known and
        // every member is constructed before the thread uses them, including those declared after
        // m_acceptor.
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackServer() {
        // The order matters. The flag ends the loops, joining the acceptor ensures that no further
        // worker is added, and only then can the list be walked. The listening socket is closed
        // last because the acceptor polls it.
        m_stop = true;
        m_acceptor.join();
        for (std::thread& worker : m_workers) {
            worker.join();
        }
        ::close(m_listen);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    [[nodiscard]] std::vector<LoopRequest> requests() const {
        // Returns a copy made under the lock, so the caller can read it while workers go on adding
        // requests.
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    /// A loopback port on which nothing listens.
    static int closedPort() {
        // Binds to a port of the system's choosing, notes its number and closes the socket. It
        // never listened, so connecting to that port is refused at once and needs no timeout.
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }

private:
    void acceptLoop() {
        while (!m_stop) {
            pollfd ready{m_listen, POLLIN, 0};
            // Waits at most 20 ms, so the stop flag is seen soon even when nobody connects. A
            // timeout and an error both lead back to the check of the flag.
            if (::poll(&ready, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // Finished threads stay in the list until the destructor joins them, which suits
                // the few connections a test makes.
                m_workers.emplace_back([this, client] { serve(client); });
            }
        }
    }

    // Sleeps in small steps so that stopping the server never waits long.
    void pause(int ms) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!m_stop && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static bool sendAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            // A client that timed out or cancelled has closed its end. Without MSG_NOSIGNAL,
            // writing to it would raise SIGPIPE and end the whole test process. send may also take
            // just part of the bytes, hence the loop.
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    void serve(int fd) {
        // A client that connects and then stays silent holds a worker for 2 seconds per read at
        // most, so the destructor's join comes to an end.
        timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        // A read may end anywhere, even inside the blank line, so the search runs over everything
        // received so far and not over the latest piece.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::close(fd);
                return;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
        LoopRequest request;
        const std::string head = data.substr(0, headerEnd);
        const std::size_t lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        request.method = line.substr(0, line.find(' '));
        // The path lies between the first and the last space. For "POST /echo HTTP/1.1" these are
        // at 4 and 10, so 5 characters are taken from position 5, giving "/echo".
        request.path = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
        // The position points at the line break before a field, so the field starts 2 further on.
        // The last field has no break after it, since head stops before the blank line, and npos
        // then ends the loop.
        for (std::size_t at = lineEnd; at != std::string::npos && at < head.size();) {
            const std::size_t next = head.find("\r\n", at + 2);
            const std::string field = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            const std::size_t colon = field.find(':');
            if (colon != std::string::npos) {
                std::string name = field.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                // Skips the spaces after the colon, so "X-Skidlark: yes" is stored as "x-skidlark"
                // with "yes". A header sent twice keeps its last value.
                const std::size_t value = field.find_first_not_of(' ', colon + 1);
                request.headers[name] = value == std::string::npos ? "" : field.substr(value);
            }
            at = next;
        }
        // The reads above may have fetched part of the body along with the headers. That part is
        // kept and only the remainder is read below.
        request.body = data.substr(headerEnd + 4);
        const auto length = request.headers.find("content-length");
        // Without a Content-Length the body counts as complete, so a GET does not wait for bytes
        // that never come.
        const std::size_t wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
        while (request.body.size() < wanted) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            request.body.append(buffer, static_cast<std::size_t>(n));
        }
        {
            // Recorded before the handler runs, so a client that has its answer finds its request
            // in the list. The lock ends here and is not held during the handler or its delays.
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }

        const LoopAnswer answer = m_handler(request);
        pause(answer.delayMs);
        if (!answer.hangUp && !m_stop) {
            std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Whatever\r\n";
            // The length is that of the whole body, taken before any cut, so with cutAfter set the
            // client sees the connection close too early.
            out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n";
            for (const auto& [name, value] : answer.headers) {
                out += name + ": " + value + "\r\n";
            }
            out += "\r\n";
            std::string_view body = answer.body;
            if (answer.cutAfter > 0) {
                body = body.substr(0, answer.cutAfter);
            }
            bool ok = sendAll(fd, out);
            // Without a piece size the step exceeds the body, so one pass sends everything. With
            // pieces of 16384, a body of 262144 takes 16 passes. substr shortens the last piece by
            // itself.
            const std::size_t step = answer.chunkBytes > 0 ? answer.chunkBytes : body.size() + 1;
            for (std::size_t at = 0; ok && at < body.size() && !m_stop; at += step) {
                ok = sendAll(fd, body.substr(at, step));
                pause(answer.chunkDelayMs);
            }
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    std::function<LoopAnswer(const LoopRequest&)> m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_workers;  ///< only the acceptor thread adds to it
    mutable std::mutex m_mutex;
    std::vector<LoopRequest> m_requests;
};
