/*
 * Shows the network error picture with one Continue button, which takes the return scene from the
 * record, resets that entry to the loader and crossfades to the scene.
 */
#include "app/scenes/NetErrorScene.h"

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/store/Box.h"

namespace app {

NetErrorScene::NetErrorScene(AppState& app) : m_app(app) {
    eng::Group& v = view();
    addBackdrop(v);
    v.newImage("images/title.png", 160, 70, 300, 100);
    v.newImage("images/neterror.png", 160, 230, 300, 150);
    m_soundOn = app.record.getBool(key::SoundOn).value_or(true);
    // The press box reaches 80 units left and right and 30 up and down of the centre.
    addImageButton(app, v, "images/butcontinue.png", 160, 370, 160, 50, [this] { onContinue(); }, 80, 30);
    installBack(app, [] {});
}

void NetErrorScene::onContinue() {
    if (m_soundOn) {
        playButtonSound(m_app, 10);
    }
    // Must be read before the reset below overwrites it. The fallback covers a missing entry only.
    const std::string target = m_app.record.getText(key::errorscene).value_or(scene::loader);
    m_app.record.set(key::errorscene, scene::loader);
    (void)m_app.record.save();
    // An entry that is present but empty also leads to the loader.
    m_app.runtime.scenes().gotoScene(target.empty() ? scene::loader : target, eng::SceneEffect::Crossfade);
}

}  // namespace app
