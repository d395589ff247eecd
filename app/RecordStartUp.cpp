/*
 * Fills and refreshes the player record at start-up, then reports which scene comes first. Some
 * keys are overwritten at each start, while others are written only when absent, so a player's own
 * values survive.
 */
#include "app/RecordStartUp.h"

#include <string>

#include "app/RecordKeys.h"
#include "app/TrackOfTheDay.h"
#include "engine/core/Random.h"
#include "engine/store/Box.h"

namespace app {
namespace {

/// A default written only when its trigger key is absent; a stored false or 0 counts as present.
struct Default {
    // Only this key is tested; when it is present, the other keys in its row are not restored even
    // if missing.
    const char* trigger;
    std::initializer_list<std::pair<const char*, eng::Value>> stored;
};

}  // namespace

StartUpRoute prepareRecord(eng::Box& record, eng::Random& random, std::time_t now) {
    // Registration and mode rule.
    if (!record.has(key::UserID)) {
        record.set(key::UserID, 0);
        record.set(key::GameMode, "x");
        record.set(key::GoGameMode, false);
    } else if (!record.has(key::GoGameMode)) {
        record.set(key::GoGameMode, true);
        record.set(key::GameMode, "");
    }

    record.set(key::IsTOD, true);

    if (!record.has(key::Car)) {
        const int car = random.upTo(key::kFirstCarChoices);
        record.set(key::Car, car);
        // Writes a flag for each car, true only for the one drawn: a draw of 7 sets "Car7" true
        // and the other 101 false.
        for (int n = 1; n <= key::kCars; ++n) {
            record.set(std::string(key::Car) + std::to_string(n), n == car);
        }
    }

    record.set(key::LoaderImg, false);
    record.set(key::errorscene, "loader");

    const DailyTrack today = trackOfTheDay(now);
    record.set(key::TrackOfTheDay, today.number);
    record.set(key::World, today.world);
    record.set(key::Track, today.track);

    const Default defaults[] = {
        {key::FirstTime, {{key::FirstTime, true}, {key::FirstGame, true}}},
        {key::Language, {{key::Language, 1}}},
        {key::NextAd, {{key::NextAd, 3}}},
        {key::NextPres, {{key::NextPres, 5}}},
        {key::GameNo, {{key::GameNo, 1}}},
        {key::Wins, {{key::Wins, 0}}},
        {key::FavCar, {{key::FavCar, 0}}},
        {key::MoveUp, {{key::MoveUp, 0}, {key::MoveDown, 0}}},
        {key::SoundOn, {{key::SoundOn, true}}},
        {key::Nos, {{key::Nos, 3}, {key::FirstNos, true}, {key::WinCounter, 0}}},
        {key::Coins, {{key::Coins, 0}}},
        {key::VibeOn, {{key::VibeOn, true}}},
        {key::ShowAds, {{key::ShowAds, true}}},
    };
    for (const Default& d : defaults) {
        if (!record.has(d.trigger)) {
            for (const auto& [k, v] : d.stored) {
                record.set(k, v);
            }
        }
    }

    // Read back from the record, so a value stored in an earlier session counts too.
    return StartUpRoute{record.getBool(key::GoGameMode).value_or(false)};
}

}  // namespace app
