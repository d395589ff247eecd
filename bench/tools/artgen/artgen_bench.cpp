// Times artgen's pictures on 1 and 2 worker threads and prints the figures
// against the budget for all generated assets: 60 s on 2 cores, 80 MB.
//
//   artgen_bench [OUT_DIR]    (default: a folder under the temp directory)

#include "tools/artgen/Asset.h"
#include "tools/artgen/Generate.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1])
                                               : std::filesystem::temp_directory_path() /
                                                     ("artgen-bench-" + std::to_string(::getpid()));
    const auto assets = artgen::allAssets();
    long pixels = 0;
    for (const auto& a : assets) {
        pixels += static_cast<long>(a.pxW) * a.pxH;
    }
    std::printf("%zu pictures, %.1f Mpixel\n", assets.size(), pixels / 1e6);
    for (int threads : {1, 2}) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = artgen::generate(assets, out, threads);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%d thread%s: %.2f s, %d files, %.2f MB%s\n", threads, threads > 1 ? "s" : "", s, r.written,
                    static_cast<double>(r.bytes) / 1e6, r.errors.empty() ? "" : " (with errors)");
    }
    if (argc <= 1) {
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
    }
    return 0;
}
