/*
 * Pauses and resumes the race and offers the ways out of it. The panel is built once and then only
 * moved: toggle flips the paused flag, takes the scene's handlers off or puts them back, stops or
 * starts physics, and has placePanel show or hide the panel. The restart and menu buttons end in
 * leaveRace with the scene to go to. The constructor wires the buttons and the back key to these
 * methods.
 */
#include "race/Pause.h"

#include "app/AppState.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/input/Button.h"
#include "engine/physics/Physics.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"
#include "race/Results.h"

namespace race {
namespace {

constexpr float kOutOfSight = 3'000'000;
constexpr float kPanelY = 90;             ///< below the top
constexpr float kTouchAreaY = 360;        ///< below the top, while racing
constexpr float kTouchAreaPausedY = 435;  ///< clear of the panel's buttons
constexpr float kPanelButtonSize = 50;
constexpr float kHudButtonHalf = 15;
constexpr int kMusicFadeMs = 1000;

}  // namespace

// Unlike panelRestart, this can be called with the race still running, so it takes off the
// handlers and stops the sounds itself.
void restartRace(RaceScene& race) {
    app::AppState& app = race.app();
    app.audio.fadeOut(channel::kMusic, kMusicFadeMs);
    race.removeHandlers();
    app.audio.stop(channel::kEngine);
    app.audio.stop(channel::kSkidAndWhoosh);
    leaveRace(race, app::scene::restart);
}

PausePanel::PausePanel(RaceScene& scene) : m_scene(scene) {
    app::AppState& app = m_scene.app();
    eng::Group& layer = m_scene.pauseLayer();
    const float y = m_scene.top() + kPanelY;
    m_panel = layer.newRect(160, y, 600, 80);
    m_panel->setFillColor(eng::Color::rgb255(0, 138, 234));
    m_panel->setStrokeColor(eng::Color::rgb255(255, 255, 255));
    m_panel->strokeWidth = 4;
    auto button = [&](const char* image, float x, std::function<void()> press) {
        return app::addImageButton(app, layer, image, x, y, kPanelButtonSize, kPanelButtonSize, std::move(press));
    };
    m_menu = button("images/butmenu1.png", 80, [this] { panelMenu(); });
    m_continue = button("images/butcontinue2.png", 160, [this] { toggle(); });
    m_restart = button("images/butrestart2.png", 240, [this] { panelRestart(); });
    // Only after the three buttons exist, as placePanel moves them.
    placePanel(false);

    Hud& hud = m_scene.hud();
    auto hudButton = [&](eng::Image& image, std::function<void()> press) {
        eng::ButtonBehaviour b;
        // Half extents: the button takes touches over 30 by 30 units.
        b.halfWidth = kHudButtonHalf;
        b.halfHeight = kHudButtonHalf;
        b.onRelease = std::move(press);
        eng::makeButton(image, app.runtime.input(), std::move(b));
    };
    hudButton(*hud.pauseButton, [this] { toggle(); });
    hudButton(*hud.restartButton, [this] { restartRace(m_scene); });

    app::installBack(app, [this] { back(); });
}

bool PausePanel::isPaused() const { return m_scene.state().paused; }

// Positions are set outright, so repeated calls do not add up. The buttons are hidden by distance
// alone: Continue goes to x = 3000160, where no touch reaches it, and back to 160.
void PausePanel::placePanel(bool shown) {
    const float shift = shown ? 0 : kOutOfSight;
    m_panel->alpha = shown ? 1 : 0;
    m_menu->x = 80 + shift;
    m_continue->x = 160 + shift;
    m_restart->x = 240 + shift;
    m_scene.touchArea().y = m_scene.top() + (shown ? kTouchAreaPausedY : kTouchAreaY);
}

void PausePanel::toggle() {
    RaceState& s = m_scene.state();
    app::AppState& app = m_scene.app();
    if (!s.paused) {
        s.paused = true;
        m_scene.removeHandlers();
        app.physics.pause();
        // The engine falls silent but keeps its place in the loop.
        app.audio.setVolume(channel::kEngine, 0);
        app.audio.stop(channel::kSkidAndWhoosh);
        s.skidSoundPlaying = false;  // so the next skid starts its sound again
        placePanel(true);
    } else {
        s.paused = false;
        m_scene.installHandlers();
        app.physics.start();
        app.audio.setVolume(channel::kEngine, 1);
        placePanel(false);
    }
}

void PausePanel::back() {
    // racing() has to hold while paused too, or the back key could not resume.
    if (m_scene.state().racing()) {
        toggle();
    } else if (Results* results = m_scene.results(); results != nullptr && results->continueShown()) {
        results->pressContinue();
    }
}

// The panel shows only while paused, when toggle has already removed the handlers, muted the
// engine and stopped the skid channel, so leaving is all that remains.
void PausePanel::panelRestart() { leaveRace(m_scene, app::scene::restart); }

void PausePanel::panelMenu() {
    app::AppState& app = m_scene.app();
    if (m_scene.state().soundOn) {
        app.audio.setVolume(channel::kMusic, 1);
        app.audio.play(app.sounds.music.sound, channel::kMusic, eng::PlayOptions{-1, kMusicFadeMs});
    }
    leaveRace(m_scene, app::scene::menu);
}

}  // namespace race
