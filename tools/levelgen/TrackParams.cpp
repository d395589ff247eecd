#include "tools/levelgen/TrackParams.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace levelgen {

namespace {

/// What sets a world's tracks apart.
struct WorldStyle {
    double widthLo, widthHi;
    double radiusLoFirst, radiusLoLast;  ///< lower radius bound at track 1 and 9
    double radiusHiFirst, radiusHiLast;
    int extraArcs;            ///< bends added by track 9
    double counterScale;      ///< share of counter-turning
    double straightWeight;
    int decorationsFirst, decorationsLast;
};

// Park: flowing medium bends. Snow: wide roads and long sweepers. Beach: long
// shore straights. Volcano: narrow and technical. Desert: fast straights into
// sharp corners.
constexpr std::array<WorldStyle, 5> kStyles{{
    {250, 280, 320, 230, 560, 360, 1, 1.0, 1.0, 28, 96},
    {270, 298, 360, 255, 650, 420, 0, 0.8, 0.9, 25, 88},
    {255, 285, 330, 240, 600, 380, 0, 0.9, 1.4, 32, 114},
    {240, 266, 300, 210, 520, 320, 2, 1.1, 0.8, 26, 92},
    {255, 290, 250, 225, 440, 320, 1, 0.9, 2.2, 28, 96},
}};

constexpr int kTotalDecorations = 2814;

// Which of its candidate roads (ranked by interest, 0 the most interesting)
// each track uses, world by world. Chosen by driving the candidates with the
// race bot (its driving and its always-hold policies, two seeds each): the
// most interesting one whose two laps all took at most 52.5 s, well inside
// the race's 60-second limit. Redo the choice when the driving rules or the
// generator change (levelgen --pick K tries candidate K everywhere).
constexpr std::array<int, 45> kPicks{{
    0, 0, 0, 3, 8, 3, 0, 0, 1,
    0, 0, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 1, 1, 0, 9, 0, 0, 0,
    0, 0, 1, 1, 3, 0, 0, 0, 0,
}};

double lerp(double a, double b, double f) { return a + (b - a) * f; }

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

// Linear growth per world, then spread the rest so all tracks hold 2814.
int decorationCount(int world, int track)
{
    static const std::array<int, 45> kCounts = [] {
        std::array<int, 45> counts{};
        int sum = 0;
        for (int w = 1; w <= 5; ++w) {
            const WorldStyle& style = kStyles[static_cast<std::size_t>(w - 1)];
            for (int t = 1; t <= 9; ++t) {
                const double f = (t - 1) / 8.0;
                const int n = static_cast<int>(std::lround(lerp(style.decorationsFirst, style.decorationsLast, f)));
                counts[static_cast<std::size_t>((w - 1) * 9 + (t - 1))] = n;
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

}  // namespace

TrackParams trackParams(int world, int track)
{
    const WorldStyle& style = kStyles[static_cast<std::size_t>(world - 1)];
    const double f = (track - 1) / 8.0;
    TrackParams p;
    p.world = world;
    p.track = track;
    p.outlines = outlineCount(world, track);
    p.carR = startHeading(world, track);
    p.decorations = decorationCount(world, track);
    // A start line across a climbing straight needs a wider road.
    // The start line is 222 long: the road must be narrow enough that no car
    // slips past its ends (which would lose it a lap), and wide enough that
    // the line lies on the road, which across a climbing straight takes more.
    p.widthLo = p.carR == 90 ? 242.0 : 236.0;
    p.widthHi = p.carR == 90 ? 250.0 : 258.0;
    p.radiusLo = lerp(style.radiusLoFirst, style.radiusLoLast, f);
    p.radiusHi = lerp(style.radiusHiFirst, style.radiusHiLast, f);
    p.arcs = 4 + static_cast<int>(std::lround(f * (4 + style.extraArcs)));
    if (track == 1 && (world == 3 || world == 5)) {
        p.arcs = 3;  // a rounded triangle rather than another oval
    }
    p.counterArcs = track <= 2 ? 0 : track <= 4 ? 1 : track <= 6 ? 1 + (world + track) % 2 : 2 + (track == 9);
    p.counterArcs = std::min(p.counterArcs, p.arcs / 3);
    if (p.counterArcs > 0) {
        p.counterTurnLo = style.counterScale * lerp(25, 50, f);
        p.counterTurnHi = style.counterScale * lerp(40, 80, f);
    }
    // Short laps: two laps take about 30 s plus 6.5 s per 1000 units of lap,
    // bends and wall contact add to that, and the race stops timing at 60 s.
    p.lapLo = lerp(3300, 3250, f);
    p.lapHi = lerp(3500, 3420, f);
    p.straightWeight = style.straightWeight;
    p.pick = kPicks[static_cast<std::size_t>((world - 1) * 9 + (track - 1))];
    return p;
}

}  // namespace levelgen
