#pragma once

#include <cstdint>

namespace eng {

/// Which fixtures touch which. Two fixtures collide when each one's category
/// is in the other's mask; a shared non-zero group overrides that (positive:
/// always collide, negative: never).
struct CollisionFilter {
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;

    friend bool operator==(const CollisionFilter&, const CollisionFilter&) = default;
};

}  // namespace eng
