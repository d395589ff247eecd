#pragma once

#include <ctime>

namespace eng {
class Box;
class Random;
}  // namespace eng

namespace app {

/// What the record says about the first scene.
struct StartUpRoute {
    bool goGameMode = false;  ///< "GoGameMode" is true: show the game mode choice
};

/// Brings the player record up to date at start-up: the registration and
/// mode rule, the first-run car, the every-start keys, the Track of the Day
/// and the defaults of absent keys. Does not save.
StartUpRoute prepareRecord(eng::Box& record, eng::Random& random, std::time_t now);

}  // namespace app
