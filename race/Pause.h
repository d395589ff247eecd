#pragma once

namespace eng {
class Image;
class Rect;
}  // namespace eng

namespace race {

class RaceScene;

/// The HUD's restart (and the results' Restart): the music fades, the
/// engine and skid fall silent, and the race is left for "restart", which
/// builds it anew against the same opponent.
void restartRace(RaceScene& race);

/// The pause: the HUD's pause and restart buttons, the panel with its
/// continue, restart and menu buttons, and the back key of the race.
class PausePanel {
public:
    /// Build step 11: the panel out of sight, the HUD buttons' handlers, backFunc.
    explicit PausePanel(RaceScene& scene);
    PausePanel(const PausePanel&) = delete;
    PausePanel& operator=(const PausePanel&) = delete;

    /// Pauses the running race, or resumes it: the pause button, the panel's
    /// continue and the back key.
    void toggle();
    /// The back key: pause or resume while the race runs, Continue on the
    /// results once it shows, else nothing.
    void back();

    [[nodiscard]] bool isPaused() const;

private:
    void panelRestart();
    void panelMenu();
    void placePanel(bool shown);

    RaceScene& m_scene;
    eng::Rect* m_panel = nullptr;
    eng::Image* m_menu = nullptr;
    eng::Image* m_continue = nullptr;
    eng::Image* m_restart = nullptr;
};

}  // namespace race
