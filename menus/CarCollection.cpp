/*
 * Keeps the rules for owned cars in one place, on top of the player record. Ownership is one flag
 * per car number, and counts and achievements are worked out from those flags at each call, so
 * they follow what the record holds at that moment. The last two functions serve the step after a
 * choice: telling the server, and leaving when that failed.
 */
#include "menus/CarCollection.h"

#include <array>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/GameServices.h"
#include "engine/store/Box.h"
#include "online/RaceClient.h"
#include "online/Requests.h"
#include "online/ServerCall.h"

namespace menus::cars {

std::string carKey(int car) { return std::string(app::key::Car) + std::to_string(car); }

// A car whose key was never written counts as not owned.
bool owns(const eng::Box& record, int car) { return record.getBool(carKey(car)).value_or(false); }

int ownedCount(const eng::Box& record) {
    int owned = 0;
    for (int car = 1; car <= kCount; ++car) {
        owned += owns(record, car) ? 1 : 0;
    }
    return owned;
}

int readCar(const eng::Box& record, const char* key, int fallback) {
    // The fallback may lie outside 1..102; the garage passes 0 to mean no car.
    return static_cast<int>(record.getWholeIn(key, 1, kCount, fallback));
}

void sendCarAchievements(app::AppState& app) {
    if (!app.gameServices.isSignedIn()) {
        return;
    }
    struct Threshold {
        int above;
        const char* id;
    };
    // Each limit is one below its count because the test is "greater than": 4 cars do not pass the
    // first, 5 do.
    static constexpr std::array<Threshold, 4> kThresholds{{{4, achievement::kFiveCars},
                                                          {19, achievement::kTwentyCars},
                                                          {49, achievement::kFiftyCars},
                                                          {99, achievement::kHundredCars}}};
    app.gameServices.unlockAchievement(achievement::kFirstCar);
    const int owned = ownedCount(app.record);
    for (const Threshold& t : kThresholds) {
        if (owned > t.above) {
            // No break here: with 20 cars both the five-car and the twenty-car achievement are
            // sent, on every call.
            app.gameServices.unlockAchievement(t.id);
        }
    }
}

void sendCarUpdate(app::AppState& app, int car, std::function<void(bool failed)> done) {
    const online::Player player = online::playerFromRecord(app.record);
    online::RaceClient client(app.http, app.serverUrl);
    client.send(online::updateCar(car, player),
                [done = std::move(done)](bool failed, const std::string&) { done(failed); });
}

void leaveToNetError(app::AppState& app) {
    // Set before the scene change, so that the record already names the menu when the error scene
    // starts.
    app.record.set(app::key::errorscene, app::scene::menu);
    if (!app.record.save()) {
        eng::log("Player record not saved before the network error scene");
    }
    app.backFunc = nullptr;
    app.runtime.scenes().gotoScene(app::scene::neterror, eng::SceneEffect::Crossfade);
}

}  // namespace menus::cars
