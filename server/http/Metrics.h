#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>

namespace server {

/// Request counters and latency histograms per script, for /metrics in the
/// Prometheus text format. Lock-free: every request thread updates it.
class Metrics {
public:
    static constexpr std::array<std::string_view, 16> kScripts = {
        "insertuser.php", "download.php",  "xdownload.php",  "download2.php",
        "xdownload2.php", "getraces2.php", "xgetraces2.php", "getwins.php",
        "getpos.php",     "create.php",    "xcreate.php",    "updatecar.php",
        "updateusername.php", "healthz",   "metrics",        "other"};
    static constexpr std::array<double, 12> kBucketsMs = {0.25, 0.5, 1, 2, 5, 10, 25, 50, 100, 250, 1000, 5000};

    void record(std::string_view script, int status, double millis);
    /// Counts a request turned away before it was read: "rate" or "size".
    void refused(std::string_view reason);

    /// The exposition text; `players` and `runs` are read from the storage by
    /// the caller (negative: unknown).
    [[nodiscard]] std::string render(long long players, long long runs, long long inFlight) const;

private:
    struct Series {
        std::atomic<long long> requests{0};
        std::atomic<long long> errors{0};
        std::atomic<long long> microsTotal{0};
        std::array<std::atomic<long long>, kBucketsMs.size()> buckets{};
    };
    static std::size_t indexOf(std::string_view script);

    std::array<Series, kScripts.size()> m_series;
    std::atomic<long long> m_rateLimited{0};
    std::atomic<long long> m_tooLarge{0};
};

}  // namespace server
