#include "app/scenes/GameModeScene.h"

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Text.h"
#include "engine/store/Box.h"

namespace app {
namespace {

constexpr float kPanelY = 275;
// The two buttons sit 105 apart over the panel's lower half (which is 150
// high), so the lower one hangs a little over the panel's edge.
constexpr float kUpperButtonY = kPanelY + 20;
constexpr float kLowerButtonY = kUpperButtonY + 105;
constexpr int kClickChannel = 10;

}  // namespace

std::string readGameMode(const eng::Box& record) {
    return record.getText(key::GameMode).value_or("") == "x" ? "x" : "";
}

std::string otherGameMode(const std::string& mode) { return mode == "x" ? "" : "x"; }

GameModeScene::GameModeScene(AppState& app) : m_app(app) {
    eng::Group& v = view();
    addBackdrop(v);
    v.newImage("images/title.png", 160, 66, 300, 100);
    v.newImage("images/mode.png", 160, kPanelY, 300, 300);
    m_soundOn = app.record.getBool(key::SoundOn).value_or(true);
    eng::TextStyle small;
    small.fontSize = 13;
    small.bold = true;
    small.color = eng::Color::rgb255(26, 36, 64);
    v.newText("OR", 160, (kUpperButtonY + kLowerButtonY) / 2, small);
    small.fontSize = 10;
    v.newText("You can switch modes later in Settings", 160, 458, small);
    addImageButton(app, v, "images/butmode1.png", 160, kUpperButtonY, 160, 50, [this] { choose(""); });
    addImageButton(app, v, "images/butmode2.png", 160, kLowerButtonY, 160, 50, [this] { choose("x"); });
    // Nothing happens on the back key here; an empty handler also keeps the
    // previous scene's handler from outliving it.
    installBack(app, [] {});
}

void GameModeScene::choose(const std::string& mode) {
    if (m_chosen) {
        return;  // a second finger in the same frame: the switch is already asked for
    }
    m_chosen = true;
    if (m_soundOn) {
        playButtonSound(m_app, kClickChannel);
    }
    m_app.record.set(key::GameMode, mode);
    m_app.record.set(key::GoGameMode, false);
    if (!m_app.record.save()) {
        eng::log("Game mode not saved");
    }
    m_app.runtime.scenes().gotoScene(scene::loader, eng::SceneEffect::None);
    eng::log("Game mode", mode);
}

}  // namespace app
