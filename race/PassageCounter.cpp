/*
 * Compares the player's next checkpoint with the one last seen and takes a change as a passage
 * made or undone.
 */
#include "race/PassageCounter.h"

#include <algorithm>

#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace race {

void PassageCounter::note(const RaceScene& scene) {
    const int next = scene.state().player.nextCheckpoint;
    if (next == m_next) {
        return;
    }
    const int count = std::max(1, scene.checkpointCount());
    // Wraps after the last checkpoint: with 5 of them, m_next 5 gives 5 % 5 + 1 = 1. Any other
    // change counts as a step back.
    if (next == m_next % count + 1) {
        ++m_passages;
        if (m_passages > static_cast<int>(m_frames.size())) {
            m_frames.push_back(scene.stats().raceFrames);
        }
    } else {
        m_passages = std::max(0, m_passages - 1);
    }
    m_next = next;
}

}  // namespace race
