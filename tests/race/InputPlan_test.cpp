/*
 * Checks input plans at three levels: text parsed into a plan and written back, a bot race driven
 * by a plan, and the race command reading a plan from disk. The two race tests go through drive(),
 * which hooks the bot's frame callback and records when the throttle, the next checkpoint and the
 * nitro count changed. Those observed frames are then compared with the frames the plan asked for.
 * Errors are checked by line number and reason, first from the parser and then in the command's
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/commands/RaceCommand.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "race/InputPlan.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"
#include "tests/race/RaceCommandRun.h"

namespace {

TEST(InputPlan, ReadsEveryStatementAndWritesItBackTheSame) {
    // The text mixes what the parser has to tolerate: a comment line, a blank line, a trailing
    // comment, a leading tab and a CRLF ending.
    const race::ParsedPlan parsed = race::parseInputPlan(
        "# a plan\n"
        "\n"
        "hold 1 900   # the whole race\n"
        "\tlift 120 124\r\n"
        "lift@ 3 10 5\n"
        "boost 1\n"
        "boost 400\n");
    ASSERT_FALSE(parsed.error) << parsed.error->reason;
    const race::InputPlan& p = parsed.plan;
    ASSERT_EQ(p.holds.size(), 1u);
    EXPECT_EQ(p.holds[0].last, 900);
    ASSERT_EQ(p.lifts.size(), 1u);
    EXPECT_EQ(p.lifts[0].first, 120);
    ASSERT_EQ(p.liftsAfter.size(), 1u);
    EXPECT_EQ(p.liftsAfter[0].passage, 3);
    EXPECT_EQ(p.liftsAfter[0].start, 10);
    EXPECT_EQ(p.liftsAfter[0].length, 5);
    EXPECT_EQ(p.boosts, (std::vector<int>{1, 400}));
    // Both ends of a range count: 122 lies inside the lift 120 to 124, 125 is the first frame held
    // again, and 901 is one past the hold's last frame.
    EXPECT_FALSE(p.heldByFrames(122));
    EXPECT_FALSE(p.heldByFrames(901));
    EXPECT_TRUE(p.heldByFrames(125));

    // The round trip compares text with text, so comments and spacing of the source may be lost
    // but a second pass must change nothing.
    const std::string text = p.toText();
    const race::ParsedPlan again = race::parseInputPlan(text);
    ASSERT_FALSE(again.error);
    EXPECT_EQ(again.plan.toText(), text);
    // No hold line: held throughout but for the lifts.
    EXPECT_TRUE(race::parseInputPlan("lift 5 6").plan.heldByFrames(5000));
}

TEST(InputPlan, RefusesABadLineNamingItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    // Line numbers count comment and blank lines too: in the second case "hold 1" is the third
    // line of the text and is reported as 3.
    const Case cases[] = {
        {"hold 1 10\nsteer 4\n", 2, "unknown statement \"steer\""},
        {"# c\n\nhold 1\n", 3, "hold takes FIRST LAST"},
        {"lift 1 2 3\n", 1, "lift takes FIRST LAST"},
        {"lift@ 1 2\n", 1, "lift@ takes PASSAGE START LENGTH"},
        {"boost\n", 1, "boost takes FRAME"},
        {"lift 10 x\n", 1, "\"x\" is not a whole number"},
        {"lift 10 12.5\n", 1, "\"12.5\" is not a whole number"},
        {"hold 0 10\n", 1, "\"0\" is not from 1"},
        {"lift@ 2 -3 4\n", 1, "\"-3\" is not from 1"},
        {"lift 1 99999999999\n", 1, "not"},
        {"lift 20 10\n", 1, "lift ends before it starts"},
        // A boost is a swipe of a finger that is down.
        {"lift 50 60\n\nboost 55\n", 3, "boost on frame 55, which the plan does not hold"},
        {"hold 1 100\nboost 101\n", 2, "does not hold"},
    };
    for (const Case& c : cases) {
        const race::ParsedPlan parsed = race::parseInputPlan(c.text);
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->line, c.line) << c.text;
        // A substring match, so the message may say more than the table does. The entry "not"
        // therefore accepts differently worded refusals of the oversized number.
        EXPECT_NE(parsed.error->reason.find(c.reason), std::string::npos) << c.text << ": " << parsed.error->reason;
    }
}

/// What the race showed, frame by frame, under a plan.
struct Seen {
    std::set<int> throttleOff;    ///< race frames the throttle was off
    std::vector<int> passages;    ///< race frames the next checkpoint moved on
    std::vector<int> boostFrames; ///< race frames the nitro count fell
};

// Runs the bot race and fills result if the drive succeeds. The callback captures seen, next and
// nitro by reference, so it is valid only until this function returns.
Seen drive(app::BotRace& r, app::BotRaceResult& result) {
    eng::setLogQuiet(true);
    Seen seen;
    int next = 1;
    int nitro = r.nitro;
    r.onFrame = [&](app::Game&, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        // Frame 0 and frames outside racing are skipped, so a throttle that is off before the
        // start or after the finish does not count as a lift.
        if (frame == 0 || !s.racing()) {
            return;
        }
        if (!s.throttle) {
            seen.throttleOff.insert(frame);
        }
        // Compares for a change rather than an increase, so the step from the last checkpoint back
        // to the first counts as a passage as well.
        if (s.player.nextCheckpoint != next) {
            seen.passages.push_back(frame);
            next = s.player.nextCheckpoint;
        }
        if (s.nitroCount < nitro) {
            seen.boostFrames.push_back(frame);
            nitro = s.nitroCount;
        }
    };
    auto out = app::driveBotRace(r);
    EXPECT_TRUE(out.has_value());
    if (out) {
        result = *out;
    }
    return seen;
}

TEST(InputPlan, ThePlanDriverLetsGoOnThePlannedFramesAndAfterTheNamedPassage) {
    app::BotRace r;
    r.world = 2;
    r.track = 4;
    r.gameMode = "x";
    // With no hold line the throttle is down except in the lifts. "lift@ 3 10 5" lets go 10 frames
    // after the third passage, for 5 frames.
    r.plan = race::parseInputPlan("lift 100 104\nlift@ 3 10 5\nboost 300\n").plan;
    app::BotRaceResult result;
    const Seen seen = drive(r, result);
    ASSERT_TRUE(result.finished);
    ASSERT_EQ(result.rescues, 0);  // a rescue lets go of its own
    ASSERT_GE(seen.passages.size(), 3u);
    EXPECT_EQ(result.passageFrames, seen.passages);

    std::set<int> planned;
    for (int f = 100; f <= 104; ++f) {
        planned.insert(f);
    }
    // Index 2 is the third passage. If it came on frame 700, the planned frames would be 710 to
    // 714.
    for (int f = seen.passages[2] + 10; f < seen.passages[2] + 15; ++f) {
        planned.insert(f);
    }
    // Comparing whole sets catches a missed lift as well as a lift nobody planned.
    EXPECT_EQ(seen.throttleOff, planned);
    // The no-nitro mode takes no boost, planned or not.
    EXPECT_TRUE(seen.boostFrames.empty());
}

TEST(InputPlan, APlannedBoostFiresInTheNitroModeAndOneBeforeTheRaceOnItsFirstFrameThatCan) {
    app::BotRace r;
    r.world = 1;
    r.track = 2;
    r.plan = race::parseInputPlan("boost 1\nboost 400\n").plan;
    app::BotRaceResult result;
    const Seen seen = drive(r, result);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.nitro, 2);
    // The last light's frame starts the race: the swipe comes on the next.
    EXPECT_EQ(seen.boostFrames, (std::vector<int>{2, 400}));
    // The finger stays down through the swipes.
    EXPECT_TRUE(seen.throttleOff.empty());
}

TEST(InputPlan, TheRaceCommandDrivesFromAPlanFileAndRefusesABadLineByItsNumber) {
    // The folder name is fixed, so it is cleared first: a failed ASSERT returns before the removal
    // at the end and leaves the folder behind.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skidlark-input-plan-command-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.plan").string();
    const std::string bad = (dir / "bad.plan").string();
    ASSERT_TRUE(eng::writeFile(good, "lift 200 210\n"));
    ASSERT_TRUE(eng::writeFile(bad, "hold 1 3000\n# fine so far\nlift 9\n"));

    const race_testing::RaceCommandRun ran = race_testing::runRaceCommand({"--world", "1", "--track", "3", "--mode", "x", "--json", "--inputs", good});
    ASSERT_EQ(ran.code, 0) << ran.err;
    // The whole of standard output has to be one JSON document, since stray text around it would
    // make the parse throw.
    const nlohmann::json j = nlohmann::json::parse(ran.out);
    EXPECT_EQ(j.at("policy"), "plan");
    EXPECT_EQ(j.at("finished"), true);

    // A bad plan gives exit code 2, the file path and line number on the error stream, and nothing
    // on standard output.
    const race_testing::RaceCommandRun refused = race_testing::runRaceCommand({"--world", "1", "--track", "3", "--inputs", bad});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err, "skidlark race: " + bad + ":3: lift takes FIRST LAST\n");
    EXPECT_TRUE(refused.out.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
