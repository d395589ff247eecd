#pragma once

#include <string>

namespace app {
struct AppState;
}

namespace menus {

class TopLine;

/// What the menu's panels and gift slot ask of the menu scene that holds them.
class MenuHost {
public:
    virtual ~MenuHost() = default;

    [[nodiscard]] virtual app::AppState& app() = 0;
    /// The scene's copy of "SoundOn": every sound of the menu plays only while it is true.
    [[nodiscard]] virtual bool soundOn() const = 0;
    virtual void setSoundOn(bool on) = 0;
    /// Starts the menu music (endless, faded in) while sound is on and it is not playing yet.
    virtual void startMusic() = 0;
    /// The click of a control, on the menu's click channel, while sound is on.
    virtual void click() = 0;
    /// Stops everything the menu runs, then switches to `scene` with a crossfade.
    virtual void leaveTo(const std::string& scene) = 0;
    /// Shows the menu again under a closed panel.
    virtual void closePanel() = 0;
    [[nodiscard]] virtual TopLine& topLine() = 0;
    /// The gift slot learns of coins spent elsewhere (nitro bought).
    virtual void coinsChanged() = 0;
};

}  // namespace menus
