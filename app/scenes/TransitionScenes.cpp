/*
 * Two short loading screens that do their work from a timer and then crossfade onward: one swaps
 * an image file and goes to the menu, the other goes to the game scene.
 */
#include "app/scenes/TransitionScenes.h"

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
    m_timer = app.runtime.timers().performWithDelay(kAvatarSwapDelayMs, [this] { swapAvatar(); });
}

// The timer's callback uses this scene, so it must not fire once the scene is gone.
ResetImgScene::~ResetImgScene() { m_app.runtime.timers().cancel(m_timer); }

void ResetImgScene::swapAvatar() {
    (void)m_app.files.remove("op.png", eng::Dir::Documents);  // it may not exist
    // The old op.png is removed first to free the name. A failed rename is only logged, and the
    // menu follows either way.
    const eng::FileResult renamed = m_app.files.rename("optemp.png", "op.png", eng::Dir::Documents);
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
    // Captures the app state and not the scene, so the callback touches no member of it.
    app.runtime.timers().performWithDelay(kRestartDelayMs, [&app] {
        app.runtime.scenes().gotoScene(scene::game, eng::SceneEffect::Crossfade);
    });
}

}  // namespace app
