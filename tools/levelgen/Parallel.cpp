/*
 * Spreads indexed tasks over short-lived threads that take the next index from one shared atomic
 * counter, so a slow task holds up only its own thread.
 */
#include "tools/levelgen/Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace levelgen {

void forEachParallel(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& task)
{
    if (jobs == 0) {
        // hardware_concurrency may return 0 when the core count is unknown; the max still gives
        // one worker.
        jobs = std::max(1u, std::thread::hardware_concurrency());
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) {
                task(i);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

}  // namespace levelgen
