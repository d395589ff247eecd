/*
 * Binds scene names to factories in the runtime's scene manager, so that a gotoScene call by name
 * can build the scene. The factories written here hold a reference to the shared AppState and make
 * a new scene object on each call. The online, menu and race groups depend on build switches. A
 * build without the first two gives loader and menu no factory here, although the scenes that are
 * always registered lead to them.
 */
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
#include "online/TrackLeaderboardScene.h"
#include "online/TrackSelectScene.h"
#include "online/UsernameScene.h"
#include "online/WinsLeaderboardScene.h"
#endif
#if SKIDLARK_HAVE_MENUS
#include "menus/GarageScene.h"
#include "menus/MenuScene.h"
#include "menus/MoreScene.h"
#include "menus/PrizeScene.h"
#endif

namespace app {

// The factories keep a reference to app, not a copy, so it must outlive the scene manager that
// stores them.
void registerScenes(AppState& app) {
    eng::SceneManager& scenes = app.runtime.scenes();
    scenes.registerScene(scene::neterror, [&app] { return std::make_unique<NetErrorScene>(app); });
    scenes.registerScene(scene::resetimg, [&app] { return std::make_unique<ResetImgScene>(app); });
    scenes.registerScene(scene::restart, [&app] { return std::make_unique<RestartScene>(app); });
    scenes.registerScene(scene::gamemode, [&app] { return std::make_unique<GameModeScene>(app); });
#if SKIDLARK_HAVE_ONLINE
    scenes.registerScene(scene::loader, [&app] { return std::make_unique<online::LoaderScene>(app); });
    scenes.registerScene(scene::updatename, [&app] { return std::make_unique<online::UsernameScene>(app); });
    scenes.registerScene(scene::selecttrack, [&app] { return std::make_unique<online::TrackSelectScene>(app); });
    scenes.registerScene(scene::leader, [&app] { return std::make_unique<online::TrackLeaderboardScene>(app); });
    scenes.registerScene(scene::leader2, [&app] { return std::make_unique<online::WinsLeaderboardScene>(app); });
#endif
#if SKIDLARK_HAVE_MENUS
    scenes.registerScene(scene::menu, [&app] { return std::make_unique<menus::MenuScene>(app); });
    scenes.registerScene(scene::selectcar, [&app] { return std::make_unique<menus::GarageScene>(app); });
    scenes.registerScene(scene::prize, [&app] { return std::make_unique<menus::PrizeScene>(app); });
    scenes.registerScene(scene::more, [&app] { return std::make_unique<menus::MoreScene>(app); });
#endif
#if SKIDLARK_HAVE_RACE && __has_include("race/RaceScene.h")
    // Guarded by the same test as the include of RaceScene.h, so the call is compiled only where
    // that header is.
    race::registerRaceScene(scenes, app);
#endif
}

}  // namespace app
