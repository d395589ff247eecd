/*
 * Answers questions about a world's look from tables fixed at compile time. Worlds and frames
 * count from 1, so each lookup checks the range and then subtracts 1 to get the index.
 * objectScaleX joins two of the lookups, taking the size from the scale table and the sign from
 * the theme.
 */
#include "levels/WorldTheme.h"

#include <array>
#include <initializer_list>

namespace levels {

namespace {

constexpr std::array<WorldTheme, 5> kThemes{{
    {{51, 237, 31}, true, 0.45, 0.2},
    {{255, 255, 255}, false, 0.3, 0.5},
    {{255, 210, 156}, true, 0.3, 0.5},
    {{255, 90, 25}, false, 0.3, 0.3},
    {{255, 230, 165}, true, 0.3, 0.5},
}};

// Keep each count equal to the size given to the matching scale table below: objectScale checks
// frames against the table, not against this number.
constexpr std::array<int, 5> kFrameCounts{38, 28, 52, 36, 30};

/// A run of frames first..last (1-based) that share a scale other than 0.5.
struct ScaleRun {
    int first;
    int last;
    double scale;
};

// Every frame not named in a run keeps the scale 0.5.
template <std::size_t N>
constexpr std::array<double, N> scalesWith(std::initializer_list<ScaleRun> runs)
{
    std::array<double, N> scales{};
    scales.fill(0.5);
    for (const ScaleRun& run : runs) {
        // Both ends are included, so {12, 13, 0.1} sets indices 11 and 12. Where runs overlap the
        // later one wins, and since the tables are constexpr a run reaching past N does not
        // compile.
        for (int frame = run.first; frame <= run.last; ++frame) {
            scales[static_cast<std::size_t>(frame - 1)] = run.scale;
        }
    }
    return scales;
}

constexpr auto kWorld1Scales = scalesWith<38>({
    {12, 13, 0.1}, {1, 1, 0.2}, {11, 11, 0.2}, {22, 22, 0.2},
    {6, 6, 0.3}, {16, 19, 0.3}, {31, 34, 0.3}});
constexpr auto kWorld2Scales = scalesWith<28>({
    {11, 12, 0.05}, {2, 2, 0.1}, {15, 15, 0.1}, {18, 18, 0.1},
    {1, 1, 0.2}, {19, 24, 0.2}, {3, 4, 0.3}, {10, 10, 0.4}});
constexpr auto kWorld3Scales = scalesWith<52>({
    {1, 1, 0.03}, {6, 13, 0.05}, {15, 20, 0.05}, {28, 28, 0.05},
    {14, 14, 0.1}, {29, 33, 0.1}, {37, 47, 0.1},
    {2, 2, 0.15}, {34, 35, 0.15},
    {4, 5, 0.2}, {22, 24, 0.2}, {36, 36, 0.2}, {48, 49, 0.2}});
// Frames 20 to 26 get 0.2 and the other 29 keep 0.5.
constexpr auto kWorld4Scales = scalesWith<36>({{20, 26, 0.2}});
constexpr auto kWorld5Scales = scalesWith<30>({
    {7, 7, 0.1}, {23, 23, 0.1}, {1, 5, 0.2},
    {6, 6, 0.3}, {9, 9, 0.3}, {11, 11, 0.3}, {15, 17, 0.3}, {24, 30, 0.3}});

}  // namespace

std::optional<WorldTheme> worldTheme(int world)
{
    if (world < 1 || world > static_cast<int>(kThemes.size())) {
        return std::nullopt;
    }
    return kThemes[static_cast<std::size_t>(world - 1)];
}

int objectFrameCount(int world)
{
    if (world < 1 || world > static_cast<int>(kFrameCounts.size())) {
        return 0;
    }
    return kFrameCounts[static_cast<std::size_t>(world - 1)];
}

// The spans view tables with static storage, so callers may keep them.
std::span<const double> objectScales(int world)
{
    switch (world) {
    case 1: return kWorld1Scales;
    case 2: return kWorld2Scales;
    case 3: return kWorld3Scales;
    case 4: return kWorld4Scales;
    case 5: return kWorld5Scales;
    default: return {};
    }
}

std::optional<double> objectScale(int world, int frame)
{
    const std::span<const double> scales = objectScales(world);
    // An unknown world has an empty span, so its size of 0 rejects every frame here.
    if (frame < 1 || frame > static_cast<int>(scales.size())) {
        return std::nullopt;
    }
    return scales[static_cast<std::size_t>(frame - 1)];
}

std::optional<double> objectScaleX(int world, int frame)
{
    const std::optional<double> scale = objectScale(world, frame);
    const std::optional<WorldTheme> theme = worldTheme(world);
    if (!scale || !theme) {
        return std::nullopt;
    }
    // Frame 12 of world 1 has scale 0.1 and the world is mirrored, giving -0.1; frame 11 of world
    // 2 stays 0.05.
    return theme->mirrored ? -*scale : *scale;
}

}  // namespace levels
