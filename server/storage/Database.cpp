/*
 * Reads numbers out of result cells and lends connections: a Lease takes one from the free list,
 * and its destructor puts it back and wakes one waiter.
 */
#include "server/storage/Database.h"

#include <charconv>

namespace server {

long long SqlRows::number(std::size_t row, int column) const {
    const std::string& text = at(row, column);
    long long value = 0;
    // Text that does not start with a number leaves 0, so a NULL cell reads as 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

SqlPool::SqlPool(std::vector<std::unique_ptr<SqlConnection>> connections)
    : m_free(std::move(connections)),
      m_dialect(m_free.empty() ? SqlDialect::Sqlite : m_free.front()->dialect()) {}

SqlPool::Lease SqlPool::acquire() { return Lease(*this, take()); }

std::unique_ptr<SqlConnection> SqlPool::take() {
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [this] { return !m_free.empty(); });
    auto connection = std::move(m_free.back());
    m_free.pop_back();
    return connection;
}

std::size_t SqlPool::freeCount() {
    std::lock_guard lock(m_mutex);
    return m_free.size();
}

SqlPool::Lease::~Lease() {
    // A moved-from lease holds no connection and returns none.
    if (!m_connection) {
        return;
    }
    {
        std::lock_guard lock(m_pool->m_mutex);
        m_pool->m_free.push_back(std::move(m_connection));
    }
    m_pool->m_returned.notify_one();
}

}  // namespace server
