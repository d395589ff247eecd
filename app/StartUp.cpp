#include "app/StartUp.h"

#include "app/Adverts.h"
#include "app/AppState.h"
#include "app/RecordStartUp.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/store/Box.h"

namespace app {

void installKeyHandler(AppState& app) {
    app.runtime.input().addKeyListener([&app](const eng::KeyEvent& e) {
        if (!e.isBack() && e.keyName != "menu") {
            return false;  // the system handles every other key
        }
        if (e.isBack() && e.phase == eng::KeyPhase::Down && app.backFunc) {
            auto handler = app.backFunc;  // it may replace itself
            handler();
        }
        return true;
    });
}

void startUp(AppState& app, const StartUpSettings& settings) {
    // 1. The root group first, so later objects (the house banner) lie above every scene.
    app.root = app.runtime.stage().newGroup();
    app.root->name = "root";

    // 2.
    app.IsAndroid = true;
    const std::time_t now = settings.now != 0 ? settings.now : std::time(nullptr);
    app.runtime.random().seed(settings.seed ? *settings.seed : static_cast<unsigned long long>(now));

    // 4. Sounds, in table order.
    loadSounds(app);

    // 5-12. The player record.
    const StartUpRoute route = prepareRecord(app.record, app.runtime.random(), now);

    // 11.
    app.CreateIt = settings.CreateIt;
    app.CreateObjects = settings.CreateObjects;
    app.CreateRace = settings.CreateRace;
    if (app.CreateObjects) {
        app.CreateIt = true;
    }

    // 13. Adverts start without waiting for any answer.
    app.AllowInitAd = true;
    app.ShowReward = true;
    startAdverts(app, AdvertSettings::fromBuild(app.serverUrl));

    // 14.
    if (!app.record.save()) {
        eng::log("Player record not saved at start-up");
    }

    // 15.
    if (app.IsAndroid) {
        app.backFunc = nullptr;
        installKeyHandler(app);
    }

    // 16. The scenes' view goes into the root group; the first switch has no effect.
    app.root->adopt(app.runtime.sceneView());
    const char* first = (app.CreateIt || app.CreateRace) ? scene::game
                        : route.goGameMode                ? scene::gamemode
                                                          : scene::loader;
    app.runtime.scenes().gotoScene(first, eng::SceneEffect::None);
    app.runtime.scenes().applyPending();
}

}  // namespace app
