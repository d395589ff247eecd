#include "tools/soundgen/AudioFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "tests/tools/soundgen/AudioChecks.h"

namespace {

using soundgen::Samples;
using soundgen::testing::decode;

class AudioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per process: several builds may run their tests at once.
        m_dir = std::filesystem::temp_directory_path() /
                ("soundgen_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    /// A tone that rings to the very last sample, so any gap or lost tail shows.
    static Samples tone(std::size_t length) {
        Samples x(length);
        for (std::size_t i = 0; i < length; ++i) {
            x[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 441.0 * static_cast<double>(i) / 44100.0));
        }
        return x;
    }

    [[nodiscard]] std::size_t filesInDir() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }

    std::filesystem::path m_dir;
};

TEST_F(AudioFileTest, WavKeepsEverySampleAndClampsOverloads) {
    Samples x = tone(1000);
    x[10] = 1.7f;
    x[11] = -3.0f;
    const auto path = m_dir / "tone.wav";
    ASSERT_TRUE(soundgen::writeSound(path, x, 44100, SKIDLARK_LAME));
    const auto back = decode(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rate, 44100);
    ASSERT_EQ(back->samples.size(), x.size());
    EXPECT_NEAR(back->samples[10], 1.0f, 1e-3f);
    EXPECT_NEAR(back->samples[11], -1.0f, 1e-3f);
    EXPECT_NEAR(back->samples[500], x[500], 1e-4f);
    EXPECT_EQ(filesInDir(), 1u) << "temporary files left behind";
}

TEST_F(AudioFileTest, Mp3DecodesToExactlyTheSamplesWrittenForGaplessLoops) {
    // Odd lengths on purpose: the encoder pads to whole frames and its delay
    // must be trimmed again by the decoder, or loops gain a gap.
    for (std::size_t length : {3000u, 44100u, 70001u}) {
        const Samples x = tone(length);
        const auto path = m_dir / "tone.mp3";
        ASSERT_TRUE(soundgen::writeSound(path, x, 44100, SKIDLARK_LAME));
        const auto back = decode(path);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->samples.size(), length);
        // Lined up in time too: the tone's middle matches the source.
        const std::size_t mid = length / 2;
        EXPECT_NEAR(back->samples[mid], x[mid], 0.05f);
        EXPECT_EQ(filesInDir(), 1u);
    }
}

TEST_F(AudioFileTest, FailuresLeaveNoFileBehind) {
    const Samples x = tone(1000);
    EXPECT_FALSE(soundgen::writeSound(m_dir / "a.mp3", x, 44100, (m_dir / "no-such-encoder").string()));
    EXPECT_FALSE(soundgen::writeSound(m_dir / "b.ogg", x, 44100, SKIDLARK_LAME));
    EXPECT_FALSE(soundgen::writeSound(m_dir / "missing" / "c.wav", x, 44100, SKIDLARK_LAME));
    EXPECT_EQ(filesInDir(), 0u);
}

TEST_F(AudioFileTest, ReplacesAnOldFileWhole) {
    const auto path = m_dir / "tone.wav";
    ASSERT_TRUE(soundgen::writeSound(path, tone(5000), 44100, SKIDLARK_LAME));
    ASSERT_TRUE(soundgen::writeSound(path, tone(200), 44100, SKIDLARK_LAME));
    const auto back = decode(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->samples.size(), 200u);
}

}  // namespace
