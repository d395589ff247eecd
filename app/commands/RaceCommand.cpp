/*
 * Drives one race without a window and reports how it went. runRaceCommand turns the arguments
 * into a BotRace, hooks the trace and the screenshot into its onFrame callback and passes it to
 * driveBotRace. That function builds a Game on a data folder, writes the record and the opponent's
 * run, enters the race scene and steps it frame by frame with the bot or a plan at the wheel. The
 * record and the run have to be in place before the scene is entered. The result comes back as a
 * BotRaceResult, which the command writes out as files, JSON or one line of text.
 */
#include "app/commands/RaceCommand.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/RecordKeys.h"
#include "app/SceneNames.h"
#include "app/commands/CommandLine.h"
#include "app/game/Game.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/store/Box.h"
#include "levels/LevelNames.h"
#include "engine/physics/Body.h"
#include "race/PassageCounter.h"
#include "race/Progress.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"
#include "race/RecordedRun.h"


namespace app {
namespace {

constexpr const char* kUsage =
    "usage: skidlark race --world W --track T [--ghost FILE] [--out FILE] [--json]\n"
    "                     [--policy dumb | --inputs PLAN]\n"
    "                     [--mode x] [--nitro N] [--seed N] [--trace FILE.csv]\n"
    "                     [--lift MARGIN,REACTION,HORIZON,BEYOND]\n"
    "                     [--screenshot FILE.png --at RACE_FRAME]\n"
    "  drives one race headless with the built-in bot (or from a plan of touches) and prints its result\n"
    "  PLAN: one statement a line, \"#\" starts a comment; race frame 1 is the first after the last light:\n"
    "    hold A B      the throttle held on frames A..B (none: held throughout)\n"
    "    lift A B      the finger up on frames A..B\n"
    "    lift@ N S L   the finger up for L frames from S after the N-th checkpoint passage\n"
    "    boost F       an upward swipe on frame F (a held frame)\n";

/// A folder of its own for one race, removed when the race is done.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel processes apart and the counter keeps races within one
        // process apart: process 4242 gets skidlark-race-4242-0, then skidlark-race-4242-1.
        m_path = std::filesystem::temp_directory_path() /
                 ("skidlark-race-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // Clears what an earlier process with the same id may have left. The folder itself is not
        // created here, only its path is settled.
        std::filesystem::remove_all(m_path, ec);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form reports a failure without throwing, which matters in a destructor,
        // where an escaping exception ends the program.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Writes fixed values for the player's state, so that the race depends on the BotRace and not on
// what a reused data folder held under these keys. It runs before the scene is entered.
void prepareRecord(eng::Box& rec, const BotRace& race) {
    rec.set(key::UserID, 0);
    rec.set(key::World, race.world);
    rec.set(key::Track, race.track);
    rec.set(key::GameMode, race.gameMode);
    rec.set(key::Nos, race.nitro);
    rec.set(key::Coins, 0);
    rec.set(key::Car, 1);
    rec.set(key::OpCar, 2);
    rec.set(key::OpID, 0);
    rec.set(key::OpTime, race.opponentTime.empty() ? std::string("60.00") : race.opponentTime);
    // A best time nothing beats: the bot's run is never uploaded.
    rec.set(key::MyTime, "00.00");
    rec.set(key::SoundOn, false);
    rec.set(key::VibeOn, false);
    rec.set(key::ShowAds, false);
    rec.set(key::FirstGame, false);
    rec.set(key::FirstNos, false);
    rec.set(key::WinCounter, 0);
    rec.set(key::Wins, 0);
    (void)rec.save();
}

}  // namespace

// Runs in a fixed order: check the track, choose the folder, build the game, write record and
// opponent run, enter the scene, step the frames. Only a failed set-up returns nothing; a race
// that was cut off still returns a result, with finished false.
std::optional<BotRaceResult> driveBotRace(const BotRace& race) {
    if (!levels::validTrack(race.world, race.track)) {
        std::fprintf(stderr, "skidlark race: no track %d of world %d\n", race.track, race.world);
        return std::nullopt;
    }
    // Declared before the game on purpose: locals are destroyed in reverse order, so the game is
    // gone before its folder is removed.
    std::optional<ScratchDir> scratch;
    std::filesystem::path dataDir = race.dataDir;
    if (dataDir.empty()) {
        scratch.emplace();
        dataDir = scratch->path();
    }

    GameOptions options;
    options.headless = true;
    options.render = race.render;
    options.renderScale = race.renderScale;
    options.dataDir = dataDir;
    // The bot's race never talks to a server.
    options.transport = std::make_unique<eng::FakeHttpTransport>();
    Game game(std::move(options));
    // Seeded before the scene is entered, so that random draws made while the scene is set up also
    // follow the given seed.
    game.runtime().random().seed(race.seed);
    prepareRecord(game.record(), race);

    const std::filesystem::path raceFile = dataDir / "documents" / "race.txt";
    // Written even without a ghost, as empty text, so that a reused data folder does not bring an
    // earlier opponent into this race.
    if (eng::FileResult w = eng::writeFile(raceFile, race.ghost.value_or("")); !w) {
        std::fprintf(stderr, "skidlark race: %s\n", w.reason().c_str());
        return std::nullopt;
    }

    eng::Runtime& rt = game.runtime();
    // Goes straight to the race scene; applyPending makes the switch happen now, so that current()
    // below already returns it.
    rt.scenes().gotoScene(scene::game, eng::SceneEffect::None);
    rt.scenes().applyPending();
    auto* scene = dynamic_cast<race::RaceScene*>(rt.scenes().current());
    if (scene == nullptr) {
        std::fputs("skidlark race: this build has no race scene\n", stderr);
        return std::nullopt;
    }

    race::Bot bot(race.policy, race.tuning);
    std::optional<race::PlanDriver> planDriver;
    // When a plan is given, the bot is still built but never acts.
    if (race.plan) {
        planDriver.emplace(*race.plan);
    }
    const race::RaceState& state = scene->state();
    const race::RaceStats& stats = scene->stats();
    int afterFinish = 0;
    int wallFrames = 0;
    race::PassageCounter passages;
    // Before the lights: one second to the sequence, four to the fourth light.
    const int maxFrames = race.maxRaceFrames + 6 * 60;
    // A bound on all frames, not just race frames: with the default 6000 it is 6360, so the loop
    // ends even if the race never starts.
    for (int frame = 0; frame < maxFrames; ++frame) {
        // The driver acts before the frame runs, so its touch takes effect in that frame and not
        // one later.
        if (planDriver) {
            planDriver->act(*scene, rt);
        } else {
            bot.act(*scene, rt);
        }
        rt.runFrame();
        passages.note(*scene);
        // Waiting at the lights and rolling on after the finish do not count as wall contact.
        if (state.raceStarted && !state.finished() && state.onWall) {
            ++wallFrames;
        }
        // Called before the exit tests below, so the callback also sees the last frame of the
        // race.
        if (race.onFrame) {
            race.onFrame(game, *scene, stats.raceFrames);
        }
        if (rt.scenes().current() != scene) {
            break;  // the scene was left (it never is while the bot drives)
        }
        if (race.stopWhen && race.stopWhen(*scene)) {
            break;
        }
        // The counter moves only once the race is finished. With framesAfterFinish at 0 the loop
        // ends on the finishing frame; with 2 the tests 0 >= 2 and 1 >= 2 fail, and it ends two
        // frames later.
        if (state.finished() && afterFinish++ >= race.framesAfterFinish) {
            break;
        }
        if (stats.raceFrames >= race.maxRaceFrames) {
            break;
        }
    }

    BotRaceResult result;
    result.finished = state.finished();
    result.time = race::timeText(state.seconds, state.hundredths);
    // A finished race reports the frame of the finish, so frames run on afterwards do not lengthen
    // it.
    result.frames = state.finished() ? stats.finishFrame : stats.raceFrames;
    result.hits = stats.hits;
    result.rescues = stats.rescues;
    result.nitro = stats.boosts;
    result.wallFrames = wallFrames;
    result.passageFrames = passages.frames();
    result.run = scene->recorder()->runText();
    return result;
}

// Checks the arguments first, then drives the race, then writes the outputs. Exit codes: 0
// finished, 1 a file or the race set-up failed, 2 wrong usage, 3 the race ran but did not finish.
int runRaceCommand(int argc, char** argv) {
    const CommandLine cl(argc, argv);
    if (cl.flag("--help") || cl.flag("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (auto bad = cl.unknown({"--json"}, {"--world", "--track", "--ghost", "--out", "--policy", "--mode", "--nitro",
                                           "--seed", "--trace", "--screenshot", "--at", "--lift", "--inputs"})) {
        std::fprintf(stderr, "skidlark race: unknown argument \"%s\"\n%s", bad->c_str(), kUsage);
        return 2;
    }
    const auto world = cl.number("--world");
    const auto track = cl.number("--track");
    if (!world || !track) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    BotRace race;
    race.world = static_cast<int>(*world);
    race.track = static_cast<int>(*track);
    // driveBotRace makes the same test, but here a wrong number counts as wrong usage, with exit
    // code 2 and the ranges shown.
    if (!levels::validTrack(race.world, race.track)) {
        std::fprintf(stderr, "skidlark race: worlds are 1..%d and tracks 1..%d\n", levels::kWorldCount,
                     levels::kTrackCount);
        return 2;
    }
    // An absent option leaves the default policy; the parser is called only when there is text,
    // and writes its answer into race.policy.
    if (auto policy = cl.value("--policy"); policy && !race::parseBotPolicy(*policy, race.policy)) {
        std::fprintf(stderr, "skidlark race: --policy is \"bot\" or \"dumb\", not \"%s\"\n", policy->c_str());
        return 2;
    }
    if (auto lift = cl.value("--lift"); lift && !race::parseLiftRule(*lift, race.tuning)) {
        std::fprintf(stderr, "skidlark race: --lift is MARGIN,REACTION,HORIZON,BEYOND (each from 0 up to 50, 60, 600, 10), not \"%s\"\n",
                     lift->c_str());
        return 2;
    }
    if (auto mode = cl.value("--mode")) {
        // The nitro mode is stored as empty text, so "nitro" and an empty value both leave
        // gameMode as it is.
        if (*mode == "x") {
            race.gameMode = "x";
        } else if (*mode != "nitro" && !mode->empty()) {
            std::fprintf(stderr, "skidlark race: --mode is \"nitro\" or \"x\", not \"%s\"\n", mode->c_str());
            return 2;
        }
    }
    // Asked through value() first, so that "--nitro abc" is refused and does not silently fall
    // back to the default of 3.
    if (cl.value("--nitro")) {
        const auto nitro = cl.number("--nitro");
        if (!nitro || *nitro < 0 || *nitro > 5) {
            std::fputs("skidlark race: --nitro takes 0 to 5\n", stderr);
            return 2;
        }
        race.nitro = static_cast<int>(*nitro);
    }
    if (auto seed = cl.number("--seed")) {
        race.seed = static_cast<std::uint64_t>(*seed);
    }
    if (auto inputs = cl.value("--inputs")) {
        // The policy and the lift rule steer only the bot, so next to a plan they would have no
        // effect; the mix is refused.
        if (cl.value("--policy") || cl.value("--lift")) {
            std::fputs("skidlark race: --inputs drives the race itself: no --policy or --lift with it\n", stderr);
            return 2;
        }
        eng::FileContents text = eng::readFile(*inputs);
        if (!text) {
            std::fprintf(stderr, "skidlark race: %s\n", text.reason.c_str());
            return 1;
        }
        // An unreadable plan file ends with code 1, a plan with a mistake in it with code 2 and
        // the line of the mistake.
        race::ParsedPlan parsed = race::parseInputPlan(*text);
        if (parsed.error) {
            std::fprintf(stderr, "skidlark race: %s:%d: %s\n", inputs->c_str(), parsed.error->line,
                         parsed.error->reason.c_str());
            return 2;
        }
        race.plan = std::move(parsed.plan);
    }
    if (auto ghost = cl.value("--ghost")) {
        eng::FileContents text = eng::readFile(*ghost);
        if (!text) {
            std::fprintf(stderr, "skidlark race: %s\n", text.reason.c_str());
            return 1;
        }
        race.ghost = std::move(*text);
    }

    // The play-tester's trace: where the car went, how fast, what it touched.
    std::string trace;
    const auto traceFile = cl.value("--trace");
    if (traceFile) {
        trace = "frame,x,y,vx,vy,heading,throttle,next,on_wall,force\n";
        // The callback holds a reference to the trace text, which therefore has to outlive the
        // race; rows gather in memory and reach the file after it.
        race.onFrame = [&trace](Game&, race::RaceScene& scene, int frame) {
            // Frame 0 stands for all the time before the lights, so the trace starts with race
            // frame 1.
            if (frame == 0) {
                return;
            }
            const race::RaceState& s = scene.state();
            const eng::Vec2 p = scene.playerCar().enginePosition();
            const eng::Vec2 v = scene.playerCar().engineBody->linearVelocity();
            char line[160];
            // One row in the order of the header line above; a column added to one has to be added
            // to the other.
            std::snprintf(line, sizeof line, "%d,%.1f,%.1f,%.1f,%.1f,%.1f,%d,%d,%d,%.1f\n", frame, p.x, p.y, v.x, v.y,
                          scene.playerCar().heading(), s.throttle ? 1 : 0, s.player.nextCheckpoint, s.onWall ? 1 : 0,
                          s.player.driveForce);
            trace += line;
        };
    }

    // A picture of the race as the player sees it at one moment; drawing slows the race down.
    const auto shotFile = cl.value("--screenshot");
    bool shotSaved = false;
    if (shotFile) {
        // Required with --screenshot: a missing, malformed or negative frame is refused before any
        // race is driven.
        const auto at = cl.number("--at");
        if (!at || *at < 0) {
            std::fputs("skidlark race: --screenshot needs --at RACE_FRAME (0 or more)\n", stderr);
            return 2;
        }
        // Switches drawing on, which is off by default, so that there is a picture to save.
        race.render = true;
        // The present callback is copied into the new one before being replaced, so --trace and
        // --screenshot work together. Without --trace the copy is empty, hence the test before the
        // call.
        race.onFrame = [traceStep = race.onFrame, &shotSaved, file = *shotFile, at = static_cast<int>(*at)](
                           Game& game, race::RaceScene& scene, int frame) {
            if (traceStep) {
                traceStep(game, scene, frame);
            }
            if (frame == at) {
                shotSaved = game.runtime().screenshot(file);
            }
        };
    }

    // Quiet only while the race runs. The reasons for a failed set-up are printed straight to
    // stderr and still appear.
    eng::setLogQuiet(true);
    const std::optional<BotRaceResult> result = driveBotRace(race);
    eng::setLogQuiet(false);
    if (!result) {
        return 1;
    }
    // Stays false when saving failed and also when the race ended before the wanted frame, as with
    // --at 7000 under the limit of 6000.
    if (shotFile && !shotSaved) {
        std::fprintf(stderr, "skidlark race: no screenshot saved at race frame %s\n", cl.value("--at")->c_str());
        return 1;
    }
    if (traceFile) {
        if (eng::FileResult w = eng::writeFile(*traceFile, trace); !w) {
            std::fprintf(stderr, "skidlark race: %s\n", w.reason().c_str());
            return 1;
        }
    }
    // The run is written for an unfinished race too; only the exit code tells the two apart.
    if (auto out = cl.value("--out")) {
        if (eng::FileResult w = eng::writeFileAtomic(*out, result->run); !w) {
            std::fprintf(stderr, "skidlark race: %s\n", w.reason().c_str());
            return 1;
        }
    }
    if (cl.flag("--json")) {
        // The plan is tested first for "policy", because race.policy keeps its default when a plan
        // drives.
        const nlohmann::json j{{"world", race.world},
                               {"track", race.track},
                               {"policy", race.plan ? "plan" : race.policy == race::BotPolicy::Dumb ? "dumb" : "bot"},
                               {"mode", race.gameMode.empty() ? "nitro" : "x"},
                               {"finished", result->finished},
                               {"time", result->time},
                               {"frames", result->frames},
                               {"hits", result->hits},
                               {"rescues", result->rescues},
                               {"nitro", result->nitro}};
        std::cout << j.dump() << "\n";
    } else {
        std::printf("world %d track %d: %s in %s s, %d frames, %d hits, %d rescues, %d boosts\n", race.world,
                    race.track, result->finished ? "finished" : "not finished", result->time.c_str(),
                    result->frames, result->hits, result->rescues, result->nitro);
    }
    return result->finished ? 0 : 3;
}

}  // namespace app
