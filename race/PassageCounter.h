#pragma once

#include <vector>

namespace race {

class RaceScene;

/// The player's checkpoint passages over a whole race, both laps, as seen
/// from the next checkpoint moving on. A stuck rescue's step back takes one
/// off; a passage met again after it keeps the frame it was first made on.
class PassageCounter {
public:
    /// Looks at the race once a frame (after the frame ran).
    void note(const RaceScene& scene);

    /// Race frames of the passages, in order: entry n - 1 is the n-th.
    [[nodiscard]] const std::vector<int>& frames() const { return m_frames; }

private:
    int m_next = 1;      ///< the player's next checkpoint as last seen
    int m_passages = 0;  ///< net passages
    std::vector<int> m_frames;
};

}  // namespace race
