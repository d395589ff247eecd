// The committed level data is exactly what levelgen makes: tracks are
// content, and a change to the generator must not change a shipped track
// unnoticed (leaderboard times only mean something while a track stays).

#include "levels/LevelNames.h"
#include "tools/levelgen/DataWriter.h"
#include "tools/levelgen/Parallel.h"
#include "tools/levelgen/TrackGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads the bytes unchanged, without newline translation, so the comparison is exact. A file that
// cannot be opened gives an empty string and so shows up as a difference from the generated text.
std::string committed(const std::filesystem::path& relative)
{
    std::ifstream file(std::filesystem::path(SKIDLARK_SOURCE_DIR) / "levels" / relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(RegenerateTracks, GeneratorReproducesTheCommittedData)
{
    // One slot for each of the 5 x 9 tracks. Each call writes just its own slot, so the parallel
    // calls need no lock.
    std::vector<std::optional<levelgen::GeneratedTrack>> tracks(45);
    levelgen::forEachParallel(tracks.size(), 0, [&](std::size_t i) {
        // Index 20 gives 20 / 9 + 1 = 3 and 20 % 9 + 1 = 3: world 3, track 3.
        const int w = static_cast<int>(i) / 9 + 1;
        tracks[i] = levelgen::generateTrack(w, static_cast<int>(i) % 9 + 1, levelgen::decorationCatalogue(w));
    });
    std::vector<levelgen::GeneratedTrack> world3;
    // Comparing in a second, serial loop keeps the order fixed whichever call finished first, so
    // world3 is filled in track order.
    for (int i = 0; i < 45; ++i) {
        const int w = i / 9 + 1;
        const int t = i % 9 + 1;
        SCOPED_TRACE("world " + std::to_string(w) + " track " + std::to_string(t));
        ASSERT_TRUE(tracks[static_cast<std::size_t>(i)].has_value());
        const levelgen::GeneratedTrack& track = *tracks[static_cast<std::size_t>(i)];
        const std::filesystem::path folder = levels::worldFolder(w);
        const std::string stem = "track" + std::to_string(t);
        EXPECT_EQ(levelgen::trackDataFile(track.data), committed(folder / (stem + "data.json")));
        EXPECT_EQ(levelgen::outlineFile(track.stored), committed(folder / (stem + ".json")));
        EXPECT_EQ(levelgen::roadFile(track), committed(folder / (stem + "road.json")));
        if (w == 3) {
            world3.push_back(track);
        }
    }
    // The sea file is built from all the tracks of world 3 together, so it has to wait until the
    // loop has collected them.
    EXPECT_EQ(levelgen::seaFile(world3), committed("world3/sea.json"));
}

}  // namespace
