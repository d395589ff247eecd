/*
 * Checks each world's decoration sheet against a table typed in this file. Every row drives the
 * same pass: the sheet is loaded, its size and frame count are compared, and its frames are tested
 * for fit and overlap. The name index is then checked against the frames, so that each frame
 * number can be reached through exactly one name.
 */
#include "levels/ObjectSheet.h"
#include "levels/WorldTheme.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The sheets are square, so size stands for both width and height; trimmed counts the frames that
// carry source data.
struct SheetRow {
    int world;
    int frames;
    int size;
    int trimmed;
    std::vector<std::string> kinds;  ///< every listed decoration names at least one frame
};

const std::vector<SheetRow>& sheetTable()
{
    static const std::vector<SheetRow> rows{
        {1, 38, 2265, 36,
         {"balloon", "boat", "bush", "fountain", "lake", "lamp", "popcorn", "rock", "skyballoon", "stone", "tent",
          "tree", "waterslide", "bigwheel"}},
        {2, 28, 1719, 28,
         {"bear", "bonfire", "house", "river", "icicle", "igloo", "penguin", "rock", "sleigh", "snowdrift", "snowman",
          "tree"}},
        {3, 52, 2622, 52,
         {"ball", "bar", "boat", "chair", "inflatablepool", "lifebuoy", "lifeguard", "palm", "pool", "sandcastle",
          "sunbed", "surfboard", "tent", "towel", "umbrella", "waterslide"}},
        {4, 36, 2399, 36, {"lava", "island", "rock", "smoke", "tree", "volcano"}},
        {5, 30, 2005, 30, {"cactus", "well", "house", "dune", "rock", "skeleton", "snake", "tree"}},
    };
    return rows;
}

TEST(ObjectSheet, EveryWorldMatchesTheSheetTable)
{
    for (const SheetRow& row : sheetTable()) {
        SCOPED_TRACE("world " + std::to_string(row.world));
        const auto sheet = levels::loadObjectSheet(row.world);
        ASSERT_TRUE(sheet.has_value());
        const levels::SheetOptions& options = sheet->getSheet();
        EXPECT_EQ(options.frames.size(), static_cast<std::size_t>(row.frames));
        EXPECT_EQ(options.sheetContentWidth, row.size);
        EXPECT_EQ(options.sheetContentHeight, row.size);
        EXPECT_EQ(levels::objectFrameCount(row.world), row.frames);
        int trimmed = 0;
        for (std::size_t i = 0; i < options.frames.size(); ++i) {
            const levels::SheetFrame& f = options.frames[i];
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            EXPECT_GT(f.width, 0);
            EXPECT_GT(f.height, 0);
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            // A frame may touch the sheet's edge: in world 1, x 2000 with width 265 ends exactly
            // at 2265 and passes.
            EXPECT_LE(f.x + f.width, options.sheetContentWidth);
            EXPECT_LE(f.y + f.height, options.sheetContentHeight);
            // Only trimmed frames carry a source. The kept part must fit inside the untrimmed
            // picture at its offset, so a width of 90 at sourceX 5 needs a sourceWidth of at least
            // 95.
            if (f.source) {
                ++trimmed;
                EXPECT_GE(f.source->sourceX, 0);
                EXPECT_GE(f.source->sourceY, 0);
                EXPECT_LE(f.source->sourceX + f.width, f.source->sourceWidth);
                EXPECT_LE(f.source->sourceY + f.height, f.source->sourceHeight);
            }
            // Looking only at earlier frames tests each pair once and never a frame against
            // itself.
            for (std::size_t j = 0; j < i; ++j) {
                const levels::SheetFrame& g = options.frames[j];
                // Two rectangles are apart once one ends where the other begins, or before, on
                // either axis. Frames may touch: x 0 with width 50 is clear of a frame at x 50.
                const bool apart = f.x + f.width <= g.x || g.x + g.width <= f.x || f.y + f.height <= g.y ||
                                   g.y + g.height <= f.y;
                EXPECT_TRUE(apart) << "overlaps frame " << j + 1;
            }
        }
        EXPECT_EQ(trimmed, row.trimmed);

        // Names: one per frame, numbered 1..N, and every kind of decoration present.
        ASSERT_EQ(sheet->frameIndex.size(), options.frames.size());
        // The set drops repeats, so a lowest number of 1, a highest of N and N distinct numbers
        // leave no gap. Numbers 1, 2, 2, 4 would give a size of 3 instead of 4.
        std::set<int> numbers;
        for (const auto& [name, number] : sheet->frameIndex) {
            numbers.insert(number);
            EXPECT_EQ(sheet->getFrameIndex(name), number);
        }
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), row.frames);
        EXPECT_EQ(numbers.size(), options.frames.size());
        for (const std::string& kind : row.kinds) {
            bool found = false;
            for (const auto& [name, number] : sheet->frameIndex) {
                // Searching backwards from position 0 can match only at the start of the name, so
                // "skyballoon" does not count as a "balloon".
                found = found || name.rfind(kind, 0) == 0;
            }
            EXPECT_TRUE(found) << kind;
        }
        EXPECT_FALSE(sheet->getFrameIndex("no such decoration").has_value());
    }
}

}  // namespace
