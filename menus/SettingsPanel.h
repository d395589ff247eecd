#pragma once

#include "menus/MenuPanel.h"

namespace eng {
class Sprite;
}

namespace menus {

/// The menu's settings: sound and vibration switches, the game mode switch,
/// the username screen (or the achievements while signed in), the wins
/// leaderboard, more games, two social pages and the privacy policy.
class SettingsPanel final : public MenuPanel {
public:
    SettingsPanel(MenuHost& host, eng::Group& parent);
    ~SettingsPanel() override;

private:
    void toggleSound();
    void toggleVibration();
    void askToSwitchMode();
    void openPage(const char* address);

    eng::Sprite* m_sound = nullptr;
    eng::Sprite* m_vibe = nullptr;
    bool m_vibeOn = true;
    int m_alert = 0;
};

}  // namespace menus
