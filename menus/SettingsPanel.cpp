/*
 * Builds the settings buttons and carries out their actions, leaving clicks, music and scene
 * changes to the menu host. A switch flips its value, acts on it, saves it to the record and then
 * sets the sprite's frame. The sound state lives in the host, while the vibration state is this
 * panel's m_vibeOn, read from the record at build. m_alert holds the id of the open question, or
 * 0, and ties the question's life to the panel's.
 */
#include "menus/SettingsPanel.h"

#include <functional>
#include <string>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "app/scenes/GameModeScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Sprite.h"
#include "engine/input/Button.h"
#include "engine/services/GameServices.h"
#include "engine/services/Vibration.h"
#include "engine/store/Box.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/OpenAddress.h"
#include "menus/MenuHost.h"
#include "menus/MenuLinks.h"

namespace menus {
namespace {

namespace key = app::key;

constexpr float kHalfBox = 30;
constexpr float kRow1 = 185;
constexpr float kRow2 = 262;
constexpr float kRow3 = 339;
constexpr float kPrivacyY = 410;
constexpr float kLeft = 80;
constexpr float kMiddle = 160;
constexpr float kRight = 240;
constexpr int kVibrationMs = 300;
constexpr int kClickChannel = 10;
constexpr int kMusicChannel = 2;

/// A two-frame switch: frame 1 shows on, frame 2 off.
eng::Sprite* addSwitch(app::AppState& app, eng::Group& g, const char* sheetImage, float x, bool on,
                       std::function<void()> onPress) {
    // Both 60 by 60 frames lie side by side in the 120 by 60 sheet. Nothing here changes the frame
    // on a press: the toggle functions set it.
    eng::SheetOptions frames = eng::SheetOptions::grid(60, 60, 2, 2);
    frames.sheetContentWidth = 120;
    frames.sheetContentHeight = 60;
    eng::Sprite* s = g.newSprite(eng::ImageSheet(sheetImage, frames), x, kRow1);
    s->setFrame(on ? 1 : 2);
    eng::ButtonBehaviour b;
    b.halfWidth = b.halfHeight = kHalfBox;
    b.onRelease = std::move(onPress);
    eng::makeButton(*s, app.runtime.input(), std::move(b));
    return s;
}

}  // namespace

SettingsPanel::SettingsPanel(MenuHost& host, eng::Group& parent) : MenuPanel(host, parent, "images/titlesettings.png") {
    app::AppState& app = host.app();
    eng::Group& g = group();
    // Wraps an action so that the click comes first. app refers to the host's AppState, so lambdas
    // that capture it by reference stay valid after the constructor returns.
    const auto button = [&](const std::string& image, float x, float y, std::function<void()> action) {
        return app::addImageButton(app, g, image, x, y, 60, 60, [this, action = std::move(action)] {
            m_host.click();
            action();
        }, kHalfBox, kHalfBox);
    };
    // Keeps the pointer, not a copy of the text, so the scene name must outlive the button.
    const auto leaveTo = [this](const char* scene) { return [this, scene] { m_host.leaveTo(scene); }; };

    m_vibeOn = app.record.getBool(key::VibeOn).value_or(true);
    m_sound = addSwitch(app, g, "images/switchsound.png", kLeft, host.soundOn(), [this] { toggleSound(); });
    m_vibe = addSwitch(app, g, "images/switchvibe.png", kMiddle, m_vibeOn, [this] { toggleVibration(); });
    m_sound->name = "sound";
    m_vibe->name = "vibe";
    button("images/butmode" + app::readGameMode(app.record) + ".png", kRight, kRow1, [this] { askToSwitchMode(); });

    if (app.gameServices.isSignedIn()) {
        button("images/butach.png", kLeft, kRow2, [&app] { app.gameServices.showAchievements(); });
    } else {
        button("images/butname.png", kLeft, kRow2, leaveTo(app::scene::updatename));
    }
    button("images/butwins.png", kMiddle, kRow2, leaveTo(app::scene::leader2));
    button("images/butmore.png", kRight, kRow2, leaveTo(app::scene::more));
    button("images/butsocial1.png", (kLeft + kMiddle) / 2, kRow3, [this] { openPage(links::kSocialPage1); });
    button("images/butsocial2.png", (kMiddle + kRight) / 2, kRow3, [this] { openPage(links::kSocialPage2); });
    // Made without the helper, whose buttons are all 60 by 60, so it has to call click() itself.
    app::addImageButton(app, g, "images/butprivacy.png", kMiddle, kPrivacyY, 120, 30, [this] {
        m_host.click();
        openPage(links::kPrivacyPage);
    });
}

SettingsPanel::~SettingsPanel() {
    // The alert's callback captures this, so an open question must be cancelled before the panel
    // goes.
    if (m_alert != 0) {
        m_host.app().alerts.cancel(m_alert);
    }
}

void SettingsPanel::toggleSound() {
    app::AppState& app = m_host.app();
    m_host.click();
    const bool on = !m_host.soundOn();
    m_host.setSoundOn(on);
    // The host already has the new setting when the button sound and startMusic() are called.
    if (on) {
        app::playButtonSound(app, kClickChannel);
        m_host.startMusic();
    } else {
        app.audio.stop(kMusicChannel);
    }
    app.record.set(key::SoundOn, on);
    // A failed save is only logged: the switch keeps its new state for this run.
    if (!app.record.save()) {
        eng::log("Menu: sound setting not saved");
    }
    m_sound->setFrame(on ? 1 : 2);
}

void SettingsPanel::toggleVibration() {
    app::AppState& app = m_host.app();
    m_host.click();
    m_vibeOn = !m_vibeOn;
    if (m_vibeOn) {
        app.vibration.vibrate(kVibrationMs);
    }
    app.record.set(key::VibeOn, m_vibeOn);
    if (!app.record.save()) {
        eng::log("Menu: vibration setting not saved");
    }
    m_vibe->setFrame(m_vibeOn ? 1 : 2);
}

void SettingsPanel::askToSwitchMode() {
    // One question at a time: a second one would overwrite the id the destructor needs for
    // cancelling.
    if (m_alert != 0) {
        return;
    }
    m_alert = m_host.app().alerts.show(
        "Switch Game Mode?",
        "Would you like to switch game modes? Leaderboards will be reloaded to the game mode selected",
        {"OK", "Cancel"}, [this](int button) {
            // Cleared for either answer, so the question can be asked again after Cancel. Buttons
            // count from 1 in the order of the labels, which makes OK button 1.
            m_alert = 0;
            if (button != 1) {
                return;
            }
            app::AppState& app = m_host.app();
            app.record.set(key::GameMode, app::otherGameMode(app::readGameMode(app.record)));
            if (!app.record.save()) {
                eng::log("Menu: game mode not saved");
            }
            // Reached even when the save failed, since the record in memory has the new mode by
            // then.
            m_host.leaveTo(app::scene::loader);
        });
}

void SettingsPanel::openPage(const char* address) {
    (void)eng::openAddress(address, m_host.app().runtime.config().headless);
}

}  // namespace menus
