#pragma once

#include <array>
#include <memory>

#include "engine/anim/Timers.h"
#include "engine/scene/Scene.h"
#include "menus/CarCollection.h"

namespace app {
struct AppState;
}
namespace eng {
class Group;
class Image;
class Rect;
class ScrollView;
class Text;
}  // namespace eng

namespace menus {

class CoinCounter;

/// "selectcar": all cars in a scrolling grid. An owned car is chosen with a
/// tap and made the favourite with a second tap in a row; a locked one is
/// unlocked for coins. Leaving with another car than before tells the race
/// server first, and only then does "Car" change.
class GarageScene final : public eng::Scene {
public:
    explicit GarageScene(app::AppState& app);
    ~GarageScene() override;
    GarageScene(const GarageScene&) = delete;
    GarageScene& operator=(const GarageScene&) = delete;

private:
    /// One car of the grid.
    struct Slot {
        eng::Group* group = nullptr;  ///< at the car's place in the list
        eng::Image* car = nullptr;
        eng::Image* lock = nullptr;   ///< locked cars only
        eng::Image* favourite = nullptr;
    };

    void buildHeader(int coins);
    void buildGrid(int favourite);
    void onCarTap(int car);
    void chooseOwned(int car);
    void askUnlock(int car);
    void unlock(int car);
    /// Makes `car` the pending one: header picture, rays, drawn bigger in front.
    void makePending(int car);
    void showNotEnoughCoins(int coins);
    void showGrid(bool shown);
    void onBack();
    void sendAndLeave();
    void leaveToMenu();
    void stop();

    app::AppState& m_app;
    bool m_soundOn = true;
    int m_storedCar = 1;   ///< "Car" at build
    int m_pending = 1;
    int m_lastTapped = 0;
    bool m_notEnoughShown = false;
    bool m_leaving = false;

    std::array<Slot, cars::kCount + 1> m_slots{};  ///< by car number; 0 unused
    eng::Group* m_header = nullptr;
    eng::Image* m_title = nullptr;
    eng::Image* m_title2 = nullptr;
    eng::Image* m_back = nullptr;
    eng::Image* m_back2 = nullptr;
    eng::Image* m_headerCar = nullptr;
    eng::Image* m_rays = nullptr;
    eng::ScrollView* m_list = nullptr;
    eng::Text* m_help = nullptr;
    eng::Rect* m_helpPlate = nullptr;
    eng::Group* m_notEnoughView = nullptr;  ///< the missing coins on a plate
    eng::Text* m_notEnough = nullptr;
    std::unique_ptr<CoinCounter> m_coins;

    int m_frameListener = 0;
    int m_alert = 0;
    eng::TimerId m_leaveTimer = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace menus
