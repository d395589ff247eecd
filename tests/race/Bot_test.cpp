#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/commands/RaceCommand.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "levels/LevelNames.h"
#include "race/CarAssembly.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"
#include "race/RecordedRun.h"
#include "tests/race/RaceCommandRun.h"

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
    // It lets go before bends, briefly each time.
    EXPECT_GT(throttleOffFrames, 0);
    EXPECT_LT(throttleOffFrames, result->frames / 4);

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

/// What a race showed, frame by frame from the lights.
struct Watched {
    std::vector<bool> throttle;
    std::vector<double> speed;
    std::vector<int> next;
    std::vector<float> force;

    /// The first frame at or after `from` steering toward checkpoint n.
    [[nodiscard]] std::size_t reaching(int n, std::size_t from) const {
        std::size_t f = from;
        while (f < next.size() && next[f] != n) {
            ++f;
        }
        return f;
    }
};

app::BotRace watched(app::BotRace race, Watched& seen) {
    race.onFrame = [&seen](app::Game&, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        if (frame <= 0 || !s.racing() || scene.playerCar().engineBody == nullptr) {
            return;
        }
        const eng::Vec2 v = scene.playerCar().engineBody->linearVelocity();
        seen.throttle.push_back(s.throttle);
        seen.speed.push_back(std::hypot(v.x, v.y));
        seen.next.push_back(s.player.nextCheckpoint);
        seen.force.push_back(s.player.driveForce);
    };
    return race;
}

// World 4 track 3 has hairpins that a car held flat out slides through on
// the wall for seconds: the bot must brake for them and beat holding clearly.
TEST(Bot, LetsGoBeforeASevereBendAndComesOutOfItAheadOfHolding) {
    eng::setLogQuiet(true);
    Watched bot;
    Watched held;
    const auto braked = app::driveBotRace(watched(raceOn(4, 3, race::BotPolicy::Driver, "x"), bot));
    const auto holding = app::driveBotRace(watched(raceOn(4, 3, race::BotPolicy::Dumb, "x"), held));
    ASSERT_TRUE(braked && holding);
    ASSERT_TRUE(braked->finished && holding->finished);
    EXPECT_EQ(braked->rescues, 0);
    EXPECT_LT(braked->frames, holding->frames * 97 / 100);
    EXPECT_LT(braked->hits, holding->hits);

    // The holding car's longest slide on a wall on the first lap, and the
    // checkpoint it was steering toward when it began.
    std::size_t slide = 0;
    std::size_t longest = 0;
    for (std::size_t f = 0, run = 0; f < held.force.size() / 2; ++f) {
        run = held.force[f] < 5 ? run + 1 : 0;
        if (run > longest) {
            longest = run;
            slide = f + 1 - run;
        }
    }
    ASSERT_GT(longest, 60U);
    const int bend = held.next[slide];
    const int count = *std::max_element(held.next.begin(), held.next.end());
    const int before = (bend + count - 3) % count + 1;  // two checkpoints ahead of the bend
    const int after = (bend + 1) % count + 1;           // two past it

    // The bot steers through the same checkpoints; between passing the one
    // before and reaching the bend it lets go at speed, for a real brake.
    const std::size_t botIn = bot.reaching(before, 0);
    const std::size_t botBend = bot.reaching(bend % count + 1, botIn);
    ASSERT_LT(botBend, bot.next.size());
    std::size_t lift = botIn;
    while (lift < botBend && bot.throttle[lift]) {
        ++lift;
    }
    ASSERT_LT(lift, botBend) << "no lift before checkpoint " << bend;
    EXPECT_GT(bot.speed[lift], 180);
    EXPECT_GE(std::count(bot.throttle.begin() + static_cast<long>(botIn), bot.throttle.begin() + static_cast<long>(botBend),
                         false),
              6);

    // From the checkpoint before the bend to two past it the braking car is
    // quicker, and leaves faster.
    const std::size_t heldIn = held.reaching(before, 0);
    const std::size_t botOut = bot.reaching(after, botBend);
    const std::size_t heldOut = held.reaching(after, held.reaching(bend % count + 1, heldIn));
    ASSERT_LT(botOut, bot.next.size());
    ASSERT_LT(heldOut, held.next.size());
    EXPECT_LT(botOut - botIn, heldOut - heldIn);
    EXPECT_GT(bot.speed[botOut], held.speed[heldOut]);
}

TEST(Bot, ReadsABrakingRuleOfFourNumbersAndRefusesAnythingElse) {
    race::BotTuning tuning;
    ASSERT_TRUE(race::parseLiftRule("2.5,4,150,3", tuning));
    EXPECT_EQ(tuning.wallMargin, 2.5f);
    EXPECT_EQ(tuning.reactionFrames, 4);
    EXPECT_EQ(tuning.horizonFrames, 150);
    EXPECT_EQ(tuning.beyondCheckpoints, 3);
    // The bounds themselves are fine.
    ASSERT_TRUE(race::parseLiftRule("50,60,600,10", tuning));
    EXPECT_EQ(tuning.horizonFrames, 600);
    ASSERT_TRUE(race::parseLiftRule("0,0,0,0", tuning));
    EXPECT_EQ(tuning.beyondCheckpoints, 0);

    race::BotTuning untouched;
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "-1,0,0,0", "1,2,3,4x", "inf,0,0,0", "1,,3,4",
                            " 1,2,3,4", "1;2;3;4", "nan,1,2,3", "0,4,1e9,2", "0,61,150,2", "51,4,150,2",
                            "0,4,150,11"}) {
        EXPECT_FALSE(race::parseLiftRule(bad, untouched)) << bad;
    }
    EXPECT_EQ(untouched.wallMargin, race::BotTuning{}.wallMargin);
    EXPECT_EQ(untouched.horizonFrames, race::BotTuning{}.horizonFrames);
}

// The bot that brakes must still finish every track, in both modes, with no
// rescue; one world a test, so they run side by side.
class BotOnEveryTrack : public testing::TestWithParam<int> {};

TEST_P(BotOnEveryTrack, FinishesInsideTheLimitWithoutARescueInBothModes) {
    eng::setLogQuiet(true);
    const int world = GetParam();
    for (int track = 1; track <= levels::kTrackCount; ++track) {
        for (const char* mode : {"x", ""}) {
            const auto result = app::driveBotRace(raceOn(world, track, race::BotPolicy::Driver, mode));
            ASSERT_TRUE(result.has_value());
            const std::string where = "world " + std::to_string(world) + " track " + std::to_string(track) +
                                      (*mode ? " no nitro" : " nitro");
            EXPECT_TRUE(result->finished) << where;
            EXPECT_LT(result->time, "60.00") << where;
            EXPECT_EQ(result->rescues, 0) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, BotOnEveryTrack, testing::Range(1, levels::kWorldCount + 1));

TEST(Bot, TheSameSeedDrivesTheSameRace) {
    eng::setLogQuiet(true);
    const auto a = app::driveBotRace(raceOn(3, 4, race::BotPolicy::Driver, ""));
    const auto b = app::driveBotRace(raceOn(3, 4, race::BotPolicy::Driver, ""));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->time, b->time);
    EXPECT_EQ(a->hits, b->hits);
    EXPECT_EQ(a->run, b->run);
}

TEST(RaceCommand, PrintsOneJsonObjectAndWritesTheRunAGhostCanReplay) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skidlark-race-command-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string runFile = (dir / "run.txt").string();

    const auto [code, out, err] = race_testing::runRaceCommand({"--world", "1", "--track", "2", "--json", "--out", runFile});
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
    const auto [code2, out2, err2] =
        race_testing::runRaceCommand({"--world", "1", "--track", "2", "--json", "--ghost", runFile, "--policy", "dumb"});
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
        const int code = race_testing::runRaceCommand(args).code;
        EXPECT_NE(code, 0);
        EXPECT_NE(code, 3);  // 3 is a race that did not finish, not a refusal
    }
}

}  // namespace
