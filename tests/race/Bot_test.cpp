#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/commands/RaceCommand.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"
#include "race/RecordedRun.h"

namespace {

app::BotRace raceOn(int world, int track, race::BotPolicy policy, std::string mode) {
    app::BotRace r;
    r.world = world;
    r.track = track;
    r.policy = policy;
    r.gameMode = std::move(mode);
    return r;
}

TEST(Bot, DrivesAWholeRaceWithAFingerOnly) {
    eng::setLogQuiet(true);
    int throttleOffFrames = 0;
    int swipesSeen = 0;
    int lastNitro = 3;
    app::BotRace race = raceOn(1, 1, race::BotPolicy::Driver, "");
    race.onFrame = [&](app::Game&, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        if (frame > 0 && s.racing() && !s.throttle) {
            ++throttleOffFrames;
        }
        if (s.nitroCount < lastNitro) {
            ++swipesSeen;
            lastNitro = s.nitroCount;
        }
    };
    const auto result = app::driveBotRace(race);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->finished);
    EXPECT_LT(result->time, "60.00");
    EXPECT_EQ(result->rescues, 0);
    // Every boost came from a swipe through the touch area, at most the three held.
    EXPECT_GT(result->nitro, 0);
    EXPECT_LE(result->nitro, 3);
    EXPECT_EQ(result->nitro, swipesSeen);
    EXPECT_EQ(throttleOffFrames, 0);

    // The recorded run reads back and covers the race at its cadence.
    const auto run = race::parseRunText(result->run);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(static_cast<int>(run->sampleCount()), race::samplesForFrames(result->frames));
}

TEST(Bot, TheDumbPolicyHoldsAndNeverSwipesAndTheNoNitroModeFiresNone) {
    eng::setLogQuiet(true);
    for (const auto& [policy, mode] : {std::pair{race::BotPolicy::Dumb, std::string()},
                                       std::pair{race::BotPolicy::Driver, std::string("x")}}) {
        bool alwaysOn = true;
        app::BotRace race = raceOn(2, 2, policy, mode);
        race.onFrame = [&](app::Game&, race::RaceScene& scene, int frame) {
            if (frame > 0 && !scene.state().throttle) {
                alwaysOn = false;
            }
        };
        const auto result = app::driveBotRace(race);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->finished);
        EXPECT_EQ(result->nitro, 0);
        if (policy == race::BotPolicy::Dumb) {
            EXPECT_TRUE(alwaysOn);
        }
    }
}

TEST(Bot, ALiftRuleLetsGoBeforeBendsAndStillFinishes) {
    eng::setLogQuiet(true);
    app::BotRace race = raceOn(2, 3, race::BotPolicy::Driver, "x");
    int liftedFrames = 0;
    int lifts = 0;
    bool wasOn = true;
    race.onFrame = [&](app::Game&, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        if (frame > 0 && s.racing()) {
            liftedFrames += s.throttle ? 0 : 1;
            lifts += (wasOn && !s.throttle) ? 1 : 0;
            wasOn = s.throttle;
        }
    };
    const auto lifted = app::driveBotRace(race);
    const auto held = app::driveBotRace(raceOn(2, 3, race::BotPolicy::Driver, "x"));
    ASSERT_TRUE(lifted && held);
    EXPECT_TRUE(lifted->finished);
    EXPECT_EQ(lifted->rescues, 0);
    // Let go several times, each time briefly, and came out with another race.
    EXPECT_GE(lifts, 2);
    EXPECT_LT(liftedFrames, lifted->frames / 4);
    EXPECT_NE(lifted->time, held->time);

    race::BotTuning untouched;
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "-1,0,0,0", "1,2,3,4x", "inf,0,0,0"}) {
        EXPECT_FALSE(race::parseLiftRule(bad, untouched)) << bad;
    }
    EXPECT_EQ(untouched.wallMargin, race::BotTuning{}.wallMargin);
}

TEST(Bot, TheSameSeedDrivesTheSameRace) {
    eng::setLogQuiet(true);
    const auto a = app::driveBotRace(raceOn(3, 4, race::BotPolicy::Driver, ""));
    const auto b = app::driveBotRace(raceOn(3, 4, race::BotPolicy::Driver, ""));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->time, b->time);
    EXPECT_EQ(a->hits, b->hits);
    EXPECT_EQ(a->run, b->run);
}

/// Runs `skidlark race` in this process and returns its exit code and output.
std::pair<int, std::string> raceCommand(std::vector<std::string> args) {
    std::string program("race");
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = app::runRaceCommand(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    (void)testing::internal::GetCapturedStderr();
    return {code, out};
}

TEST(RaceCommand, PrintsOneJsonObjectAndWritesTheRunAGhostCanReplay) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skidlark-race-command-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string runFile = (dir / "run.txt").string();

    auto [code, out] = raceCommand({"--world", "1", "--track", "2", "--json", "--out", runFile});
    ASSERT_EQ(code, 0) << out;
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j.at("finished"), true);
    for (const char* field : {"time", "frames", "hits", "rescues", "nitro"}) {
        EXPECT_TRUE(j.contains(field)) << field;
    }
    const eng::FileContents run = eng::readFile(runFile);
    ASSERT_TRUE(run);
    EXPECT_TRUE(race::parseRunText(*run).has_value());

    // Against that run as the ghost, the dumb policy also finishes.
    auto [code2, out2] = raceCommand({"--world", "1", "--track", "2", "--json", "--ghost", runFile, "--policy", "dumb"});
    EXPECT_EQ(code2, 0);
    EXPECT_EQ(nlohmann::json::parse(out2).at("nitro"), 0);
    std::filesystem::remove_all(dir);
}

TEST(RaceCommand, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--world", "1"},
        {"--world", "6", "--track", "1"},
        {"--world", "1", "--track", "0"},
        {"--world", "1", "--track", "1", "--policy", "fast"},
        {"--world", "1", "--track", "1", "--nitro", "9"},
        {"--world", "1", "--track", "1", "--mode", "turbo"},
        {"--world", "1", "--track", "1", "--frobnicate"},
        {"--world", "1", "--track", "1", "--lift", "100,60"},
        {"--world", "1", "--track", "1", "--ghost", "/nonexistent/run.txt"},
        {"--world", "1", "--track", "1", "--screenshot", "race.png"},
        {"--world", "1", "--track", "1", "--screenshot", "race.png", "--at", "-5"},
    };
    for (const auto& args : bad) {
        const int code = raceCommand(args).first;
        EXPECT_NE(code, 0);
        EXPECT_NE(code, 3);  // 3 is a race that did not finish, not a refusal
    }
}

}  // namespace
