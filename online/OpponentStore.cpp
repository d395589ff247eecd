/*
 * Keeps a received opponent and fetches the picture that goes with it. Storing is synchronous and
 * reports by its result; the picture fetch is asynchronous and reports through `done`. The two
 * share no state, so the caller sets their order.
 */
#include "online/OpponentStore.h"

#include "engine/core/Log.h"

namespace online {

bool storeOpponentRecord(const OpponentRecord& r, eng::Box& playerRecord, const eng::Files& files) {
    // The run goes first: if it cannot be written, the record keeps the old
    // opponent whole instead of pairing the new one's keys with the old run.
    if (const auto written = files.writeAtomic("race.txt", eng::Dir::Documents, r.run); !written) {
        eng::log("RACE", "race.txt not written: " + written.reason());
        return false;
    }
    // These change the record in memory; the save below makes them last.
    playerRecord.set("OpID", r.opId);
    playerRecord.set("OpUserName", r.opUserName);
    playerRecord.set("OpCar", r.opCar);
    playerRecord.set("OpTime", r.opTime);
    playerRecord.set("MyTime", r.myTime);
    playerRecord.set("OpRank", r.opRank);
    playerRecord.set("MyRank", r.myRank);
    playerRecord.set("OpGPGSID", r.opServicesId);
    playerRecord.set("OpURI", r.opIcon);
    if (r.hasMyIcon()) {
        playerRecord.set("myURI", r.myIcon);
    }
    if (!playerRecord.save()) {
        eng::log("RACE", "the player record was not saved");
        return false;
    }
    return true;
}

// Each path that gets an answer ends in one call of `later`, so `done` comes through the scheduler
// and not from inside this call, even when there is nothing to fetch.
void fetchAvatar(const AvatarFetch& fetch, const std::string& servicesId, std::string_view pictureFile,
                 std::function<void(bool downloaded)> done) {
    // Copied because `fetch` may be gone by the time the services answer. The services themselves
    // are captured by reference further down and must outlive the fetch.
    Scheduler schedule = fetch.schedule;
    auto later = [schedule, done](bool downloaded) {
        schedule(kAvatarContinueMs, [done, downloaded] {
            if (done) {
                done(downloaded);
            }
        });
    };
    // An id of "0" counts as no id, just like an empty one.
    if (servicesId.empty() || servicesId == "0" || !fetch.services.isSignedIn()) {
        later(false);
        return;
    }
    const std::string file(pictureFile);
    if (file == "op.png") {
        // A missing file is no failure; the old picture must not outlive its owner.
        if (fetch.files.exists(file, eng::Dir::Documents)) {
            if (const auto removed = fetch.files.remove(file, eng::Dir::Documents); !removed) {
                eng::log("RACE", "op.png not removed: " + removed.reason());
            }
        }
    }
    const auto target = fetch.files.path(file, eng::Dir::Documents);
    if (!target) {
        later(false);
        return;
    }
    eng::GameServices& services = fetch.services;
    services.loadPlayer(servicesId, [&services, servicesId, path = *target, later](auto player) {
        // An unknown player is reported as "no picture", not as an error.
        if (!player) {
            later(false);
            return;
        }
        services.downloadSmallPicture(servicesId, path, [later](bool ok) { later(ok); });
    });
}

}  // namespace online
