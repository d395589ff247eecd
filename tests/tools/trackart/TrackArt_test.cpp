// The generated track art against the level data: pictures whose road and
// walls lie where the wall polygons are, menu pictures of the right sizes,
// decoration sheets that agree with their object sheet modules.

#include "levels/LevelNames.h"
#include "levels/ObjectSheet.h"
#include "levels/Road.h"
#include "levels/TrackFrame.h"
#include "tests/levels/WallGeometry.h"
#include "tools/levelgen/Random.h"
#include "tools/trackart/Palette.h"
#include "tools/trackart/SheetPacker.h"
#include "tools/trackart/TrackBadges.h"
#include "tools/trackart/TrackPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using levels::Vec2;

const std::filesystem::path kAssets = SKIDLARK_ASSET_DIR;

/// A PNG from the asset folder, decoded by Cairo (premultiplied ARGB).
struct Image {
    // Cairo hands back an error surface rather than null when the file is missing or is no
    // readable PNG, so construction itself reports nothing: ok() has to be asked before the size
    // or the pixels mean anything.
    explicit Image(const std::filesystem::path& path)
        : surface(cairo_image_surface_create_from_png(path.c_str()))
    {
    }
    ~Image() { cairo_surface_destroy(surface); }
    // The surface holds one reference, dropped in the destructor; a copy would drop it a second
    // time.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    [[nodiscard]] bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    [[nodiscard]] int width() const { return cairo_image_surface_get_width(surface); }
    [[nodiscard]] int height() const { return cairo_image_surface_get_height(surface); }
    // Rows are stepped in bytes by the stride, which may be larger than four times the width, and
    // only then read as 32-bit pixels with alpha in the top byte. The coordinates are not checked
    // here, so callers keep x and y inside the picture.
    [[nodiscard]] std::uint32_t at(int x, int y) const
    {
        const unsigned char* row = cairo_image_surface_get_data(surface) +
                                   static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    cairo_surface_t* surface;
};

std::string trackName(int w, int t) { return "world " + std::to_string(w) + " track " + std::to_string(t); }

/// Share of sample points where the picture shows road exactly where no wall polygon lies.
double agreement(int world, const Image& picture, const std::vector<levels::testing::WallPiece>& walls,
                 const std::vector<Vec2>& samples)
{
    // World position of the picture's top left corner. Subtracting it turns a world point into a
    // pixel position, one pixel to a world unit.
    const double left = levels::kPictureCentreX - levels::kPictureSize / 2;
    const double top = levels::kPictureCentreY - levels::kPictureSize / 2;
    int agree = 0;
    int counted = 0;
    for (const Vec2 p : samples) {
        // A plain cast rounds towards zero, so a point 0.4 left of the picture would become column
        // 0 and slip past the test below; floor gives -1.
        const int px = static_cast<int>(std::floor(p.x - left));
        const int py = static_cast<int>(std::floor(p.y - top));
        if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) {
            continue;
        }
        // The walls are tested at the middle of the pixel and not at the sample itself, so a pixel
        // crossed by a wall edge gets one answer: samples 10.2 and 10.9 right of the corner are
        // both tested at 10.5.
        const Vec2 centre{left + px + 0.5, top + py + 0.5};
        const std::uint32_t argb = picture.at(px, py);
        const trackart::PixelKind kind =
            trackart::classifyPixel(world, static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                                    static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24));
        const bool pictureBlocked = kind != trackart::PixelKind::Road;
        // Adds 1 when both sides say blocked or both say free. Whatever the palette does not class
        // as Road counts as blocked.
        agree += pictureBlocked == levels::testing::insideWall(walls, centre);
        ++counted;
    }
    // With no sample inside the picture the result is 0, which fails the callers' threshold
    // instead of dividing by zero.
    return counted == 0 ? 0.0 : static_cast<double>(agree) / counted;
}

// Checks the file and its size first, then compares the picture with the walls at two sets of
// random points. A failed ASSERT leaves the whole test, so later tracks are not tried, while a
// failed EXPECT lets the loops go on.
TEST(TrackArt, PicturesShowTheWallsWhereThePolygonsAre)
{
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            SCOPED_TRACE(trackName(w, t));
            const std::filesystem::path path = kAssets / levels::trackPicturePath(w, t);
            // file_size throws for a missing file, so existence is settled first.
            ASSERT_TRUE(std::filesystem::exists(path)) << path << " (the build draws it with trackart)";
            EXPECT_LE(std::filesystem::file_size(path), 3u * 1024 * 1024);
            const Image picture(path);
            ASSERT_TRUE(picture.ok());
            // agreement skips samples that fall outside the picture, so one that is too small
            // would be judged on part of the points only.
            ASSERT_EQ(picture.width(), trackart::kPicturePixels);
            ASSERT_EQ(picture.height(), trackart::kPicturePixels);

            const auto road = levels::loadRoad(w, t);
            const auto outlines = levels::loadOutlineModule(w, t);
            ASSERT_TRUE(road && outlines);
            const auto walls = levels::testing::worldWalls(*outlines);
            // The seed comes from the world and track numbers, not from the clock, so a failing
            // track can be run again on the same points.
            levelgen::Random random(levelgen::seedOf(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(t), 77));
            // Over the whole picture, and near the road where the edges are.
            // The stored outlines cannot reach the picture's last pixel or so
            // on the right and at the bottom (their range ends at 499.5); the
            // walls fill the rest, so that strip is unreachable all the same.
            const double right = levels::outlineToWorldX(levels::kOutlineMax - 0.5);
            const double bottom = levels::outlineToWorldY(levels::kOutlineMax - 0.5);
            std::vector<Vec2> anywhere;
            std::vector<Vec2> nearRoad;
            for (int i = 0; i < 4000; ++i) {
                anywhere.push_back({random.range(-1340, right), random.range(-1260, bottom)});
                const Vec2 c = road->centre[static_cast<std::size_t>(random.between(0, static_cast<int>(road->centre.size()) - 1))];
                // Half the road and 60 more, so the square round a centre point takes in road,
                // edges and wall: a width of 100 gives a reach of 110 to each side.
                const double reach = road->width / 2 + 60;
                nearRoad.push_back(c + Vec2{random.range(-reach, reach), random.range(-reach, reach)});
            }
            // Of 4000 samples inside the picture, 20 may disagree; that leaves room for pixels on
            // the wall edges.
            EXPECT_GE(agreement(w, picture, walls, anywhere), 0.995);
            EXPECT_GE(agreement(w, picture, walls, nearRoad), 0.995);
        }
    }
}

TEST(TrackArt, MapsAndTitlesExistAtTheirSizes)
{
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            SCOPED_TRACE(trackName(w, t));
            const Image map(kAssets / levels::trackMapPath(w, t));
            ASSERT_TRUE(map.ok());
            EXPECT_EQ(map.width(), trackart::kMapPixels);
            EXPECT_EQ(map.height(), trackart::kMapPixels);
            const Image title(kAssets / levels::trackTitlePath(w, t));
            ASSERT_TRUE(title.ok());
            EXPECT_EQ(title.width(), trackart::kTitleWidth);
            EXPECT_EQ(title.height(), trackart::kTitleHeight);
        }
    }
}

TEST(TrackArt, DecorationSheetsAgreeWithTheirModules)
{
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        SCOPED_TRACE("world " + std::to_string(w));
        const auto module = levels::loadObjectSheet(w);
        ASSERT_TRUE(module.has_value());
        const Image sheet(kAssets / levels::objectSheetPath(w));
        ASSERT_TRUE(sheet.ok());
        // The size has to match before the frames are looked at, because their rectangles are
        // given in the module's coordinates and read straight from the picture.
        ASSERT_EQ(sheet.width(), module->sheet.sheetContentWidth);
        ASSERT_EQ(sheet.height(), module->sheet.sheetContentHeight);
        EXPECT_EQ(sheet.width(), trackart::sheetSize(w));

        // One byte per pixel, row after row, set to 1 where a frame's rectangle lies.
        std::vector<std::uint8_t> covered(static_cast<std::size_t>(sheet.width()) * static_cast<std::size_t>(sheet.height()), 0);
        auto alpha = [&](int x, int y) { return sheet.at(x, y) >> 24; };
        for (std::size_t i = 0; i < module->sheet.frames.size(); ++i) {
            const levels::SheetFrame& f = module->sheet.frames[i];
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            // A trimmed frame's picture reaches all four sides of its rectangle.
            bool topRow = false, bottomRow = false, leftColumn = false, rightColumn = false;
            // One pixel that is not fully transparent is enough for a side. The last column is x +
            // width - 1: a frame at 10 with width 5 covers 10 to 14.
            for (int x = f.x; x < f.x + f.width; ++x) {
                topRow = topRow || alpha(x, f.y) != 0;
                bottomRow = bottomRow || alpha(x, f.y + f.height - 1) != 0;
            }
            for (int y = f.y; y < f.y + f.height; ++y) {
                leftColumn = leftColumn || alpha(f.x, y) != 0;
                rightColumn = rightColumn || alpha(f.x + f.width - 1, y) != 0;
            }
            EXPECT_TRUE(topRow && bottomRow && leftColumn && rightColumn);
            // The whole rectangle is marked, its transparent pixels too; the stray count below
            // only asks about pixels outside it.
            for (int y = f.y; y < f.y + f.height; ++y) {
                for (int x = f.x; x < f.x + f.width; ++x) {
                    covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width()) + static_cast<std::size_t>(x)] = 1;
                }
            }
        }
        // Nothing is drawn outside the frames.
        int stray = 0;
        // Counted first and expected once, so a bad sheet gives one failure with a number and not
        // one per pixel.
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                stray += !covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width()) + static_cast<std::size_t>(x)] &&
                         alpha(x, y) != 0;
            }
        }
        EXPECT_EQ(stray, 0);
    }
}

// Sums the sheets, pictures, maps and titles as they lie on disk. A missing file makes file_size
// throw, which fails the test.
TEST(TrackArt, AssetsStayWithinTheirBudget)
{
    std::uintmax_t total = 0;
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        total += std::filesystem::file_size(kAssets / levels::objectSheetPath(w));
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            total += std::filesystem::file_size(kAssets / levels::trackPicturePath(w, t));
            total += std::filesystem::file_size(kAssets / levels::trackMapPath(w, t));
            total += std::filesystem::file_size(kAssets / levels::trackTitlePath(w, t));
        }
    }
    // The track art's share of the game's 80 MB.
    EXPECT_LE(total, 40u * 1024 * 1024);
}

}  // namespace

namespace {

// Packs each sheet afresh in memory and compares the result with the stored module, both the
// rectangles and the index that goes with them.
TEST(TrackArt, CommittedSheetModulesAreWhatThePackerMakes)
{
    // Changing a decoration's drawing changes its trimmed size: the modules
    // must then be packed again (trackart --pack-sheets levels).
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        SCOPED_TRACE("world " + std::to_string(w));
        const auto packed = trackart::packObjectSheet(w);
        const auto committed = levels::loadObjectSheet(w);
        ASSERT_TRUE(packed && committed);
        EXPECT_EQ(packed->sheet.frames, committed->sheet.frames);
        EXPECT_EQ(packed->frameIndex, committed->frameIndex);
    }
}

}  // namespace
