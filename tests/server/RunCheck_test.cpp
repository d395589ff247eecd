#include "server/protocol/RunCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "server/HouseRuns.h"
#include "server/protocol/Wire.h"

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

/// A run as the seed files hold it: its time and its samples.
struct Recorded {
    int time = 0;
    server::ParsedRun parsed;

    [[nodiscard]] std::string text() const {
        std::string out;
        for (int x : parsed.xs) {
            out += std::to_string(x) + ",";
        }
        out += "x";
        for (int y : parsed.ys) {
            out += std::to_string(y) + ",";
        }
        return out + "x" + std::to_string(parsed.velocityX) + "," + std::to_string(parsed.velocityY);
    }
    [[nodiscard]] std::string check(bool boosts) const { return checkRun(text(), time, boosts); }
};

Recorded readRun(const std::string& path) {
    std::ifstream in(path);
    std::string time;
    std::string text;
    std::getline(in, time);
    std::getline(in, text);
    Recorded run;
    run.time = server::readTimeText(time).value_or(-1);
    EXPECT_TRUE(server::parseRun(text, run.parsed)) << path;
    return run;
}

const std::string kFixtures = std::string(SKIDLARK_SOURCE_DIR) + "/tests/server/fixtures/";

int frameOf(std::size_t k) { return k < 49 ? static_cast<int>(k) + 1 : 50 + 4 * (static_cast<int>(k) - 49); }

/// The run's position on a frame, between its samples as the ghost places it.
std::pair<double, double> positionAt(const Recorded& run, double frame) {
    const auto& xs = run.parsed.xs;
    const auto& ys = run.parsed.ys;
    std::size_t k = 1;
    while (k + 1 < xs.size() && frameOf(k) < frame) {
        ++k;
    }
    const double a = frameOf(k - 1);
    const double t = std::clamp((frame - a) / (frameOf(k) - a), 0.0, 1.0);
    return {xs[k - 1] + t * (xs[k] - xs[k - 1]), ys[k - 1] + t * (ys[k] - ys[k - 1])};
}

/// The same path driven `factor` times as fast, sampled and timed as the game does.
Recorded faster(const Recorded& run, double factor) {
    const int frames = static_cast<int>(std::ceil(server::framesForTime(run.time) / factor));
    Recorded out;
    out.time = (frames * 5 + 2) / 3;
    for (int k = 0; k < server::samplesForFrames(server::framesForTime(out.time)); ++k) {
        const auto [x, y] = positionAt(run, frameOf(static_cast<std::size_t>(k)) * factor);
        out.parsed.xs.push_back(static_cast<int>(std::lround(x)));
        out.parsed.ys.push_back(static_cast<int>(std::lround(y)));
    }
    out.parsed.velocityX = run.parsed.velocityX;  // the path alone gives it away
    out.parsed.velocityY = run.parsed.velocityY;
    return out;
}

/// From sample `at` on, the car is back on the path's first frames (as a
/// rescue puts it on a marker at a standstill); with `standing`, it stood
/// still for the 4 s before.
Recorded jumpBack(const Recorded& run, std::size_t at, bool standing) {
    Recorded out = run;
    auto& xs = out.parsed.xs;
    auto& ys = out.parsed.ys;
    if (standing) {
        for (std::size_t k = at - 61; k < at; ++k) {  // 61 samples: 244 frames
            xs[k] = xs[at - 61];
            ys[k] = ys[at - 61];
        }
    }
    for (std::size_t k = at; k < xs.size(); ++k) {
        const auto [x, y] = positionAt(run, 2 + 4.0 * static_cast<double>(k - at));
        xs[k] = static_cast<int>(std::lround(x));
        ys[k] = static_cast<int>(std::lround(y));
    }
    return out;
}

TEST(RunCheck, RunsOfTheRaceAndTheHouseRunsPass) {
    // Recorded under today's driving in both pools: by the bot, and from the
    // optimiser's best plans (boosts placed where they pay most).
    for (const char* name : {"x-w1-t1.txt", "x-w1-t1-plan.txt"}) {
        EXPECT_EQ(readRun(kFixtures + name).check(false), "") << name;
    }
    for (const char* name : {"nitro-w1-t1.txt", "nitro-w1-t1-plan.txt"}) {
        EXPECT_EQ(readRun(kFixtures + name).check(true), "") << name;
    }
    const auto seeds = server::listHouseRuns(std::string(SKIDLARK_SOURCE_DIR) + "/server/seed");
    EXPECT_FALSE(seeds.empty());
    for (const auto& file : seeds) {
        EXPECT_EQ(readRun(file.path).check(server::poolBoosts(file.board.pool)), "") << file.path;
    }
    // Synthetic runs of the protocol tests: a steady circle.
    for (int time : {500, 2000, 4507, 5999, 6000}) {
        EXPECT_EQ(checkRun(testing_support::makeRunText(time), time, false), "") << time;
    }
    // A run at the limit may go on past 60 s to its finish.
    EXPECT_EQ(checkRun(testing_support::makeRunText(7000), 6000, false), "");
}

TEST(RunCheck, RunsNoCarCouldDriveAreRefused) {
    const Recorded plain = readRun(kFixtures + "x-w1-t1.txt");
    const Recorded boosted = readRun(kFixtures + "nitro-w1-t1.txt");
    const std::string genuine = testing_support::makeRunText(3000);
    std::string outside = "2000," + genuine;
    outside.insert(outside.find('x') + 1, "240,");
    // Stands for two seconds, then goes round a circle at a car's top speed
    // from one frame to the next: never faster than a car, but sooner.
    Recorded rocket;
    rocket.time = 3000;
    for (int k = 0; k < server::samplesForFrames(server::framesForTime(rocket.time)); ++k) {
        const double angle = 4.0 * std::max(0, frameOf(static_cast<std::size_t>(k)) - 120) / 600;
        rocket.parsed.xs.push_back(static_cast<int>(std::lround(160 + 600 * std::cos(angle))));
        rocket.parsed.ys.push_back(static_cast<int>(std::lround(240 + 600 * std::sin(angle))));
    }
    // Round a circle of radius 600 at `perFrame` units a frame for `time`.
    const auto circling = [](double perFrame, int time) {
        Recorded run;
        run.time = time;
        for (int k = 0; k < server::samplesForFrames(server::framesForTime(time)); ++k) {
            const double angle = perFrame * frameOf(static_cast<std::size_t>(k)) / 600;
            run.parsed.xs.push_back(static_cast<int>(std::lround(160 + 600 * std::cos(angle))));
            run.parsed.ys.push_back(static_cast<int>(std::lround(240 + 600 * std::sin(angle))));
        }
        return run;
    };
    // Top speed 4.05 units a frame (4.43 with its margin), 5.07 boosted.
    const Recorded tenPercentOver = circling(4.5, 3000);
    const Recorded boostedThroughout = circling(4.6, 5000);
    Recorded rocketFinish = plain;
    rocketFinish.parsed.velocityX = 300;
    struct Case {
        const char* what;
        std::string text;
        int time;
        bool boosts;
        const char* why;  ///< part of the reason
    };
    const Case cases[] = {
        {"20 % too fast", faster(plain, 1.2).text(), faster(plain, 1.2).time, false, "faster than a car"},
        {"20 % too fast with boosts", faster(boosted, 1.2).text(), faster(boosted, 1.2).time, true,
         "moves faster than a car"},
        {"10 % too fast", tenPercentOver.text(), tenPercentOver.time, false, "faster than a car"},
        {"boosted for 50 s", boostedThroughout.text(), boostedThroughout.time, true, "longer than its boosts"},
        {"boosts in the pool without them", boosted.text(), boosted.time, false, "moves faster than a car"},
        {"a sudden impossible acceleration", rocket.text(), rocket.time, true, "speeds up faster than a car"},
        {"a teleport without 4 s standing before it", jumpBack(plain, 300, false).text(), plain.time, false,
         "moves faster than a car, and not after standing"},
        {"a teleport before 4 s of race", jumpBack(plain, 55, true).text(), plain.time, false,
         "moves faster than a car, sooner than the rescue"},
        {"a finish faster than a car", rocketFinish.text(), plain.time, false, "finish velocity"},
        {"a faster time than its samples", genuine, 2000, false, "too many samples"},
        {"a slower time than its samples", genuine, 4000, false, "too few samples"},
        {"a position off the track", outside, 3000, false, "position outside"},
        {"unequal lists", "1,2,x3,x0,0", 3, false, "sample lists differ"},
        {"no samples", "xx0,0", 0, false, "sample lists differ"},
        {"not a run", "hello", 3000, false, "not a run text"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(checkRun(c.text, c.time, c.boosts).find(c.why), std::string::npos)
            << c.what << ": " << checkRun(c.text, c.time, c.boosts);
    }
    // Not too fast by much: 3 % still passes (the bounds keep a margin).
    EXPECT_EQ(faster(plain, 1.03).check(false), "");
}

TEST(RunCheck, ARescueJumpAfterFourSecondsStandingOnAWall) {
    const Recorded plain = readRun(kFixtures + "x-w1-t1.txt");
    EXPECT_EQ(jumpBack(plain, 300, true).check(false), "");
    // Two rescues need 4 s on a wall each.
    Recorded twice = jumpBack(jumpBack(plain, 200, true), 400, true);
    EXPECT_EQ(twice.check(false), "");
    EXPECT_NE(jumpBack(jumpBack(plain, 200, true), 230, false).check(false), "");
}

TEST(HouseRunMaker, TwoLapsAlongTheLineMakeAValidRun) {
    server::TrackLine line{0, 300, 0, 250, {0, 600, 600, 0}, {-300, -300, 500, 500}};
    const auto run = server::makeHouseRun(line);
    EXPECT_EQ(checkRun(run.text, run.hundredths, false), "");
    // 2 laps of 2800 plus 50 to the line: 5650 units, which full throttle
    // covers in 24.8 s (243.2 * (t - 1.55 * (1 - exp(-t / 1.55)))).
    EXPECT_NEAR(run.hundredths, 2479, 3);
    EXPECT_EQ(run.text.substr(0, 2), "0,");
}

}  // namespace
