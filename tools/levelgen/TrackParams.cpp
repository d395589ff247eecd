#include "tools/levelgen/TrackParams.h"

#include <array>
#include <cmath>

namespace levelgen {

namespace {

constexpr double kJoined = kJoinedStraight;
constexpr double kSevere = 0.0;

// Straights feeding a severe corner keep 300-350 units: at full speed by
// then, and longer would only dilute what braking wins. Recipes turn once
// round clockwise; a track may run them mirrored.
constexpr std::array kHook{Leg{520, 430, 80, 320}, Leg{250, 0, 40, 300}, Leg{450, 350, 150, kSevere},
                           Leg{300, 0, -30, 300}, Leg{250, 0, 120, 320}};
constexpr std::array kHairpinPair{Leg{500, 430, 15, 500}, Leg{400, 350, 165, kSevere}, Leg{450, 0, 15, 500},
                                  Leg{400, 350, 165, kSevere}};
constexpr std::array kSweeperHairpin{Leg{470, 430, 77, 330}, Leg{550, 550, 170, kSevere}, Leg{200, 0, -33, 400},
                                     Leg{290, 0, 146, 350}};
constexpr std::array kKeyhole{Leg{900, 430, 87, 321}, Leg{315, 0, 91, 350}, Leg{360, 300, 165, kSevere},
                              Leg{325, 0, -72, 260}, Leg{345, 0, 89, 337}};
constexpr std::array kTighteningSpiral{Leg{430, 430, 62, 330}, Leg{kJoined, 0, 44, 307}, Leg{kJoined, 0, 60, kSevere},
                                       Leg{500, 350, 135, kSevere}, Leg{310, 0, 29, 460}, Leg{300, 0, 30, 334}};
constexpr std::array kPaperclip{Leg{500, 430, 180, kSevere}, Leg{400, 350, -50, 320}, Leg{250, 0, 50, 320},
                                Leg{450, 300, 150, kSevere}, Leg{300, 0, 30, 450}};
constexpr std::array kTrombone{Leg{450, 430, 170, kSevere}, Leg{350, 300, -70, 300}, Leg{350, 300, 170, kSevere},
                               Leg{300, 0, 90, 350}};
constexpr std::array kDoubleApex{Leg{540, 430, 140, kSevere}, Leg{300, 250, 140, kSevere}, Leg{300, 0, 40, 400},
                                 Leg{300, 0, 40, 400}};
constexpr std::array kStaircase{Leg{600, 500, 165, kSevere}, Leg{450, 450, -51, 275}, Leg{450, 400, 165, kSevere},
                                Leg{400, 0, 81, 350}};

// 18 tracks have 2 outlines, 16 have 3, 7 have 4, 3 have 5 and 1 has 6; the
// more intricate the track, the more wall bodies.
int outlineCount(int world, int track)
{
    const int order = (track - 1) * 5 + (world - 1);
    constexpr std::array<int, 5> kUpTo{18, 34, 41, 44, 45};
    for (int i = 0; i < 5; ++i) {
        if (order < kUpTo[static_cast<std::size_t>(i)]) {
            return i + 2;
        }
    }
    return 6;
}

// 24 tracks start facing up and 21 facing right.
int startHeading(int world, int track)
{
    if (world == 2 && track == 1) {
        return 0;
    }
    return (world + track) % 2 == 0 ? 0 : 90;
}

constexpr int kTotalDecorations = 2814;
constexpr std::array<int, 5> kDecorationsFirst{28, 25, 32, 26, 28};
constexpr std::array<int, 5> kDecorationsLast{96, 88, 114, 92, 96};

// Linear growth per world, then spread the rest so all tracks hold 2814.
int decorationCount(int world, int track)
{
    static const std::array<int, 45> kCounts = [] {
        std::array<int, 45> counts{};
        int sum = 0;
        for (std::size_t w = 0; w < 5; ++w) {
            for (int t = 1; t <= 9; ++t) {
                const double f = (t - 1) / 8.0;
                const int n = static_cast<int>(std::lround(kDecorationsFirst[w] + (kDecorationsLast[w] - kDecorationsFirst[w]) * f));
                counts[w * 9 + static_cast<std::size_t>(t - 1)] = n;
                sum += n;
            }
        }
        for (std::size_t i = 0; sum != kTotalDecorations; i = (i + 7) % counts.size()) {
            const int step = sum < kTotalDecorations ? 1 : -1;
            const int next = counts[i] + step;
            if (next >= 25 && next <= 114) {
                counts[i] = next;
                sum += step;
            }
        }
        return counts;
    }();
    return kCounts[static_cast<std::size_t>((world - 1) * 9 + (track - 1))];
}

struct Design {
    Character character;
    double lap;
    int variant = 0;
};

using C = Character;

// Each world's nine tracks, easiest first: more severe corners and shorter
// bursts between them as the tracks go on, and the later worlds' hairpins
// tighter (see kSevereSlack). The variant (0 when left out) is the closing
// road on which letting go before the hairpins paid most: chosen by racing
// the first four of each track under a grid of lift rules, and on the tracks
// where that paid least by the robust gain the plan optimiser found
// (bench/race/optimise.sh); levelgen --variant K tries road K everywhere.
// Choose again when the recipes, the generator or the driving rules change.
constexpr std::array<Design, 45> kDesigns{{
    // Park
    {C::Keyhole, 3800}, {C::HairpinPair, 3300, 2}, {C::Keyhole, 3850, 1}, {C::TighteningSpiral, 3300, 3}, {C::DoubleApex, 3350, 2},
    {C::HairpinPair, 3900, 2}, {C::Paperclip, 3600, 3}, {C::SweeperHairpin, 4100, 3}, {C::Trombone, 3900, 2},
    // Snow
    {C::Keyhole, 4100, 3}, {C::Hook, 3900, 2}, {C::HairpinPair, 3500, 1}, {C::DoubleApex, 3300, 3}, {C::TighteningSpiral, 3450, 2},
    {C::SweeperHairpin, 4200}, {C::Paperclip, 3800, 2}, {C::DoubleApex, 3400, 1}, {C::TighteningSpiral, 3600, 3},
    // Beach
    {C::HairpinPair, 4100, 1}, {C::Hook, 3700, 2}, {C::Keyhole, 3950}, {C::HairpinPair, 3450, 2}, {C::Paperclip, 3550, 2},
    {C::TighteningSpiral, 3350}, {C::SweeperHairpin, 4000, 1}, {C::Staircase, 4150, 2}, {C::HairpinPair, 4000, 1},
    // Volcano
    {C::TighteningSpiral, 3400, 1}, {C::HairpinPair, 3700}, {C::Hook, 3550}, {C::Trombone, 3850}, {C::DoubleApex, 3300},
    {C::Paperclip, 3900, 2}, {C::Keyhole, 3800, 1}, {C::TighteningSpiral, 3500}, {C::DoubleApex, 3450, 2},
    // Desert
    {C::HairpinPair, 3350, 1}, {C::TighteningSpiral, 3500, 3}, {C::HairpinPair, 3600, 2}, {C::Paperclip, 3700, 1},
    {C::Trombone, 4000, 2}, {C::SweeperHairpin, 4150, 3}, {C::HairpinPair, 3900, 1}, {C::Paperclip, 3450, 2}, {C::Trombone, 3850, 2},
}};

// How far each world's severe corners stay above the tightest inner edge the
// road allows: the park forgives a little, the desert none.
constexpr std::array<double, 5> kSevereSlack{14.0, 10.0, 7.0, 4.0, 1.0};

}  // namespace

std::string_view characterName(Character character)
{
    switch (character) {
    case Character::Hook: return "hook";
    case Character::HairpinPair: return "hairpin pair";
    case Character::SweeperHairpin: return "sweeper and hairpin";
    case Character::Keyhole: return "keyhole";
    case Character::TighteningSpiral: return "tightening spiral";
    case Character::Paperclip: return "paperclip";
    case Character::Trombone: return "trombone";
    case Character::DoubleApex: return "double apex";
    case Character::Staircase: return "staircase";
    }
    return "";
}

std::span<const Leg> recipe(Character character)
{
    switch (character) {
    case Character::Hook: return kHook;
    case Character::HairpinPair: return kHairpinPair;
    case Character::SweeperHairpin: return kSweeperHairpin;
    case Character::Keyhole: return kKeyhole;
    case Character::TighteningSpiral: return kTighteningSpiral;
    case Character::Paperclip: return kPaperclip;
    case Character::Trombone: return kTrombone;
    case Character::DoubleApex: return kDoubleApex;
    case Character::Staircase: return kStaircase;
    }
    return {};
}

TrackParams trackParams(int world, int track)
{
    const std::size_t index = static_cast<std::size_t>((world - 1) * 9 + (track - 1));
    TrackParams p;
    p.world = world;
    p.track = track;
    p.outlines = outlineCount(world, track);
    p.carR = startHeading(world, track);
    p.decorations = decorationCount(world, track);
    p.character = kDesigns[index].character;
    p.lap = kDesigns[index].lap;
    p.variant = kDesigns[index].variant;
    // The start line is 222 long: the road must be narrow enough that no car
    // slips past its ends (which would lose it a lap), and wide enough that
    // the line lies on the road, which across a climbing straight takes more.
    p.width = p.carR == 90 ? 244.0 : 240.0;
    p.severeSlack = kSevereSlack[static_cast<std::size_t>(world - 1)];
    p.direction = (world + track) % 3 == 0 ? -1 : 1;
    return p;
}

}  // namespace levelgen
