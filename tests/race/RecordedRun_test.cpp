#include <gtest/gtest.h>

#include <string>

#include "race/RaceState.h"
#include "race/RecordedRun.h"

namespace {

using race::RecordedRun;

TEST(RunText, WritesAndReadsTheGamesExample) {
    const RecordedRun run{{10, 12}, {-5, -7}, 3, -40};
    EXPECT_EQ(race::writeRunText(run), "10,12,x-5,-7,x3,-40");
    EXPECT_EQ(race::parseRunText("10,12,x-5,-7,x3,-40"), run);
    // A file saved by an editor ends in a line break; it is still the same run.
    EXPECT_EQ(race::parseRunText("10,12,x-5,-7,x3,-40\r\n"), run);
}

TEST(RunText, RefusesWhatIsNotAWholeRun) {
    const char* const cases[] = {
        "",                          // empty file
        "garbage",                   // no sections
        "10,12,x-5,-7,",             // cut before the velocity
        "10,12,x-5,-7,x3",           // velocity without its pair
        "10,12,x-5,-7,x3,",          // velocity pair cut short
        "10,12,x-5,x3,-40",          // fewer y than x
        "xx0,0",                     // no samples
        "10,12x-5,-7,x3,-40",        // a coordinate without its ","
        "10,1a,x-5,-7,x3,-40",       // not a number
        "10,,x-5,-7,x3,-40",         // empty entry
        "10,12,x-5,-7,x3,-40x1,1,",  // a fourth section
        "1234567,12,x-5,-7,x3,-40",  // seven digits: off every track
        "10,12,x-5,-7,x3,-40 ",      // trailing junk
        "+10,12,x-5,-7,x3,-40",      // plus sign
        "\xff\xfe\x00x",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(race::parseRunText(text).has_value()) << '"' << text << '"';
    }
}

TEST(RunText, RoundsHalvesUpwards) {
    const struct {
        float value;
        int rounded;
    } cases[] = {{2.5f, 3}, {2.49f, 2}, {-2.5f, -2}, {-2.51f, -3}, {0.0f, 0}, {-0.4f, 0}, {899.5f, 900}};
    for (const auto& c : cases) {
        EXPECT_EQ(race::roundHalfUp(c.value), c.rounded) << c.value;
    }
}

TEST(RunRecorder, SamplesEveryFrameThenEveryFourthAndKeepsThe30SecondCount) {
    race::RaceState state;
    race::RunRecorder recorder(state);
    // Frame f puts the engine at x = f, so each sample shows the frame it was taken on.
    for (int frame = 1; frame <= 1800; ++frame) {
        recorder.record({static_cast<float>(frame) + 0.25f, -static_cast<float>(frame)});
    }
    const RecordedRun run = recorder.run();
    ASSERT_EQ(run.sampleCount(), 487u);
    EXPECT_EQ(race::samplesForFrames(1800), 487);
    for (int k = 1; k <= 487; ++k) {
        ASSERT_EQ(run.xs[static_cast<std::size_t>(k - 1)], race::sampleFrame(k)) << "sample " << k;
    }
    EXPECT_EQ(run.xs[48], 49);  // one a frame up to 49
    EXPECT_EQ(run.xs[49], 50);
    EXPECT_EQ(run.xs[50], 54);  // then every fourth frame
    EXPECT_EQ(run.ys[50], -54);
}

TEST(RunRecorder, EndsTheTextWithTheRoundedFinishVelocity) {
    race::RaceState state;
    race::RunRecorder recorder(state);
    recorder.record({10.4f, -5.5f});
    EXPECT_EQ(recorder.runText(), "10,x-5,x0,0");  // no crossing yet
    state.finishVelocity = eng::Vec2{2.5f, -40.5f};
    EXPECT_EQ(recorder.runText(), "10,x-5,x3,-40");
    EXPECT_EQ(race::parseRunText(recorder.runText()), recorder.run());
}

}  // namespace
