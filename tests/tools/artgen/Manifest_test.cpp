/*
 * Checks the manifest parser on short texts written here, then uses it on the real manifest to
 * compare that with allAssets(). A good text yields entries in file order, each with its line
 * number. A bad one yields no result and a message in the error string, which begins with the
 * number of the offending line.
 */
#include "tests/tools/artgen/AssetFiles.h"
#include "tools/artgen/Asset.h"
#include "tools/artgen/Manifest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace artgen::test {
namespace {

TEST(Manifest, ReadsKindsSizesFramesAndSkipsNotes)
{
    std::string error;
    // The first sheet is consistent: 800x1000 holds 4 x 5 frames of 200x200, which is the 20 it
    // states.
    const auto e = parseManifest("# header\n"
                                 "\n"
                                 "image images/a.png px=600x200 drawn=300x100 # a note\n"
                                 "sheet images/s.png px=800x1000 frames=20 frame=200x200 drawn=200x200\n"
                                 "sheet world1/objects.png px=2265x2265 frames=38\n"
                                 "sound audio/engine.wav loop=yes\n"
                                 "font fonts/DejaVuSans.ttf\n",
                                 error);
    ASSERT_TRUE(e) << error;
    ASSERT_EQ(e->size(), 5u);
    EXPECT_EQ((*e)[0].path, "images/a.png");
    EXPECT_EQ((*e)[0].pxW, 600);
    EXPECT_EQ((*e)[0].drawnH, 100);
    EXPECT_EQ((*e)[0].line, 3);
    EXPECT_EQ((*e)[1].frames, 20);
    EXPECT_EQ((*e)[1].frameW, 200);
    // A sheet may give frames= without frame=; its frame size then stays 0 and there is no size to
    // check it against.
    EXPECT_EQ((*e)[2].frameW, 0);
    EXPECT_EQ((*e)[3].kind, "sound");
}

TEST(Manifest, RejectsMalformedLinesWithTheirNumber)
{
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text breaks one rule. In the last two sheets the frames do not fill the picture: 4
    // frames of 80 need 320 pixels where px says 240, and 3 need 240 where px says 250.
    for (const Case& c : {
             Case{"picture a.png", "line 1: unknown kind"},
             Case{"image", "line 1: no path"},
             Case{"image a.png\nimage a.png", "line 2: listed twice"},
             Case{"image ../a.png", "line 1: path must stay inside"},
             Case{"image /etc/a.png", "line 1: path must stay inside"},
             Case{"image a.png px=10", "line 1: bad value"},
             Case{"image a.png px=0x10", "line 1: bad value"},
             Case{"image a.png drawn=axb", "line 1: bad value"},
             Case{"image a.png loose", "line 1: expected key=value"},
             Case{"image a.png frames=3", "line 1: frames belong to sheets"},
             Case{"sheet s.png frames=3 frame=80x200", "line 1: a sheet with a frame size needs px="},
             Case{"sheet s.png px=240x200 frames=4 frame=80x200", "line 1: sheet size is not frames x frame"},
             Case{"sheet s.png px=250x200 frames=3 frame=80x200", "line 1: sheet size is not frames x frame"},
         }) {
        std::string error;
        EXPECT_FALSE(parseManifest(c.text, error)) << c.text;
        // Only the start of the message is compared, so the parser may add details after it
        // without breaking the test.
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << c.text << " gave: " << error;
    }
}

// artgen and the committed manifest must agree on every picture artgen draws,
// or the game and the asset test would look for other sizes than it writes.
TEST(Manifest, ListsEveryArtgenPictureWithItsSizes)
{
    std::string error;
    const auto entries =
        parseManifest(readFile(std::filesystem::path(SKIDLARK_SOURCE_DIR) / "assets/manifest.txt"), error);
    ASSERT_TRUE(entries) << error;
    std::map<std::string, ManifestEntry> m;
    for (const auto& e : *entries) {
        m.emplace(e.path, e);
    }
    // The check runs from artgen to the manifest, so entries for files that artgen does not draw,
    // such as sounds, do not fail it.
    for (const Asset& a : allAssets()) {
        SCOPED_TRACE(a.path);
        auto it = m.find(a.path);
        ASSERT_NE(it, m.end()) << "add: " << manifestLine(a);
        const ManifestEntry& e = it->second;
        EXPECT_EQ(e.kind, a.isSheet() ? "sheet" : "image");
        EXPECT_EQ(e.pxW, a.pxW);
        EXPECT_EQ(e.pxH, a.pxH);
        EXPECT_EQ(e.frames, a.frames);
        EXPECT_EQ(e.frameW, a.frameW);
        EXPECT_EQ(e.frameH, a.frameH);
        // Drawn sizes may differ slightly, while pixel and frame sizes above must match exactly.
        EXPECT_NEAR(e.drawnW, a.drawnW, 0.06);
        EXPECT_NEAR(e.drawnH, a.drawnH, 0.06);
    }
}

} // namespace
} // namespace artgen::test
