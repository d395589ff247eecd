/*
 * Keeps a clock per connection and shuts down sockets that stay too long in the header or body
 * phase. Request threads move the clock with atomic stores, while one watcher thread scans the
 * open set under the mutex. The set owns the clocks from opened() until closed() or the
 * destructor.
 */
#include "server/http/Deadlines.h"

#include <sys/socket.h>

namespace server {
namespace {

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Fine enough beside deadlines of whole seconds, and cheap for thousands of connections.
constexpr auto kWatchEvery = std::chrono::milliseconds(200);

}  // namespace

// The time is stored before the phase, and the release pairs with the readers' acquire: whoever
// sees the new phase sees its start time too. A reader in between has the old phase with the new
// time, which can only postpone a deadline.
void Deadlines::Connection::enter(Phase next) {
    since.store(nowNs(), std::memory_order_relaxed);
    phase.store(next, std::memory_order_release);
}

Deadlines::Deadlines(std::chrono::seconds headers, std::chrono::seconds body)
    : m_headersNs(std::chrono::nanoseconds(headers).count()), m_bodyNs(std::chrono::nanoseconds(body).count()),
      m_watcher([this] { watch(); }) {}

// The watcher must be joined before the clocks are deleted, as it walks them.
Deadlines::~Deadlines() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_watcher.join();
    for (Connection* c : m_open) {
        delete c;
    }
}

Deadlines::Connection* Deadlines::opened(int fd) {
    auto* connection = new Connection;
    connection->fd = fd;
    connection->enter(Connection::Headers);
    std::lock_guard lock(m_mutex);
    m_open.insert(connection);
    return connection;
}

void Deadlines::closed(Connection* connection) {
    {
        // The library closes the socket only after this returns, so the
        // watcher never shuts down a number some new connection reuses.
        std::lock_guard lock(m_mutex);
        m_open.erase(connection);
    }
    // Once erased under the lock, the clock is out of the watcher's reach.
    delete connection;
}

bool Deadlines::bodyLate(const Connection& connection) const {
    return connection.phase.load(std::memory_order_acquire) == Connection::Body &&
           nowNs() - connection.since.load(std::memory_order_relaxed) > m_bodyNs;
}

// Waiting releases the mutex, so connections can open and close between scans. A limit of 10 s
// takes effect up to about 0.2 s late.
void Deadlines::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, kWatchEvery);
        // Read once per scan. A phase entered after this gives a negative age, which the signed
        // arithmetic treats as not late.
        const std::int64_t now = nowNs();
        for (Connection* c : m_open) {
            const int phase = c->phase.load(std::memory_order_acquire);
            if (c->shut || phase == Connection::Answering) {
                continue;
            }
            const std::int64_t limit = phase == Connection::Headers ? m_headersNs : m_bodyNs;
            if (now - c->since.load(std::memory_order_relaxed) > limit) {
                ::shutdown(c->fd, SHUT_RDWR);
                // Marks the socket as done, so later scans do not shut it down again.
                c->shut = true;
            }
        }
    }
}

}  // namespace server
