/*
 * Runs the contact sheet writer on a nearly empty asset folder and on a page path that cannot be
 * written. Each test works in its own temporary folder, so the real assets are not touched. Gaps
 * must still give a full page, while a failed write must give a reason.
 */
#include "tests/tools/artgen/AssetFiles.h"
#include "tools/artgen/Asset.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/Render.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace artgen::test {
namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        // Needs a running test for its name, so build this inside a test body only.
        path = std::filesystem::temp_directory_path() /
               ("artgen-sheet-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(ContactSheet, MarksWhatIsMissingInsteadOfFailing)
{
    TempDir dir;
    // Only car 7 and the world 2 decoration sheet are there.
    for (const Asset& a : allAssets()) {
        if (a.path == "images/car7.png") {
            std::string why;
            ASSERT_TRUE(writePng(render(a).get(), dir.path / "assets" / a.path, why)) << why;
        }
    }
    std::filesystem::create_directories(dir.path / "assets/world2");
    // Any picture that decodes will do here, so the car serves as the sheet.
    std::filesystem::copy_file(dir.path / "assets/images/car7.png", dir.path / "assets/world2/objects.png");
    std::ofstream(dir.path / "assets/images/icon3.png") << "not a png";

    std::string why;
    const auto r = writeContactSheet(dir.path / "assets", dir.path / "sheet.png", 800, why);
    ASSERT_TRUE(r) << why;
    // 196 cells, however few of the files exist.
    EXPECT_EQ(r->cells, 45 + 102 + 44 + 5);
    EXPECT_EQ(r->found, 2);  // the broken icon counts as missing
    Png page = loadPng(dir.path / "sheet.png");
    ASSERT_TRUE(page);
    EXPECT_EQ(cairo_image_surface_get_width(page.get()), 800);
}

TEST(ContactSheet, ReportsAnUnwritablePage)
{
    TempDir dir;
    // A plain file used as a folder makes the write fail whatever the user's permissions.
    std::ofstream(dir.path / "file") << "x";
    std::string why;
    EXPECT_FALSE(writeContactSheet(dir.path, dir.path / "file" / "sheet.png", 400, why));
    EXPECT_FALSE(why.empty());
}

} // namespace
} // namespace artgen::test
