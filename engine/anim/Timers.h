#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

/// Handle of a timer; 0 is no timer.
using TimerId = std::uint64_t;

/// One-shot and repeating timers on the runtime's clock. Due timers fire once
/// a frame, in the order they fall due.
class Timers {
public:
    Timers() { m_entries.reserve(64); }  // room for a busy scene: no allocation per timer
    /// Calls fn once after delayMs (iterations 1), `iterations` times every
    /// delayMs, or forever (iterations 0). fn gets the count of the firing (1-based).
    TimerId performWithDelay(double delayMs, std::function<void(int count)> fn, int iterations = 1);
    TimerId performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1);
    /// Stops a timer; false when it had already ended. Safe from inside a handler.
    bool cancel(TimerId id);
    void pause(TimerId id);
    void resume(TimerId id);
    void cancelAll();

    /// Fires every timer due at nowMs. Timers made by handlers wait for a later frame.
    void update(double nowMs);
    /// Sets the time new timers count from, without firing any (the runtime
    /// calls it at the start of every frame, before input is handled).
    void setNow(double nowMs) { m_nowMs = nowMs; }
    [[nodiscard]] double nowMs() const { return m_nowMs; }
    [[nodiscard]] std::size_t activeCount() const;

private:
    struct Entry {
        TimerId id;
        double dueMs;
        double delayMs;
        int iterations;
        int fired;
        bool cancelled;
        bool paused;
        double remainingMs;
        std::uint64_t lastUpdate;  ///< a timer fires at most once a frame
        std::function<void(int)> fn;
    };
    std::vector<Entry> m_entries;
    TimerId m_nextId = 1;
    double m_nowMs = 0;
    std::uint64_t m_updates = 0;
};

}  // namespace eng
