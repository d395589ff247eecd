#include "server/protocol/RunCheck.h"

#include <gtest/gtest.h>

#include "server/houserun/HouseRunMaker.h"
#include "tests/server/support/TestServer.h"

namespace {

using server::checkRun;

TEST(RunText, ParsesTheGamesFormatOnly) {
    server::ParsedRun run;
    ASSERT_TRUE(server::parseRun("10,12,x-5,-7,x3,-40", run));
    EXPECT_EQ(run.xs, (std::vector<int>{10, 12}));
    EXPECT_EQ(run.ys, (std::vector<int>{-5, -7}));
    EXPECT_EQ(run.velocityX, 3);
    EXPECT_EQ(run.velocityY, -40);
    for (const char* bad : {"", "x", "xx", "10,12x-5,-7,x3,-40", "10,12,x-5,-7,x3", "10,12,x-5,-7,x3,-40,",
                            "10,12,x-5,-7,x3,-40x", "1 0,x2,x0,0", "010,x2,x0,0", "+1,x2,x0,0",
                            "10,,x2,x0,0", "10,x2,x0,0\n", "1e3,x2,x0,0"}) {
        EXPECT_FALSE(server::parseRun(bad, run)) << bad;
    }
}

TEST(RunCadence, SamplesAndFramesOfATime) {
    EXPECT_EQ(server::samplesForFrames(49), 49);
    EXPECT_EQ(server::samplesForFrames(50), 50);
    EXPECT_EQ(server::samplesForFrames(53), 50);
    EXPECT_EQ(server::samplesForFrames(54), 51);
    EXPECT_EQ(server::samplesForFrames(1800), 487);  // a 30 s race
    EXPECT_EQ(server::samplesForFrames(3600), 937);  // the 60 s limit
    EXPECT_EQ(server::framesForTime(5), 3);
    EXPECT_EQ(server::framesForTime(2), 1);
    EXPECT_EQ(server::framesForTime(100), 60);
    EXPECT_EQ(server::framesForTime(4507), 2704);
}

TEST(RunCheck, GenuineRunsPass) {
    for (int time : {500, 2000, 4507, 5999, 6000}) {
        EXPECT_EQ(checkRun(testing_support::makeRunText(time), time), "") << time;
    }
    // A run at the limit may go on past 60 s to its finish.
    EXPECT_EQ(checkRun(testing_support::makeRunText(7000), 6000), "");
}

TEST(RunCheck, ForgedRunsAreRefused) {
    const std::string genuine = testing_support::makeRunText(3000);
    struct Case {
        const char* what;
        std::string text;
        int time;
    };
    std::string teleport = genuine;
    teleport.replace(0, teleport.find(','), "1500");
    std::string outside = "2000," + genuine;
    outside.insert(outside.find('x') + 1, "240,");
    const Case cases[] = {
        {"a faster time than its samples", genuine, 2000},
        {"a slower time than its samples", genuine, 4000},
        {"a jump early in the race", teleport, 3000},
        {"a position off the track", outside, 3000},
        {"unequal lists", "1,2,x3,x0,0", 3},
        {"no samples", "xx0,0", 0},
        {"a rocket finish", genuine.substr(0, genuine.rfind('x') + 1) + "90000,0", 3000},
        {"not a run", "hello", 3000},
    };
    for (const auto& c : cases) {
        EXPECT_NE(checkRun(c.text, c.time), "") << c.what;
    }
}

TEST(RunCheck, OneRescueJumpAfterFourSecondsOnAWall) {
    // Samples on a spot, then a jump of 800 units after 300 frames, as the
    // stuck rescue moves a car back to a checkpoint.
    std::string xs;
    std::string ys;
    const int time = 3000;
    const int samples = server::samplesForFrames(server::framesForTime(time));
    for (int k = 0; k < samples; ++k) {
        xs += (k < 112 ? "0," : "800,");  // sample 113 is frame 306
        ys += "0,";
    }
    EXPECT_EQ(checkRun(xs + "x" + ys + "x0,0", time), "");
}

TEST(HouseRunMaker, TwoLapsAlongTheLineMakeAValidRun) {
    server::TrackLine line{0, 300, 0, 250, {0, 600, 600, 0}, {-300, -300, 500, 500}};
    const auto run = server::makeHouseRun(line);
    EXPECT_EQ(checkRun(run.text, run.hundredths), "");
    // 2 laps of 2800 plus 50 to the line: 5650 units, which full throttle
    // covers in 24.2 s (900 * (t - 38 * (1 - exp(-t / 38)))).
    EXPECT_NEAR(run.hundredths, 2417, 3);
    EXPECT_EQ(run.text.substr(0, 2), "0,");
}

}  // namespace
