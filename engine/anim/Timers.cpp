/*
 * Keeps a list of timers against a clock value handed in by the caller and runs their handlers
 * from update(). Cancelling marks an entry, and the entry leaves the list at the end of an
 * update(), so indexes hold steady while handlers run. Pausing turns the due time into time left,
 * and resuming turns it back. New timers count from the time last given to setNow() or update().
 */
#include "engine/anim/Timers.h"

#include <algorithm>
#include <utility>

namespace eng {

TimerId Timers::performWithDelay(double delayMs, std::function<void(int)> fn, int iterations) {
    const TimerId id = m_nextId++;
    m_entries.push_back(Entry{id, m_nowMs + std::max(0.0, delayMs), std::max(0.0, delayMs),
                              std::max(0, iterations), 0, false, false, 0, 0, std::move(fn)});
    return id;
}

TimerId Timers::performWithDelay(double delayMs, std::function<void()> fn, int iterations) {
    return performWithDelay(
        delayMs, [f = std::move(fn)](int) { f(); }, iterations);
}

bool Timers::cancel(TimerId id) {
    for (auto& e : m_entries) {
        if (e.id == id && !e.cancelled) {
            e.cancelled = true;
            return true;
        }
    }
    return false;
}

void Timers::pause(TimerId id) {
    for (auto& e : m_entries) {
        if (e.id == id && !e.cancelled && !e.paused) {
            e.paused = true;
            // Due at 500 and paused at 300 leaves 200; resumed at 1000, it falls due at 1200. An
            // overdue timer keeps a negative remainder and is due at once when resumed.
            e.remainingMs = e.dueMs - m_nowMs;
        }
    }
}

void Timers::resume(TimerId id) {
    for (auto& e : m_entries) {
        if (e.id == id && e.paused) {
            e.paused = false;
            e.dueMs = m_nowMs + e.remainingMs;
        }
    }
}

void Timers::cancelAll() {
    for (auto& e : m_entries) {
        e.cancelled = true;
    }
}

void Timers::update(double nowMs) {
    m_nowMs = nowMs;
    ++m_updates;
    // Handlers may add timers; only those present now may fire this frame.
    const std::size_t count = m_entries.size();
    for (;;) {
        // Fire the earliest due timer first, so order follows due time.
        std::size_t best = count;
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& e = m_entries[i];
            if (!e.cancelled && !e.paused && e.lastUpdate != m_updates && e.dueMs <= nowMs + 1e-6 &&
                (best == count || e.dueMs < m_entries[best].dueMs)) {
                best = i;
            }
        }
        if (best == count) {
            break;
        }
        Entry& e = m_entries[best];
        ++e.fired;
        e.lastUpdate = m_updates;
        const int fired = e.fired;
        if (e.iterations != 0 && e.fired >= e.iterations) {
            e.cancelled = true;
        } else {
            // Counts from the old due time, not from now, so lateness does not add up: a 100 ms
            // timer due at 100 but fired at 130 is next due at 200.
            e.dueMs += e.delayMs;
        }
        auto fn = e.fn;  // the entry may move while the handler adds timers
        fn(fired);
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.cancelled; });
}

std::size_t Timers::activeCount() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const Entry& e) { return !e.cancelled; }));
}

}  // namespace eng
