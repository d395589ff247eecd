// Every asset the game loads is listed in assets/manifest.txt, exists in the
// asset folder, decodes, and has the sizes the game cuts it with.

#include "tests/tools/artgen/AssetFiles.h"
#include "tools/artgen/Manifest.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace artgen::test {
namespace {

// The pictures and sounds come from this folder, while the manifest is read from the source tree;
// the build sets both paths.
const std::filesystem::path kAssets = SKIDLARK_ASSET_DIR;

std::vector<ManifestEntry> manifest()
{
    std::string error;
    auto entries = parseManifest(readFile(std::filesystem::path(SKIDLARK_SOURCE_DIR) / "assets/manifest.txt"), error);
    // A parse error is recorded here and an empty list returned, so callers still run to their
    // end. A test that loops over the entries must check for emptiness itself, or it would check
    // nothing.
    EXPECT_TRUE(entries.has_value()) << error;
    return entries.value_or(std::vector<ManifestEntry>{});
}

std::map<std::string, ManifestEntry> byPath()
{
    std::map<std::string, ManifestEntry> m;
    for (auto& e : manifest()) {
        // emplace keeps the first entry when a path is listed twice.
        m.emplace(e.path, e);
    }
    return m;
}

// What the game asks for by name: it must all be in the manifest, with the
// sizes its screens cut sheets by.
TEST(AllAssets, ManifestListsEverythingTheGameLoads)
{
    const auto m = byPath();
    std::vector<std::string> wanted = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "fire.png",
                                       "Icon-xxhdpi.png"};
    for (int n = 1; n <= 102; ++n) {
        wanted.push_back("images/car" + std::to_string(n) + ".png");
    }
    for (int n = 1; n <= 44; ++n) {
        wanted.push_back("images/icon" + std::to_string(n) + ".png");
    }
    // Each world adds 29 paths: its object sheet, its title, and three pictures for each of nine
    // tracks.
    for (int w = 1; w <= 5; ++w) {
        wanted.push_back("world" + std::to_string(w) + "/objects.png");
        wanted.push_back("images/title" + std::to_string(w) + ".png");
        for (int t = 1; t <= 9; ++t) {
            for (const char* kind : {"track", "map", "title"}) {
                wanted.push_back("images/world" + std::to_string(w) + "/" + kind + std::to_string(t) + ".png");
            }
        }
    }
    for (const char* name :
         {"title", "neterror", "butcontinue", "loading", "mode", "butmode1", "butmode2", "start", "smoke",
          "skidmark", "nitro", "startlight", "spark", "instructions", "instructions2", "xinstructions2",
          "menucoin", "nos", "butpause", "butres", "loadcirc1", "loadcirc2", "finallap", "check", "iconbg",
          "iconhelmet2", "iconhelmet3", "star1", "star2", "winlose1", "winlose2", "bonus1", "bonus2", "bonus3",
          "butrestart", "butshare2", "butunlock3", "butmenu1", "butcontinue2", "butrestart2", "loadbg",
          "loading2", "your", "trackmap", "trackrandom", "trackday", "randomtrack", "raced", "titleleader",
          "titleleader2", "butrace", "butrace2", "line", "titlename", "back2", "butupdate", "butmode",
          "butmodex"}) {
        wanted.push_back(std::string("images/") + name + ".png");
    }
    for (const char* sound : {"music.wav", "engine.wav", "skid.wav", "jet.wav", "jetstart.mp3", "button.mp3",
                              "whoosh.mp3", "scrape.mp3", "crash.mp3", "tick.mp3", "rally.mp3", "coins.wav",
                              "enginemenu.mp3", "cheer.mp3", "drum.mp3", "coinwin.mp3", "light1.mp3",
                              "light2.mp3"}) {
        wanted.push_back(std::string("audio/") + sound);
    }
    for (const auto& path : wanted) {
        // EXPECT rather than ASSERT, so one run names every missing path.
        EXPECT_TRUE(m.contains(path)) << "not in the manifest: " << path;
    }

    // w and h are the whole sheet, fw and fh one frame: the nitro sheet is 3 frames of 80 side by
    // side, 240 wide. The object sheets expect 0 for both frame sizes, so the manifest must not
    // state one for them.
    struct SheetSize {
        const char* path;
        int w, h, frames, fw, fh;
    };
    for (const SheetSize& s : {SheetSize{"images/startlight.png", 500, 400, 4, 500, 100},
                               SheetSize{"images/spark.png", 800, 1000, 20, 200, 200},
                               SheetSize{"images/nitro.png", 240, 200, 3, 80, 200},
                               SheetSize{"world1/objects.png", 2265, 2265, 38, 0, 0},
                               SheetSize{"world2/objects.png", 1719, 1719, 28, 0, 0},
                               SheetSize{"world3/objects.png", 2622, 2622, 52, 0, 0},
                               SheetSize{"world4/objects.png", 2399, 2399, 36, 0, 0},
                               SheetSize{"world5/objects.png", 2005, 2005, 30, 0, 0}}) {
        auto it = m.find(s.path);
        // Has to stop the test, because the iterator is dereferenced next.
        ASSERT_NE(it, m.end()) << s.path;
        const ManifestEntry& e = it->second;
        EXPECT_EQ(e.kind, "sheet") << s.path;
        EXPECT_EQ(e.pxW, s.w) << s.path;
        EXPECT_EQ(e.pxH, s.h) << s.path;
        EXPECT_EQ(e.frames, s.frames) << s.path;
        EXPECT_EQ(e.frameW, s.fw) << s.path;
        EXPECT_EQ(e.frameH, s.fh) << s.path;
    }
}

// A failed ASSERT returns from this function only, so the calling loop goes on to the next asset.
// The same holds for checkSound() and checkFont().
void checkImage(const ManifestEntry& e)
{
    Png png = loadPng(kAssets / e.path);
    ASSERT_TRUE(png) << "missing or not a PNG: " << e.path;
    const int w = cairo_image_surface_get_width(png.get());
    const int h = cairo_image_surface_get_height(png.get());
    // Zero means the manifest fixes no pixel size; then only the shape below is compared.
    if (e.pxW != 0) {
        EXPECT_EQ(w, e.pxW) << e.path;
        EXPECT_EQ(h, e.pxH) << e.path;
    }
    // For a picture drawn at 100 x 50 the ratio is 2.0: a 403 x 200 file gives 2.015 and passes,
    // 410 x 200 gives 2.05 and fails.
    if (e.drawnW != 0 && e.pxW == 0) {
        // Any resolution, but the shape the game draws it in.
        EXPECT_NEAR(static_cast<double>(w) / h, e.drawnW / e.drawnH, 0.02) << e.path;
    }
    // Counts pixels with alpha above 8, and one is enough. A picture without an alpha channel
    // counts in full, so this catches transparent blanks, not plain-coloured ones.
    EXPECT_GT(visiblePixels(png.get(), 0, 0, w, h), 0) << "blank picture: " << e.path;
}

void checkSound(const ManifestEntry& e)
{
    const std::filesystem::path file = kAssets / e.path;
    // libsndfile wants the format field zero when opening a file for reading, hence the braces.
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << e.path << ": " << sf_strerror(nullptr);
    // The format field holds container and encoding together; the mask keeps the container.
    // Comparing it with the extension catches a file that was merely renamed.
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const std::string ext = file.extension().string();
    if (ext == ".wav") {
        EXPECT_EQ(major, SF_FORMAT_WAV) << e.path;
    } else if (ext == ".mp3") {
        EXPECT_EQ(major, SF_FORMAT_MPEG) << e.path;
    }
    // A header without samples opens without error, so the length is checked too.
    EXPECT_GT(info.frames, 0) << e.path;
    EXPECT_GT(info.samplerate, 0) << e.path;
    sf_close(f);
}

void checkFont(const ManifestEntry& e)
{
    const std::string bytes = readFile(kAssets / e.path);
    // readFile() gives an empty string for a missing file, so this covers missing and cut-off
    // files alike, and it guards the four-byte comparisons below. Those look at the signature
    // only; the font is not parsed.
    ASSERT_GE(bytes.size(), 4u) << "missing font: " << e.path;
    // A TrueType font, or a collection of them (the wide fallback font).
    EXPECT_TRUE(bytes.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || bytes.compare(0, 4, "true") == 0 ||
                bytes.compare(0, 4, "ttcf") == 0)
        << "not a TrueType font: " << e.path;
}

TEST(AllAssets, EveryListedFileExistsLoadsAndHasItsSize)
{
    const auto entries = manifest();
    // Without this an unreadable manifest would leave the loop nothing to do.
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        SCOPED_TRACE(e.path);
        if (e.kind == "image" || e.kind == "sheet") {
            checkImage(e);
        } else if (e.kind == "sound") {
            checkSound(e);
        } else {
            // Any kind other than the three above lands here, so a new manifest kind needs its own
            // branch or it is tested as a font.
            checkFont(e);
        }
    }
    // Checked apart from the manifest loop: the licence has to lie beside the fonts.
    EXPECT_TRUE(std::filesystem::is_regular_file(kAssets / "fonts/LICENSE"));
}

TEST(AllAssets, SparkSheetPlaysNineteenFramesThenAnEmptyOne)
{
    Png png = loadPng(kAssets / "images/spark.png");
    ASSERT_TRUE(png);
    for (int f = 0; f < 20; ++f) {
        // Four columns of 200 x 200 cells, read row by row: frame 6 is column 2, row 1, at x =
        // 400, y = 200.
        const long n = visiblePixels(png.get(), (f % 4) * 200, (f / 4) * 200, 200, 200);
        if (f == 19) {
            // Empty means no alpha above 8, the default limit of visiblePixels(), so fainter
            // traces would pass.
            EXPECT_EQ(n, 0) << "the last spark frame must be empty";
        } else {
            EXPECT_GT(n, 100) << "spark frame " << f + 1;
        }
    }
}

// Downscaled to what the race shows: 50 x 50, premultiplied ARGB.
std::vector<int> atRaceSize(const std::filesystem::path& file)
{
    Png png = loadPng(file);
    // The empty vector is the failure signal that expectDistinct() asserts on.
    if (!png) {
        return {};
    }
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 50, 50);
    cairo_t* cr = cairo_create(small);
    // Must come before the source is set, so that the picture is scaled along with it. A 200-pixel
    // side gets 0.25; width and height scale separately, so the picture fills the square whatever
    // its shape.
    cairo_scale(cr, 50.0 / cairo_image_surface_get_width(png.get()), 50.0 / cairo_image_surface_get_height(png.get()));
    cairo_set_source_surface(cr, png.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(small);
    std::vector<int> px;
    const unsigned char* data = cairo_image_surface_get_data(small);
    const int stride = cairo_image_surface_get_stride(small);
    for (int y = 0; y < 50; ++y) {
        // Goes byte by byte, four per pixel, from each row's start, because the stride may be
        // wider than the 200 bytes used. The result has 10000 values.
        for (int x = 0; x < 50 * 4; ++x) {
            px.push_back(data[y * stride + x]);
        }
    }
    cairo_surface_destroy(small);
    return px;
}

// Both vectors must have the same length and not be empty. Transparent margins count as equal
// values and pull the mean down: a difference of 8 in half of the values gives 4.0.
double meanDifference(const std::vector<int>& a, const std::vector<int>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / static_cast<double>(a.size());
}

// No two pictures of a numbered family may look alike at the size they are
// shown: a player must tell every car and every icon apart.
void expectDistinct(const std::string& stem, int count, double minDifference)
{
    // Each picture is decoded and scaled once up front, since the pair loop uses it many times:
    // 102 cars make 5151 pairs.
    std::vector<std::vector<int>> pics;
    for (int n = 1; n <= count; ++n) {
        pics.push_back(atRaceSize(kAssets / (stem + std::to_string(n) + ".png")));
        ASSERT_FALSE(pics.back().empty()) << stem << n;
    }
    // Above the 255 that byte values can reach, so the first pair replaces it.
    double closest = 1e9;
    int ca = 0, cb = 0;
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            const double d = meanDifference(pics[static_cast<size_t>(a)], pics[static_cast<size_t>(b)]);
            if (d < closest) {
                closest = d;
                ca = a + 1;
                cb = b + 1;
            }
        }
    }
    // Testing the closest pair alone covers all the others. The line printed below shows the
    // remaining margin even when the test passes.
    EXPECT_GT(closest, minDifference) << stem << ca << " and " << stem << cb << " look alike";
    std::printf("closest pair: %s%d and %s%d, mean difference %.1f\n", stem.c_str(), ca, stem.c_str(), cb, closest);
}

TEST(AllAssets, CarsAndIconsCanBeToldApartAtFiftyUnits)
{
    // The limit is strict: a closest pair at exactly 4.0 fails.
    expectDistinct("images/car", 102, 4.0);
    expectDistinct("images/icon", 44, 4.0);
}

TEST(AllAssets, CarsFillTheirCollisionBox)
{
    // The race collides a car as a 24 x 40 box in the middle of its 50 x 50
    // picture, so the solid part of every picture spans about that box:
    // walls stop the car where the player sees it.
    for (int n = 1; n <= 102; ++n) {
        Png png = loadPng(kAssets / ("images/car" + std::to_string(n) + ".png"));
        ASSERT_TRUE(png) << n;
        cairo_surface_t* s = png.get();
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Picture pixels per race unit, 4 for a 200-pixel picture. It is taken from the width and
        // used for the height as well.
        const double unit = w / 50.0;
        // Starts inside out, so the first solid pixel sets all four sides. With no solid pixel the
        // width comes out as -50 and fails the range check below.
        int x1 = w, y1 = h, x2 = -1, y2 = -1;
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                // Alpha over 160 counts as solid, which leaves soft edges and faint shadows out of
                // the box.
                if ((p >> 24) > 160) {
                    x1 = std::min(x1, x);
                    x2 = std::max(x2, x);
                    y1 = std::min(y1, y);
                    y2 = std::max(y2, y);
                }
            }
        }
        // Both ends are inclusive, hence the + 1: columns 50 to 149 at 4 pixels per unit are 100
        // pixels, 25 units wide, with the centre at 25.
        const double bw = (x2 - x1 + 1) / unit, bh = (y2 - y1 + 1) / unit;
        const double cx = (x1 + x2 + 1) / 2.0 / unit, cy = (y1 + y2 + 1) / 2.0 / unit;
        // The ranges let the body fall one unit short of the 24 x 40 box but stick out by 7 or 8.
        EXPECT_TRUE(bw >= 23 && bw <= 31) << "car " << n << " is " << bw << " wide";
        EXPECT_TRUE(bh >= 39 && bh <= 48) << "car " << n << " is " << bh << " long";
        EXPECT_NEAR(cx, 25, 1.5) << "car " << n;
        EXPECT_NEAR(cy, 25, 1.5) << "car " << n;
        // Nose up: the front half carries the headlights' pale yellow.
        long front = 0, rear = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                // Full opacity means premultiplying has not darkened the colour. The upper limit
                // on blue keeps white out.
                const bool light = (p >> 24) == 255 && ((p >> 16) & 255) > 240 && ((p >> 8) & 255) > 230 &&
                                   (p & 255) > 150 && (p & 255) < 215;
                (y < h / 2 ? front : rear) += light;
            }
        }
        // Strictly greater, so a car with no such pixels at all fails as well.
        EXPECT_GT(front, rear) << "car " << n << " does not point up";
    }
}

} // namespace
} // namespace artgen::test
