#include "app/AppState.h"
#include "app/SceneNames.h"
#include "app/game/Game.h"
#include "app/scenes/GameModeScene.h"
#include "app/scenes/NetErrorScene.h"
#include "app/scenes/TransitionScenes.h"
#include "engine/core/Runtime.h"

#if SKIDLARK_HAVE_RACE && __has_include("race/RaceScene.h")
#include "race/RaceScene.h"
#endif
#if SKIDLARK_HAVE_ONLINE
#include "online/LoaderScene.h"
#endif
#if SKIDLARK_HAVE_MENUS
#include "menus/MenuScene.h"
#endif

namespace app {

void registerScenes(AppState& app) {
    eng::SceneManager& scenes = app.runtime.scenes();
    scenes.registerScene(scene::neterror, [&app] { return std::make_unique<NetErrorScene>(app); });
    scenes.registerScene(scene::resetimg, [&app] { return std::make_unique<ResetImgScene>(app); });
    scenes.registerScene(scene::restart, [&app] { return std::make_unique<RestartScene>(app); });
    scenes.registerScene(scene::gamemode, [&app] { return std::make_unique<GameModeScene>(app); });
#if SKIDLARK_HAVE_ONLINE
    scenes.registerScene(scene::loader, [&app] { return std::make_unique<online::LoaderScene>(app); });
#endif
#if SKIDLARK_HAVE_MENUS
    scenes.registerScene(scene::menu, [&app] { return std::make_unique<menus::MenuScene>(app); });
#endif
#if SKIDLARK_HAVE_RACE && __has_include("race/RaceScene.h")
    race::registerRaceScene(scenes, app);
#endif
}

}  // namespace app
