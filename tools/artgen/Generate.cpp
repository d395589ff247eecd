/*
 * Renders a list of assets to PNG files in parallel. The workers, with the calling thread among
 * them, claim jobs from a shared atomic counter that runs over an index list sorted by pixel area,
 * and they record outcomes in one result under a mutex. A failed write becomes an error line and
 * the other assets carry on.
 */
#include "tools/artgen/Generate.h"

#include "tools/artgen/Render.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace artgen {

GenerateResult generate(const std::vector<Asset>& assets, const std::filesystem::path& outDir,
                        int threads)
{
    GenerateResult result;
    std::mutex resultLock;
    std::atomic<size_t> next{0};

    // Big sheets first, so no worker is left with a long job at the end.
    std::vector<size_t> order(assets.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return static_cast<long>(assets[a].pxW) * assets[a].pxH >
               static_cast<long>(assets[b].pxW) * assets[b].pxH;
    });

    auto worker = [&] {
        for (size_t i = next++; i < order.size(); i = next++) {
            const Asset& a = assets[order[i]];
            SurfacePtr s = render(a);
            std::string why;
            const std::filesystem::path file = outDir / a.path;
            const bool ok = writePng(s.get(), file, why);
            std::error_code ec;
            // If the size cannot be read, the file still counts as written but adds 0 bytes.
            const auto size = ok ? std::filesystem::file_size(file, ec) : 0;
            std::lock_guard lock(resultLock);
            if (ok) {
                ++result.written;
                result.bytes += ec ? 0 : size;
            } else {
                result.errors.push_back(a.path + ": " + why);
            }
        }
    };
    std::vector<std::thread> pool;
    // The caller works too: 4 threads means 3 started here, and 0 or less still leaves one worker.
    const int n = std::max(1, threads);
    for (int t = 1; t < n; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (auto& t : pool) {
        t.join();
    }
    // Sorting keeps the report independent of which worker finished first.
    std::sort(result.errors.begin(), result.errors.end());
    return result;
}

} // namespace artgen
