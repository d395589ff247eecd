// Finds the best input plan for one track, in the no-nitro mode and (with
// --nitro) the nitro mode, and prints how much learning the track pays and
// how robust that is: the gain with every lift shifted, the gain when each
// lift is off by its own random few frames, a control search whose lifts are
// too short to brake, and how chaotic the finish time is under one-frame
// lifts. With --plans-out it writes a ladder of plans from the holding line
// to the best plan, each rung racing faster than the one below.
//
//   race_optimise --world W --track T [--nitro] [--plans-out DIR]
//
// Prints one "ROW" line per mode (bench/race/optimise.sh makes the table).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/commands/CommandLine.h"
#include "app/commands/RaceCommand.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "levels/LevelNames.h"
#include "race/InputPlan.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace {

constexpr int kFps = 60;
constexpr int kLimitFrames = 60 * kFps;
// A race that does not finish in time scores far worse than any that does.
constexpr double kUnfinishedSeconds = 100;
// An improvement smaller than this (two frames) is taken for noise.
constexpr double kMinGainSeconds = 2.0 / kFps;
// Lifts start at least this long after their passage, so every shift and
// jitter below still lands after it.
constexpr int kEarliestStart = 7;
constexpr int kJitterDraws = 24;
constexpr int kChaosLifts = 24;

struct Outcome {
    double seconds = kUnfinishedSeconds;
    int frames = 0;
    bool finished = false;
    int rescues = 0;
    int wallFrames = 0;
    std::string timeText;
    std::vector<int> passages;    ///< race frames of the checkpoint passages
    std::vector<char> wall;       ///< per race frame: the car body on a wall
    std::vector<int> boostFrames; ///< race frames a boost fired on
};

/// A plan as raced: the ladder's rungs are picked from these.
struct Raced {
    race::InputPlan plan;
    int frames = 0;
    double seconds = 0;
    std::string timeText;
};

struct Board {
    int world = 1;
    int track = 1;
    bool nitro = false;
    int races = 0;
    int troubled = 0;  ///< races with a rescue, or not finished within the limit
    /// Every clean race run (finished in time, no rescue); a race replays
    /// the same from the same plan, so each is a house run to be had.
    std::vector<Raced> clean;
};

Outcome race(Board& board, const race::InputPlan& plan) {
    app::BotRace r;
    r.world = board.world;
    r.track = board.track;
    r.gameMode = board.nitro ? "" : "x";
    r.plan = plan;
    r.maxRaceFrames = kLimitFrames + kFps;
    Outcome out;
    int nitro = r.nitro;
    r.onFrame = [&](app::Game&, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        if (frame == 0 || !s.racing()) {
            return;
        }
        out.wall.push_back(s.onWall ? 1 : 0);
        if (s.nitroCount < nitro) {
            out.boostFrames.push_back(frame);
            nitro = s.nitroCount;
        }
    };
    const auto result = app::driveBotRace(r);
    ++board.races;
    if (!result) {
        std::fprintf(stderr, "race_optimise: world %d track %d could not be raced\n", board.world, board.track);
        std::exit(1);
    }
    out.finished = result->finished && result->frames <= kLimitFrames;
    out.frames = result->frames;
    out.rescues = result->rescues;
    out.wallFrames = result->wallFrames;
    out.timeText = result->time;
    out.passages = result->passageFrames;
    if (out.finished) {
        out.seconds = static_cast<double>(result->frames) / kFps;
    }
    if (!out.finished || out.rescues > 0) {
        ++board.troubled;
    } else if (plan.boosts.size() <= 5) {  // not the probe that swipes every frame
        board.clean.push_back(Raced{plan, out.frames, out.seconds, out.timeText});
    }
    return out;
}

race::InputPlan shifted(race::InputPlan plan, int liftShift, int boostShift) {
    for (race::LiftAfterPassage& l : plan.liftsAfter) {
        l.start = std::max(1, l.start + liftShift);
    }
    for (int& f : plan.boosts) {
        f = std::max(1, f + boostShift);
    }
    return plan;
}

/// The mean time over every lift (and boost) shifted by -3, 0 and +3 frames:
/// a plan that only works to the frame is worth nothing to a player.
double robustScore(Board& board, const race::InputPlan& plan, bool shiftBoosts, Outcome* centre = nullptr) {
    double sum = 0;
    for (int d : {-3, 0, 3}) {
        const Outcome o = race(board, shifted(plan, d, shiftBoosts ? d : 0));
        sum += o.seconds;
        if (d == 0 && centre != nullptr) {
            *centre = o;
        }
    }
    return sum / 3;
}

double gainPercent(double base, double t) { return (base - t) / base * 100; }

/// A lift tried after one passage: how long, and how many frames before the
/// next passage it ends.
struct LiftShape {
    int length;
    int endsBefore;
};

/// The lifts one search may use: the shapes its greedy pass tries after a
/// passage and the lengths its fine pass may give a lift. The real search
/// and the control differ only here, so the control's figure stays fair.
struct LiftKind {
    std::vector<LiftShape> shapes;
    int minLength;
    int maxLength;
};

struct Found {
    race::InputPlan plan;
    double score = 0;
    Outcome centre;
    /// The lifts in the order they were taken, with the score each brought.
    std::vector<double> steps;
};

/// Takes `trial` when it beats `best` by more than `margin` seconds.
bool tryPlan(Board& board, Found& best, race::InputPlan plan, double margin) {
    Outcome centre;
    const double score = robustScore(board, plan, board.nitro, &centre);
    if (score >= best.score - margin) {
        return false;
    }
    best.steps.push_back(best.score - score);
    best.plan = std::move(plan);
    best.score = score;
    best.centre = std::move(centre);
    return true;
}

/// Greedy pass over the passages: after each passage where the car meets a
/// wall before the next one, try each lift shape (and no lift) in place of
/// that passage's lifts and keep the best if it beats the plan so far by
/// more than noise.
bool greedyPass(Board& board, Found& best, const LiftKind& kind, int until) {
    bool improved = false;
    for (std::size_t n = 0; n < best.centre.passages.size() && board.races < until; ++n) {
        const std::vector<int>& passages = best.centre.passages;
        const int from = passages[n];
        const int to = n + 1 < passages.size() ? passages[n + 1] : best.centre.frames;
        const int wallTo = std::min(static_cast<int>(best.centre.wall.size()), to + 30);
        bool wall = false;
        for (int f = from; f < wallTo; ++f) {
            wall = wall || best.centre.wall[static_cast<std::size_t>(f)] != 0;
        }
        const int passage = static_cast<int>(n) + 1;
        const bool lifted = std::ranges::any_of(best.plan.liftsAfter,
                                                [passage](const race::LiftAfterPassage& l) { return l.passage == passage; });
        if (!wall && !lifted) {
            continue;  // nothing to brake for before the next checkpoint
        }
        race::InputPlan without = best.plan;
        std::erase_if(without.liftsAfter, [passage](const race::LiftAfterPassage& l) { return l.passage == passage; });
        Found trial = best;
        std::vector<race::InputPlan> tries;
        if (lifted) {
            tries.push_back(without);
        }
        for (const LiftShape& shape : kind.shapes) {
            const int startAt = (to - from) - shape.endsBefore - shape.length;
            if (startAt < kEarliestStart) {
                continue;
            }
            race::InputPlan plan = without;
            plan.liftsAfter.push_back(race::LiftAfterPassage{passage, startAt, shape.length});
            tries.push_back(std::move(plan));
        }
        bool any = false;
        for (race::InputPlan& plan : tries) {
            any = tryPlan(board, trial, std::move(plan), 0) || any;
        }
        if (any && trial.score < best.score - kMinGainSeconds) {
            trial.steps.resize(best.steps.size());
            trial.steps.push_back(best.score - trial.score);
            best = std::move(trial);
            improved = true;
        }
    }
    return improved;
}

/// Fine pass: each lift in turn moved and stretched by a few frames (its
/// length kept within the kind's), the first move that helps kept.
bool finePass(Board& board, Found& best, const LiftKind& kind, int until) {
    bool improved = false;
    for (std::size_t i = 0; i < best.plan.liftsAfter.size() && board.races < until; ++i) {
        for (const auto& [dStart, dLength] : {std::pair{-4, 0}, std::pair{4, 0}, std::pair{-2, 0}, std::pair{2, 0},
                                               std::pair{0, -4}, std::pair{0, 4}, std::pair{0, -2}, std::pair{0, 2},
                                               std::pair{-2, 2}, std::pair{2, -2}, std::pair{-1, 0}, std::pair{1, 0}}) {
            race::InputPlan plan = best.plan;
            race::LiftAfterPassage& l = plan.liftsAfter[i];
            const int length = std::clamp(l.length + dLength, kind.minLength, kind.maxLength);
            if (l.start + dStart < kEarliestStart || (dLength != 0 && length == l.length)) {
                continue;
            }
            l.start += dStart;
            l.length = length;
            if (tryPlan(board, best, std::move(plan), 1.0 / kFps)) {
                improved = true;
                break;
            }
        }
    }
    return improved;
}

/// From a start plan (its lifts a seed): greedy passes and fine passes in
/// turn until neither helps or the race budget is spent. The budget is in
/// races, so the real search and the control get the same effort.
Found searchLifts(Board& board, Found start, const LiftKind& kind, int raceBudget) {
    Found best = std::move(start);
    const int until = board.races + raceBudget;
    for (int round = 0; round < 6 && board.races < until; ++round) {
        const bool greedy = greedyPass(board, best, kind, until);
        bool fine = false;
        while (board.races < until && finePass(board, best, kind, until)) {
            fine = true;
        }
        if (!greedy && !fine) {
            break;
        }
    }
    return best;
}

/// The plan with each lift moved by its own random offset of -6..+6 frames,
/// mean time over the draws.
double jitteredTime(Board& board, const race::InputPlan& plan, std::mt19937& random) {
    std::uniform_int_distribution<int> offset(-6, 6);
    double sum = 0;
    for (int i = 0; i < kJitterDraws; ++i) {
        race::InputPlan p = plan;
        for (race::LiftAfterPassage& l : p.liftsAfter) {
            l.start = std::max(1, l.start + offset(random));
        }
        sum += race(board, p).seconds;
    }
    return sum / kJitterDraws;
}

/// Standard deviation of the finish time over one-frame lifts spread evenly
/// over the race, as a share of the time held on.
double chaosPercent(Board& board, const race::InputPlan& base, const Outcome& held) {
    std::vector<double> times;
    for (int i = 0; i < kChaosLifts; ++i) {
        const int f = 1 + static_cast<int>((i + 0.5) * held.frames / kChaosLifts);
        race::InputPlan p = base;
        p.lifts.push_back(race::FrameRange{f, f});
        times.push_back(race(board, p).seconds);
    }
    double mean = 0;
    for (double t : times) {
        mean += t;
    }
    mean /= static_cast<double>(times.size());
    double var = 0;
    for (double t : times) {
        var += (t - mean) * (t - mean);
    }
    return std::sqrt(var / static_cast<double>(times.size())) / held.seconds * 100;
}

/// Boost frames of the first chance: the first frame of the race and each
/// time the flame goes out.
std::vector<int> firstChanceBoosts(Board& board) {
    race::InputPlan every;
    for (int f = 1; f <= kLimitFrames; ++f) {
        every.boosts.push_back(f);
    }
    return race(board, every).boostFrames;
}

/// Coordinate search over the boost frames, lifts kept; each boost stays
/// clear of the others' flames.
Found searchBoosts(Board& board, Found start) {
    constexpr int kFlameFrames = 185;
    Found best = std::move(start);
    for (int pass = 0; pass < 3; ++pass) {
        bool improved = false;
        for (std::size_t i = 0; i < best.plan.boosts.size(); ++i) {
            Found trial = best;
            bool any = false;
            for (int d : {-240, -120, -60, -30, -15, 15, 30, 60, 120, 240, 360}) {
                race::InputPlan plan = best.plan;
                const int f = plan.boosts[i] + d;
                const bool clearBefore = i == 0 ? f >= 1 : f >= plan.boosts[i - 1] + kFlameFrames;
                const bool clearAfter = i + 1 == plan.boosts.size() || f + kFlameFrames <= plan.boosts[i + 1];
                if (!clearBefore || !clearAfter || f + kFlameFrames > best.centre.frames) {
                    continue;
                }
                plan.boosts[i] = f;
                Outcome centre;
                const double score = robustScore(board, plan, true, &centre);
                if (score < trial.score) {
                    trial.plan = plan;
                    trial.score = score;
                    trial.centre = centre;
                    any = true;
                }
            }
            if (any && trial.score < best.score - kMinGainSeconds) {
                best = std::move(trial);
                improved = true;
            }
        }
        if (!improved) {
            break;
        }
    }
    return best;
}

/// House runs from the base plan (the holding line) up to the top plan,
/// times strictly falling, the rungs between picked from every clean race
/// run as near as can be to even steps of about half a second. `even`:
/// four rungs at least, every step 0.2 to 1.2 s.
std::vector<Raced> ladder(const Board& board, const Raced& base, const Raced& top, bool& even) {
    std::vector<Raced> rungs{base};
    if (top.frames < base.frames) {
        const double span = base.seconds - top.seconds;
        // The house-run recorder takes 4 to 8 rungs a board.
        const int wanted = std::clamp(static_cast<int>(span / 0.5) + 1, 4, 8);
        for (int k = 1; k + 1 < wanted; ++k) {
            const double target = base.seconds - span * k / (wanted - 1);
            const Raced* pick = nullptr;
            for (const Raced& r : board.clean) {
                if (r.frames >= rungs.back().frames || r.frames <= top.frames) {
                    continue;
                }
                if (pick == nullptr || std::fabs(r.seconds - target) < std::fabs(pick->seconds - target)) {
                    pick = &r;
                }
            }
            if (pick != nullptr) {
                rungs.push_back(*pick);
            }
        }
        rungs.push_back(top);
    }
    even = rungs.size() >= 4;
    for (std::size_t i = 1; i < rungs.size(); ++i) {
        const double step = rungs[i - 1].seconds - rungs[i].seconds;
        even = even && step >= 0.2 && step <= 1.2;
    }
    return rungs;
}

void writeLadder(const std::filesystem::path& dir, const Board& board, const std::vector<Raced>& rungs) {
    const std::string stem =
        std::string(board.nitro ? "nitro" : "x") + "-w" + std::to_string(board.world) + "-t" + std::to_string(board.track);
    std::string times;
    for (std::size_t k = 0; k < rungs.size(); ++k) {
        const std::filesystem::path file = dir / (stem + "-" + std::to_string(k + 1) + ".plan");
        if (eng::FileResult w = eng::writeFileAtomic(file, rungs[k].plan.toText()); !w) {
            std::fprintf(stderr, "race_optimise: %s\n", w.reason().c_str());
            std::exit(1);
        }
        times += rungs[k].timeText + "\n";
    }
    // Rungs left from an earlier, longer ladder would be read as this one's.
    for (std::size_t k = rungs.size() + 1;; ++k) {
        std::error_code ec;
        if (!std::filesystem::remove(dir / (stem + "-" + std::to_string(k) + ".plan"), ec)) {
            break;
        }
    }
    if (eng::FileResult w = eng::writeFileAtomic(dir / (stem + ".times"), times); !w) {
        std::fprintf(stderr, "race_optimise: %s\n", w.reason().c_str());
        std::exit(1);
    }
}

/// Where the game's bot lets go, as lifts a finger can make: its lifted
/// frames with gaps of less than kMergeGap merged into one lift of as many
/// frames, each timed from the last passage at least kEarliestStart frames
/// before it, so it stays put when earlier timing changes. Lengths are
/// clamped to the kind's; lifts before the first passage are dropped.
std::vector<race::LiftAfterPassage> botLifts(Board& board, const LiftKind& kind) {
    constexpr int kMergeGap = 8;
    app::BotRace r;
    r.world = board.world;
    r.track = board.track;
    r.gameMode = board.nitro ? "" : "x";
    r.maxRaceFrames = kLimitFrames + kFps;
    std::vector<char> lifted;  // per race frame
    r.onFrame = [&](app::Game&, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        if (frame == 0 || !s.racing()) {
            return;
        }
        lifted.resize(static_cast<std::size_t>(frame) + 1, 0);
        lifted[static_cast<std::size_t>(frame)] = s.throttle ? 0 : 1;
    };
    const auto result = app::driveBotRace(r);
    ++board.races;
    std::vector<race::LiftAfterPassage> lifts;
    if (!result) {
        return lifts;
    }
    const std::vector<int>& passages = result->passageFrames;
    struct Span {
        int first;
        int frames;
        int last;
    };
    std::vector<Span> spans;
    for (int f = 1; f < static_cast<int>(lifted.size()); ++f) {
        if (lifted[static_cast<std::size_t>(f)] == 0) {
            continue;
        }
        if (!spans.empty() && f - spans.back().last <= kMergeGap) {
            ++spans.back().frames;
            spans.back().last = f;
        } else {
            spans.push_back(Span{f, 1, f});
        }
    }
    for (const Span& span : spans) {
        int passage = 0;
        for (std::size_t n = 0; n < passages.size(); ++n) {
            if (passages[n] + kEarliestStart <= span.first) {
                passage = static_cast<int>(n) + 1;
            }
        }
        if (passage == 0) {
            continue;
        }
        lifts.push_back(race::LiftAfterPassage{passage, span.first - passages[static_cast<std::size_t>(passage) - 1],
                                               std::clamp(span.frames, kind.minLength, kind.maxLength)});
    }
    return lifts;
}

const LiftKind kBrakes{{{4, 5},   {8, -10},  {8, 5},   {8, 20},  {12, 10}, {16, -10}, {16, 5},
                        {16, 20}, {22, 10},  {28, 5},  {28, 20}, {28, 40}, {40, 20}},
                       3, 60};
// Too short to brake: what a search finds in the noise alone.
const LiftKind kBlips{{{1, -10}, {1, 5}, {1, 10}, {1, 20}, {1, 40}, {2, -10}, {2, 5}, {2, 10}, {2, 20}, {2, 40}, {2, 60},
                       {1, 60}, {2, 30}},
                      1, 2};
// Races each search may spend (each robust score costs three); the nitro
// mode starts from the no-nitro mode's plans and needs fewer.
constexpr int kSearchRaces = 450;
constexpr int kNitroSearchRaces = 300;

/// The search of one kind from `start`: the bot's lifts and each other seed
/// (lengths clamped to the kind's) tried in place of the start's lifts, the
/// best taken, then greedy and fine passes, all within kSearchRaces.
Found seededSearch(Board& board, Found start, const LiftKind& kind, std::vector<std::vector<race::LiftAfterPassage>> seeds,
                   double& seedScore) {
    const int began = board.races;
    seeds.push_back(botLifts(board, kind));
    Found best = start;
    for (std::vector<race::LiftAfterPassage>& seed : seeds) {
        if (seed.empty()) {
            continue;
        }
        for (race::LiftAfterPassage& l : seed) {
            l.length = std::clamp(l.length, kind.minLength, kind.maxLength);
        }
        race::InputPlan plan = start.plan;
        plan.liftsAfter = std::move(seed);
        tryPlan(board, best, std::move(plan), 0);
    }
    seedScore = best.score;
    const int budget = board.nitro ? kNitroSearchRaces : kSearchRaces;
    return searchLifts(board, std::move(best), kind, budget - (board.races - began));
}

struct Seeds {
    std::vector<race::LiftAfterPassage> best;
    std::vector<race::LiftAfterPassage> control;
};

void optimise(Board board, const std::filesystem::path& plansOut, const Seeds& seed, Seeds& found) {
    const auto began = std::chrono::steady_clock::now();
    std::mt19937 random(static_cast<unsigned>(board.world * 100 + board.track + (board.nitro ? 50 : 0)));

    const race::InputPlan holdPlan;
    const Outcome held = race(board, holdPlan);
    race::InputPlan base;  // the plan lifts are added to: boosts at the first chance in the nitro mode
    double boostGain = 0;
    if (board.nitro) {
        base.boosts = firstChanceBoosts(board);
    }
    Found start;
    start.plan = base;
    start.score = robustScore(board, base, true, &start.centre);
    const Outcome baseRace = start.centre;
    const double chaos = chaosPercent(board, base, baseRace);

    if (board.nitro) {
        // Where the boosts go, with the finger held throughout; then lifts.
        const Found boosts = searchBoosts(board, start);
        const double t6 =
            (race(board, shifted(boosts.plan, 0, -6)).seconds + race(board, shifted(boosts.plan, 0, 6)).seconds) / 2;
        boostGain = gainPercent(baseRace.seconds, t6);
        start = boosts;
    }
    // Both searches start from the same plan, each with its own seeds (the
    // no-nitro mode's result of its kind in the nitro mode).
    const int searchFrom = board.races;
    double seedScore = 0;
    double controlSeedScore = 0;
    const Found best = seededSearch(board, start, kBrakes, {seed.best}, seedScore);
    const int searchRaces = board.races - searchFrom;
    const Found control = seededSearch(board, start, kBlips, {seed.control}, controlSeedScore);
    const int controlRaces = board.races - searchFrom - searchRaces;
    found.best = best.plan.liftsAfter;
    found.control = control.plan.liftsAfter;

    const double minus6 = race(board, shifted(best.plan, -6, 0)).seconds;
    const double plus6 = race(board, shifted(best.plan, 6, 0)).seconds;
    const double jittered = jitteredTime(board, best.plan, random);
    const double controlJittered = jitteredTime(board, control.plan, random);
    const double h = held.seconds;

    // The ladder's top is the best plan; when the search kept no lift (a
    // track with nothing to learn) the fastest clean race run stands in.
    Raced top{best.plan, best.centre.frames, best.centre.seconds, best.centre.timeText};
    const bool topClean = best.centre.finished && best.centre.rescues == 0;
    const Raced baseRung{base, baseRace.frames, baseRace.seconds, baseRace.timeText};
    bool topStandIn = false;
    if (!topClean || best.centre.frames >= baseRace.frames) {
        for (const Raced& r : board.clean) {
            if (r.frames < top.frames || !topClean) {
                top = r;
                topStandIn = true;
            }
        }
    }
    bool even = false;
    const std::vector<Raced> rungs = ladder(board, baseRung, top, even);
    if (!plansOut.empty()) {
        writeLadder(plansOut, board, rungs);
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf(
        "ROW %s %d %d hold=%.2f seed=%.2f cseed=%.2f best=%.2f gain=%.2f gm6=%.2f gp6=%.2f jit=%.2f cgain=%.2f cjit=%.2f chaos=%.2f "
        "wallhold=%.1f wallbest=%.1f lifts=%zu boostgain=%.2f rungs=%zu even=%d standin=%d top=%s troubled=%d holdrescue=%d "
        "bestrescue=%d races=%d searchraces=%d controlraces=%d secs=%.0f\n",
        board.nitro ? "nitro" : "x", board.world, board.track, h, gainPercent(start.score, seedScore),
        gainPercent(start.score, controlSeedScore), best.centre.seconds,
        gainPercent(h, best.centre.seconds), gainPercent(h, minus6), gainPercent(h, plus6), gainPercent(h, jittered),
        gainPercent(h, control.centre.seconds), gainPercent(h, controlJittered), chaos,
        100.0 * held.wallFrames / std::max(1, held.frames),
        100.0 * best.centre.wallFrames / std::max(1, best.centre.frames), best.plan.liftsAfter.size(), boostGain,
        rungs.size(), even ? 1 : 0, topStandIn ? 1 : 0, rungs.back().timeText.c_str(), board.troubled, held.rescues + (held.finished ? 0 : 1),
        best.centre.rescues + (best.centre.finished ? 0 : 1), board.races, searchRaces, controlRaces, elapsed);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine cl(argc, argv);
    const auto world = cl.number("--world");
    const auto track = cl.number("--track");
    if (cl.unknown({"--nitro"}, {"--world", "--track", "--plans-out"}) || !world || !track ||
        !levels::validTrack(static_cast<int>(*world), static_cast<int>(*track))) {
        std::fprintf(stderr, "usage: race_optimise --world W --track T [--nitro] [--plans-out DIR]\n");
        return 2;
    }
    const bool nitro = cl.flag("--nitro");
    const std::filesystem::path plansOut = cl.value("--plans-out").value_or("");
    if (!plansOut.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(plansOut, ec);
    }
    eng::setLogQuiet(true);
    Seeds found;
    Board board;
    board.world = static_cast<int>(*world);
    board.track = static_cast<int>(*track);
    optimise(board, plansOut, {}, found);
    if (nitro) {
        Seeds unused;
        board.nitro = true;
        optimise(board, plansOut, found, unused);
    }
    return 0;
}
