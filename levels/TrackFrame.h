#pragma once

namespace levels {

// Where a track sits in the world. The race draws every track picture
// kPictureSize square centred on (kPictureCentreX, kPictureCentreY), asks the
// outline module for scale kOutlineScale and puts every wall body at the
// picture centre, so a stored outline point u lands on the world point
// centre + kOutlineScale * u.
inline constexpr double kPictureCentreX = 160.0;
inline constexpr double kPictureCentreY = 240.0;
inline constexpr double kPictureSize = 3000.0;
inline constexpr double kOutlineScale = 3.0;

/// Stored (unscaled) outline coordinates stay within these bounds.
inline constexpr double kOutlineMin = -500.5;
inline constexpr double kOutlineMax = 499.5;

/// The ground square under everything, centred on the picture centre.
inline constexpr double kGroundSize = 5000.0;

[[nodiscard]] constexpr double outlineToWorldX(double u) { return kPictureCentreX + kOutlineScale * u; }
[[nodiscard]] constexpr double outlineToWorldY(double u) { return kPictureCentreY + kOutlineScale * u; }
[[nodiscard]] constexpr double worldToOutlineX(double x) { return (x - kPictureCentreX) / kOutlineScale; }
[[nodiscard]] constexpr double worldToOutlineY(double y) { return (y - kPictureCentreY) / kOutlineScale; }

}  // namespace levels
