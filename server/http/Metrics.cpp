/*
 * Keeps per-script request, error and latency totals in atomics and turns them into Prometheus
 * text on demand. Request threads add to them through `record` and `refused`, while `render` reads
 * them one by one. No lock is taken, so text rendered during traffic may show a request in one
 * series and not yet in another. Each bucket stores just its own interval; the running totals the
 * format wants are summed at render time.
 */
#include "server/http/Metrics.h"

#include <cstdio>

namespace server {

// The loop stops one short of the end because the last entry is the fallback: an unlisted script
// lands there, so odd paths cannot create new label values.
std::size_t Metrics::indexOf(std::string_view script) {
    for (std::size_t i = 0; i + 1 < kScripts.size(); ++i) {
        if (kScripts[i] == script) {
            return i;
        }
    }
    return kScripts.size() - 1;
}

void Metrics::record(std::string_view script, int status, double millis) {
    Series& s = m_series[indexOf(script)];
    s.requests.fetch_add(1, std::memory_order_relaxed);
    if (status >= 400) {
        s.errors.fetch_add(1, std::memory_order_relaxed);
    }
    // Summed as whole microseconds to fit an integer atomic: 2.5 ms adds 2500, which `render`
    // divides by 1e6.
    s.microsTotal.fetch_add(static_cast<long long>(millis * 1000.0), std::memory_order_relaxed);
    // Stops at the first bound that holds the value, so 3 ms counts in the 5 ms bucket alone.
    // Above 5000 ms no bucket is touched, and the request shows only in the +Inf line.
    for (std::size_t b = 0; b < kBucketsMs.size(); ++b) {
        if (millis <= kBucketsMs[b]) {
            s.buckets[b].fetch_add(1, std::memory_order_relaxed);
            break;
        }
    }
}

// A reason other than "rate" counts as too large.
void Metrics::refused(std::string_view reason) {
    if (reason == "rate") {
        m_rateLimited.fetch_add(1, std::memory_order_relaxed);
    } else {
        m_tooLarge.fetch_add(1, std::memory_order_relaxed);
    }
}

std::string Metrics::render(long long players, long long runs, long long inFlight) const {
    std::string out;
    char line[256];
    out += "# HELP skidlark_requests_total Requests answered, by script.\n"
           "# TYPE skidlark_requests_total counter\n";
    for (std::size_t i = 0; i < kScripts.size(); ++i) {
        std::snprintf(line, sizeof line, "skidlark_requests_total{script=\"%.*s\"} %lld\n",
                      static_cast<int>(kScripts[i].size()), kScripts[i].data(),
                      m_series[i].requests.load(std::memory_order_relaxed));
        out += line;
    }
    out += "# HELP skidlark_errors_total Requests answered with a status of 400 or more.\n"
           "# TYPE skidlark_errors_total counter\n";
    for (std::size_t i = 0; i < kScripts.size(); ++i) {
        std::snprintf(line, sizeof line, "skidlark_errors_total{script=\"%.*s\"} %lld\n",
                      static_cast<int>(kScripts[i].size()), kScripts[i].data(),
                      m_series[i].errors.load(std::memory_order_relaxed));
        out += line;
    }
    out += "# HELP skidlark_request_seconds Time from a request's headers to its answer.\n"
           "# TYPE skidlark_request_seconds histogram\n";
    for (std::size_t i = 0; i < kScripts.size(); ++i) {
        const auto name = kScripts[i];
        long long cumulative = 0;
        for (std::size_t b = 0; b < kBucketsMs.size(); ++b) {
            // With 4 requests in the first bucket and 3 in the second, the lines read 4, then 7.
            cumulative += m_series[i].buckets[b].load(std::memory_order_relaxed);
            std::snprintf(line, sizeof line,
                          "skidlark_request_seconds_bucket{script=\"%.*s\",le=\"%g\"} %lld\n",
                          static_cast<int>(name.size()), name.data(), kBucketsMs[b] / 1000.0, cumulative);
            out += line;
        }
        // Loaded once so the +Inf bucket and the count print the same number.
        const long long count = m_series[i].requests.load(std::memory_order_relaxed);
        // The name appears three times in this one 256-byte buffer, and snprintf cuts off what
        // does not fit, so mind the room when adding long names.
        std::snprintf(line, sizeof line,
                      "skidlark_request_seconds_bucket{script=\"%.*s\",le=\"+Inf\"} %lld\n"
                      "skidlark_request_seconds_sum{script=\"%.*s\"} %.6f\n"
                      "skidlark_request_seconds_count{script=\"%.*s\"} %lld\n",
                      static_cast<int>(name.size()), name.data(), count, static_cast<int>(name.size()),
                      name.data(), m_series[i].microsTotal.load(std::memory_order_relaxed) / 1e6,
                      static_cast<int>(name.size()), name.data(), count);
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "# TYPE skidlark_rate_limited_total counter\nskidlark_rate_limited_total %lld\n"
                  "# TYPE skidlark_body_too_large_total counter\nskidlark_body_too_large_total %lld\n"
                  "# TYPE skidlark_in_flight gauge\nskidlark_in_flight %lld\n",
                  m_rateLimited.load(), m_tooLarge.load(), inFlight);
    out += line;
    // An unknown total leaves its gauge out; zero is still printed.
    if (players >= 0) {
        std::snprintf(line, sizeof line, "# TYPE skidlark_players gauge\nskidlark_players %lld\n", players);
        out += line;
    }
    if (runs >= 0) {
        std::snprintf(line, sizeof line, "# TYPE skidlark_runs gauge\nskidlark_runs %lld\n", runs);
        out += line;
    }
    return out;
}

}  // namespace server
