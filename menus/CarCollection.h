#pragma once

#include <functional>
#include <string>

namespace app {
struct AppState;
}
namespace eng {
class Box;
}

namespace menus {

/// The car collection as the garage and the prize spinner keep it: the car
/// keys of the player record, the unlock price, the car-count achievements
/// and telling the race server which car the player now drives.
namespace cars {

inline constexpr int kCount = 102;
inline constexpr int kUnlockPrice = 100;

/// Game-services ids of the car-count achievements.
namespace achievement {
inline constexpr const char* kFirstCar = "skidlark.garage.firstcar";
inline constexpr const char* kFiveCars = "skidlark.garage.cars5";
inline constexpr const char* kTwentyCars = "skidlark.garage.cars20";
inline constexpr const char* kFiftyCars = "skidlark.garage.cars50";
inline constexpr const char* kHundredCars = "skidlark.garage.cars100";
}  // namespace achievement

/// "Car" followed by the car number: true when the car is owned.
[[nodiscard]] std::string carKey(int car);
[[nodiscard]] bool owns(const eng::Box& record, int car);
[[nodiscard]] int ownedCount(const eng::Box& record);
/// A car number 1..102 from the record; `fallback` when absent or out of range.
[[nodiscard]] int readCar(const eng::Box& record, const char* key, int fallback);

/// After a car was unlocked, while the game services are signed in: the
/// first-car achievement again, and every count achievement whose
/// threshold the owned cars now pass.
void sendCarAchievements(app::AppState& app);

/// Posts "updatecar.php" with the car; `done` hears whether the request
/// failed to complete (the answer itself says nothing the game reads).
void sendCarUpdate(app::AppState& app, int car, std::function<void(bool failed)> done);

/// A failed car update: the network error scene, whose Continue leads back to the menu.
void leaveToNetError(app::AppState& app);

}  // namespace cars
}  // namespace menus
