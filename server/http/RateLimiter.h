#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// Token buckets per client address: `ratePerSecond` tokens flow in, at most
/// `burst` wait. A rate of 0 turns the limit off. Idle addresses are dropped
/// so the table cannot grow without bound.
class RateLimiter {
public:
    RateLimiter(double ratePerSecond, double burst) : m_rate(ratePerSecond), m_burst(burst) {}

    /// Takes one token for `address`; false when it has none left.
    [[nodiscard]] bool allow(const std::string& address);

    /// Same, at a given time (tests).
    [[nodiscard]] bool allowAt(const std::string& address, std::chrono::steady_clock::time_point now);

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point updated;
    };

    double m_rate;
    double m_burst;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
    std::chrono::steady_clock::time_point m_lastSweep;
};

}  // namespace server
