#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/services/GameServices.h"
#include "engine/store/Box.h"
#include "online/Answers.h"

namespace online {

/// Runs `then` after `delayMs` on the frame loop (the engine's timers).
using Scheduler = std::function<void(int delayMs, std::function<void()> then)>;

/// Stores an opponent record: its keys into the player record ("OpID" ...
/// "OpURI", and "myURI" unless the answer's icon reads as 0) as the texts
/// received, saved, then the run into "race.txt", written beside the old file
/// and renamed over it so a crash never leaves half a run. False (logged)
/// when the record or the file could not be saved.
bool storeOpponentRecord(const OpponentRecord& record, eng::Box& playerRecord, const eng::Files& files);

/// The avatar fetch: the opponent's game-services picture into `pictureFile`
/// ("op.png", or "optemp.png" from the race end, which deletes nothing first).
/// `done` runs 250 ms after the last step, with whether a picture came.
struct AvatarFetch {
    eng::GameServices& services;
    const eng::Files& files;
    Scheduler schedule;
};
void fetchAvatar(const AvatarFetch& fetch, const std::string& servicesId, std::string_view pictureFile,
                 std::function<void(bool downloaded)> done);

inline constexpr int kAvatarContinueMs = 250;

}  // namespace online
