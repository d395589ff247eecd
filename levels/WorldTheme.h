#pragma once

#include <optional>
#include <span>

namespace levels {

/// A colour as red, green, blue of 255.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// Per-world constants the race applies to what it draws, tuned to each
/// world's pictures.
struct WorldTheme {
    Rgb ground;                    ///< colour of the ground square under everything
    bool mirrored = false;         ///< decorations drawn flipped left to right
    double skidMarkOpacity = 0.3;  ///< opacity of each skid mark laid down
    double smokeOpacity = 0.5;     ///< opacity of each smoke puff laid down
};

/// The theme of world 1..5; nullopt for any other number.
[[nodiscard]] std::optional<WorldTheme> worldTheme(int world);

/// Number of frames of a world's decoration sheet (38, 28, 52, 36, 30); 0 for
/// an unknown world.
[[nodiscard]] int objectFrameCount(int world);

/// Display scale of every decoration frame of a world, frame 1 first; as long
/// as the world's frame count. Empty for an unknown world.
[[nodiscard]] std::span<const double> objectScales(int world);

/// Display scale of one decoration frame (1-based), the same for both axes
/// (the horizontal one takes a minus sign in mirrored worlds); nullopt when
/// the world or frame does not exist.
[[nodiscard]] std::optional<double> objectScale(int world, int frame);

/// Horizontal display scale of a frame: objectScale, negated in mirrored worlds.
[[nodiscard]] std::optional<double> objectScaleX(int world, int frame);

// World 3's sea: a kSeaSize square filled with kSeaFill and bordered by a
// kSeaStrokeWidth stroke of kSeaStroke, over the ground and under everything
// else; seaPlacement (Sea.h) places it per track.
inline constexpr int kSeaWorld = 3;
inline constexpr double kSeaSize = 5000.0;
inline constexpr double kSeaStrokeWidth = 1000.0;
inline constexpr Rgb kSeaFill{0, 160, 210};
inline constexpr Rgb kSeaStroke{0, 200, 255};

}  // namespace levels
