#pragma once

#include "levels/LevelNames.h"

#include <array>
#include <mutex>

namespace levels::detail {

/// Holds one value per track, made by a loader on first use; safe to use from
/// several threads (the art tools render tracks in parallel).
template <class T>
class TrackCache {
public:
    /// The cached value of a valid (world, track), made with load(world, track) the first time.
    template <class Load>
    const T& get(int world, int track, Load&& load)
    {
        const auto index = static_cast<std::size_t>((world - 1) * kTrackCount + (track - 1));
        std::call_once(m_once[index], [&] { m_values[index] = load(world, track); });
        return m_values[index];
    }

private:
    std::array<std::once_flag, kWorldCount * kTrackCount> m_once;
    std::array<T, kWorldCount * kTrackCount> m_values{};
};

}  // namespace levels::detail
