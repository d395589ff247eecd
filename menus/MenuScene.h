#pragma once

#include <memory>
#include <string>

#include "engine/anim/Timers.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "menus/MenuHost.h"

namespace eng {
class Body;
class Group;
class Image;
}  // namespace eng

namespace menus {

class GiftSlot;
class NitroPanel;
class SettingsPanel;
class TopLine;

/// "menu": the hub. Shows the player and the opponent with their cars,
/// names, ranks and times on the current track, the track itself, the coin
/// and nitro balances, and the buttons to the race and every other screen.
/// Rebuilt from the player record each time it is entered. Play drives both
/// cars off screen and then starts the race.
class MenuScene final : public eng::Scene, private MenuHost {
public:
    explicit MenuScene(app::AppState& app);
    ~MenuScene() override;
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

private:
    // MenuHost
    app::AppState& app() override { return m_app; }
    [[nodiscard]] bool soundOn() const override { return m_soundOn; }
    void setSoundOn(bool on) override { m_soundOn = on; }
    void click() override;
    void startMusic() override;
    void leaveTo(const std::string& scene) override;
    void closePanel() override;
    TopLine& topLine() override { return *m_topLine; }
    void coinsChanged() override;

    void buildCars();
    void buildGround();
    void openSettings();
    void openNitro();
    /// Hides or shows what a panel covers: ground, header strip and cars.
    void showMain(bool shown);
    void onBack();
    void onPlay();
    void onFrame();
    /// One frame of a car's drive-off: a push along its heading and a turn
    /// that eases off past `limitDeg`.
    void driveCar(eng::Image& car, float force, float& turnRate, float limitDeg);
    void stopAll();

    app::AppState& m_app;
    bool m_soundOn = true;
    int m_ownedCars = 0;

    eng::Group* m_top = nullptr;
    eng::Group* m_header = nullptr;
    eng::Group* m_cars = nullptr;
    eng::Group* m_ground = nullptr;
    eng::Image* m_ownCar = nullptr;
    eng::Image* m_opponentCar = nullptr;

    std::unique_ptr<TopLine> m_topLine;
    std::unique_ptr<SettingsPanel> m_settings;
    std::unique_ptr<NitroPanel> m_nitroPanel;
    std::unique_ptr<GiftSlot> m_slot;

    // Drive-off.
    bool m_driveOffPressed = false;
    bool m_started = false;
    float m_ownTurnRate = 0.1f;
    float m_opponentTurnRate = 0.1f;
    int m_frameCounter = 1;
    eng::TimerId m_raceTimer = 0;

    int m_frameListener = 0;
    bool m_leaving = false;
    int m_alert = 0;
};

}  // namespace menus
