#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace server {

/// Deadlines for the parts of a request a slow client could stretch: the
/// headers, counted from the moment the connection is free for a request
/// (accepted, or its previous answer sent), and the body, counted from the
/// headers. An idle timeout alone lets a client that sends one byte at a
/// time hold a connection for ever. A connection past its deadline is shut
/// down from a watcher thread; the HTTP library then closes it as it does
/// any connection its client dropped.
class Deadlines {
public:
    /// One connection's clock. Phases change on the request threads with
    /// plain atomic stores, so a request pays no lock.
    struct Connection {
        enum Phase : int { Headers, Body, Answering };
        int fd = -1;
        std::atomic<int> phase{Headers};
        std::atomic<std::int64_t> since{0};  ///< steady-clock nanoseconds
        bool shut = false;                    ///< guarded by the watcher's mutex

        void enter(Phase next);
    };

    Deadlines(std::chrono::seconds headers, std::chrono::seconds body);
    ~Deadlines();
    Deadlines(const Deadlines&) = delete;
    Deadlines& operator=(const Deadlines&) = delete;

    [[nodiscard]] Connection* opened(int fd);
    void closed(Connection* connection);
    /// Whether the connection's body has run past its deadline.
    [[nodiscard]] bool bodyLate(const Connection& connection) const;

private:
    void watch();

    std::int64_t m_headersNs;
    std::int64_t m_bodyNs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::unordered_set<Connection*> m_open;
    std::thread m_watcher;
};

}  // namespace server
