/*
 * Draws a small set of pictures into a scratch folder and compares what lands on disk with the
 * counts, byte total and errors that generate returns. One test lets every write succeed and
 * decodes each PNG again; the other blocks a folder and expects errors for the pictures beneath it
 * and no others. Both delete their folder as their last step.
 */
#include "tests/tools/artgen/AssetFiles.h"
#include "tools/artgen/Asset.h"
#include "tools/artgen/Generate.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace artgen::test {
namespace {

// The process id keeps runs at the same time apart, and the name keeps the tests of one run apart.
// The folder is removed but not made again, so the first test also relies on generate to create
// it.
std::filesystem::path freshDir(const char* name)
{
    auto p = std::filesystem::temp_directory_path() / ("artgen-gen-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    return p;
}

std::vector<Asset> someAssets()
{
    std::vector<Asset> picked;
    for (Asset& a : allAssets()) {
        if (a.isSheet() || a.path == "images/car1.png" || a.path == "fire.png" || a.path == "images/bg.png") {
            picked.push_back(std::move(a));
        }
    }
    return picked;
}

TEST(Generate, WritesEveryPictureAtItsSizeFromSeveralThreads)
{
    const auto dir = freshDir("ok");
    const auto assets = someAssets();
    ASSERT_GE(assets.size(), 6u);
    const auto r = generate(assets, dir, 3);
    // The macro evaluates the message only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(r.written, static_cast<int>(assets.size()));
    std::uintmax_t bytes = 0;
    for (const Asset& a : assets) {
        Png png = loadPng(dir / a.path);
        ASSERT_TRUE(png) << a.path;
        EXPECT_EQ(cairo_image_surface_get_width(png.get()), a.pxW) << a.path;
        EXPECT_EQ(cairo_image_surface_get_height(png.get()), a.pxH) << a.path;
        bytes += std::filesystem::file_size(dir / a.path);
    }
    EXPECT_EQ(r.bytes, bytes);
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir)) {
        EXPECT_NE(f.path().extension(), ".part") << "left behind: " << f.path();
    }
    std::filesystem::remove_all(dir);
}

TEST(Generate, ReportsEachPictureItCannotWrite)
{
    const auto dir = freshDir("blocked");
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the blocking file is on disk
    // before generate starts.
    std::ofstream(dir / "images") << "a file where the folder should be";
    const auto assets = someAssets();
    const auto r = generate(assets, dir, 2);
    int underImages = 0;
    for (const Asset& a : assets) {
        // rfind with position 0 can match only at the start, which makes it a prefix test; the
        // bool adds 0 or 1.
        underImages += a.path.rfind("images/", 0) == 0;
    }
    EXPECT_EQ(static_cast<int>(r.errors.size()), underImages);
    EXPECT_EQ(r.written, static_cast<int>(assets.size()) - underImages);  // fire.png sits at the top
    for (const auto& e : r.errors) {
        EXPECT_EQ(e.rfind("images/", 0), 0u) << e;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace artgen::test
