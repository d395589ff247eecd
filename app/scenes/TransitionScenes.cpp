#include "app/scenes/TransitionScenes.h"

#include <filesystem>

#include "app/AppState.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace app {
namespace {

constexpr double kAvatarSwapDelayMs = 1000;
constexpr double kRestartDelayMs = 2000;

}  // namespace

ResetImgScene::ResetImgScene(AppState& app) : m_app(app) {
    eng::Group& v = view();
    addBackdrop(v);
    v.newImage("images/loading.png", 160, 240, 150, 50);
    installBack(app, [] {});
    app.runtime.timers().performWithDelay(kAvatarSwapDelayMs, [this] { swapAvatar(); });
}

void ResetImgScene::swapAvatar() {
    const std::filesystem::path docs = m_app.runtime.documentsDir();
    (void)eng::removeFile(docs / "op.png");  // it may not exist
    const eng::FileResult renamed = eng::renameFile(docs / "optemp.png", docs / "op.png");
    if (renamed) {
        eng::log("File renamed");
    } else {
        eng::log("File not renamed", renamed.reason());
    }
    m_app.runtime.scenes().gotoScene(scene::menu, eng::SceneEffect::Crossfade);
}

RestartScene::RestartScene(AppState& app) {
    eng::Group& v = view();
    addBackdrop(v);
    stopChannel(app, 1);  // the race's engine sound
    v.newImage("images/loading.png", 160, 240, 150, 50);
    installBack(app, [] {});
    app.runtime.timers().performWithDelay(kRestartDelayMs, [&app] {
        app.runtime.scenes().gotoScene(scene::game, eng::SceneEffect::Crossfade);
    });
}

}  // namespace app
