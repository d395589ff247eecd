// The sound files in the asset folder, checked as the game will load them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <string>

#include "tests/tools/soundgen/AudioChecks.h"

namespace {

using soundgen::testing::decibels;
using soundgen::testing::decode;
using soundgen::testing::rmsOf;
using soundgen::testing::seamStepRatio;

const std::filesystem::path kAudio = std::filesystem::path(SKIDLARK_ASSET_DIR) / "audio";

struct Expected {
    const char* file;
    double minSeconds, maxSeconds;
    double minRmsDb, maxRmsDb;
    bool loops;
};

// Lengths follow from how the game plays each sound: the tick repeats every
// 5 frames (83 ms), each "ready" beep ends before the next light a second
// later, the nitro loop starts 1000 ms after its start sound, the menu engine
// has 4000 ms before the race, the drum covers the 960 ms shake of the gift,
// and the prize jingle ends before the award 5000 ms after it starts.
const Expected kSounds[] = {
    {"music.wav", 30.0, 60.0, -22.0, -10.0, true},
    {"engine.wav", 0.5, 4.0, -20.0, -8.0, true},
    {"skid.wav", 0.5, 4.0, -26.0, -10.0, true},
    {"jet.wav", 0.5, 4.0, -24.0, -10.0, true},
    {"scrape.mp3", 0.5, 4.0, -26.0, -10.0, true},
    {"jetstart.mp3", 1.0, 2.0, -24.0, -8.0, false},
    {"button.mp3", 0.02, 0.2, -30.0, -10.0, false},
    {"whoosh.mp3", 0.3, 1.5, -26.0, -10.0, false},
    {"crash.mp3", 0.3, 1.5, -26.0, -8.0, false},
    {"tick.mp3", 0.01, 0.08, -32.0, -10.0, false},
    {"rally.mp3", 1.5, 5.0, -26.0, -10.0, false},
    {"coins.wav", 0.2, 1.5, -28.0, -10.0, false},
    {"enginemenu.mp3", 3.0, 4.5, -24.0, -8.0, false},
    {"cheer.mp3", 1.5, 5.0, -26.0, -10.0, false},
    {"drum.mp3", 0.96, 2.5, -28.0, -10.0, false},
    {"coinwin.mp3", 1.5, 4.0, -26.0, -10.0, false},
    {"light1.mp3", 0.1, 0.9, -20.0, -6.0, false},
    {"light2.mp3", 0.2, 1.5, -20.0, -6.0, false},
};

void PrintTo(const Expected& expected, std::ostream* os) {
    *os << expected.file;
}

class SoundAsset : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundAsset, DecodesWithSensibleLengthAndLevelsAndNoClipping) {
    const Expected& expected = GetParam();
    const std::filesystem::path path = kAudio / expected.file;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const auto sound = decode(path);
    ASSERT_TRUE(sound.has_value()) << "libsndfile cannot decode " << path;
    EXPECT_EQ(sound->channels, 1);
    EXPECT_TRUE(sound->rate == 22050 || sound->rate == 44100) << sound->rate;
    ASSERT_GT(sound->rate, 0);
    const std::vector<float>& x = sound->samples;
    const double seconds = static_cast<double>(x.size()) / sound->rate;
    EXPECT_GE(seconds, expected.minSeconds);
    EXPECT_LE(seconds, expected.maxSeconds);
    ASSERT_FALSE(x.empty());

    float peak = 0.0f;
    for (float v : x) {
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LT(peak, 0.98f) << "clipped or about to";
    const double rmsDb = decibels(rmsOf(x, 0, x.size()));
    EXPECT_GE(rmsDb, expected.minRmsDb);
    EXPECT_LE(rmsDb, expected.maxRmsDb);

    if (!expected.loops) {
        // Starts at once (no encoder delay left in: that would be 25 ms of
        // nothing) and ends in silence, not a cut.
        const std::size_t twentyMs = static_cast<std::size_t>(sound->rate / 50);
        const std::size_t fiveMs = twentyMs / 4;
        std::size_t firstSound = 0;
        while (firstSound < x.size() && std::fabs(x[firstSound]) < 0.001f) {
            ++firstSound;
        }
        EXPECT_LE(firstSound, twentyMs) << "silent lead-in";
        EXPECT_LT(decibels(rmsOf(x, x.size() - fiveMs, x.size())), -45.0) << "cut off at the end";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileTheGameLoads, SoundAsset, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Expected>& param) {
                             std::string name = param.param.file;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

struct Loop {
    const char* file;
    bool steady;  ///< a held sound, level all through (the music has its dynamics)
};

void PrintTo(const Loop& loop, std::ostream* os) {
    *os << loop.file;
}

class LoopSeam : public ::testing::TestWithParam<Loop> {};

TEST_P(LoopSeam, JoinsEndToStartWithoutAClickOrADip) {
    const auto sound = decode(kAudio / GetParam().file);
    ASSERT_TRUE(sound.has_value());
    const std::vector<float>& x = sound->samples;
    ASSERT_GT(x.size(), 4096u);
    EXPECT_LT(seamStepRatio(x), 5.0);
    if (GetParam().steady) {
        // No fade at either end: the level right at the seam is the loop's own.
        const std::size_t near = static_cast<std::size_t>(sound->rate / 50);
        const double whole = rmsOf(x, 0, x.size());
        EXPECT_GT(rmsOf(x, 0, near), 0.5 * whole);
        EXPECT_GT(rmsOf(x, x.size() - near, x.size()), 0.5 * whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopSeam,
                         ::testing::Values(Loop{"engine.wav", true}, Loop{"skid.wav", true},
                                           Loop{"jet.wav", true}, Loop{"scrape.mp3", true},
                                           Loop{"music.wav", false}),
                         [](const ::testing::TestParamInfo<Loop>& param) {
                             std::string name = param.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(EngineLoop, FiresAtAPaceThatSuitsPitchOneToTwoPointFour) {
    // Played at pitch 1 (standing) to 2.4 (flat out): the firing rate at 1
    // must leave 2.4 a plausible top (here 60..110 Hz, so 144..264 Hz), and
    // the tone must be neither a dull rumble at 1 nor shrill at 2.4.
    const auto sound = decode(kAudio / "engine.wav");
    ASSERT_TRUE(sound.has_value());
    const std::vector<float>& x = sound->samples;
    const auto rate = static_cast<double>(sound->rate);

    std::size_t bestLag = 0;
    double best = -1.0;
    for (auto lag = static_cast<std::size_t>(rate / 200.0); lag < static_cast<std::size_t>(rate / 50.0); ++lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i + lag < x.size(); ++i) {
            sum += static_cast<double>(x[i]) * x[i + lag];
        }
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    const double firingHz = rate / static_cast<double>(bestLag);
    EXPECT_GE(firingHz, 60.0);
    EXPECT_LE(firingHz, 110.0);

    // RMS frequency from the ratio of the signal's slope to its level.
    std::vector<float> steps(x.size() - 1);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        steps[i] = x[i + 1] - x[i];
    }
    const double rmsHz = rate / (2.0 * std::numbers::pi) * rmsOf(steps, 0, steps.size()) / rmsOf(x, 0, x.size());
    EXPECT_GE(rmsHz, 250.0) << "only rumble at pitch 1";
    EXPECT_LE(rmsHz * 2.4, 4500.0) << "shrill at pitch 2.4";
}

}  // namespace
