/*
 * Refills each address's bucket lazily from the time since its last call, with one mutex guarding
 * the table and the sweep time.
 */
#include "server/http/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::allow(const std::string& address) {
    return allowAt(address, std::chrono::steady_clock::now());
}

bool RateLimiter::allowAt(const std::string& address, std::chrono::steady_clock::time_point now) {
    // Returning here also keeps the division by `m_rate` below away from zero.
    if (m_rate <= 0) {
        return true;
    }
    std::lock_guard lock(m_mutex);
    // A bucket that has been idle long enough to refill completely is the
    // same as no bucket: forget it.
    const auto refill = std::chrono::duration<double>(m_burst / m_rate);
    if (now - m_lastSweep > std::chrono::seconds(10)) {
        std::erase_if(m_buckets, [&](const auto& entry) { return now - entry.second.updated > refill; });
        m_lastSweep = now;
    }
    auto [it, fresh] = m_buckets.try_emplace(address, Bucket{m_burst, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        // At 2 tokens per second, 0.5 left becomes 2.5 after one second. A refused call stores its
        // partial refill too, so frequent retries lose nothing.
        bucket.tokens = std::min(m_burst, bucket.tokens + elapsed * m_rate);
        bucket.updated = now;
    }
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace server
