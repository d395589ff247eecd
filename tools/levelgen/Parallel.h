#pragma once

#include <cstddef>
#include <functional>

namespace levelgen {

/// Runs task(i) for every i in [0, count) on `jobs` threads (0: one per
/// core) and returns once all are done. Tasks must not share mutable state.
void forEachParallel(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& task);

}  // namespace levelgen
